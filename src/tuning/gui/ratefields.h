#pragma once
// The fields the DVB-C and DVB-S output dialogs share: frequency, occupied
// band, symbol rate and roll-off, kept in step by the rate rules, and one
// more list (the constellation or the code rate). The group makes the
// controls on its dialog, lays them out and moves them to and from the
// dialog's form; the dialog keeps the form and the commit.
#include <QObject>
#include <QString>
#include <QStringList>
#include <span>

#include "tuning/boxrules.h"
#include "tuning/rateband.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class TuningDialogBase;

// Where the group's values live in the dialog's form.
struct RateValues {
  QString* FrequencyText;
  tuning::RateBand* Rate;
  int* Choice;   // the extra list's position
  int* Rolloff;  // cmbRolloff
  bool* AdvancedEnabled;  // the extra list, cmbRolloff, txtSymbolRate
};

// The extra list under the roll-off: its label and list names, its items and
// the text number of its caption.
struct RateChoice {
  QString labelName;
  QString listName;
  QStringList items;
  int captionText = 0;
};

class RateFields : public QObject {
  Q_OBJECT
 public:
  RateFields(TuningDialogBase& dialog, const tuning::RateLimits& limits, std::span<const tuning::BoxRule> boxes,
             const QStringList& rolloffs, const RateChoice& choice, RateValues values);

  // The fields in their grid: frequency and band on the left, symbol rate,
  // roll-off and the extra list on the right, each value with its unit.
  QGridLayout* Grid() const { return grid_; }
  QComboBox* ChoiceList() const { return choice_; }

  // Start-up positions; the roll-off's handler runs for its position.
  void Load(int choicePosition, int rolloffPosition);
  // Another roll-off selected: the band held, the rate follows.
  void cmbRolloff_Click(int position);
  void Gather();
  void ShowForm();
  void RefreshLanguage(const QString& languageCode);

 private:
  TuningDialogBase& dialog_;
  const tuning::RateLimits& limits_;
  RateValues v_;
  int choiceCaption_;
  QGridLayout* grid_;
  QLabel *lblFrequency_, *lblBand_, *lblSymbolRate_, *lblRolloff_, *lblChoice_;
  QLineEdit *txtFrequencyTV_, *txtBand_, *txtSymbolRate_;
  QComboBox *cmbRolloff_, *choice_;
};
