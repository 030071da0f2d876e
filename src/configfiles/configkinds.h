#pragma once
// Which file a channel is saved to: the kind named by the channel's input and
// output ("s2t"), its file-dialog filter and default extension, and which
// output and CI slot the channel's file takes its values from.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

struct AppState;

// Input letter, "2", output letter: "s2t" for a satellite input and a DVB-T
// output ("" counts as both). Nothing when either side is outside the twelve.
std::optional<QString> ConfigFileKind(const QString& inputType, const QString& outputType);
// The twelve kinds, satellite inputs first.
const QStringList& ConfigFileKinds();
// "Text File (*.s2t)|*.s2t".
QString ConfigFileFilter(const QString& kind);
// "S2T".
QString ConfigDefaultExtension(const QString& kind);

// The output a channel's services and modulator live on: its own in working
// mode "REMULTIPLEXER", else output A, which both inputs then share.
int16_t ConfigOutputIndex(const AppState& s, int16_t channel);
// The kind of channel's file: its input and the output it is put out on.
std::optional<QString> ChannelFileKind(const AppState& s, int16_t channel);

// A CAM serves channel A with "CAM" or "CAMTWIN", channel B only with "CAMTWIN".
bool CamServesChannel(const QString& camType, int16_t channel);
