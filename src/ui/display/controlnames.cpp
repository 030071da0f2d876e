/*
 * Builds the object names of each channel's input and output controls from fixed stems, the letter
 * A or B and array-element suffixes. makeInputNames and makeOutputNames fill one set per channel.
 * InputNames and OutputNames build both sets once, in function-local statics, and return
 * references to them. Labels carry the channel letter, while control arrays carry the channel
 * number as an index.
 */
#include "ui/display/controlnames.h"

namespace display {
namespace {

// Joins the stem, an underscore, the letter and an optional tail: named("ledLevel", 'B') gives
// "ledLevel_B", and with the tail "_index" it gives "ledLevel_B_index".
QString named(const char* stem, QChar letter, const char* tail = "") {
  return QLatin1String(stem) + u'_' + letter + QLatin1String(tail);
}

InputControlNames makeInputNames(int ch) {
  // Any channel other than 1 gets the letter A, which matches the index that InputNames chooses.
  const QChar x = ch == 1 ? u'B' : u'A';
  InputControlNames n;
  // Row numbers start at 1 in the names: r = 0 on channel 1 gives "lblTuner1_B" and the caption
  // "lblTuner1_B_Index", with a capital I, unlike the "_index" tails below.
  for (int r = 0; r < 8; ++r) {
    const QString stem = QStringLiteral("lblTuner") + QString::number(r + 1) + u'_' + x;
    n.rows[r] = stem;
    n.rowCaptions[r] = stem + QStringLiteral("_Index");
  }
  n.bitrate = named("lblInputBitrateInput", x);
  n.bitrateCaption = named("lblInputBitrateInput", x, "_index");
  n.networkId = named("lblNetworkIdInput", x);
  n.networkIdCaption = named("lblNetworkIdInput", x, "_index");
  n.transportId = named("lblTransportIdInput", x);
  n.transportIdCaption = named("lblTransportIdInput", x, "_index");
  n.levelBar = named("ledLevel", x);
  n.levelCaption = named("lblLevel", x);
  n.qualityBar = named("ledQuality", x);
  n.qualityCaption = named("lblQuality", x);
  n.lockLed = named("ledTunerLocked", x);
  n.lockCaption = named("lblLockSat", x);
  n.downloadLed = named("ledTunerDownload", x);
  n.downloadLedCaption = named("lblDownload", x);
  n.downloadBar = named("ledDownload", x);
  n.downloadBarCaption = named("lblDownload", x, "_index");
  n.camMonitorLed = named("ledCamMonitor", x);
  n.camMonitorCaption = named("lblCamMonitor", x);
  n.serviceFilterFrame = named("frmServiceFilter", x);
  // Control arrays use the raw channel number, so channel 1 gives "cmbServiceCA(1)".
  n.caFilter = ArrayElementName(QStringLiteral("cmbServiceCA"), ch);
  n.typeFilter = ArrayElementName(QStringLiteral("cmbServiceType"), ch);
  n.tuneIn = ArrayElementName(QStringLiteral("cmdTuneIn"), ch);
  n.addService = ArrayElementName(QStringLiteral("cmdAddService"), ch);
  n.tree = ArrayElementName(QStringLiteral("TreeViewInput"), ch);
  return n;
}

OutputControlNames makeOutputNames(int ch) {
  const QChar x = ch == 1 ? u'B' : u'A';
  OutputControlNames n;
  for (int r = 0; r < 8; ++r) {
    const QString stem = QStringLiteral("lblModulator") + QString::number(r + 1) + u'_' + x;
    n.rows[r] = stem;
    n.rowCaptions[r] = stem + QStringLiteral("_Index");
  }
  n.remuxBitrate = named("lblInputBitrateRemux", x);
  n.remuxBitrateCaption = named("lblInputBitrateRemux", x, "_index");
  n.outputBitrate = named("lblInputBitrateOutput", x);
  n.outputBitrateCaption = named("lblInputBitrateOutput", x, "_index");
  n.networkId = named("lblNetworkIdOutput", x);
  n.networkIdCaption = named("lblNetworkIdOutput", x, "_index");
  n.transportId = named("lblTransportIdOutput", x);
  n.transportIdCaption = named("lblTransportIdOutput", x, "_index");
  n.fifoAverageBar = named("ledFifoLevelMed", x);
  n.fifoAverageCaption = named("lblFIFOLevel", x);
  n.fifoMaxBar = named("ledFifoLevelMax", x);
  n.fifoMaxCaption = named("lblFIFOMax", x);
  n.lockLed = named("ledChannelLocked", x);
  n.lockCaption = named("lblLockChannel", x);
  n.overflowLed = named("ledChannelOverflow", x);
  n.overflowCaption = named("lblOverflowChannel", x);
  n.overflowFrame = named("frmOverflow", x);
  n.overflowCounter = named("counterChannelOverflow", x);
  n.tuneOut = ArrayElementName(QStringLiteral("cmdTuneOut"), ch);
  n.removeService = ArrayElementName(QStringLiteral("cmdRemoveService"), ch);
  n.removeAllServices = ArrayElementName(QStringLiteral("cmdRemoveAllService"), ch);
  n.tree = ArrayElementName(QStringLiteral("TreeViewOutput"), ch);
  return n;
}

}  // namespace

QString ArrayElementName(const QString& name, int index) {
  // For example, "cmdTuneIn" with index 1 gives "cmdTuneIn(1)", and a negative index keeps its
  // minus sign.
  return name + u'(' + QString::number(index) + u')';
}

const InputControlNames& InputNames(int channel) {
  // Both sets are built on the first call, and the returned references stay valid for the rest of
  // the program's run.
  static const std::array<InputControlNames, 2> names{makeInputNames(0), makeInputNames(1)};
  return names[channel == 1 ? 1 : 0];
}

const OutputControlNames& OutputNames(int channel) {
  static const std::array<OutputControlNames, 2> names{makeOutputNames(0), makeOutputNames(1)};
  return names[channel == 1 ? 1 : 0];
}

}  // namespace display
