/*
 * Builds each channel's input and output tabs in two stages. Make... creates the page and its
 * buttons and parents the buttons to a holder window; Fill... later creates the labels, meters,
 * LEDs, filter combos and service tree and lays everything out on the page, buttons included.
 * Every control gets an objectName made from its role plus the channel's suffix or index, so
 * callers can find it by name. Fill must run after Make on the same panel, because it reads the
 * page and the buttons that Make stored there.
 */
#include "mainwindow/mainpanels.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/widgets/ledbar.h"
#include "ui/widgets/ledround.h"
#include "ui/widgets/overflowcounter.h"
#include "ui/widgets/setifchanged.h"
#include "state/pictures.h"

namespace {
// Channel 0 gives "_A" and every other value gives "_B"; index gives "(1)" for channel 1.
QString suffix(int channel) { return channel == 0 ? QStringLiteral("_A") : QStringLiteral("_B"); }
QString index(int channel) { return QStringLiteral("(%1)").arg(channel); }

// Returns the same pointer with its own type, so creation, naming and assignment fit in one
// expression.
template <typename W>
W* named(W* w, const QString& name) {
  w->setObjectName(name);
  return w;
}

// Unit values are shown as plain text, whatever characters the unit sends.
QLabel* valueLabel(const QString& name) {
  auto* l = named(new QLabel, name);
  l->setTextFormat(Qt::PlainText);
  l->setMinimumWidth(120);
  return l;
}

// A value the status display writes on every tick (bitrates, network ids).
// Its size is fixed, wide enough for the longest text, so that a new value
// does not invalidate the page's layout: the tab widget answers each layout
// request that reaches it by repainting the whole tab.
QLabel* liveLabel(const QString& name, const QString& widestText) {
  // The label is measured with the widest text it will ever hold and then cleared. Its fixed width
  // is whichever is larger, the 120 minimum from valueLabel or that measured width.
  auto* l = valueLabel(name);
  l->setText(widestText);
  const QSize widest = l->sizeHint();
  l->clear();
  l->setFixedSize(std::max(l->minimumWidth(), widest.width()), widest.height());
  return l;
}

// Bitrates get room for four integer digits, three decimals and the unit. Ids get room for the
// most negative 32-bit value, the longest decimal form an int can take (11 characters).
QLabel* bitrateLabel(const QString& name) { return liveLabel(name, QStringLiteral("8888.888 Mbps")); }
QLabel* idLabel(const QString& name) { return liveLabel(name, QStringLiteral("-2147483648")); }

// Captions are right-aligned so that they line up against the value column. Captions made without
// text stay empty here.
QLabel* captionLabel(const QString& name, const QString& text = QString()) {
  auto* l = named(new QLabel(text), name);
  l->setTextFormat(Qt::PlainText);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

// autoDefault is off so that none of these buttons becomes the page's default button on Enter.
// Every button starts disabled.
QPushButton* button(const QString& name, int picture, const QString& caption) {
  auto* b = named(new QPushButton(caption), name);
  b->setAutoDefault(false);
  ifchanged::SetPicture(b, picture);
  b->setEnabled(false);
  return b;
}

// LEDs are fixed at 16x16.
LedRound* led(const QString& name) {
  auto* l = named(new LedRound, name);
  l->setFixedSize(16, 16);
  return l;
}

// Bars set only a minimum height. Their minimum and maximum sizes differ, so addRow lets them fill
// the width of the cell.
LedBar* bar(const QString& name) {
  auto* b = named(new LedBar, name);
  b->setMinimumHeight(14);
  return b;
}

// A single column with no header. Uniform row heights let the view skip measuring each row.
QTreeWidget* tree(const QString& name) {
  auto* t = named(new QTreeWidget, name);
  t->setHeaderHidden(true);
  t->setColumnCount(1);
  t->setUniformRowHeights(true);
  t->setMinimumHeight(160);
  return t;
}

// Caption : value rows; a value of fixed size keeps to the left of its cell.
void addRow(QGridLayout* g, int row, QLabel* caption, QWidget* value) {
  g->addWidget(caption, row, 0);
  // Live labels have an equal minimum and maximum size, so they sit at the left. Plain value
  // labels and bars get the default alignment and stretch across column 1.
  g->addWidget(value, row, 1, value->minimumSize() == value->maximumSize() ? Qt::AlignLeft : Qt::Alignment());
}

// The network and transport id rows of an input or output page (`side` is
// "Input" or "Output", `s` the channel's suffix), from `row` on.
void addIdRows(QGridLayout* grid, int row, const QString& side, const QString& s, QLabel*& networkId,
               QLabel*& transportId, QLabel*& networkIdCaption, QLabel*& transportIdCaption) {
  // With side "Input" and s "_A", this names the value "lblNetworkIdInput_A" and its caption
  // "lblNetworkIdInput_A_index".
  networkId = idLabel(QStringLiteral("lblNetworkId") + side + s);
  transportId = idLabel(QStringLiteral("lblTransportId") + side + s);
  networkIdCaption =
      captionLabel(QStringLiteral("lblNetworkId%1%2_index").arg(side, s), QStringLiteral("Network Id :"));
  transportIdCaption =
      captionLabel(QStringLiteral("lblTransportId%1%2_index").arg(side, s), QStringLiteral("Transport Id :"));
  addRow(grid, row, networkIdCaption, networkId);
  addRow(grid, row + 1, transportIdCaption, transportId);
}

}  // namespace

// Only the page and the two buttons exist after this call; every other field stays null until
// FillInputPanel. The buttons take an index-style name, for example "cmdTuneIn(0)", while the page
// takes the suffix.
InputPanel MakeInputPanel(int c, QWidget* holder) {
  InputPanel p;
  p.page = named(new QWidget, QStringLiteral("TableInputPage") + suffix(c));
  p.cmdTuneIn = button(QStringLiteral("cmdTuneIn") + index(c), picture::kSatellite, QStringLiteral("Tune In"));
  p.cmdAddService = button(QStringLiteral("cmdAddService") + index(c), picture::kAddService, QStringLiteral("Add Service"));
  // The holder parents the buttons until the fill puts them into the page's layout, which
  // reparents them to the page.
  for (QWidget* w : {static_cast<QWidget*>(p.cmdTuneIn), static_cast<QWidget*>(p.cmdAddService)})
    w->setParent(holder);
  return p;
}

// Builds the page from the top down: button row, caption/value grid, meters, status LEDs, service
// filter, service tree.
void FillInputPanel(InputPanel& p, int c) {
  const QString s = suffix(c);
  auto* v = new QVBoxLayout(p.page);
  v->setContentsMargins(8, 8, 8, 8);
  v->setSpacing(6);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(p.cmdTuneIn);
  buttons->addWidget(p.cmdAddService);
  v->addLayout(buttons);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(2);
  // Grid rows 0 to 7 are the tuner lines; for example r = 0 on channel 0 gives "lblTuner1_A" and
  // "lblTuner1_A_Index".
  for (int r = 0; r < 8; ++r) {
    p.lblTunerIndex[r] = captionLabel(QStringLiteral("lblTuner%1%2_Index").arg(r + 1).arg(s));
    p.lblTuner[r] = valueLabel(QStringLiteral("lblTuner%1%2").arg(r + 1).arg(s));
    addRow(grid, r, p.lblTunerIndex[r], p.lblTuner[r]);
  }
  p.lblInputBitrateInputIndex = captionLabel(QStringLiteral("lblInputBitrateInput%1_index").arg(s));
  p.lblInputBitrateInput = bitrateLabel(QStringLiteral("lblInputBitrateInput") + s);
  // The bitrate goes in row 8 and the id rows take 9 and 10, right after the eight tuner rows.
  addRow(grid, 8, p.lblInputBitrateInputIndex, p.lblInputBitrateInput);
  addIdRows(grid, 9, QStringLiteral("Input"), s, p.lblNetworkIdInput, p.lblTransportIdInput,
            p.lblNetworkIdInputIndex, p.lblTransportIdInputIndex);
  // Column 1 stretches, so any extra width goes to the values and not to the captions.
  grid->setColumnStretch(1, 1);
  v->addLayout(grid);

  auto* meters = new QGridLayout;
  p.lblLevel = captionLabel(QStringLiteral("lblLevel") + s, QStringLiteral("Level :"));
  p.ledLevel = bar(QStringLiteral("ledLevel") + s);
  p.lblQuality = captionLabel(QStringLiteral("lblQuality") + s, QStringLiteral("Quality :"));
  p.ledQuality = bar(QStringLiteral("ledQuality") + s);
  addRow(meters, 0, p.lblLevel, p.ledLevel);
  addRow(meters, 1, p.lblQuality, p.ledQuality);
  // Unlike Level and Quality, the download meter's caption is created without text.
  p.lblDownloadIndex = captionLabel(QStringLiteral("lblDownload%1_index").arg(s));
  p.ledDownload = bar(QStringLiteral("ledDownload") + s);
  addRow(meters, 2, p.lblDownloadIndex, p.ledDownload);
  meters->setColumnStretch(1, 1);
  v->addLayout(meters);

  auto* leds = new QHBoxLayout;
  p.ledTunerLocked = led(QStringLiteral("ledTunerLocked") + s);
  p.lblLockSat = named(new QLabel(QStringLiteral("Locked")), QStringLiteral("lblLockSat") + s);
  p.ledTunerDownload = led(QStringLiteral("ledTunerDownload") + s);
  p.lblDownload = named(new QLabel(QStringLiteral("Download")), QStringLiteral("lblDownload") + s);
  p.ledCamMonitor = led(QStringLiteral("ledCamMonitor") + s);
  p.lblCamMonitor = named(new QLabel(QStringLiteral("Cam Monitor")), QStringLiteral("lblCamMonitor") + s);
  // The cam-monitor LED and label still take their places in the row, but they start hidden.
  p.ledCamMonitor->hide();
  p.lblCamMonitor->hide();
  for (QWidget* w : {static_cast<QWidget*>(p.ledTunerLocked), static_cast<QWidget*>(p.lblLockSat),
                     static_cast<QWidget*>(p.ledTunerDownload), static_cast<QWidget*>(p.lblDownload),
                     static_cast<QWidget*>(p.ledCamMonitor), static_cast<QWidget*>(p.lblCamMonitor)})
    leds->addWidget(w);
  // The trailing stretch keeps the LEDs and their labels packed to the left.
  leds->addStretch(1);
  v->addLayout(leds);

  p.frmServiceFilter = named(new QGroupBox(QStringLiteral("Service Filter")), QStringLiteral("frmServiceFilter") + s);
  auto* filters = new QHBoxLayout(p.frmServiceFilter);
  p.cmbServiceCA = named(new QComboBox, QStringLiteral("cmbServiceCA") + index(c));
  p.cmbServiceType = named(new QComboBox, QStringLiteral("cmbServiceType") + index(c));
  // Equal stretch factors make the two filter combos share the group's width evenly.
  filters->addWidget(p.cmbServiceCA, 1);
  filters->addWidget(p.cmbServiceType, 1);
  v->addWidget(p.frmServiceFilter);

  p.TreeViewInput = tree(QStringLiteral("TreeViewInput") + index(c));
  // Stretch factor 1 gives the tree all the vertical space left over on the page.
  v->addWidget(p.TreeViewInput, 1);
}

// Like MakeInputPanel, but with three buttons, all held by `holder` until FillOutputPanel lays
// them out.
OutputPanel MakeOutputPanel(int c, QWidget* holder) {
  OutputPanel p;
  p.page = named(new QWidget, QStringLiteral("TableOutputPage") + suffix(c));
  p.cmdTuneOut = button(QStringLiteral("cmdTuneOut") + index(c), picture::kTelevision, QStringLiteral("Tune Out"));
  p.cmdRemoveService = button(QStringLiteral("cmdRemoveService") + index(c), picture::kRemoveService, QStringLiteral("Remove Service"));
  p.cmdRemoveAllService = button(QStringLiteral("cmdRemoveAllService") + index(c), picture::kRemoveAllService, QStringLiteral("Remove All Service"));
  for (QWidget* w : {static_cast<QWidget*>(p.cmdTuneOut), static_cast<QWidget*>(p.cmdRemoveService),
                     static_cast<QWidget*>(p.cmdRemoveAllService)})
    w->setParent(holder);
  return p;
}

// Same build order as the input page. The grid here has modulator rows 0 to 7, the remux bitrate
// in row 8, the output bitrate in row 9, and the id rows in 10 and 11.
void FillOutputPanel(OutputPanel& p, int c) {
  const QString s = suffix(c);
  auto* v = new QVBoxLayout(p.page);
  v->setContentsMargins(8, 8, 8, 8);
  v->setSpacing(6);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(p.cmdTuneOut);
  buttons->addWidget(p.cmdRemoveService);
  buttons->addWidget(p.cmdRemoveAllService);
  v->addLayout(buttons);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(2);
  for (int r = 0; r < 8; ++r) {
    p.lblModulatorIndex[r] = captionLabel(QStringLiteral("lblModulator%1%2_Index").arg(r + 1).arg(s));
    p.lblModulator[r] = valueLabel(QStringLiteral("lblModulator%1%2").arg(r + 1).arg(s));
    addRow(grid, r, p.lblModulatorIndex[r], p.lblModulator[r]);
  }
  p.lblInputBitrateRemuxIndex = captionLabel(QStringLiteral("lblInputBitrateRemux%1_index").arg(s));
  p.lblInputBitrateRemux = bitrateLabel(QStringLiteral("lblInputBitrateRemux") + s);
  addRow(grid, 8, p.lblInputBitrateRemuxIndex, p.lblInputBitrateRemux);
  p.lblInputBitrateOutputIndex = captionLabel(QStringLiteral("lblInputBitrateOutput%1_index").arg(s));
  p.lblInputBitrateOutput = bitrateLabel(QStringLiteral("lblInputBitrateOutput") + s);
  addRow(grid, 9, p.lblInputBitrateOutputIndex, p.lblInputBitrateOutput);
  addIdRows(grid, 10, QStringLiteral("Output"), s, p.lblNetworkIdOutput, p.lblTransportIdOutput,
            p.lblNetworkIdOutputIndex, p.lblTransportIdOutputIndex);
  grid->setColumnStretch(1, 1);
  v->addLayout(grid);

  auto* meters = new QGridLayout;
  p.lblFIFOLevel = captionLabel(QStringLiteral("lblFIFOLevel") + s, QStringLiteral("FIFO Average :"));
  p.ledFifoLevelMed = bar(QStringLiteral("ledFifoLevelMed") + s);
  p.lblFIFOMax = captionLabel(QStringLiteral("lblFIFOMax") + s, QStringLiteral("FIFO Max :"));
  p.ledFifoLevelMax = bar(QStringLiteral("ledFifoLevelMax") + s);
  addRow(meters, 0, p.lblFIFOLevel, p.ledFifoLevelMed);
  addRow(meters, 1, p.lblFIFOMax, p.ledFifoLevelMax);
  meters->setColumnStretch(1, 1);
  v->addLayout(meters);

  auto* status = new QHBoxLayout;
  p.ledChannelLocked = led(QStringLiteral("ledChannelLocked") + s);
  p.lblLockChannel = named(new QLabel(QStringLiteral("Locked")), QStringLiteral("lblLockChannel") + s);
  p.ledChannelOverflow = led(QStringLiteral("ledChannelOverflow") + s);
  p.lblOverflowChannel = named(new QLabel(QStringLiteral("Overflow")), QStringLiteral("lblOverflowChannel") + s);
  // The overflow counter sits inside its own group box with a minimum size of 110x30.
  p.frmOverflow = named(new QGroupBox(QStringLiteral("Overflow Count")), QStringLiteral("frmOverflow") + s);
  auto* counterBox = new QHBoxLayout(p.frmOverflow);
  p.counterChannelOverflow = named(new OverflowCounter, QStringLiteral("counterChannelOverflow") + s);
  p.counterChannelOverflow->setMinimumSize(110, 30);
  counterBox->addWidget(p.counterChannelOverflow);
  status->addWidget(p.ledChannelLocked);
  status->addWidget(p.lblLockChannel);
  status->addWidget(p.ledChannelOverflow);
  status->addWidget(p.lblOverflowChannel);
  // The stretch pushes the overflow group to the right end of the status row, past the lock and
  // overflow LEDs.
  status->addStretch(1);
  status->addWidget(p.frmOverflow);
  v->addLayout(status);

  // The output tree takes the remaining vertical space, as the input tree does.
  p.TreeViewOutput = tree(QStringLiteral("TreeViewOutput") + index(c));
  v->addWidget(p.TreeViewOutput, 1);
}
