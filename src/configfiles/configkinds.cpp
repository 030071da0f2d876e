/*
 * Maps a channel's input and output types to the three-letter kind that names its configuration
 * file, and builds that kind's dialog filter and extension. ChannelFileKind ties these together:
 * it combines the channel's own input type with the type of the output that ConfigOutputIndex
 * picks. CamServesChannel says which CAM types serve a channel.
 */
#include "configfiles/configkinds.h"

#include "link/parsers/inputkinds.h"
#include "state/appstate.h"

namespace {
std::optional<QChar> InputLetter(const QString& type) {
  switch (InputKindOf(type)) {
    case InputKind::Satellite: return u's';
    case InputKind::Terrestrial: return u't';
    case InputKind::Asi: return u'a';
    case InputKind::None: break;
  }
  return std::nullopt;
}

std::optional<QChar> OutputLetter(const QString& type) {
  switch (OutputKindOf(type)) {
    case OutputKind::Dvbt: return u't';
    case OutputKind::Dvbc: return u'c';
    case OutputKind::Dvbs: return u's';
    case OutputKind::Eth: return u'e';
    case OutputKind::Other: break;
  }
  return std::nullopt;
}
}  // namespace

std::optional<QString> ConfigFileKind(const QString& inputType, const QString& outputType) {
  const std::optional<QChar> in = InputLetter(inputType);
  const std::optional<QChar> out = OutputLetter(outputType);
  // An input of kind None or an output of kind Other gives no kind; a satellite input on an
  // Ethernet output gives "s2e".
  if (!in || !out) return std::nullopt;
  return QString(*in) + u'2' + *out;
}

const QStringList& ConfigFileKinds() {
  static const QStringList kinds = {"s2t", "s2c", "s2s", "s2e", "t2t", "t2c",
                                    "t2s", "t2e", "a2t", "a2c", "a2s", "a2e"};
  return kinds;
}

QString ConfigFileFilter(const QString& kind) {
  return QStringLiteral("Text File (*.%1)|*.%1").arg(kind);
}

QString ConfigDefaultExtension(const QString& kind) { return kind.toUpper(); }

int16_t ConfigOutputIndex(const AppState& s, int16_t channel) {
  // In any other working mode both channels go out on output A, so channel 1 also gives 0.
  return s.WorkingMode == u"REMULTIPLEXER" ? channel : int16_t{0};
}

std::optional<QString> ChannelFileKind(const AppState& s, int16_t channel) {
  // Checked before indexing, so a channel other than 0 or 1 never reaches the type arrays.
  if (channel != 0 && channel != 1) return std::nullopt;
  return ConfigFileKind(s.InputType[static_cast<size_t>(channel)],
                        s.OutputType[static_cast<size_t>(ConfigOutputIndex(s, channel))]);
}

bool CamServesChannel(const QString& camType, int16_t channel) {
  if (channel == 0) return camType == u"CAM" || camType == u"CAMTWIN";
  if (channel == 1) return camType == u"CAMTWIN";
  return false;
}
