#include "link/parsers/versionreply.h"

#include "state/capabilities.h"
#include "state/engineglobals.h"

using namespace reply;

namespace {
// Fields of the reply, counted from 0 after "OK ".
constexpr qsizetype kFullIdentityFields = 9;    // inputs, outputs, CAM and working mode present
constexpr qsizetype kPasswordFields = 10;       // units with an access password
constexpr qsizetype kParentalFields = 11;
constexpr qsizetype kCompatibilityField = 11;

// A version text that reads as a number within [lo, hi].
bool VersionWithin(const QString& text, float lo, float hi) {
  const auto v = ToFloat(text);
  return v && *v >= lo && *v <= hi;
}
}  // namespace

int16_t ParseVersionReply(AppState& s, const QString& reply, const QStringList& makerIdentity,
                          const ParserHooks& hooks, ReplyArrival arrival) {
  if (const auto code = Screen(reply, arrival)) return *code;
  const ReplyFields f = ReplyFields::LayoutA(reply);
  const qsizetype count = f.size();

  if (!makerIdentity.contains(f.text(0).value_or(QString()), Qt::CaseSensitive)) return kErrorReply;

  const auto hardware = f.text(1);
  if (!hardware) return kFailed;
  s.HardwareVersion = *hardware;
  if (!VersionWithin(*hardware, 5.0f, 10.0f)) {
    s.HardwareVersion = QStringLiteral("0.00");
    return kFailed;
  }
  const auto software = f.text(2);
  if (!software) return kFailed;
  s.SoftwareVersion = *software;
  if (!VersionWithin(*software, 0.0f, 10.0f)) {
    s.SoftwareVersion = QStringLiteral("0.00");
    return kFailed;
  }
  const auto serialField = f.text(3);
  if (!serialField) return kFailed;
  const QString serial = *serialField == u"xxxxx" ? QString() : *serialField;

  if (count < kFullIdentityFields) {
    // An early unit: one satellite input, a DVB-T output, no CI slot.
    s.InputType[0] = QStringLiteral("SAT");
    s.OutputType[0] = QStringLiteral("DVB-T");
    s.CamType = QStringLiteral("FREE");
  } else {
    s.InputType[0] = *f.text(4);
    s.InputType[1] = *f.text(5);
    s.OutputType[0] = *f.text(6);
    s.OutputType[1] = s.OutputType[0];
    s.CamType = *f.text(7);
    s.HasTwinInput = HasSecondInput(s) ? kTrue : kFalse;
    const QString mode = *f.text(8);
    const qsizetype hotel = mode.indexOf(QLatin1String("_HOTEL"), 0, Qt::CaseInsensitive);
    s.WorkingMode = hotel >= 0 ? mode.left(hotel) : mode;
    s.HotelMode = hotel >= 0 ? kTrue : kFalse;
    s.HotelDisplayDirty = kTrue;
    s.PasswordDisplayDirty = kTrue;
    s.PasswordEnabled = count >= kPasswordFields ? kTrue : kFalse;
    s.ParentalEnabled = count >= kParentalFields && *f.text(10) == u"ENABLE" ? kTrue : kFalse;
  }

  // A unit that does not send the value predates it and is supported.
  int16_t compatibility = -1;
  if (count > kCompatibilityField && !Take(f.int16(kCompatibilityField), compatibility)) return kFailed;
  if (compatibility != -1 && compatibility != 1) return kUnsupported;

  if (hooks.RefreshLanguage) hooks.RefreshLanguage();

  if (serial == s.DeviceSerial) return kParsed;
  s.DeviceSerial = serial;
  return kOtherUnit;
}
