#pragma once
// The tuning dialogs in a configurator run offscreen, with the sample channel
// plans in the config folder.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "mainwindow/frmmain.h"
#include "ui/kit/flexgrid.h"
#include "support/dialogfixture.h"
#include "support/modaldriver.h"
#include "tuning/gui/tuningdialog.h"

class TuningWindows : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    for (const char* plan : {"transponder.ini", "terrestrial.ini"})
      ASSERT_TRUE(QFile::copy(QStringLiteral(CONFIGURATOR_SOURCE_DIR "/resources/") + QLatin1String(plan),
                              ConfigFolder() + QLatin1String(plan)));
  }
  // Start-up without the link's ticks: offline each tick resets the device
  // state, which would undo what a test puts into the records.
  void StartOffline() {
    StartUp();
    Windows().Main().StopLinks();
  }
  QString ConfigFolder() const { return dataDir() + "/Tamsu Configurator/config/"; }

  template <class D = TuningDialogBase>
  D& Dialog(const char* name) {
    auto* d = dynamic_cast<D*>(Windows().Dialog(QString::fromLatin1(name)));
    EXPECT_NE(d, nullptr) << name;
    return *d;
  }

  // Shows `dialog` for `channel` over the main window, runs `steps` in it;
  // the steps must close it.
  void Show(TuningDialogBase& dialog, int channel, const std::function<void(ModalDriver&)>& steps) {
    ModalDriver driver(dialog);
    dialog.ChannelSelect = static_cast<int16_t>(channel);
    EXPECT_TRUE(driver.Run([&] { dialog.ShowModal(&Windows().Main()); }, Active(steps)));
  }
  // Presses a main-window button whose command shows a dialog, runs `steps` in it.
  void Press(const QString& button, TuningDialogBase& dialog, const std::function<void(ModalDriver&)>& steps) {
    ModalDriver driver(dialog);
    auto* b = qobject_cast<QPushButton*>(Windows().Main().Named(button));
    ASSERT_NE(b, nullptr) << button.toStdString();
    // Offline the engine keeps the buttons disabled; the command is what is tried here.
    b->setEnabled(true);
    EXPECT_TRUE(driver.Run([&] { b->click(); }, Active(steps)));
  }
  // The steps in the dialog as the active window, so the focus moves as it
  // does on a desktop (selection on entering a box, the check on leaving it).
  static std::function<void(ModalDriver&)> Active(const std::function<void(ModalDriver&)>& steps) {
    return [steps](ModalDriver& d) {
      d.Dialog().activateWindow();
      if (!QTest::qWaitForWindowActive(&d.Dialog(), 2000)) QApplication::setActiveWindow(&d.Dialog());
      steps(d);
    };
  }

  // Steps inside a shown dialog.
 public:
  template <class W>
  static W* Get(ModalDriver& d, const char* name) {
    return d.Find<W>(QString::fromLatin1(name));
  }
  static QString Text(ModalDriver& d, const char* name) { return Get<QLineEdit>(d, name)->text(); }
  // A box's new text and its leave check, without the keyboard (for runs
  // where the desktop's focus is not the test's to steer).
  static void Enter(ModalDriver& d, const char* name, const QString& text) {
    QLineEdit* box = Get<QLineEdit>(d, name);
    box->setText(text);
    kit::TextBoxFilter::Of(box)->Leave();
  }
  static void Tune(ModalDriver& d) { static_cast<TuningDialogBase&>(d.Dialog()).TuneButton()->click(); }
  static void Cancel(ModalDriver& d) { static_cast<TuningDialogBase&>(d.Dialog()).CancelButton()->click(); }
  // Moves the current cell of a grid to column 0 of `row` (rows count from 1 below the header).
  static void PickRow(ModalDriver& d, const char* grid, int row, int col = 0) {
    Get<kit::FlexGrid>(d, grid)->SetRowCol(row, col);
  }
  // A mouse click on a body cell.
  static void ClickRow(ModalDriver& d, const char* grid, int row) {
    auto* g = Get<kit::FlexGrid>(d, grid);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualItemRect(g->item(row - 1, 0)).center());
  }
};
