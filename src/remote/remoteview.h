#pragma once
// What the remote-server dialog shows, as data the window copies onto its
// controls, and the few things only the window can do: put a grid back at
// its top, shake, ask Yes or No, hide itself, and reach the server's link.
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

enum class RemoteControl {
  txtUser,
  txtPassword,
  cmdConnect,
  cmdDisconnect,
  cmdCyclePower,
  cmdCycleUSB,
  cmdReboot,
  cmdRefresh,
  cmdSelect,
  gridClient,
  gridDevice,
  Count
};

enum class RemoteGrid { Client, Device };

struct RemoteForm {
  QString userText;
  QString passwordText;
  QString status;  // lblStatus
  bool hourglass = false;
  std::array<bool, static_cast<size_t>(RemoteControl::Count)> enabled{};
  // lblSerial_value, lblVersion_value, lblDescription_value
  QString serialValue = QStringLiteral("-");
  QString versionValue = QStringLiteral("-");
  QString descriptionValue = QStringLiteral("-");
  // gridClient's data rows: id, version, description; at least one row.
  QList<std::array<QString, 3>> clientRows;
  // gridDevice's eight data rows: port letter, serial, hardware, software.
  std::array<std::array<QString, 4>, 8> deviceRows{};

  bool isEnabled(RemoteControl c) const { return enabled[static_cast<size_t>(c)]; }
  void enable(RemoteControl c, bool on) { enabled[static_cast<size_t>(c)] = on; }
};

class RemoteView {
 public:
  virtual ~RemoteView() = default;
  // The controls take these values.
  virtual void ShowForm(const RemoteForm& form) = 0;
  // The grid's header row selected and its first data row scrolled to the top.
  virtual void HomeGrid(RemoteGrid grid) = 0;
  // Starts the window shake (TimerGraphic); the steps are WindowShake's.
  virtual void StartShake() = 0;
  // Yes/No question with No as default; a warning icon or a question icon.
  virtual bool AskYesNo(const QString& text, const QString& title, bool warning) = 0;
  virtual void HideDialog() = 0;
};

// The main window's socket as the dialog uses it.
class RemoteLink {
 public:
  virtual ~RemoteLink() = default;
  // Starts connecting (or keeps a link to the same place); false when the
  // socket refused at once. NetworkConnected tells when the link is up.
  virtual bool ConnectNetwork(const QString& host, int32_t port) = 0;
  virtual void CloseNetwork() = 0;
};
