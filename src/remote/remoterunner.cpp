#include "remote/remoterunner.h"

#include <QRegularExpression>
#include <algorithm>

#include "app/filehelpers.h"
#include "state/commandids.h"

namespace {
using RC = RemoteControl;
const QString kDash = QStringLiteral("-");
const char kPortLetters[] = "ABCDEFGH";

QString PortLetter(int port) { return QString(QChar(kPortLetters[port & 7])); }

// The concentrator id as the grid shows it: at least five digits.
QString PaddedId(int32_t id) {
  if (id < 0) return u'-' + QString::number(-static_cast<int64_t>(id)).rightJustified(5, u'0');
  return QString::number(id).rightJustified(5, u'0');
}

QString Bracketed(const QString& value) { return QStringLiteral(" [") + value + u']'; }

bool IsNumber(const QString& cell) {
  static const QRegularExpression digits(QStringLiteral("^\\s*\\d+\\s*$"));
  return digits.match(cell).hasMatch();
}

// The eleven remote request flags, in the engine's order.
constexpr Flag RequestFlags::*kRemoteFlags[] = {
    &RequestFlags::RequestRemoteLogin,         &RequestFlags::RequestServerVersion,
    &RequestFlags::RequestConcentratorList,    &RequestFlags::RequestSelectConcentrator,
    &RequestFlags::RequestConcentratorVersion, &RequestFlags::RequestUsbDeviceList,
    &RequestFlags::RequestSelectUsbDevice,     &RequestFlags::RequestUsbDeviceVersion,
    &RequestFlags::RequestCyclePower,          &RequestFlags::RequestCycleUsbConnection,
    &RequestFlags::RequestRemoteReboot};
}  // namespace

RemoteRunner::RemoteRunner(AppState& state, WaitClock& clock, RemoteView& view, RemoteLink& link)
    : s_(state), clock_(clock), view_(view), link_(link) {}

QString RemoteRunner::text(int n) const { return GetLangString(s_.LanguageCode, n); }
QString RemoteRunner::FetchingMark() const { return text(312) + QStringLiteral(" ..."); }
QString RemoteRunner::ErrorMark() const { return text(313) + QStringLiteral(" !!!"); }
QString RemoteRunner::TimeoutMark() const { return text(314) + QStringLiteral(" !!!"); }

void RemoteRunner::show() {
  view_.ShowForm(form_);
  dirty_ = false;
}

void RemoteRunner::Load() {
  form_ = RemoteForm{};
  form_.userText = s_.ServerUser;
  form_.passwordText = s_.ServerPassword;
  form_.enable(RC::txtUser, true);
  form_.enable(RC::txtPassword, true);
  form_.enable(RC::cmdConnect, true);
  s_.RemoteDeviceSelected = kFalse;
  ConnectPending = DisconnectPending = RefreshPending = PowerCyclePending = UsbCyclePending = RebootPending = false;
  resetClientGrid();
  for (int r = 0; r < 8; ++r) form_.deviceRows[static_cast<size_t>(r)] = {PortLetter(r), kDash, kDash, kDash};
  view_.HomeGrid(RemoteGrid::Device);
  state_ = 0;
  show();
}

void RemoteRunner::Activate() {
  form_.enable(RC::cmdSelect, false);
  ticking_ = true;
  show();
}

void RemoteRunner::Deactivate() { ticking_ = false; }

void RemoteRunner::cmdCyclePower_Click() {
  if (view_.AskYesNo(text(289), text(290), false)) PowerCyclePending = true;
}
void RemoteRunner::cmdCycleUSB_Click() {
  if (view_.AskYesNo(text(291), text(292), false)) UsbCyclePending = true;
}
void RemoteRunner::cmdReboot_Click() {
  if (view_.AskYesNo(text(293), text(294), true)) RebootPending = true;
}

void RemoteRunner::cmdSelect_Click() {
  s_.RemoteDeviceSelected = kTrue;
  Deactivate();
  view_.HideDialog();
}

void RemoteRunner::cmdCancel_Click() {
  Deactivate();
  view_.HideDialog();
}

void RemoteRunner::gridClient_RowColChange(int row) {
  if (row > 0 && row <= static_cast<int>(s_.ConcentratorList.size())) {
    s_.SelectedConcentratorRow = static_cast<int16_t>(row);
    ConcentratorChosen = true;
  }
}

