// The dialog kit's shared rules, checked on every modal dialog the window set
// registers, after a real start-up: the close box as declared, the user's
// close command refused (the shutdown still closes the dialog), Esc as
// declared, no button that Enter presses by itself, labels that show text as
// it stands, masked boxes that show "*", the caption in every language, and
// the place over the main window. A dialog's own tests hold only its own behaviour.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/filehelpers.h"
#include "mainwindow/frmmain.h"
#include "ui/kit/modaldialog.h"
#include "support/dialogfixture.h"
#include "support/modaldriver.h"

namespace {

class DialogRules : public DialogFixture, public ::testing::WithParamInterface<QString> {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    StartUp();
    dialog = Windows().Dialog(GetParam());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->IsLoaded());
    ASSERT_TRUE(Windows().Main().isVisible());
  }
  // Shows the dialog over the main window as its command does.
  std::function<void()> Show() {
    return [this] { dialog->ShowModal(&Windows().Main()); };
  }
  ModalDialog* dialog = nullptr;
};

TEST_P(DialogRules, CloseBoxAsDeclaredAndTheUsersCloseCommandRefused) {
  const ModalDialog::Rules& rules = dialog->DialogRules();
  EXPECT_EQ(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint), rules.closeBox);
  EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

  ModalDriver driver(*dialog);
  driver.Run(Show(), [&](ModalDriver& d) {
    // The close box, the window menu and Alt+F4 all come as this request.
    EXPECT_EQ(d.TryCloseCommand(), rules.userMayClose);
    if (!d.IsOpen()) return;
    // A close from code is the same request.
    EXPECT_FALSE(dialog->close());
    EXPECT_TRUE(d.IsOpen());
    // The shutdown takes it down all the same.
    app->SaveSettingsAndExit();
    EXPECT_FALSE(d.IsOpen());
  });
  EXPECT_FALSE(dialog->isVisible());
  if (!rules.userMayClose) {
    EXPECT_TRUE(app->ShuttingDown());
    EXPECT_FALSE(dialog->IsLoaded());
    EXPECT_EQ(exitHook.codes, std::vector<int>{0});
  }
}

TEST_P(DialogRules, EscAsDeclared) {
  const bool cancels = dialog->DialogRules().esc == ModalDialog::EscKey::Cancels;
  auto* press = dynamic_cast<PressCancelMember*>(dialog);
  if (press) press->PressCancel = false;
  ModalDriver driver(*dialog);
  driver.Run(Show(), [&](ModalDriver& d) {
    EXPECT_EQ(d.TryEsc(), cancels);
    if (d.IsOpen()) app->SaveSettingsAndExit();
  });
  if (cancels && press) {
    EXPECT_TRUE(press->PressCancel);
  }
}

TEST_P(DialogRules, NoButtonIsPressedByEnterOfItsOwnAccord) {
  const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
  for (QPushButton* b : buttons) EXPECT_FALSE(b->autoDefault()) << b->objectName().toStdString();
}

TEST_P(DialogRules, LabelsShowTheirTextAsItStands) {
  const QStringList rich = dialog->RichLabels();
  for (QLabel* l : dialog->findChildren<QLabel*>()) {
    if (rich.contains(l->objectName())) continue;
    EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->objectName().toStdString();
  }
}

TEST_P(DialogRules, MaskedBoxesShowAStarForEachCharacter) {
  for (QLineEdit* box : dialog->findChildren<QLineEdit*>()) {
    if (box->echoMode() != QLineEdit::Password) continue;
    const QString before = box->text();
    box->setText(QStringLiteral("ab1"));
    EXPECT_EQ(box->displayText(), QStringLiteral("***")) << box->objectName().toStdString();
    box->setText(before);
  }
}

TEST_P(DialogRules, CaptionFollowsTheLanguageAtEachShowing) {
  const bool withTitle = dialog->DialogRules().captionWithAppTitle;
  ASSERT_FALSE(state.AppTitle.isEmpty());
  for (const char* code : {"deu", "ita", "fra", "esp", "eng"}) {
    SCOPED_TRACE(code);
    state.LanguageCode = code;
    QString shown;
    ModalDriver driver(*dialog);
    driver.Run(Show(), [&](ModalDriver&) {
      shown = dialog->windowTitle();
      dialog->done(QDialog::Rejected);
    });
    const QString design = dialog->DesignCaption();
    EXPECT_FALSE(design.isEmpty());
    EXPECT_EQ(shown, withTitle ? design + " " + state.AppTitle : design);
    EXPECT_EQ(shown.endsWith(" " + state.AppTitle), withTitle);
  }
}

TEST_P(DialogRules, CentredOnTheMainWindow) {
  frmMain& main = Windows().Main();
  main.move(40, 30);
  QPoint centre;
  ModalDriver driver(*dialog);
  driver.Run(Show(), [&](ModalDriver&) {
    centre = dialog->frameGeometry().center();
    dialog->done(QDialog::Rejected);
  });
  const QPoint mainCentre = main.frameGeometry().center();
  EXPECT_LE(std::abs(centre.x() - mainCentre.x()), 1);
  EXPECT_LE(std::abs(centre.y() - mainCentre.y()), 1);
}

INSTANTIATE_TEST_SUITE_P(Registered, DialogRules, ::testing::ValuesIn(RegisteredDialogNames()),
                         [](const auto& info) { return info.param.toStdString(); });

}  // namespace
