#pragma once
// The controls of one channel's input and output tabs, named as the rest of
// the configurator refers to them (objectName = control name). A panel comes
// in two steps: its page and the buttons other windows connect to with the
// window; the rest, the service tree (whose adapter takes it when it comes)
// and the page's layout, when the panel is first needed. The second channel's
// rest is so kept out of the start up to the first paint; it is built when its
// tab first shows, when one of its controls is asked for by name, or at the
// latest by the first 200 ms display tick, its tabs hidden or not.
#include <QString>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QWidget;
class LedBar;
class LedRound;
class OverflowCounter;

struct InputPanel {
  QWidget* page = nullptr;
  QPushButton* cmdTuneIn = nullptr;
  QPushButton* cmdAddService = nullptr;
  QGroupBox* frmServiceFilter = nullptr;
  QComboBox* cmbServiceCA = nullptr;
  QComboBox* cmbServiceType = nullptr;
  std::array<QLabel*, 8> lblTuner{};
  std::array<QLabel*, 8> lblTunerIndex{};
  QLabel* lblInputBitrateInput = nullptr;
  QLabel* lblInputBitrateInputIndex = nullptr;
  QLabel* lblNetworkIdInput = nullptr;
  QLabel* lblTransportIdInput = nullptr;
  QLabel* lblNetworkIdInputIndex = nullptr;
  QLabel* lblTransportIdInputIndex = nullptr;
  QLabel* lblLevel = nullptr;
  QLabel* lblQuality = nullptr;
  LedBar* ledLevel = nullptr;
  LedBar* ledQuality = nullptr;
  LedRound* ledTunerLocked = nullptr;
  QLabel* lblLockSat = nullptr;
  LedRound* ledTunerDownload = nullptr;
  QLabel* lblDownload = nullptr;
  LedBar* ledDownload = nullptr;
  QLabel* lblDownloadIndex = nullptr;
  LedRound* ledCamMonitor = nullptr;
  QLabel* lblCamMonitor = nullptr;
  QTreeWidget* TreeViewInput = nullptr;
};

struct OutputPanel {
  QWidget* page = nullptr;
  QPushButton* cmdTuneOut = nullptr;
  QPushButton* cmdRemoveService = nullptr;
  QPushButton* cmdRemoveAllService = nullptr;
  QGroupBox* frmOverflow = nullptr;
  OverflowCounter* counterChannelOverflow = nullptr;
  std::array<QLabel*, 8> lblModulator{};
  std::array<QLabel*, 8> lblModulatorIndex{};
  QLabel* lblInputBitrateRemux = nullptr;
  QLabel* lblInputBitrateRemuxIndex = nullptr;
  QLabel* lblInputBitrateOutput = nullptr;
  QLabel* lblInputBitrateOutputIndex = nullptr;
  QLabel* lblNetworkIdOutput = nullptr;
  QLabel* lblTransportIdOutput = nullptr;
  QLabel* lblNetworkIdOutputIndex = nullptr;
  QLabel* lblTransportIdOutputIndex = nullptr;
  LedBar* ledFifoLevelMed = nullptr;
  LedBar* ledFifoLevelMax = nullptr;
  QLabel* lblFIFOLevel = nullptr;
  QLabel* lblFIFOMax = nullptr;
  LedRound* ledChannelLocked = nullptr;
  QLabel* lblLockChannel = nullptr;
  LedRound* ledChannelOverflow = nullptr;
  QLabel* lblOverflowChannel = nullptr;
  QTreeWidget* TreeViewOutput = nullptr;
};

// Channel 0 names end in "_A" (arrays "(0)"), channel 1 in "_B" ("(1)").
// The empty page, and the buttons as children of `holder`, a window never
// shown, until the fill lays them out on the page.
InputPanel MakeInputPanel(int channel, QWidget* holder);
OutputPanel MakeOutputPanel(int channel, QWidget* holder);
// The rest of the panel, laid out on its page with what Make... made.
void FillInputPanel(InputPanel& panel, int channel);
void FillOutputPanel(OutputPanel& panel, int channel);
