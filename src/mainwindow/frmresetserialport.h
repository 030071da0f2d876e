#pragma once
// The dialog that moves the USB-serial adapter to another COM number. It is
// loaded once at start-up and shown modally by the main window's Reset Serial
// Port command, which reads Result and NewSerialPort after it closes. It has
// no close box and is left only through its two buttons; Esc does nothing.
#include <cstdint>

#include "ui/kit/modaldialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UsbSerialRegistry;

class frmResetSerialPort : public ModalDialog {
  Q_OBJECT
 public:
  static constexpr int16_t kResultDone = 0;
  static constexpr int16_t kResultFailed = -1;
  static constexpr int16_t kResultCancelled = -2;

  frmResetSerialPort(AppState& state, UsbSerialRegistry& registry);

  // Text 319 alone: this caption carries no AppTitle.
  QString DesignCaption() const override;
  void RefreshLanguage() override;

  void cmdResetSerialPort_Click();
  void cmdCancel_Click();

  int16_t Result = kResultCancelled;
  int16_t NewSerialPort = 0;

  QLineEdit* txtOldPort() const { return txtOldPort_; }
  QComboBox* cmbNewPort() const { return cmbNewPort_; }
  QLabel* lblOldPort() const { return lblOldPort_; }
  QLabel* lblNewPort() const { return lblNewPort_; }
  QPushButton* cmdResetSerialPort() const { return cmdResetSerialPort_; }
  QPushButton* cmdCancel() const { return cmdCancel_; }

 protected:
  void Form_Load() override;
  // Each showing reads the adapter's present number.
  void Form_Activate() override;

 private:
  UsbSerialRegistry& registry_;
  QLineEdit* txtOldPort_ = nullptr;
  QComboBox* cmbNewPort_ = nullptr;
  QLabel* lblOldPort_ = nullptr;
  QLabel* lblNewPort_ = nullptr;
  QPushButton* cmdResetSerialPort_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};
