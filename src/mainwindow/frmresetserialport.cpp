#include "mainwindow/frmresetserialport.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/filehelpers.h"
#include "app/platform.h"
#include "link/usbserialrenumber.h"

frmResetSerialPort::frmResetSerialPort(AppState& state, UsbSerialRegistry& registry, QWidget* parent)
    : QDialog(parent), s_(state), registry_(registry) {
  setObjectName(QStringLiteral("frmResetSerialPort"));
  setModal(true);
  // No close box: the dialog is left through its buttons only.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  lblOldPort = new QLabel(this);
  lblOldPort->setObjectName(QStringLiteral("lblOldPort"));
  lblOldPort->setTextFormat(Qt::PlainText);
  txtOldPort = new QLineEdit(QStringLiteral("COMx"), this);
  txtOldPort->setObjectName(QStringLiteral("txtOldPort"));
  txtOldPort->setReadOnly(true);
  lblNewPort = new QLabel(this);
  lblNewPort->setObjectName(QStringLiteral("lblNewPort"));
  lblNewPort->setTextFormat(Qt::PlainText);
  cmbNewPort = new QComboBox(this);
  cmbNewPort->setObjectName(QStringLiteral("cmbNewPort"));
  cmbNewPort->setEditable(false);
  cmdResetSerialPort = new QPushButton(this);
  cmdResetSerialPort->setObjectName(QStringLiteral("cmdResetSerialPort"));
  cmdResetSerialPort->setAutoDefault(false);
  cmdCancel = new QPushButton(this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setAutoDefault(false);

  auto* grid = new QGridLayout(this);
  grid->addWidget(lblOldPort, 0, 0);
  grid->addWidget(txtOldPort, 0, 1);
  grid->addWidget(lblNewPort, 1, 0);
  grid->addWidget(cmbNewPort, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdResetSerialPort);
  buttons->addWidget(cmdCancel);
  grid->addLayout(buttons, 2, 0, 1, 2);

  connect(cmdResetSerialPort, &QPushButton::clicked, this, &frmResetSerialPort::cmdResetSerialPort_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmResetSerialPort::cmdCancel_Click);
}

void frmResetSerialPort::Form_Load() {
  loaded_ = true;
  Result = kResultCancelled;
  cmbNewPort->clear();
  for (int n = 1; n <= 16; ++n) cmbNewPort->addItem(QStringLiteral("COM") + QString::number(n));
  cmbNewPort->setCurrentIndex(7);
  ApplyCaptions();
}

void frmResetSerialPort::Unload() {
  loaded_ = false;
  hide();
}

void frmResetSerialPort::Show() {
  Activate();
  show();
}

void frmResetSerialPort::ApplyCaptions() {
  const QString& lc = s_.LanguageCode;
  setWindowTitle(GetLangString(lc, 319));
  lblOldPort->setText(GetLangString(lc, 335) + QStringLiteral(" :"));
  lblNewPort->setText(GetLangString(lc, 336) + QStringLiteral(" :"));
  cmdResetSerialPort->setText(GetLangString(lc, 232));
  cmdCancel->setText(GetLangString(lc, 4));
}

void frmResetSerialPort::Activate() {
  const int16_t port = GetUsbSerialComPort(registry_, registry_.adapterDeviceId());
  const bool known = port > 0;
  txtOldPort->setText(known ? QStringLiteral("COM") + QString::number(port) : GetLangString(s_.LanguageCode, 334));
  txtOldPort->setEnabled(known);
  cmbNewPort->setEnabled(known);
  cmdResetSerialPort->setEnabled(known);
  ApplyCaptions();
}

void frmResetSerialPort::cmdCancel_Click() {
  Result = kResultCancelled;
  done(QDialog::Rejected);
}

void frmResetSerialPort::cmdResetSerialPort_Click() {
  const QString& lc = s_.LanguageCode;
  platform::notifier().information(GetLangString(lc, 338), GetLangString(lc, 337));
  NewSerialPort = static_cast<int16_t>(cmbNewPort->currentIndex() + 1);
  const int16_t rc = ReassignUsbSerialPort(registry_, registry_.adapterDeviceId(), NewSerialPort,
                                           UsbSerialFriendlyName(s_.BrandName, NewSerialPort));
  platform::notifier().information(GetLangString(lc, 340), GetLangString(lc, 339));
  Result = rc == kRenumberDone ? kResultDone : kResultFailed;
  done(QDialog::Accepted);
}

void frmResetSerialPort::closeEvent(QCloseEvent* event) { event->ignore(); }
