#pragma once
// What the six tuning dialogs share on top of the modal base: Tune and Cancel
// (the only ways out), the active flag a plan picker consults, and the
// numeric boxes with their key filter and clamp. Each dialog keeps its form
// (the core's plain struct of its control values) and moves it to and from
// the controls around every core call.
#include <QString>
#include <span>

#include "ui/kit/modaldialog.h"
#include "ui/kit/textboxfilter.h"
#include "tuning/boxrules.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TuningDialogBase : public ModalDialog, public PressCancelMember, public ChannelSelectMember {
  Q_OBJECT
 public:
  TuningDialogBase(AppState& state, const QString& name, QString tuneName, QString cancelName);

  // Tune: the focused box's leave check first, as a real click would move
  // the focus out of it, then the dialog hides itself and commits.
  void Tune();
  // Cancel: the dialog hides itself and the record stays as it was.
  void CancelTuning();

  bool DialogActive() const { return dialogActive_; }
  // The separator numbers are shown and typed with.
  const QString& DecimalSeparator() const { return s_.DecimalSeparator; }
  QPushButton* TuneButton() const { return tune_; }
  QPushButton* CancelButton() const { return cancel_; }

  // The control makers, also used by the groups of fields two dialogs share.
  // A numeric box named `objectName` under the rule `rule` of the dialog's table.
  QLineEdit* AddBox(const QString& objectName, const tuning::BoxRule& rule);
  QLineEdit* AddBox(const QString& objectName, std::span<const tuning::BoxRule> table, QStringView ruleName);
  QComboBox* AddList(const QString& name, const QStringList& items);
  // Sets a list's position from code without running its handler.
  static void SetListPosition(QComboBox* list, int position);
  // The text a box's filter left, as it stands.
  static QString Text(const QLineEdit* box);
  static void SetText(QLineEdit* box, const QString& text);

 protected:
  void Form_Activate() override;
  void Form_Deactivate() override;
  virtual void ActivateTuning() = 0;
  // Runs with DialogActive already false; nothing to do when cancelled unless
  // the dialog refreshes something on every closing.
  virtual void CommitTuning() = 0;
  virtual void Closed() {}

  bool dialogActive_ = false;

 private:
  QPushButton* tune_ = nullptr;
  QPushButton* cancel_ = nullptr;
};
