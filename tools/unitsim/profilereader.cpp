/*
 * Reads the typed values of a profile document and fills the unit-wide part of a Profile from the
 * [unit], [modes], [password] and [faults] sections. Every reader first looks the key up with
 * raw(). An absent key leaves the target as it was, which is how one profile is laid over a base.
 * A malformed value is reported through fail(), and the target keeps its old value.
 * ReadUnitSection reads working_mode and output before [modes], so explicit mode keys override the
 * modes derived from them.
 */
#include "profilereader.h"

#include <QLocale>

namespace unitsim {

// Only the first failure is kept, so the message names the earliest bad key even if reading
// continues, e.g. "where: [unit] seed: expected a number from 0 to 4294967295".
void ProfileReader::fail(const QString& section, const QString& key, const QString& what) {
  if (error_.isEmpty()) error_ = QStringLiteral("%1: [%2] %3: expected %4").arg(where_, section, key, what);
}

void ProfileReader::text(const QString& section, const QString& key, QString& out) const {
  if (const auto v = raw(section, key)) out = *v;
}

// Goes through number() with the range 0..1, so only 0 or 1 is accepted; on a bad value v keeps
// its starting value and `out` is left unchanged.
void ProfileReader::flag(const QString& section, const QString& key, bool& out) {
  int v = out ? 1 : 0;
  number(section, key, v, 0, 1);
  out = v != 0;
}

// Trims, parses in the given base and checks the inclusive range; it records no error itself, so
// callers that use it directly must report failures.
std::optional<int64_t> ProfileReader::readNumber(const QString& text, int64_t lo, int64_t hi, int base) {
  bool ok = false;
  const qlonglong v = text.trimmed().toLongLong(&ok, base);
  if (!ok || v < lo || v > hi) return std::nullopt;
  return v;
}

// nullopt means either an absent key (no error) or a bad element (error recorded), and callers
// then leave their target alone; a blank value gives an empty list, so a present but empty key
// clears.
std::optional<std::vector<int64_t>> ProfileReader::numbers(const QString& section, const QString& key, int64_t lo,
                                                           int64_t hi, int base) {
  const auto v = raw(section, key);
  if (!v) return std::nullopt;
  std::vector<int64_t> out;
  // Without this, splitting an empty value would yield one empty part and fail.
  if (v->trimmed().isEmpty()) return out;
  for (const QString& part : v->split(u',')) {
    const auto n = readNumber(part, lo, hi, base);
    if (!n) {
      fail(section, key, QStringLiteral("a list of numbers from %1 to %2").arg(lo).arg(hi));
      return std::nullopt;
    }
    out.push_back(*n);
  }
  return out;
}

namespace {
const QString kUnit = QStringLiteral("unit");
const QString kModes = QStringLiteral("modes");
const QString kPassword = QStringLiteral("password");
const QString kFaults = QStringLiteral("faults");

// Exact, case-sensitive match; any other output text, including an empty one, selects modulator 0.
uint8_t ModulatorOf(const QString& output) {
  if (output == u"DVB-C") return 1;
  if (output == u"DVB-S") return 2;
  return 0;
}

// E.g. "remultiplexer_hotel": _HOTEL is found case-insensitively, so table=1 and mode becomes
// "remultiplexer". That compare is case-sensitive, so matrix=1 and multiplexName is set to that
// text.
void ReadWorkingMode(ProfileReader& r, UnitState& s) {
  const auto v = r.raw(kUnit, QStringLiteral("working_mode"));
  if (!v) return;
  QString mode = v->trimmed();
  const qsizetype hotel = mode.indexOf(QLatin1String("_HOTEL"), 0, Qt::CaseInsensitive);
  s.modes.table = hotel >= 0 ? 1 : 0;
  if (hotel >= 0) mode.truncate(hotel);
  s.modes.matrix = mode == u"REMULTIPLEXER" ? 0 : 1;
  if (s.modes.matrix == 1) s.id.multiplexName = mode;
}
}  // namespace

// Applies only keys that are present, so values from a base profile survive unless named here.
void ReadUnitSection(ProfileReader& r, Profile& p) {
  UnitState& s = p.state;
  Identity& id = s.id;
  r.text(kUnit, QStringLiteral("maker"), id.maker);
  r.text(kUnit, QStringLiteral("hardware"), id.hardware);
  r.text(kUnit, QStringLiteral("software"), id.software);
  r.text(kUnit, QStringLiteral("serial"), id.serial);
  r.text(kUnit, QStringLiteral("input_a"), s.inputs[0].type);
  r.text(kUnit, QStringLiteral("input_b"), s.inputs[1].type);
  r.text(kUnit, QStringLiteral("cam"), id.cam);
  r.text(kUnit, QStringLiteral("password_field"), id.passwordField);
  r.text(kUnit, QStringLiteral("parental"), id.parental);
  r.number(kUnit, QStringLiteral("compatibility"), id.compatibility, INT16_MIN, INT16_MAX);
  r.number(kUnit, QStringLiteral("version_fields"), id.versionFields, 1, 12);
  r.number(kUnit, QStringLiteral("download_polls"), s.downloadPolls, 0, 100);
  r.number(kUnit, QStringLiteral("max_services"), s.maxServices, 1, 1000);
  r.number(kUnit, QStringLiteral("seed"), p.seed, 0, UINT32_MAX);
  // One key sets both the identity text and the derived modulator mode; [modes] modulator below
  // can still override it.
  if (const auto out = r.raw(kUnit, QStringLiteral("output"))) {
    id.output = *out;
    s.modes.modulator = ModulatorOf(*out);
  }
  ReadWorkingMode(r, s);
  // A blank value yields an empty list and fails the size check, as does a list of one or three;
  // each number must lie in 0..kMaxPositions.
  if (const auto free = r.numbers(kUnit, QStringLiteral("free_channels"), 0, kMaxPositions)) {
    if (free->size() != 2) r.fail(kUnit, QStringLiteral("free_channels"), QStringLiteral("two numbers"));
    else s.freeChannels = {static_cast<uint8_t>((*free)[0]), static_cast<uint8_t>((*free)[1])};
  }

  r.number(kModes, QStringLiteral("matrix"), s.modes.matrix, 0, 1);
  r.number(kModes, QStringLiteral("modulator"), s.modes.modulator, 0, 2);
  r.number(kModes, QStringLiteral("table"), s.modes.table, 0, 1);
  r.number(kModes, QStringLiteral("parental"), s.modes.parental, 0, 1);

  r.text(kPassword, QStringLiteral("password"), s.password.password);
  r.text(kPassword, QStringLiteral("seed"), s.password.seed);
  r.text(kPassword, QStringLiteral("unlock_code"), s.password.unlockCode);

  // Faults are appended, never replaced. The first bad one stops the loop: faults parsed before it
  // stay appended, and later keys are skipped.
  for (const QString& key : r.doc().keys(kFaults)) {
    QString error;
    const auto fault = ParseFault(r.raw(kFaults, key).value_or(QString()), &error);
    if (!fault) {
      r.fail(kFaults, key, QStringLiteral("a fault (%1)").arg(error));
      return;
    }
    p.faults.push_back(*fault);
  }
}

}  // namespace unitsim