void RemoteRunner::gridDevice_RowColChange(int row) {
  if (row > 0 && row <= 8 && IsNumber(form_.deviceRows[static_cast<size_t>(row - 1)][1])) {
    chosenUsbRow_ = static_cast<int16_t>(row - 1);
    DeviceChosen = true;
    return;
  }
  form_.enable(RC::cmdSelect, false);
  s_.RemoteDeviceSelected = kFalse;
  show();
}

void RemoteRunner::StartTimeout(int ms) {
  timeoutOn_ = true;
  timeoutStart_ = clock_.TickCount();
  timeoutMs_ = static_cast<uint32_t>(std::max(ms, 0));
}

bool RemoteRunner::GetTimedOut() { return timeoutOn_ && clock_.TickCount() - timeoutStart_ >= timeoutMs_; }

void RemoteRunner::sendRequest(Flag RequestFlags::*flag, int32_t commandState, const QString& status, int ms,
                               int32_t next) {
  form_.status = status;
  s_.RemoteResult = 0;
  s_.*flag = kTrue;
  waitFlag_ = flag;
  waitCommand_ = commandState;
  StartTimeout(std::max(ms, s_.ReplyTimeout + kEngineMarginMs));
  state_ = next;
  dirty_ = true;
}

// The outcome of the request in flight. A result counts only once the engine
// has taken the flag, so one written by an earlier command is never ours; a
// flag still raised when the time runs out is withdrawn, so the engine never
// sends it late; and while the engine still runs the command, the step waits
// for its result, which the engine's own time-out bounds.
RemoteRunner::Outcome RemoteRunner::outcome() {
  Flag& flag = s_.*waitFlag_;
  if (flag == kTrue) {
    s_.RemoteResult = 0;
    if (!GetTimedOut()) return Outcome::Pending;
    flag = kFalse;
    StopTimeout();
    return Outcome::TimedOut;
  }
  if (s_.RemoteResult != 0) {
    StopTimeout();
    return s_.RemoteResult == 1 ? Outcome::Accepted : Outcome::Refused;
  }
  if (!GetTimedOut()) return Outcome::Pending;
  const bool engineBusy = s_.CommandState == waitCommand_;
  const uint32_t hardLimit = timeoutMs_ + static_cast<uint32_t>(std::max<int>(s_.ReplyTimeout, 0) + kEngineMarginMs);
  if (engineBusy && clock_.TickCount() - timeoutStart_ < hardLimit) return Outcome::Pending;
  StopTimeout();
  return Outcome::TimedOut;
}

void RemoteRunner::Tick() {
  if (!ticking_ || inTick_) return;
  inTick_ = true;
  if (DisconnectPending) {
    DisconnectPending = false;
    state_ = 99;
  }
  step();
  if (dirty_) show();
  inTick_ = false;
}

void RemoteRunner::resetClientGrid() {
  form_.clientRows = {{kDash, kDash, kDash}};
  view_.HomeGrid(RemoteGrid::Client);
}

void RemoteRunner::dashDeviceRows() { markDeviceRows(kDash); }

void RemoteRunner::markDeviceRows(const QString& mark) {
  for (auto& row : form_.deviceRows) row[1] = row[2] = row[3] = mark;
}

void RemoteRunner::gridsEnabled(bool on) {
  form_.enable(RC::gridClient, on);
  form_.enable(RC::gridDevice, on);
}

