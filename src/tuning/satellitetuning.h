#pragma once
// The satellite input's tuning: the satellite and transponder grids over
// transponder.ini, the form of the dialog's controls, and the rules that tie
// the frequency, LNB power, tone, DiSEqC port and oscillator together.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "state/appstate.h"
#include "state/lnboscillator.h"

namespace tuning {

class PlanFile;

// Option index of "No LNB Power", which flashes while it is selected.
constexpr int kNoLnbPower = 2;

struct SatelliteForm {
  QString FrequencyText;   // txtFrequecySat, MHz
  QString SymbolRateText;  // txtSymbolRate, ksym/s
  int LnbPower = -1;       // optLNBPower index; -1 none selected
  std::optional<LnbOscillator> Oscillator;  // none selected
  bool Tone = false;       // chk22KHzTone
  int Diseqc = -1;         // optDiseqc index 0..4; -1 none selected
  bool DiseqcEnabled = false;
  // The transponder list of both inputs as the showing leaves it.
  QStringList TransponderEntries;
  bool TransponderEntriesChanged = false;
  // The codes at opening, committed again for an option left unselected.
  uint8_t OpeningPolarization = 0;
  uint8_t OpeningOscillator = 0;

  bool operator==(const SatelliteForm&) const = default;
};

// The frequency bounds of an oscillator: 3400..4200 for 5150 MHz,
// 10700..12750 for the others and for none.
struct FrequencyBounds {
  int32_t min;
  int32_t max;
};
FrequencyBounds SatelliteFrequencyBounds(std::optional<LnbOscillator> oscillator);
// The frequency box after an oscillator is selected, or after it loses the
// focus: clamped to that oscillator's bounds, compared as a whole number.
QString ClampSatelliteFrequency(const QString& text, std::optional<LnbOscillator> oscillator);
QString ClampSymbolRate(const QString& text);

// LNB power option of a polarization cell: exactly "V" 0, exactly "H" 1, else 2.
int LnbPowerOfPolarization(const QString& cell);
// The oscillator and tone a transponder frequency asks for: above 11700 MHz
// 10600 with the tone, above 4200 MHz 9750, else 5150, both without.
struct BandChoice {
  LnbOscillator Oscillator;
  bool Tone;
};
BandChoice BandOfFrequency(int32_t mhz);

// The DiSEqC port bits 4..6 of a tone byte; ports 5..7 show "OFF".
int DiseqcPortOfTone(uint8_t tone);
// The tone byte a commit sends: bit 0 the tone; from software above 6.15 the
// port in bits 4..6.
uint8_t ToneByte(bool tone, int diseqcOption, const QString& softwareVersion);
// Software above 6.15 has the DiSEqC switch.
bool HasDiseqc(const QString& softwareVersion);

// Start-up's part of the satellite dialog's loading, on the input records:
// the [List] codes into both inputs, the satellite "0130" selected (its
// transponders into both inputs) and the satellite names of both inputs from
// their saved rows.
void LoadSatelliteRecords(AppState& s, const QString& planPath);

class SatellitePicker {
 public:
  // Loading, once when the dialog is made: the satellite grid from [List] and
  // the satellite "0130" selected, which shows its transponders. The records
  // took what loading gives them at start-up (LoadSatelliteRecords).
  void Load(const QString& planPath, const QString& lang, const QString& decimalSeparator);

  // Activation: the form of input `channel`, with the saved satellite and the
  // transponder of the reported frequency selected; the dialog is active until
  // Close().
  SatelliteForm Open(const AppState& s, int channel);
  void Close() { active_ = false; }
  bool Active() const { return active_; }

  // The current cell moved; a selection or pick runs only when it really
  // changes. A pick applies the transponder to the form.
  void SetSatelliteCell(SatelliteForm& form, int row, int col);
  // The dialog's own choice of a satellite row (the "0130" row at load, the
  // saved row at activation): as a move to its first cell, and the selection
  // runs also on the current row while none has run since start-up.
  void ChooseSatellite(SatelliteForm& form, int row);
  void SetTransponderCell(SatelliteForm& form, int row, int col);
  // A click on a transponder row applies it again.
  void ClickTransponder(SatelliteForm& form);

  const QList<QStringList>& SatelliteRows() const { return satelliteRows_; }
  const QList<QStringList>& TransponderRows() const { return transponderRows_; }
  int SatelliteRow() const { return satelliteRow_; }
  int TransponderRow() const { return transponderRow_; }
  // The [List] name of the satellite a row names; "" without one.
  QString SatelliteNameOfIndex(int index) const;
  // Text 67, a blank and the name of the satellite selected ("None" without one).
  QString MuxesLabel(const QString& lang) const;
  bool SelectionRan() const { return selectionRan_; }

 private:
  friend void LoadSatelliteRecords(AppState& s, const QString& planPath);
  // The grids from `plan` and the preselection run on `form`.
  void LoadFrom(const PlanFile& plan, const QString& lang, const QString& decimalSeparator, SatelliteForm& form);
  // `plan` is the plan being loaded, which the preselection reads rather than
  // the file a second time; null for the user's and the opening's choices.
  void Choose(SatelliteForm& form, int row, const PlanFile* plan);
  void Selection(SatelliteForm& form, const PlanFile* plan);
  void Pick(SatelliteForm& form);

  QString path_;
  QStringList keys_;
  QStringList names_;                 // [List] values, "" when empty
  QList<QStringList> satelliteRows_{{QString(), QString()}};
  QList<QStringList> transponderRows_{{QString(), QString(), QString(), QString()}};
  QStringList shown_;  // the transponder list the grid shows, as the inputs keep it
  QString muxesName_ = QStringLiteral("None");
  int satelliteRow_ = 1, satelliteCol_ = 0;
  int transponderRow_ = 1, transponderCol_ = 0;
  bool selectionRan_ = false;
  bool active_ = false;
};

// The oscillator selected from code or by the user: its handler clamps the
// frequency, always.
void SelectOscillator(SatelliteForm& form, std::optional<LnbOscillator> oscillator);

// Tune: the request fields, the saved rows and the satellite name of input
// `channel`, and the transponder list of both inputs when the showing changed it.
void CommitSatellite(AppState& s, int channel, const SatelliteForm& form, const SatellitePicker& picker);

}  // namespace tuning
