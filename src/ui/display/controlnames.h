#pragma once
// Object names of the main window's controls, as the window sets them with
// setObjectName. An element of a control array is named "name(index)". The
// per-channel sets are built once; handing them out costs no allocation.
#include <QString>
#include <array>

namespace display {

struct InputControlNames {
  std::array<QString, 8> rows;         // lblTuner1_A .. lblTuner8_A
  std::array<QString, 8> rowCaptions;  // lblTuner1_A_Index .. lblTuner8_A_Index
  QString bitrate, bitrateCaption;     // lblInputBitrateInput_A, lblInputBitrateInput_A_index
  QString networkId, networkIdCaption;      // lblNetworkIdInput_A, lblNetworkIdInput_A_index
  QString transportId, transportIdCaption;  // lblTransportIdInput_A, lblTransportIdInput_A_index
  QString levelBar, levelCaption;      // ledLevel_A, lblLevel_A
  QString qualityBar, qualityCaption;  // ledQuality_A, lblQuality_A
  QString lockLed, lockCaption;        // ledTunerLocked_A, lblLockSat_A
  QString downloadLed, downloadLedCaption;  // ledTunerDownload_A, lblDownload_A
  QString downloadBar, downloadBarCaption;  // ledDownload_A, lblDownload_A_index
  QString camMonitorLed, camMonitorCaption;  // ledCamMonitor_A, lblCamMonitor_A
  QString serviceFilterFrame;          // frmServiceFilter_A
  QString caFilter, typeFilter;        // cmbServiceCA(0), cmbServiceType(0)
  QString tuneIn, addService, tree;    // cmdTuneIn(0), cmdAddService(0), TreeViewInput(0)
};

struct OutputControlNames {
  std::array<QString, 8> rows;         // lblModulator1_A .. lblModulator8_A
  std::array<QString, 8> rowCaptions;  // lblModulator1_A_Index .. lblModulator8_A_Index
  QString remuxBitrate, remuxBitrateCaption;    // lblInputBitrateRemux_A, ..._index
  QString outputBitrate, outputBitrateCaption;  // lblInputBitrateOutput_A, ..._index
  QString networkId, networkIdCaption;          // lblNetworkIdOutput_A, ..._index
  QString transportId, transportIdCaption;      // lblTransportIdOutput_A, ..._index
  QString fifoAverageBar, fifoAverageCaption;   // ledFifoLevelMed_A, lblFIFOLevel_A
  QString fifoMaxBar, fifoMaxCaption;           // ledFifoLevelMax_A, lblFIFOMax_A
  QString lockLed, lockCaption;                 // ledChannelLocked_A, lblLockChannel_A
  QString overflowLed, overflowCaption;         // ledChannelOverflow_A, lblOverflowChannel_A
  QString overflowFrame, overflowCounter;       // frmOverflow_A, counterChannelOverflow_A
  QString tuneOut, removeService, removeAllServices, tree;  // cmdTuneOut(0), ..., TreeViewOutput(0)
};

// Channel 1 gives the B set, any other value the A set.
const InputControlNames& InputNames(int channel);
const OutputControlNames& OutputNames(int channel);

// Controls of the window that both channels share.
inline const QString kTableInput = QStringLiteral("TableInput");
inline const QString kTableOutput = QStringLiteral("TableOutput");
inline const QString kCmdWorkingMode = QStringLiteral("cmdWorkingMode");
inline const QString kCmdTableMode = QStringLiteral("cmdTableMode");
inline const QString kCmdParentalMode = QStringLiteral("cmdParentalMode");
inline const QString kCmdNit = QStringLiteral("cmdNIT");
inline const QString kMenuFreeChannel = QStringLiteral("menuFreeChannel");
inline const QString kMenuLcnTable = QStringLiteral("menuLcnTable");
inline const QString kMenuPassword = QStringLiteral("menuPassword");
inline const QString kCmdConfigPassword = QStringLiteral("cmdConfigPassword");

// Keys of the status-bar panels this display sets a picture on.
inline const QString kPanelHotel = QStringLiteral("Hotel");
inline const QString kPanelParental = QStringLiteral("Parental");
inline const QString kPanelLock = QStringLiteral("Lock");

// "name(index)", the object name of an element of a control array.
QString ArrayElementName(const QString& name, int index);

}  // namespace display
