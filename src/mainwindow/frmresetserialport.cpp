/*
 * A modal dialog that moves the USB serial adapter to another COM number. Form_Load offers COM1 to
 * COM16 and presets Result to cancelled; Form_Activate asks the registry for the adapter's current
 * port and enables the controls only when one is found; the reset command reassigns the port
 * through the registry and records the outcome in Result, which the caller reads after the dialog
 * closes, while cancel leaves it cancelled.
 */
#include "mainwindow/frmresetserialport.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/filehelpers.h"
#include "app/platform.h"
#include "link/usbserialrenumber.h"

// The caption is the design caption alone, without the application's title.
frmResetSerialPort::frmResetSerialPort(AppState& state, UsbSerialRegistry& registry)
    : ModalDialog(state, QStringLiteral("frmResetSerialPort"), Rules{.captionWithAppTitle = false}),
      registry_(registry) {
  lblOldPort_ = kit::PlainLabel(this, QStringLiteral("lblOldPort"));
  // A placeholder text until Form_Activate writes the adapter's actual port or a notice.
  txtOldPort_ = new QLineEdit(QStringLiteral("COMx"), this);
  txtOldPort_->setObjectName(QStringLiteral("txtOldPort"));
  txtOldPort_->setReadOnly(true);
  lblNewPort_ = kit::PlainLabel(this, QStringLiteral("lblNewPort"));
  cmbNewPort_ = new QComboBox(this);
  cmbNewPort_->setObjectName(QStringLiteral("cmbNewPort"));
  cmbNewPort_->setEditable(false);
  cmdResetSerialPort_ = kit::CommandButton(this, QStringLiteral("cmdResetSerialPort"));
  cmdCancel_ = kit::CommandButton(this, QStringLiteral("cmdCancel"));

  auto* grid = new QGridLayout(this);
  grid->addWidget(lblOldPort_, 0, 0);
  grid->addWidget(txtOldPort_, 0, 1);
  grid->addWidget(lblNewPort_, 1, 0);
  grid->addWidget(cmbNewPort_, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdResetSerialPort_);
  buttons->addWidget(cmdCancel_);
  grid->addLayout(buttons, 2, 0, 1, 2);

  connect(cmdResetSerialPort_, &QPushButton::clicked, this, &frmResetSerialPort::cmdResetSerialPort_Click);
  connect(cmdCancel_, &QPushButton::clicked, this, &frmResetSerialPort::cmdCancel_Click);
}

void frmResetSerialPort::Form_Load() {
  // Preset to cancelled, so a dialog closed any other way than by the reset command counts as
  // cancelled.
  Result = kResultCancelled;
  cmbNewPort_->clear();
  for (int n = 1; n <= 16; ++n) cmbNewPort_->addItem(QStringLiteral("COM") + QString::number(n));
  // Entry n is COM(n+1), so index 7 preselects COM8.
  cmbNewPort_->setCurrentIndex(7);
}

QString frmResetSerialPort::DesignCaption() const { return GetLangString(s_.LanguageCode, 319); }

void frmResetSerialPort::RefreshLanguage() {
  const QString& lc = s_.LanguageCode;
  lblOldPort_->setText(GetLangString(lc, 335) + QStringLiteral(" :"));
  lblNewPort_->setText(GetLangString(lc, 336) + QStringLiteral(" :"));
  cmdResetSerialPort_->setText(GetLangString(lc, 232));
  cmdCancel_->setText(GetLangString(lc, 4));
}

void frmResetSerialPort::Form_Activate() {
  const int16_t port = GetUsbSerialComPort(registry_, registry_.adapterDeviceId());
  // Only a positive port counts as known; otherwise the box shows a notice and every control but
  // cancel is disabled.
  const bool known = port > 0;
  txtOldPort_->setText(known ? QStringLiteral("COM") + QString::number(port) : GetLangString(s_.LanguageCode, 334));
  txtOldPort_->setEnabled(known);
  cmbNewPort_->setEnabled(known);
  cmdResetSerialPort_->setEnabled(known);
}

void frmResetSerialPort::cmdCancel_Click() {
  Result = kResultCancelled;
  done(QDialog::Rejected);
}

void frmResetSerialPort::cmdResetSerialPort_Click() {
  const QString& lc = s_.LanguageCode;
  platform::notifier().information(GetLangString(lc, 338), GetLangString(lc, 337));
  // The list index plus one is the new port number: index 7 gives COM8.
  NewSerialPort = static_cast<int16_t>(cmbNewPort_->currentIndex() + 1);
  const int16_t rc = ReassignUsbSerialPort(registry_, registry_.adapterDeviceId(), NewSerialPort,
                                           UsbSerialFriendlyName(s_.BrandName, NewSerialPort));
  // This second notice is shown whatever the reassignment returned.
  platform::notifier().information(GetLangString(lc, 340), GetLangString(lc, 339));
  // Only kRenumberDone counts as done; the dialog is accepted either way, so callers must read
  // Result, not the dialog code.
  Result = rc == kRenumberDone ? kResultDone : kResultFailed;
  done(QDialog::Accepted);
}
