#pragma once
// The dialog that moves the USB-serial adapter to another COM number. It is
// loaded once at start-up and shown modally by the main window's Reset Serial
// Port command, which reads Result and NewSerialPort after it closes. It is
// left only through its two buttons.
#include <QDialog>
#include <cstdint>

#include "state/appstate.h"
#include "app/application.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UsbSerialRegistry;

class frmResetSerialPort : public QDialog, public AppWindow {
  Q_OBJECT
 public:
  static constexpr int16_t kResultDone = 0;
  static constexpr int16_t kResultFailed = -1;
  static constexpr int16_t kResultCancelled = -2;

  frmResetSerialPort(AppState& state, UsbSerialRegistry& registry, QWidget* parent = nullptr);

  // AppWindow
  void Load() override { Form_Load(); }
  void Unload() override;
  void Show() override;
  bool IsLoaded() const override { return loaded_; }

  void Form_Load();
  // Called each time the dialog is shown: reads the adapter's present number.
  void Activate();
  void cmdResetSerialPort_Click();
  void cmdCancel_Click();

  int16_t Result = kResultCancelled;
  int16_t NewSerialPort = 0;

  QLineEdit* txtOldPort = nullptr;
  QComboBox* cmbNewPort = nullptr;
  QLabel* lblOldPort = nullptr;
  QLabel* lblNewPort = nullptr;
  QPushButton* cmdResetSerialPort = nullptr;
  QPushButton* cmdCancel = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Esc does nothing: only the buttons leave.
  void reject() override {}

 private:
  void ApplyCaptions();

  AppState& s_;
  UsbSerialRegistry& registry_;
  bool loaded_ = false;
};
