#include "ui/kit/textboxfilter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

namespace kit {
namespace {
// Focus that comes back from a popup (the context menu) is no new arrival.
bool isArriving(Qt::FocusReason reason) { return reason != Qt::PopupFocusReason; }
// Focus lent to a popup or lost with the window's activation is no leaving.
bool isLeaving(Qt::FocusReason reason) {
  return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

bool isPaste(const QKeyEvent* e) {
  if (e->matches(QKeySequence::Paste)) return true;
  // Shift+Insert is a paste in every desktop's habit, whatever the key scheme.
  return e->key() == Qt::Key_Insert && (e->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}
}  // namespace

TextBoxFilter::TextBoxFilter(QLineEdit* box, BoxSetup boxSetup, QString decimalSeparator)
    : QObject(box), box_(box), boxSetup_(std::move(boxSetup)), decimalSeparator_(std::move(decimalSeparator)) {
  box_->setMaxLength(32767);
  box_->setAcceptDrops(false);
  box_->installEventFilter(this);
}

TextBoxFilter* TextBoxFilter::Install(QLineEdit* box, BoxSetup boxSetup, QString decimalSeparator) {
  if (TextBoxFilter* old = Of(box)) delete old;
  return new TextBoxFilter(box, std::move(boxSetup), std::move(decimalSeparator));
}

TextBoxFilter* TextBoxFilter::Of(const QLineEdit* box) {
  return box ? box->findChild<TextBoxFilter*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

BoxText TextBoxFilter::boxText() const {
  BoxText b{box_->text(), box_->cursorPosition(), 0};
  if (box_->hasSelectedText()) {
    b.selectionStart = box_->selectionStart();
    b.selectionLength = box_->selectionLength();
  }
  return b;
}

void TextBoxFilter::Paste(const QString& text) {
  if (box_->isReadOnly()) return;
  const QString passed = FilterPaste(boxSetup_, text, boxText(), decimalSeparator_);
  if (!passed.isEmpty()) box_->insert(passed);
}

QMenu* TextBoxFilter::CreateContextMenu() {
  QMenu* menu = box_->createStandardContextMenu();
  // The menu's Paste is the one action wired to the box's own paste.
  for (QAction* a : menu->actions()) {
    // The toolkit wires it either way, by name or by pointer, depending on its version.
    const bool byName = QObject::disconnect(a, SIGNAL(triggered()), box_, SLOT(paste()));
    const bool byPointer = QObject::disconnect(a, &QAction::triggered, box_, &QLineEdit::paste);
    if (!byName && !byPointer) continue;
    a->setObjectName(QStringLiteral("edit-paste"));
    connect(a, &QAction::triggered, this, [this] { Paste(QGuiApplication::clipboard()->text()); });
  }
  return menu;
}

LeaveResult TextBoxFilter::Leave() {
  const LeaveResult r = ClampOnLeave(boxSetup_, box_->text(), decimalSeparator_);
  if (r.text != box_->text()) box_->setText(r.text);
  emit LostFocus();
  return r;
}

void TextBoxFilter::moveOn() {
  // The same as a Tab stroke: the next control in tab order gets the focus,
  // so this box's leaving rules run.
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
  QCoreApplication::sendEvent(box_, &tab);
}

bool TextBoxFilter::keyPress(QKeyEvent* e) {
  if (isPaste(e)) {
    Paste(QGuiApplication::clipboard()->text());
    return true;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    moveOn();
    return true;
  }
  const QString text = e->text();
  // Keys that type nothing (arrows, Delete, Tab, Esc, shortcuts) are the box's
  // or the dialog's business.
  if (text.isEmpty() || text.front().unicode() < 0x20 || text.front().unicode() == 0x7f) return false;
  // Alt with a letter is a menu or button key, never typing (Ctrl+Alt is AltGr
  // on some desktops and types).
  const Qt::KeyboardModifiers mods = e->modifiers();
  if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier)) return true;
  if (text.size() > 1) {
    Paste(text);
    return true;
  }
  const KeyOutcome r = FilterKey(boxSetup_, text.front(), boxText(), decimalSeparator_);
  switch (r.action) {
    case KeyAction::Insert:
      if (!box_->isReadOnly()) box_->insert(QString(r.key));
      return true;
    case KeyAction::MoveOn:
      moveOn();
      return true;
    case KeyAction::Pass:
      return false;
    case KeyAction::Discard:
      return true;
  }
  return true;
}

bool TextBoxFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched != box_) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
      return keyPress(static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
      windowClass_ = box_->window()->metaObject();
      if (isArriving(static_cast<QFocusEvent*>(event)->reason())) box_->selectAll();
      return false;
    case QEvent::FocusOut:
      // A box, or the dialog around it, being destroyed still loses the focus;
      // by then the dialog's own members are gone, so the leave rules (and the
      // handlers they call) must not run.
      if (!qobject_cast<QLineEdit*>(watched) || (windowClass_ && box_->window()->metaObject() != windowClass_))
        return false;
      if (isLeaving(static_cast<QFocusEvent*>(event)->reason())) Leave();
      return false;
    case QEvent::ContextMenu: {
      QMenu* menu = CreateContextMenu();
      menu->setAttribute(Qt::WA_DeleteOnClose);
      menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* m = static_cast<QMouseEvent*>(event);
      if (m->button() != Qt::MiddleButton) return false;
      QClipboard* clip = QGuiApplication::clipboard();
      if (clip->supportsSelection() && box_->rect().contains(m->position().toPoint())) {
        box_->deselect();
        box_->setCursorPosition(box_->cursorPositionAt(m->position().toPoint()));
        Paste(clip->text(QClipboard::Selection));
      }
      return true;
    }
    case QEvent::InputMethod: {
      auto* im = static_cast<QInputMethodEvent*>(event);
      if (im->commitString().isEmpty()) return false;
      Paste(im->commitString());
      return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      event->ignore();
      return true;
    default:
      return false;
  }
}

}  // namespace kit