void RemoteRunner::step() {
  const int32_t state = state_;
  switch (state) {
    case 0:
      if (!ConnectPending) return;
      ConnectPending = false;
      for (RC c : {RC::txtUser, RC::txtPassword, RC::cmdConnect, RC::cmdCyclePower, RC::cmdCycleUSB, RC::cmdReboot,
                   RC::cmdRefresh})
        form_.enable(c, false);
      gridsEnabled(false);
      form_.enable(RC::cmdDisconnect, true);
      state_ = 1;
      break;
    case 1:
      form_.hourglass = true;
      form_.status = text(295);
      s_.PendingUser = form_.userText;
      s_.PendingPassword = form_.passwordText;
      loginUser_ = form_.userText;
      loginPassword_ = form_.passwordText;
      if (link_.ConnectNetwork(s_.ServerHost, s_.ServerPort)) {
        StartTimeout(kStepTimeoutMs);
        state_ = 2;
      } else {
        state_ = 99;
      }
      break;
    case 2:
      if (s_.NetworkConnected) {
        StopTimeout();
        state_ = 10;
      } else if (GetTimedOut()) {
        StopTimeout();
        state_ = 98;
      } else {
        return;
      }
      break;
    case 10:
      sendRequest(&RequestFlags::RequestRemoteLogin, cmd::RemoteLogin, text(296), kStepTimeoutMs, 11);
      break;
    case 11:
      switch (outcome()) {
        case Outcome::Pending:
          return;
        case Outcome::Accepted:
          // The engine cleared PendingPassword when it sent the line: the
          // stored credentials come from the dialog's own copy.
          s_.ServerUser = loginUser_;
          s_.ServerPassword = loginPassword_;
          state_ = 12;
          break;
        default:
          state_ = 98;
          break;
      }
      loginUser_.clear();
      loginPassword_.clear();
      break;
    case 12:
      sendRequest(&RequestFlags::RequestServerVersion, cmd::ServerVersion, text(297), kStepTimeoutMs, 13);
      break;
    case 13:
      switch (outcome()) {
        case Outcome::Pending:
          return;
        case Outcome::Accepted:
          form_.serialValue = s_.ServerSerial;
          form_.versionValue = s_.ServerVersion;
          form_.descriptionValue = s_.ServerDescription;
          resetClientGrid();
          form_.enable(RC::cmdRefresh, true);
          state_ = 14;
          break;
        default:
          state_ = 98;
          break;
      }
      break;
    case 14:
    case 15:
      listConcentratorsStep();
      break;
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
      walkConcentratorsStep(state);
      break;
    case 21:
      form_.status.clear();
      form_.hourglass = false;
      gridsEnabled(true);
      ConcentratorChosen = DeviceChosen = false;
      state_ = 90;
      break;
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
    case 32:
    case 33:
      walkPortsStep(state);
      break;
    case 34:
    case 35:
    case 36:
    case 37:
    case 38:
    case 39:
      actionStep(state);
      break;
    case 90:
      if (ConcentratorChosen) {
        ConcentratorChosen = false;
        gridsEnabled(false);
        form_.enable(RC::cmdSelect, false);
        s_.RemoteDeviceSelected = kFalse;
        state_ = 22;
      }
      if (DeviceChosen) {
        DeviceChosen = false;
        gridsEnabled(false);
        form_.enable(RC::cmdSelect, false);
        s_.RemoteDeviceSelected = kFalse;
        state_ = 32;
      }
      if (RefreshPending) {
        RefreshPending = false;
        gridsEnabled(false);
        form_.enable(RC::cmdSelect, false);
        s_.RemoteDeviceSelected = kFalse;
        form_.enable(RC::cmdCyclePower, false);
        form_.enable(RC::cmdCycleUSB, false);
        form_.enable(RC::cmdReboot, false);
        dashDeviceRows();
        view_.HomeGrid(RemoteGrid::Device);
        state_ = 14;
      }
      if (PowerCyclePending) {
        PowerCyclePending = false;
        state_ = 34;
      }
      if (UsbCyclePending) {
        UsbCyclePending = false;
        state_ = 36;
      }
      if (RebootPending) {
        RebootPending = false;
        state_ = 38;
      }
      if (state_ == 90) return;
      break;
    case 98:
      view_.StartShake();
      state_ = 99;
      break;
    case 99:
      disconnectState();
      break;
    default:
      return;
  }
  dirty_ = true;
}

void RemoteRunner::listConcentratorsStep() {
  if (state_ == 14) {
    sendRequest(&RequestFlags::RequestConcentratorList, cmd::ConcentratorList, text(298), kStepTimeoutMs, 15);
    return;
  }
  switch (outcome()) {
    case Outcome::Pending:
      return;
    case Outcome::Accepted:
      if (s_.ConcentratorList.empty()) {
        form_.clientRows = {{kDash, kDash, kDash}};
        state_ = 21;
      } else {
        form_.clientRows.clear();
        for (const ConcentratorEntry& e : s_.ConcentratorList)
          form_.clientRows.append({PaddedId(e.Id), FetchingMark(), FetchingMark()});
        view_.HomeGrid(RemoteGrid::Client);
        ListIndex = 1;
        state_ = 16;
      }
      break;
    default:
      state_ = 98;
      break;
  }
}

