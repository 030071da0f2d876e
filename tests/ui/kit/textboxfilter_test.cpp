// The text-box filter on a real QLineEdit, offscreen: typing, the ways of
// pasting, Enter moving the focus on, and the clamp when the focus leaves.
#include <gtest/gtest.h>

#include "qtprinters.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "ui/kit/textboxfilter.h"

namespace {

using namespace kit;

// Three passes of processEvents also deliver events posted while earlier ones were handled, such
// as the focus changes that follow activation.
void Settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// A window of a box under test, the control after it in tab order, and a button.
class KitTextBoxFilter : public ::testing::Test {
 protected:
  // Focus events reach only widgets in the active window, so the window is shown and activated
  // first. The ASSERT stops the test if the offscreen platform did not activate it.
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window);
    box = new QLineEdit(&window);
    box->setObjectName(QStringLiteral("txtFrequencyTV"));
    next = new QLineEdit(&window);
    button = new QPushButton(QStringLiteral("Tune"), &window);
    layout->addWidget(box);
    layout->addWidget(next);
    layout->addWidget(button);
    window.show();
    window.activateWindow();
    Settle();
    ASSERT_TRUE(window.isActiveWindow());
    // The box gets the focus only when a test gives it.
    button->setFocus(Qt::OtherFocusReason);
    Settle();
  }

  // sep is the decimal separator handed to the filter. It defaults to a comma, to match the
  // comma-locale frequency tests.
  TextBoxFilter* install(BoxSetup boxSetup, const char* sep = ",") {
    return TextBoxFilter::Install(box, std::move(boxSetup), QString::fromLatin1(sep));
  }

  // The pattern "#.##0" gives three decimal places, so 858,4 is shown as 858,400.
  static BoxSetup frequencySpec() {
    BoxSetup s;
    s.filter = BoxFilter::Decimal;
    s.maxLength = 7;
    s.bounds = BoxBounds{48, 858};
    s.format = BoxFormat::Pattern;
    s.pattern = QStringLiteral("#.##0");
    return s;
  }

  // Press and release go straight to the widget, bypassing the platform, so the test decides the
  // modifiers and text exactly.
  static void key(QWidget* w, int k, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, k, mods, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, mods, text);
    QCoreApplication::sendEvent(w, &release);
  }

  // Types characters as the keyboard would send them to the focused widget.
  static void type(const QString& chars) {
    for (const QChar c : chars) {
      QWidget* target = QApplication::focusWidget();
      ASSERT_NE(target, nullptr);
      // The key code is the upper-case character, as Qt codes letter keys, and the text is the
      // character as typed.
      key(target, c.toUpper().unicode(), QString(c));
    }
  }

  static void enter() { key(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r")); }

  void focusBox() {
    // The tab reason makes the focus arrive as it would by tabbing, which is the case that selects
    // the whole text.
    box->setFocus(Qt::TabFocusReason);
    Settle();
    ASSERT_TRUE(box->hasFocus());
  }

  QWidget window;
  QLineEdit* box = nullptr;
  QLineEdit* next = nullptr;
  QPushButton* button = nullptr;
};

TEST_F(KitTextBoxFilter, FocusSelectsTheWholeTextSoTypingReplacesIt) {
  install(frequencySpec());
  box->setText(QStringLiteral("474,000"));
  focusBox();
  EXPECT_EQ(box->selectedText(), "474,000");
  type(QStringLiteral("5"));
  EXPECT_EQ(box->text(), "5");
}

TEST_F(KitTextBoxFilter, DotTypedUnderACommaLocaleGivesOneComma) {
  install(frequencySpec());
  focusBox();
  // Trace: 4 and 7 pass, the first '.' becomes ',', and the second '.' and the ',' are dropped
  // because a separator is already there. 'a' and '-' are dropped, and 6 passes, giving 47,46.
  type(QStringLiteral("47.4.,a-6"));
  EXPECT_EQ(box->text(), "47,46");
}

TEST_F(KitTextBoxFilter, SeparatorRefusedWhileTheSelectedTextHoldsOne) {
  install(frequencySpec());
  box->setText(QStringLiteral("474,5"));
  focusBox();  // all selected
  // The separator check also counts the selected text, so '.' is refused even though it would
  // replace the existing comma. A digit replaces the selection.
  type(QStringLiteral("."));
  EXPECT_EQ(box->text(), "474,5");
  type(QStringLiteral("6"));
  EXPECT_EQ(box->text(), "6");
}

TEST_F(KitTextBoxFilter, HexBoxShowsUpperCase) {
  BoxSetup s;
  s.filter = BoxFilter::Hex;
  s.maxLength = 2;
  install(s, ".");
  focusBox();
  // Trace: 'b' shows as B, and 'g' and 'z' are dropped. Then 'a' shows as A and fills both places,
  // so '7' is refused.
  type(QStringLiteral("bgz"));
  EXPECT_EQ(box->text(), "B");
  type(QStringLiteral("a7"));
  EXPECT_EQ(box->text(), "BA");  // the maximum length holds
}

TEST_F(KitTextBoxFilter, AltWithALetterTypesNothingButAltGrDoes) {
  BoxSetup s;  // a text box takes every printable key
  install(s, ".");
  focusBox();
  // Alt with a letter types nothing. Alt with Ctrl, the form AltGr can arrive in, still types its
  // character.
  key(box, Qt::Key_T, QStringLiteral("t"), Qt::AltModifier);
  EXPECT_EQ(box->text(), "");
  key(box, Qt::Key_At, QStringLiteral("@"), Qt::AltModifier | Qt::ControlModifier);
  EXPECT_EQ(box->text(), "@");
}

TEST_F(KitTextBoxFilter, BackspaceAlwaysWorks) {
  BoxSetup s;
  s.filter = BoxFilter::Digit;
  s.maxLength = 2;
  install(s, ".");
  focusBox();
  type(QStringLiteral("12"));
  // Backspace works in a full box: the box holds two digits, at its maximum length.
  key(box, Qt::Key_Backspace, QStringLiteral("\b"));
  EXPECT_EQ(box->text(), "1");
}

TEST_F(KitTextBoxFilter, EnterMovesTheFocusOnInsertsNothingAndClamps) {
  install(frequencySpec());
  focusBox();
  type(QStringLiteral("900"));
  // 900 is above 858, so the box is clamped to 858,000 as the focus moves on. The Return key puts
  // no text into the next box.
  enter();
  Settle();
  EXPECT_TRUE(next->hasFocus());
  EXPECT_EQ(box->text(), "858,000");
  EXPECT_TRUE(next->text().isEmpty());
}

TEST_F(KitTextBoxFilter, LeavingClampsAndThenReports) {
  TextBoxFilter* f = install(frequencySpec());
  QString seenInHandler;
  int reports = 0;
  // The handler reads the box when the signal fires, so the value it sees shows whether clamping
  // came first.
  QObject::connect(f, &TextBoxFilter::LostFocus, [&] {
    ++reports;
    seenInHandler = box->text();
  });
  focusBox();
  // 858.4 rounds to 858, within the bound, so it is kept and only formatted. 858.6 below rounds to
  // 859 and is clamped. A backtab also counts as leaving.
  type(QStringLiteral("858.4"));
  button->setFocus(Qt::MouseFocusReason);
  Settle();
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(seenInHandler, "858,400");  // the handler sees the clamped text
  focusBox();
  type(QStringLiteral("858.6"));
  next->setFocus(Qt::BacktabFocusReason);
  Settle();
  EXPECT_EQ(box->text(), "858,000");
  EXPECT_EQ(reports, 2);
}

TEST_F(KitTextBoxFilter, EmptyBoxLeavesWithItsLowerBound) {
  install(frequencySpec());
  box->setText(QStringLiteral("474,000"));
  focusBox();
  // The focus selected all the text, so one backspace empties the box. Empty reads as 0, below 48,
  // so leaving gives the lower bound.
  key(box, Qt::Key_Backspace, QStringLiteral("\b"));
  ASSERT_TRUE(box->text().isEmpty());
  enter();
  Settle();
  EXPECT_EQ(box->text(), "48,000");
}

TEST_F(KitTextBoxFilter, FocusGoingToAPopupIsNoLeaving) {
  install(frequencySpec());
  focusBox();
  type(QStringLiteral("900"));
  // What a context menu opening over the box does to the focus.
  QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
  QCoreApplication::sendEvent(box, &out);
  EXPECT_EQ(box->text(), "900");
  QFocusEvent back(QEvent::FocusIn, Qt::PopupFocusReason);
  box->setCursorPosition(1);
  QCoreApplication::sendEvent(box, &back);
  EXPECT_FALSE(box->hasSelectedText());
}

TEST_F(KitTextBoxFilter, FocusComingWithTheWindowSelectsButLosingItWithTheWindowDoesNotClamp) {
  install(frequencySpec());
  focusBox();
  type(QStringLiteral("900"));
  // Another window takes over (a message box, the desktop's window switch).
  QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QCoreApplication::sendEvent(box, &away);
  EXPECT_EQ(box->text(), "900");
  // A dialog shown again gives its box the focus with the window.
  box->setCursorPosition(1);
  QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QCoreApplication::sendEvent(box, &back);
  EXPECT_EQ(box->selectedText(), "900");
}

TEST_F(KitTextBoxFilter, PasteKeysPassOnlyWhatTheFilterAllows) {
  install(frequencySpec());
  focusBox();
  QGuiApplication::clipboard()->setText(QStringLiteral("12.5x.6\n"));
  // Trace of "12.5x.6\n": 1 and 2 pass, '.' becomes ',', 5 passes, and 'x' and the second '.'
  // drop. 6 passes and the line break drops, giving 12,56. Shift+Insert below replaces the
  // selection with the filtered "3,3".
  key(box, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
  EXPECT_EQ(box->text(), "12,56");
  box->selectAll();
  QGuiApplication::clipboard()->setText(QStringLiteral("abc3.3"));
  key(box, Qt::Key_Insert, QString(), Qt::ShiftModifier);
  EXPECT_EQ(box->text(), "3,3");
}

TEST_F(KitTextBoxFilter, ContextMenuPasteIsFiltered) {
  TextBoxFilter* f = install(frequencySpec());
  focusBox();
  box->setText(QStringLiteral("1"));
  // With no selection and the cursor at the end, the paste goes after the "1".
  box->end(false);
  QGuiApplication::clipboard()->setText(QStringLiteral("2x3456789"));
  std::unique_ptr<QMenu> menu(f->CreateContextMenu());
  QAction* paste = nullptr;
  for (QAction* a : menu->actions())
    if (a->objectName() == QLatin1String("edit-paste")) paste = a;
  ASSERT_NE(paste, nullptr);
  paste->trigger();
  // 'x' is dropped from the clipboard. Only 6 places remain after the "1", so 234567 is kept and 8
  // and 9 are cut.
  EXPECT_EQ(box->text(), "1234567");  // filtered and held to seven characters
}

TEST_F(KitTextBoxFilter, InputMethodTextIsFiltered) {
  BoxSetup s;
  s.filter = BoxFilter::Digit;
  install(s, ".");
  focusBox();
  QInputMethodEvent im;
  im.setCommitString(QStringLiteral("a1b2"));
  // The committed string passes the digit filter as one paste would, leaving 12.
  QCoreApplication::sendEvent(box, &im);
  EXPECT_EQ(box->text(), "12");
}

TEST_F(KitTextBoxFilter, DropsAreRefused) {
  install(frequencySpec());
  box->setText(QStringLiteral("474"));
  QMimeData mime;
  mime.setText(QStringLiteral("abc"));
  // The drop is sent straight to the box and changes nothing. acceptDrops is also off, so the
  // platform does not offer drops to it.
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(box, &drop);
  EXPECT_EQ(box->text(), "474");
  EXPECT_FALSE(box->acceptDrops());
}

TEST_F(KitTextBoxFilter, TextSetByCodeIsNotCutToTheMaximumLength) {
  install(frequencySpec());  // seven characters
  // setText skips the filter, so nine characters stay in a seven-character box. Typing at the end
  // is refused, because the box is already over its length.
  box->setText(QStringLiteral("12345,678"));
  EXPECT_EQ(box->text(), "12345,678");
  focusBox();
  box->end(false);
  type(QStringLiteral("9"));
  EXPECT_EQ(box->text(), "12345,678");  // but nothing more is typed into it
}

TEST_F(KitTextBoxFilter, FilterIsFoundFromItsBoxAndReplacedByANewOne) {
  // Of finds the filter on its box. A second Install takes its place, and a box with none gives
  // nullptr.
  TextBoxFilter* first = install(frequencySpec());
  EXPECT_EQ(TextBoxFilter::Of(box), first);
  BoxSetup digits;
  digits.filter = BoxFilter::Digit;
  TextBoxFilter* second = install(digits, ".");
  EXPECT_EQ(TextBoxFilter::Of(box), second);
  focusBox();
  // The digit filter drops '.', showing the old decimal filter no longer acts on the box.
  type(QStringLiteral("1.2"));
  EXPECT_EQ(box->text(), "12");  // only the new filter acts
  EXPECT_EQ(TextBoxFilter::Of(next), nullptr);
}

}  // namespace
