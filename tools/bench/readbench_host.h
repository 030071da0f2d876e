#pragma once
// The main window as the engine, the command states, the list builders and the
// Serial menu see it, with nothing on a screen: it drives the links and the
// reply timer as the window does and counts what it writes. Of the widgets it
// keeps only what the engine's traffic depends on: which input tab is in
// front, and the requests of the language refresh.
#include <QByteArray>
#include <QString>
#include <QTimer>
#include <functional>

#include "state/appstate.h"
#include "link/commands/commandhost.h"
#include "link/linkrouter.h"
#include "link/linkviews.h"
#include "link/seriallink.h"
#include "link/tcplink.h"
#include "services/servicetree.h"

namespace readbench {

class BenchHost final : public CommandHost, public SerialMenuView, public ServiceListWindow {
 public:
  BenchHost(SerialLink& serial, TcpLink& tcp, LinkRouter& router, QTimer& replyTimer, ServiceTrees& trees)
      : serial_(serial), tcp_(tcp), router_(router), replyTimer_(replyTimer), trees_(trees) {}

  // Each line written, after it was accepted by the link.
  std::function<void(const QByteArray& line)> onSent;
  // The window's language refresh: besides its captions it asks a connected
  // unit for its tuners and lists again, which the engine then serves.
  std::function<void()> onRefreshLanguage;

  qint64 BytesSent() const { return bytesSent_; }
  int Reopens() const { return reopens_; }
  bool UnsupportedUnit() const { return unsupported_; }
  const QString& LastMessage() const { return lastMessage_; }
  // The input tab in front (the window starts on A); the STATUS reply of that
  // input re-reads its tuner and lists when its lock changes.
  void SetShownInputTab(int16_t tab) { shownTab_ = tab; }

  // EngineHost / CommandHost
  bool SerialPortOpen() const override { return serial_.isOpen(); }
  bool SocketConnected() const override { return tcp_.state() == 7; }
  bool SendCommand(const QByteArray& line, int32_t linkType) override;
  void ReopenSerialPort(int16_t port) override;
  void StartReplyTimer(int ms) override {
    replyTimer_.setInterval(ms);
    replyTimer_.start();
  }
  void StopReplyTimer() override { replyTimer_.stop(); }
  void SetStatusMessage(const QString& text) override { lastMessage_ = text; }
  void ShowStatusPicture(int32_t) override {}
  void SetHourglass(bool) override {}
  // The trees are data the completion check reads, so they are emptied as the
  // window empties them; the rest of the window's clearing is screen only.
  void ClearDeviceDisplay() override;
  void SetChannelButtonEnabled(ChannelButton, int, bool) override {}
  void SetMenuEnabled(MenuItem, bool) override {}
  void RefreshLanguage() override {
    if (onRefreshLanguage) onRefreshLanguage();
  }
  int16_t ShownInputTab() const override { return shownTab_; }
  void ExitOnUnsupportedDevice() override { unsupported_ = true; }

  // SerialMenuView
  void SetPanelText(const QString&, const QString&) override {}
  void SetDefaultMousePointer() override {}
  void CheckSerialMenuItem(int) override {}
  void SetFileCommandsEnabled(bool) override {}
  void DisableChannelButtons() override {}

 private:
  SerialLink& serial_;
  TcpLink& tcp_;
  LinkRouter& router_;
  QTimer& replyTimer_;
  ServiceTrees& trees_;
  qint64 bytesSent_ = 0;
  int reopens_ = 0;
  int16_t shownTab_ = 0;
  bool unsupported_ = false;
  QString lastMessage_;
};

}  // namespace readbench