void RemoteRunner::walkConcentratorsStep(int32_t state) {
  const int n = static_cast<int>(s_.ConcentratorList.size());
  const auto markRow = [this](const QString& mark) {
    if (ListIndex >= 1 && ListIndex <= form_.clientRows.size()) {
      auto& row = form_.clientRows[ListIndex - 1];
      row[1] = row[2] = mark;
    }
    ++ListIndex;
    state_ = 16;
  };
  switch (state) {
    case 16:
      state_ = ListIndex > n ? 21 : 17;
      break;
    case 17:
      s_.SelectedConcentratorRow = ListIndex;
      s_.SelectedConcentratorId = s_.ConcentratorList[static_cast<size_t>(ListIndex - 1)].Id;
      sendRequest(&RequestFlags::RequestSelectConcentrator, cmd::SelectConcentrator,
                  text(299) + Bracketed(QString::number(ListIndex)), kStepTimeoutMs, 18);
      break;
    case 18:
    case 20: {
      const Outcome o = outcome();
      if (o == Outcome::Pending) return;
      if (o == Outcome::Accepted && state == 18) {
        state_ = 19;
      } else if (o == Outcome::Accepted) {
        if (ListIndex >= 1 && ListIndex <= n && ListIndex <= form_.clientRows.size()) {
          const ConcentratorEntry& e = s_.ConcentratorList[static_cast<size_t>(ListIndex - 1)];
          auto& row = form_.clientRows[ListIndex - 1];
          row[1] = e.Version;
          row[2] = e.Description;
        }
        ++ListIndex;
        state_ = 16;
      } else {
        markRow(o == Outcome::Refused ? ErrorMark() : TimeoutMark());
      }
      break;
    }
    case 19:
      sendRequest(&RequestFlags::RequestConcentratorVersion, cmd::ConcentratorVersion,
                  text(300) + Bracketed(QString::number(ListIndex)), kStepTimeoutMs, 20);
      break;
  }
  dirty_ = true;
}

void RemoteRunner::walkPortsStep(int32_t state) {
  switch (state) {
    case 22: {
      form_.hourglass = true;
      const int row = s_.SelectedConcentratorRow;
      if (row >= 1 && row <= static_cast<int>(s_.ConcentratorList.size()))
        s_.SelectedConcentratorId = s_.ConcentratorList[static_cast<size_t>(row - 1)].Id;
      sendRequest(&RequestFlags::RequestSelectConcentrator, cmd::SelectConcentrator,
                  text(301) + Bracketed(QString::number(s_.SelectedConcentratorId)), kStepTimeoutMs, 23);
      break;
    }
    case 23:
    case 25: {
      const Outcome o = outcome();
      if (o == Outcome::Pending) return;
      if (o == Outcome::Accepted && state == 23) {
        state_ = 24;
      } else if (o == Outcome::Accepted) {
        for (int p = 0; p < 8; ++p) {
          auto& row = form_.deviceRows[static_cast<size_t>(p)];
          row[1] = row[2] = row[3] = s_.UsbDevices[static_cast<size_t>(p)].Present ? FetchingMark() : kDash;
        }
        ListIndex = 0;
        state_ = 26;
      } else {
        markDeviceRows(o == Outcome::Refused ? ErrorMark() : TimeoutMark());
        state_ = 31;
      }
      break;
    }
    case 24:
      sendRequest(&RequestFlags::RequestUsbDeviceList, cmd::UsbDeviceList, text(302), kStepTimeoutMs, 25);
      break;
    case 26:
      if (ListIndex > 7) {
        state_ = 31;
      } else if (s_.UsbDevices[static_cast<size_t>(ListIndex)].Present) {
        state_ = 27;
      } else {
        ++ListIndex;
        return;
      }
      break;
    case 27:
      s_.SelectedUsbPort = ListIndex;
      sendRequest(&RequestFlags::RequestSelectUsbDevice, cmd::SelectUsbDevice,
                  text(303) + Bracketed(QString::number(ListIndex)), kStepTimeoutMs, 28);
      break;
    case 28:
    case 30: {
      const Outcome o = outcome();
      if (o == Outcome::Pending) return;
      auto& row = form_.deviceRows[static_cast<size_t>(ListIndex & 7)];
      if (o == Outcome::Accepted && state == 28) {
        state_ = 29;
        break;
      }
      if (o == Outcome::Accepted) {
        const UsbDeviceEntry& e = s_.UsbDevices[static_cast<size_t>(ListIndex & 7)];
        row[1] = e.Serial;
        row[2] = e.HardwareVersion;
        row[3] = e.SoftwareVersion;
      } else {
        row[1] = row[2] = row[3] = o == Outcome::Refused ? ErrorMark() : TimeoutMark();
      }
      ++ListIndex;
      state_ = 26;
      break;
    }
    case 29:
      sendRequest(&RequestFlags::RequestUsbDeviceVersion, cmd::UsbDeviceVersion,
                  text(304) + Bracketed(QString::number(ListIndex)), kUnitVersionTimeoutMs, 30);
      break;
    case 31:
      form_.status.clear();
      form_.hourglass = false;
      view_.HomeGrid(RemoteGrid::Device);
      gridsEnabled(true);
      form_.enable(RC::cmdCyclePower, true);
      form_.enable(RC::cmdCycleUSB, true);
      form_.enable(RC::cmdReboot, true);
      ConcentratorChosen = DeviceChosen = false;
      state_ = 90;
      break;
    case 32:
      s_.SelectedUsbPort = chosenUsbRow_;
      sendRequest(&RequestFlags::RequestSelectUsbDevice, cmd::SelectUsbDevice,
                  text(305) + Bracketed(PortLetter(chosenUsbRow_)), kStepTimeoutMs, 33);
      break;
    case 33: {
      const Outcome o = outcome();
      if (o == Outcome::Pending) return;
      form_.hourglass = false;
      if (o == Outcome::Accepted) {
        form_.enable(RC::cmdSelect, true);
      } else {
        if (o == Outcome::Refused)
          form_.status = text(305) + Bracketed(PortLetter(chosenUsbRow_)) + QStringLiteral(" ... ") + text(313) +
                         QStringLiteral(" !!!");
        form_.enable(RC::cmdSelect, false);
        s_.RemoteDeviceSelected = kFalse;
      }
      gridsEnabled(true);
      state_ = 90;
      break;
    }
  }
  dirty_ = true;
}

