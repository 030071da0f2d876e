/*
 * Drives the satellite input dialog, and start-up's copy of its loading, over transponder.ini. A
 * SatellitePicker holds both grids and their current cells across showings. Selection reads a
 * satellite's transponders into the form and the grid, and Pick copies one transponder row into
 * the form's fields. Pick runs only while the picker is active, meaning between Open and Close.
 * Open selects the saved rows and then overwrites the fields with the reported values.
 * CommitSatellite turns the form and the grid rows into request fields and saved indexes.
 */
#include "tuning/satellitetuning.h"

#include "app/filehelpers.h"
#include "app/utility.h"
#include "link/replyfields.h"
#include "tuning/boxrules.h"
#include "tuning/planfiles.h"

namespace tuning {
namespace {
const QString kPreselectedSatellite = QStringLiteral("0130");
constexpr int kTextNone = 89;
constexpr int kTextMuxesOn = 67;
// VersionAbove makes this gate strict: 6.15 itself has no DiSEqC.
constexpr float kDiseqcGate = 6.15f;

// A cell or first field taken as a whole MHz or ksym/s value; nothing when it
// is no number.
std::optional<int32_t> WholeNumberOf(const QString& text) {
  const auto value = reply::ToFloat(text);
  if (!value) return std::nullopt;
  // Rounded half to even, so "11494.5" compares as 11494.
  return RoundHalfEven32(*value);
}

QString Clamped(const QString& text, int32_t min, int32_t max) {
  // Bounds are compared on the rounded whole number. Text inside them comes back unchanged, text
  // outside is replaced by the bound, e.g. "13000" at 9750 MHz becomes "12750".
  const int32_t v = RoundHalfEven32(ReadDecimal(text, QString()));
  if (v < min) return QString::number(min);
  if (v > max) return QString::number(max);
  return text;
}
}  // namespace

FrequencyBounds SatelliteFrequencyBounds(std::optional<LnbOscillator> oscillator) {
  // Only the 5150 MHz oscillator gets the C-band range; an empty optional falls through to
  // 10700..12750.
  if (oscillator == LnbOscillator::Mhz5150) return {3400, 4200};
  return {10700, 12750};
}

QString ClampSatelliteFrequency(const QString& text, std::optional<LnbOscillator> oscillator) {
  const FrequencyBounds b = SatelliteFrequencyBounds(oscillator);
  return Clamped(text, b.min, b.max);
}

QString ClampSymbolRate(const QString& text) {
  const BoxRule* rule = FindBox(SatelliteInputBoxes(), u"txtSymbolRate");
  return Clamped(text, static_cast<int32_t>(rule->boxSetup.bounds->min), static_cast<int32_t>(rule->boxSetup.bounds->max));
}

int LnbPowerOfPolarization(const QString& cell) {
  if (cell == u"V") return 0;
  if (cell == u"H") return 1;
  return kNoLnbPower;
}

BandChoice BandOfFrequency(int32_t mhz) {
  if (mhz > 11700) return {LnbOscillator::Mhz10600, true};
  if (mhz > 4200) return {LnbOscillator::Mhz9750, false};
  return {LnbOscillator::Mhz5150, false};
}

int DiseqcPortOfTone(uint8_t tone) {
  // Bits 4..6 after a right rotation by 4. Example: 0x31 becomes 0x13 and then 3. Codes 5..7 map
  // to 0.
  const int port = RotateRightByte(tone, 4) & 7;
  return port <= 4 ? port : 0;
}

bool HasDiseqc(const QString& softwareVersion) { return VersionAbove(softwareVersion, kDiseqcGate); }

uint8_t ToneByte(bool tone, int diseqcOption, const QString& softwareVersion) {
  uint8_t out = tone ? 1 : 0;
  if (HasDiseqc(softwareVersion)) {
    const int port = diseqcOption >= 0 && diseqcOption <= 4 ? diseqcOption : 0;
    // The port is below 8, so the left rotation by 4 is a plain shift into bits 4..6. Example:
    // tone on with port 3 gives 0x31. An option outside 0..4, such as -1, sends port 0.
    out |= RotateLeftByte(static_cast<uint8_t>(port), 4);
  }
  return out;
}

void SelectOscillator(SatelliteForm& form, std::optional<LnbOscillator> oscillator) {
  form.Oscillator = oscillator;
  form.FrequencyText = ClampSatelliteFrequency(form.FrequencyText, oscillator);
}

void LoadSatelliteRecords(AppState& s, const QString& planPath) {
  // The preselection reads the plan passed to it: the picker needs no path.
  SatellitePicker picker;
  SatelliteForm form;
  // The picker is never active here, so the preselection fills TransponderEntries without any Pick
  // writing the form's fields.
  picker.LoadFrom(PlanFile::Read(planPath), s.LanguageCode, s.DecimalSeparator, form);
  for (InputRecord& in : s.Input) {
    in.SatelliteKeys = picker.keys_;
    // The records keep their transponder lists when no named "0130" entry is in the plan, because
    // no selection ran.
    if (form.TransponderEntriesChanged) in.TransponderEntries = form.TransponderEntries;
    in.SatelliteName = picker.SatelliteNameOfIndex(in.SatelliteIndex);
  }
}

void SatellitePicker::Load(const QString& planPath, const QString& lang, const QString& decimalSeparator) {
  path_ = planPath;
  // The preselection only sets up the grids: the records are start-up's.
  SatelliteForm scratch;
  // The scratch form takes the preselection's transponders and is dropped, so the records are left
  // untouched.
  LoadFrom(PlanFile::Read(planPath), lang, decimalSeparator, scratch);
}

void SatellitePicker::LoadFrom(const PlanFile& plan, const QString& lang, const QString& decimalSeparator,
                               SatelliteForm& form) {
  const QList<std::pair<QString, QString>> list = plan.List();
  keys_.clear();
  keys_.reserve(list.size());
  for (const auto& entry : list) keys_ << entry.first;
  names_.clear();
  // An empty [List] leaves one "-" row in each grid, keeps names_ empty and runs no preselection.
  if (keys_.isEmpty()) {
    satelliteRows_ = {{QStringLiteral("-"), QStringLiteral("-")}};
    transponderRows_ = {{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"), QString()}};
    return;
  }
  satelliteRows_.clear();
  for (const auto& [key, name] : list) {
    names_ << name;
    // An entry without a name shows "-" and the language's "none" text in place of the orbit.
    satelliteRows_ << (names_.back().isEmpty() ? QStringList{QStringLiteral("-"), GetLangString(lang, kTextNone)}
                                               : QStringList{OrbitText(key, decimalSeparator), names_.back()});
  }
  for (qsizetype r = 0; r < keys_.size(); ++r)
    if (keys_[r] == kPreselectedSatellite && !names_[r].isEmpty()) Choose(form, static_cast<int>(r) + 1, &plan);
}

SatelliteForm SatellitePicker::Open(const AppState& s, int channel) {
  const InputRecord& in = s.Input[channel];
  // Set first, so the selection or pick below applies its transponder row to the form while
  // opening.
  active_ = true;
  SatelliteForm form;
  form.TransponderEntries = in.TransponderEntries;
  form.OpeningPolarization = in.SatPolarization;
  form.OpeningOscillator = in.SatOscillator;

  const int saved = in.SatelliteIndex;
  // A saved index outside the keys leaves the satellite grid where it was.
  if (saved >= 0 && saved < keys_.size()) {
    // A cancelled showing leaves the grid on a satellite whose transponders
    // the inputs never took: they are shown again before the search, so the
    // row found is a row of the list on screen.
    if (saved + 1 == satelliteRow_ && !form.TransponderEntries.isEmpty() && form.TransponderEntries != shown_)
      Selection(form, nullptr);
    else
      ChooseSatellite(form, saved + 1);
  }

  int row = 1;
  if (!form.TransponderEntries.isEmpty()) {
    row = in.TransponderIndex + 1;
    // The search skips the closing element and takes the first entry whose frequency rounds to the
    // reported one. Example: 11494 found at j = 2 gives row 3. With no match, the saved
    // transponder index is used.
    for (qsizetype j = 0; j + 1 < form.TransponderEntries.size(); ++j) {
      if (WholeNumberOf(EntryFields(form.TransponderEntries[j]).value(0)) == in.SatFrequency) {
        row = static_cast<int>(j) + 1;
        break;
      }
    }
  }
  // SetTransponderCell picks nothing when the row is already current, so this only moves to a
  // different row.
  if (row >= 1 && row <= transponderRows_.size()) SetTransponderCell(form, row, 0);

  // The reported values replace whatever the picks wrote.
  form.FrequencyText = QString::number(in.SatFrequency);
  form.SymbolRateText = QString::number(in.SatSymbolRate);
  // Polarization codes above 2 leave no LNB power option selected.
  form.LnbPower = in.SatPolarization <= 2 ? in.SatPolarization : -1;
  // The clamp runs even for an oscillator no option shows, so a zeroed
  // record never asks for 0 MHz.
  SelectOscillator(form, LnbOscillatorOfCode(in.SatOscillator));
  form.Tone = (in.SatTone & 1) != 0;
  form.DiseqcEnabled = HasDiseqc(s.SoftwareVersion);
  // Without DiSEqC the port options stay unselected (-1).
  form.Diseqc = form.DiseqcEnabled ? DiseqcPortOfTone(in.SatTone) : -1;
  return form;
}

void SatellitePicker::SetSatelliteCell(SatelliteForm& form, int row, int col) {
  // A move to the cell already current is ignored. When the list is empty the single "-" row has
  // no key, so moving to it runs no selection.
  if (row < 1 || row > satelliteRows_.size() || (row == satelliteRow_ && col == satelliteCol_)) return;
  satelliteRow_ = row;
  satelliteCol_ = col;
  if (row - 1 < keys_.size()) Selection(form, nullptr);
}

void SatellitePicker::ChooseSatellite(SatelliteForm& form, int row) { Choose(form, row, nullptr); }

void SatellitePicker::Choose(SatelliteForm& form, int row, const PlanFile* plan) {
  if (row < 1 || row > satelliteRows_.size()) return;
  // The row the grid starts on is highlighted as chosen: before any selection
  // has run, choosing it must load its transponders and name it too.
  if (row == satelliteRow_ && satelliteCol_ == 0 && selectionRan_) return;
  satelliteRow_ = row;
  satelliteCol_ = 0;
  if (row - 1 < keys_.size()) Selection(form, plan);
}

void SatellitePicker::SetTransponderCell(SatelliteForm& form, int row, int col) {
  if (row < 1 || row > transponderRows_.size() || (row == transponderRow_ && col == transponderCol_)) return;
  transponderRow_ = row;
  transponderCol_ = col;
  Pick(form);
}

void SatellitePicker::ClickTransponder(SatelliteForm& form) { Pick(form); }

void SatellitePicker::Selection(SatelliteForm& form, const PlanFile* loaded) {
  const qsizetype at = satelliteRow_ - 1;
  const QString key = keys_[at];
  std::optional<PlanFile> read;
  // With no plan passed, the file at path_ is read again; the optional keeps that read alive for
  // the reference.
  const PlanFile& plan = loaded ? *loaded : read.emplace(PlanFile::Read(path_));
  // The satellite's name for MuxesLabel, or "None" when the plan has no name for the key.
  muxesName_ = plan.FoundListName(key).value_or(QStringLiteral("None"));
  form.TransponderEntries = plan.Entries(key);
  form.TransponderEntriesChanged = true;
  shown_ = form.TransponderEntries;
  transponderRows_.clear();
  // Each list ends with a closing element that is not a transponder, so it is left out. A missing
  // entry shows as a blank row to keep row numbers aligned with entry indexes.
  for (qsizetype k = 0; k + 1 < form.TransponderEntries.size(); ++k) {
    const QString& entry = form.TransponderEntries[k];
    if (entry == kEmptyPlanEntry) {
      transponderRows_ << QStringList{QString(), QString(), QString(), QString()};
      continue;
    }
    const QStringList parts = EntryFields(entry);
    transponderRows_ << QStringList{parts.value(0), parts.value(1), parts.value(2), QString()};
  }
  // With no transponders, one "-" row keeps the grid from being empty; Pick ignores it.
  if (transponderRows_.isEmpty())
    transponderRows_ << QStringList{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"), QString()};
  selectionRan_ = true;
  // Row 1 becomes current; while the dialog is shown it is applied.
  transponderRow_ = 1;
  transponderCol_ = 0;
  if (active_) Pick(form);
}

void SatellitePicker::Pick(SatelliteForm& form) {
  // QList::value gives an empty row for an out-of-range index, which the number check below then
  // rejects.
  const QStringList& row = transponderRows_.value(transponderRow_ - 1);
  const auto mhz = WholeNumberOf(row.value(0));
  // The "-" row and the blank row of a missing entry leave the fields alone.
  if (!mhz) return;
  form.FrequencyText = row.value(0);
  form.LnbPower = LnbPowerOfPolarization(row.value(1));
  const BandChoice band = BandOfFrequency(*mhz);
  form.Tone = band.Tone;
  // Called after FrequencyText is set so the new frequency is clamped to the new oscillator.
  // Example: 12188 takes 10600 MHz with the tone, and 3730 takes 5150 MHz and stays within
  // 3400..4200.
  SelectOscillator(form, band.Oscillator);
  form.SymbolRateText = row.value(2);
}

QString SatellitePicker::SatelliteNameOfIndex(int index) const {
  return index >= 0 && index < names_.size() ? names_[index] : QString();
}

QString SatellitePicker::MuxesLabel(const QString& lang) const {
  // With an empty [List], muxesName_ may still hold an earlier satellite's name, so the label says
  // "None".
  const QString name = keys_.isEmpty() ? QStringLiteral("None") : muxesName_;
  return GetLangString(lang, kTextMuxesOn) + u' ' + name;
}

void CommitSatellite(AppState& s, int channel, const SatelliteForm& form, const SatellitePicker& picker) {
  InputRecord& in = s.Input[channel];
  in.ReqSatSymbolRate = ReadWhole(form.SymbolRateText);
  // An option left unselected (-1) or out of range commits the polarization code read at opening.
  in.ReqSatPolarization = form.LnbPower >= 0 && form.LnbPower <= 2 ? static_cast<uint8_t>(form.LnbPower)
                                                                    : form.OpeningPolarization;
  in.ReqSatTone = ToneByte(form.Tone, form.Diseqc, s.SoftwareVersion);
  in.ReqSatOscillator = form.Oscillator ? CodeOf(*form.Oscillator) : form.OpeningOscillator;
  in.ReqSatFrequency = ReadWhole(form.FrequencyText);
  // Grid rows count from 1, the saved indexes from 0; the result is saturated into int16_t.
  in.SatelliteIndex = Saturate<int16_t>(picker.SatelliteRow() - 1);
  in.TransponderIndex = Saturate<int16_t>(picker.TransponderRow() - 1);
  // Before any selection has run the name is left empty, whatever row the grid starts on.
  in.SatelliteName = picker.SelectionRan() ? picker.SatelliteNameOfIndex(in.SatelliteIndex) : QString();
  if (form.TransponderEntriesChanged)
    for (InputRecord& each : s.Input) each.TransponderEntries = form.TransponderEntries;
}

}  // namespace tuning
