#pragma once
// Test doubles for the command engine: a host that records what the engine
// does to the links and the window, and a command set that records lines.
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

#include "link/commands/commandhost.h"
#include "link/commandset.h"

// Also the main window as the command states see it.
class FakeEngineHost : public CommandHost {
 public:
  bool SerialPortOpen() const override { return serialOpen; }
  bool SocketConnected() const override { return socketConnected; }
  bool SendCommand(const QByteArray& line, int32_t linkType) override {
    sent.push_back(line);
    lastLinkType = linkType;
    return sendWorks;
  }
  void ReopenSerialPort(int16_t port) override { reopened.push_back(port); }
  void StartReplyTimer(int ms) override {
    timerRunning = true;
    timerInterval = ms;
  }
  void StopReplyTimer() override { timerRunning = false; }
  void SetStatusMessage(const QString& text) override { messages << text; }
  void ShowStatusPicture(int32_t picture) override { picture_ = picture; }
  void SetHourglass(bool on) override { hourglass = on; }
  void ClearDeviceDisplay() override { ++displayClears; }
  void SetChannelButtonEnabled(ChannelButton b, int channel, bool enabled) override {
    buttons[{static_cast<int>(b), channel}] = enabled;
  }
  void SetMenuEnabled(MenuItem m, bool enabled) override { menus[static_cast<int>(m)] = enabled; }
  void RefreshLanguage() override {
    ++refreshes;
    if (onRefreshLanguage) onRefreshLanguage();
  }
  int16_t ShownInputTab() const override { return shownTab; }
  void ExitOnUnsupportedDevice() override { ++unsupportedExits; }

  bool serialOpen = true;
  bool socketConnected = false;
  bool sendWorks = true;
  std::vector<QByteArray> sent;
  int32_t lastLinkType = -1;
  std::vector<int16_t> reopened;
  bool timerRunning = false;
  int timerInterval = 0;
  QStringList messages;
  int32_t picture_ = 0;
  bool hourglass = false;
  int displayClears = 0;
  std::map<std::pair<int, int>, bool> buttons;
  std::map<int, bool> menus;
  int refreshes = 0;
  // What the window's language refresh does besides its captions (it asks a
  // connected unit for its tuners and lists again); nothing when unset.
  std::function<void()> onRefreshLanguage;
  int16_t shownTab = 0;
  int unsupportedExits = 0;
};

class RecordingCommands : public CommandSet {
 public:
  struct Handled {
    int32_t state;
    QString reply;
    bool timedOut;
  };
  Line BuildLine(int32_t state) override {
    if (state == refuseState) return {Line::Refused, {}};
    return {Line::Send, "CMD" + QByteArray::number(state)};
  }
  Outcome HandleReply(int32_t state, const QString& reply, bool timedOut) override {
    handled.push_back({state, reply, timedOut});
    if (whileHandling) whileHandling();
    return holdTicks > 0 ? Outcome::Hold : Outcome::Done;
  }
  Outcome Continue(int32_t state) override {
    continued.push_back(state);
    return --holdTicks > 0 ? Outcome::Hold : Outcome::Done;
  }
  void Abandon(int32_t state, bool lineRefused) override { abandoned.push_back({state, lineRefused}); }
  bool WritesApplyResult(int32_t state) const override { return state == cmd::Tuner || state == cmd::Channel; }

  int32_t refuseState = -1;
  int holdTicks = 0;
  // Runs inside each reply's handling, as a handler that waits with the event
  // loop running lets timers and arrivals in.
  std::function<void()> whileHandling;
  std::vector<int32_t> continued;
  std::vector<Handled> handled;
  std::vector<std::pair<int32_t, bool>> abandoned;
};
