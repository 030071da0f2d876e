/*
 * Base of the tuning dialogs. It makes the Tune and Cancel buttons, records which one closed the
 * dialog in PressCancel, and provides helpers for boxes and lists. Form_Activate sets
 * dialogActive_ and calls ActivateTuning. Form_Deactivate clears it, then calls CommitTuning and
 * Closed, so subclasses read PressCancel during their commit.
 */
#include "tuning/gui/tuningdialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

TuningDialogBase::TuningDialogBase(AppState& state, const QString& name, QString tuneName, QString cancelName)
    : ModalDialog(state, name, Rules{}) {
  tune_ = kit::CommandButton(this, tuneName);
  // Cancel's caption is set by each subclass's RefreshLanguage from text 4.
  tune_->setText(QStringLiteral("Tune"));
  cancel_ = kit::CommandButton(this, cancelName);
  connect(tune_, &QPushButton::clicked, this, &TuningDialogBase::Tune);
  connect(cancel_, &QPushButton::clicked, this, &TuningDialogBase::CancelTuning);
}

void TuningDialogBase::Tune() {
  // A click from code (or a shortcut) does not take the focus from the box
  // being edited; its check must still run before the commit reads it.
  if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget()); box && box->window() == this)
    if (kit::TextBoxFilter* filter = kit::TextBoxFilter::Of(box)) filter->Leave();
  // Set before done() so the flag is already current for whatever closing the dialog triggers.
  PressCancel = false;
  done(QDialog::Accepted);
}

void TuningDialogBase::CancelTuning() {
  PressCancel = true;
  done(QDialog::Rejected);
}

QLineEdit* TuningDialogBase::AddBox(const QString& objectName, const tuning::BoxRule& rule) {
  auto* box = new QLineEdit(this);
  box->setObjectName(objectName);
  box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  kit::TextBoxFilter::Install(box, rule.boxSetup, s_.DecimalSeparator);
  return box;
}

QLineEdit* TuningDialogBase::AddBox(const QString& objectName, std::span<const tuning::BoxRule> table,
                                    QStringView ruleName) {
  const tuning::BoxRule* rule = tuning::FindBox(table, ruleName);
  // A rule name missing from the table is caught only by this debug assertion.
  Q_ASSERT(rule);
  return AddBox(objectName, *rule);
}

QComboBox* TuningDialogBase::AddList(const QString& name, const QStringList& items) {
  auto* list = new QComboBox(this);
  list->setObjectName(name);
  list->setEditable(false);
  list->addItems(items);
  return list;
}

void TuningDialogBase::SetListPosition(QComboBox* list, int position) {
  // Blocking signals keeps handlers from running when code moves the list. An out-of-range
  // position clears the selection; for example, position 5 in a five-item list gives -1.
  const QSignalBlocker quiet(list);
  list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
}

QString TuningDialogBase::Text(const QLineEdit* box) { return box->text(); }

void TuningDialogBase::SetText(QLineEdit* box, const QString& text) {
  // QLineEdit::setText resets the cursor and undo history, so equal text is not rewritten.
  if (box->text() != text) box->setText(text);
}

void TuningDialogBase::Form_Activate() {
  dialogActive_ = true;
  ActivateTuning();
}

void TuningDialogBase::Form_Deactivate() {
  // The flag is cleared before the commit, so ShowForm calls made during it leave the enabled
  // states alone.
  dialogActive_ = false;
  CommitTuning();
  Closed();
}