void RemoteRunner::actionStep(int32_t state) {
  switch (state) {
    case 34:
    case 36:
      form_.hourglass = true;
      if (state == 34)
        sendRequest(&RequestFlags::RequestCyclePower, cmd::CyclePower, text(306), kStepTimeoutMs, 35);
      else
        sendRequest(&RequestFlags::RequestCycleUsbConnection, cmd::CycleUsbConnection, text(308), kStepTimeoutMs, 37);
      break;
    case 35:
    case 37: {
      const Outcome o = outcome();
      if (o == Outcome::Pending) return;
      if (o == Outcome::Accepted) {
        settleAndCountDown(state == 35 ? 307 : 309, 5);
        RefreshPending = true;
      }
      form_.hourglass = false;
      state_ = 90;
      break;
    }
    case 38:
      form_.hourglass = true;
      form_.status = text(310);
      // The reboot's reply is not looked at: the concentrator goes away.
      s_.RequestRemoteReboot = kTrue;
      state_ = 39;
      break;
    case 39:
      settleAndCountDown(311, 60);
      form_.hourglass = false;
      dashDeviceRows();
      for (RC c : {RC::cmdCyclePower, RC::cmdCycleUSB, RC::cmdReboot, RC::cmdSelect}) form_.enable(c, false);
      state_ = 1;
      break;
  }
  dirty_ = true;
}

// Waits inside the tick while window messages are handled, so the engine,
// the link and the buttons go on; the machine itself takes no step meanwhile.
void RemoteRunner::settleAndCountDown(int textNumber, int seconds) {
  show();
  StartTimeout(kSettleMs);
  while (!GetTimedOut()) clock_.ProcessMessages(kTickMs);
  StopTimeout();
  bool done = false;
  const QString countdownText = text(textNumber);
  int left = seconds;
  const uint32_t start = clock_.TickCount();
  uint32_t shown = 0;
  while (!done) {
    clock_.ProcessMessages(kTickMs);
    while (!done && clock_.TickCount() - start >= (shown + 1) * 1000u) {
      form_.status = countdownText + QStringLiteral(" (") + QString::number(left) + u')';
      show();
      ++shown;
      if (left > 0)
        --left;
      else
        done = true;
    }
  }
}

void RemoteRunner::disconnectState() {
  for (RC c : {RC::txtUser, RC::txtPassword, RC::cmdConnect}) form_.enable(c, true);
  for (RC c : {RC::cmdDisconnect, RC::cmdCyclePower, RC::cmdCycleUSB, RC::cmdReboot, RC::cmdRefresh, RC::cmdSelect})
    form_.enable(c, false);
  form_.serialValue = form_.versionValue = form_.descriptionValue = kDash;
  s_.RemoteDeviceSelected = kFalse;
  form_.status.clear();
  form_.enable(RC::gridClient, false);
  resetClientGrid();
  form_.enable(RC::gridDevice, false);
  view_.HomeGrid(RemoteGrid::Device);
  dashDeviceRows();
  // No request of this session may precede the next login.
  for (Flag RequestFlags::*flag : kRemoteFlags) s_.*flag = kFalse;
  StopTimeout();
  link_.CloseNetwork();
  s_.NetworkConnected = kFalse;
  form_.hourglass = false;
  state_ = 0;
}
