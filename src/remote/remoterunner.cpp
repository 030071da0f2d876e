/*
 * Drives the remote-server dialog as a state machine stepped by Tick. Each step either raises one
 * request flag in AppState for the engine and moves to a Wait state, or reads the outcome of that
 * flag and moves on. The machine edits a RemoteForm that show() hands to the view. The view's
 * clicks become pending flags, which readyStep turns into the next state. After login it lists the
 * concentrators with their versions; a chosen concentrator has its eight USB ports listed, and a
 * chosen unit is selected so cmdSelect can hand it over.
 */
#include "remote/remoterunner.h"

#include <QRegularExpression>
#include <algorithm>

#include "app/filehelpers.h"
#include "state/commandids.h"

namespace {
using RC = RemoteControl;
const QString kDash = QStringLiteral("-");
const char kPortLetters[] = "ABCDEFGH";

// port & 7 keeps the index on the eight letters: 0 gives A, 7 gives H and 9 wraps to B.
QString PortLetter(int port) { return QString(QChar(kPortLetters[port & 7])); }

// The concentrator id as the grid shows it: at least five digits.
QString PaddedId(int32_t id) {
  // Example: 42 gives 00042 and -7 gives -00007. The value is widened before negation, so the
  // lowest 32-bit id does not overflow.
  if (id < 0) return u'-' + QString::number(-static_cast<int64_t>(id)).rightJustified(5, u'0');
  return QString::number(id).rightJustified(5, u'0');
}

QString Bracketed(const QString& value) { return QStringLiteral(" [") + value + u']'; }

// A device row counts as a listed unit only when its serial column holds digits, with optional
// blanks around them; dashes and fetching, error or time-out marks do not count.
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

// dirty_ is cleared after each copy, so Tick shows the form again only after a step marks a
// change.
void RemoteRunner::show() {
  view_.ShowForm(form_);
  dirty_ = false;
}

// Every load starts from a fresh form with only the credential boxes and Connect enabled. Pending
// clicks from an earlier run are dropped, and the device rows show letters A to H with dashes.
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
  state_ = RemoteStep::Idle;
  show();
}

void RemoteRunner::Activate() {
  form_.enable(RC::cmdSelect, false);
  ticking_ = true;
  show();
}

void RemoteRunner::Deactivate() { ticking_ = false; }

// After a Yes these only raise a pending flag. readyStep takes it up once the machine reaches
// Ready, so a click during a listing waits until the listing ends.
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
  // RemoteDeviceSelected is what RemoteCommand reads once the dialog is hidden.
  s_.RemoteDeviceSelected = kTrue;
  Deactivate();
  view_.HideDialog();
}

void RemoteRunner::cmdCancel_Click() {
  Deactivate();
  view_.HideDialog();
}

void RemoteRunner::gridClient_RowColChange(int row) {
  // Grid row 1 is the first concentrator. The heading row and the dash row shown for an empty list
  // are ignored; readyStep opens the chosen concentrator.
  if (row > 0 && row <= static_cast<int>(s_.ConcentratorList.size())) {
    s_.SelectedConcentratorRow = static_cast<int16_t>(row);
    ConcentratorChosen = true;
  }
}

void RemoteRunner::gridDevice_RowColChange(int row) {
  // row is the 1-based grid row and chosenUsbRow_ the 0-based port. Clicking a row without a
  // serial number withdraws any selection at once and shows the form directly.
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

// Unsigned subtraction keeps the elapsed time right across a wrap of the tick count: a start of
// 0xFFFFFF00 and a tick of 0x100 give 0x200, which is 512 ms.
bool RemoteRunner::GetTimedOut() { return timeoutOn_ && clock_.TickCount() - timeoutStart_ >= timeoutMs_; }

void RemoteRunner::sendRequest(Flag RequestFlags::*flag, int32_t commandState, const QString& status, int ms,
                               RemoteStep next) {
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
  // The engine has not taken the flag yet, so any result seen now belongs to an earlier command
  // and is cleared.
  if (flag == kTrue) {
    s_.RemoteResult = 0;
    if (!GetTimedOut()) return Outcome::Pending;
    // Withdrawn so the engine never sends the request after the runner has given up.
    flag = kFalse;
    StopTimeout();
    return Outcome::TimedOut;
  }
  if (s_.RemoteResult != 0) {
    StopTimeout();
    return s_.RemoteResult == 1 ? Outcome::Accepted : Outcome::Refused;
  }
  if (!GetTimedOut()) return Outcome::Pending;
  // The wait is over with no result. While CommandState still names this command, the runner
  // allows one more ReplyTimeout plus margin: a 4500 ms wait with ReplyTimeout 4000 and margin 500
  // gives up at 9000 ms at the latest.
  const bool engineBusy = s_.CommandState == waitCommand_;
  const uint32_t hardLimit = timeoutMs_ + static_cast<uint32_t>(std::max<int>(s_.ReplyTimeout, 0) + kEngineMarginMs);
  if (engineBusy && clock_.TickCount() - timeoutStart_ < hardLimit) return Outcome::Pending;
  StopTimeout();
  return Outcome::TimedOut;
}

void RemoteRunner::Tick() {
  // inTick_ blocks re-entry, because settleAndCountDown handles window messages inside a step and
  // the timer can fire meanwhile. A Disconnect click overrides whatever step is in progress.
  if (!ticking_ || inTick_) return;
  inTick_ = true;
  if (DisconnectPending) {
    DisconnectPending = false;
    state_ = RemoteStep::Disconnect;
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

// Once the machine lists or acts, the form is shown again on every tick, also
// while a step waits for the engine.
void RemoteRunner::step() {
  using S = RemoteStep;
  // Connect, login and Ready steps mark the form dirty only when they change something, so a quiet
  // wait there copies nothing to the window.
  switch (state_) {
    case S::Idle:
    case S::Connect:
    case S::WaitConnected:
      connectStep();
      break;
    case S::Login:
    case S::WaitLogin:
    case S::ServerVersion:
    case S::WaitServerVersion:
      loginStep();
      break;
    case S::ConcentratorList:
    case S::WaitConcentratorList:
      listConcentratorsStep();
      dirty_ = true;
      break;
    case S::NextConcentrator:
    case S::SelectConcentrator:
    case S::WaitSelectConcentrator:
    case S::ConcentratorVersion:
    case S::WaitConcentratorVersion:
    case S::ConcentratorsListed:
      walkConcentratorsStep();
      dirty_ = true;
      break;
    case S::OpenConcentrator:
    case S::WaitOpenConcentrator:
    case S::UsbList:
    case S::WaitUsbList:
    case S::NextPort:
    case S::SelectPort:
    case S::WaitSelectPort:
    case S::UnitVersion:
    case S::WaitUnitVersion:
    case S::PortsListed:
      walkPortsStep();
      dirty_ = true;
      break;
    case S::SelectUnit:
    case S::WaitSelectUnit:
      selectUnitStep();
      dirty_ = true;
      break;
    case S::PowerCycle:
    case S::WaitPowerCycle:
    case S::UsbCycle:
    case S::WaitUsbCycle:
    case S::Reboot:
    case S::RebootSettle:
      actionStep();
      dirty_ = true;
      break;
    case S::Ready:
      readyStep();
      break;
    case S::Refused:
      view_.StartShake();
      state_ = S::Disconnect;
      dirty_ = true;
      break;
    case S::Disconnect:
      disconnectState();
      dirty_ = true;
      break;
  }
}

void RemoteRunner::connectStep() {
  using S = RemoteStep;
  switch (state_) {
    case S::Idle:
      // Idle waits for a Connect click. Every control but Disconnect is then turned off, so
      // nothing else starts while connecting.
      if (!ConnectPending) return;
      ConnectPending = false;
      for (RC c : {RC::txtUser, RC::txtPassword, RC::cmdConnect, RC::cmdCyclePower, RC::cmdCycleUSB, RC::cmdReboot,
                   RC::cmdRefresh})
        form_.enable(c, false);
      gridsEnabled(false);
      form_.enable(RC::cmdDisconnect, true);
      state_ = S::Connect;
      break;
    case S::Connect:
      form_.hourglass = true;
      form_.status = text(295);
      // The engine sends the Pending credentials with the login request. The runner keeps its own
      // copies to store once the login is accepted.
      s_.PendingUser = form_.userText;
      s_.PendingPassword = form_.passwordText;
      loginUser_ = form_.userText;
      loginPassword_ = form_.passwordText;
      // If ConnectNetwork reports failure the machine disconnects without shaking. A connection
      // that does not come up within kStepTimeoutMs goes to Refused, which shakes the window
      // first.
      if (link_.ConnectNetwork(s_.ServerHost, s_.ServerPort)) {
        StartTimeout(kStepTimeoutMs);
        state_ = S::WaitConnected;
      } else {
        state_ = S::Disconnect;
      }
      break;
    default:  // WaitConnected
      if (s_.NetworkConnected) {
        StopTimeout();
        state_ = S::Login;
      } else if (GetTimedOut()) {
        StopTimeout();
        state_ = S::Refused;
      } else {
        return;
      }
      break;
  }
  dirty_ = true;
}

void RemoteRunner::loginStep() {
  using S = RemoteStep;
  switch (state_) {
    case S::Login:
      sendRequest(&RequestFlags::RequestRemoteLogin, cmd::RemoteLogin, text(296), kStepTimeoutMs, S::WaitLogin);
      break;
    case S::WaitLogin:
      switch (outcome()) {
        case Outcome::Pending:
          return;
        case Outcome::Accepted:
          // The engine cleared PendingPassword when it sent the line: the
          // stored credentials come from the dialog's own copy.
          s_.ServerUser = loginUser_;
          s_.ServerPassword = loginPassword_;
          state_ = S::ServerVersion;
          break;
        default:
          state_ = S::Refused;
          break;
      }
      loginUser_.clear();
      loginPassword_.clear();
      break;
    case S::ServerVersion:
      sendRequest(&RequestFlags::RequestServerVersion, cmd::ServerVersion, text(297), kStepTimeoutMs,
                  S::WaitServerVersion);
      break;
    default:  // WaitServerVersion
      switch (outcome()) {
        case Outcome::Pending:
          return;
        case Outcome::Accepted:
          // The server's details are read from AppState once the version request is accepted;
          // Refresh is usable from here on.
          form_.serialValue = s_.ServerSerial;
          form_.versionValue = s_.ServerVersion;
          form_.descriptionValue = s_.ServerDescription;
          resetClientGrid();
          form_.enable(RC::cmdRefresh, true);
          state_ = S::ConcentratorList;
          break;
        default:
          state_ = S::Refused;
          break;
      }
      break;
  }
  dirty_ = true;
}

void RemoteRunner::listConcentratorsStep() {
  using S = RemoteStep;
  if (state_ == S::ConcentratorList) {
    sendRequest(&RequestFlags::RequestConcentratorList, cmd::ConcentratorList, text(298), kStepTimeoutMs,
                S::WaitConcentratorList);
    return;
  }
  switch (outcome()) {
    case Outcome::Pending:
      return;
    case Outcome::Accepted:
      // An empty list still shows one dash row and goes straight to ConcentratorsListed. Otherwise
      // each concentrator gets a row with its padded id and fetching marks, walked from ListIndex
      // 1.
      if (s_.ConcentratorList.empty()) {
        form_.clientRows = {{kDash, kDash, kDash}};
        state_ = S::ConcentratorsListed;
      } else {
        form_.clientRows.clear();
        for (const ConcentratorEntry& e : s_.ConcentratorList)
          form_.clientRows.append({PaddedId(e.Id), FetchingMark(), FetchingMark()});
        view_.HomeGrid(RemoteGrid::Client);
        ListIndex = 1;
        state_ = S::NextConcentrator;
      }
      break;
    default:
      state_ = S::Refused;
      break;
  }
}

void RemoteRunner::walkConcentratorsStep() {
  using S = RemoteStep;
  // ListIndex runs from 1 to n. Each concentrator is selected, then asked for its version. With
  // two entries the steps are Next, Select, WaitSelect, Version and WaitVersion for index 1 and
  // again for 2; then Next finds 3 > 2 and the listing ends.
  const int n = static_cast<int>(s_.ConcentratorList.size());
  switch (state_) {
    case S::NextConcentrator:
      state_ = ListIndex > n ? S::ConcentratorsListed : S::SelectConcentrator;
      break;
    case S::SelectConcentrator:
      s_.SelectedConcentratorRow = ListIndex;
      s_.SelectedConcentratorId = s_.ConcentratorList[static_cast<size_t>(ListIndex - 1)].Id;
      sendRequest(&RequestFlags::RequestSelectConcentrator, cmd::SelectConcentrator,
                  text(299) + Bracketed(QString::number(ListIndex)), kStepTimeoutMs, S::WaitSelectConcentrator);
      break;
    case S::ConcentratorVersion:
      sendRequest(&RequestFlags::RequestConcentratorVersion, cmd::ConcentratorVersion,
                  text(300) + Bracketed(QString::number(ListIndex)), kStepTimeoutMs, S::WaitConcentratorVersion);
      break;
    case S::ConcentratorsListed:
      form_.status.clear();
      form_.hourglass = false;
      gridsEnabled(true);
      ConcentratorChosen = DeviceChosen = false;
      state_ = S::Ready;
      break;
    default: {  // WaitSelectConcentrator, WaitConcentratorVersion
      const Outcome o = outcome();
      if (o == Outcome::Pending) return;
      // The list is re-read on each step and may differ in length from the rows built for it, so
      // both bounds are checked. A failed select skips the version request and marks the row.
      const bool inRow = ListIndex >= 1 && ListIndex <= form_.clientRows.size();
      if (o == Outcome::Accepted && state_ == S::WaitSelectConcentrator) {
        state_ = S::ConcentratorVersion;
        break;
      }
      if (o == Outcome::Accepted) {
        if (inRow && ListIndex <= n) {
          const ConcentratorEntry& e = s_.ConcentratorList[static_cast<size_t>(ListIndex - 1)];
          auto& row = form_.clientRows[ListIndex - 1];
          row[1] = e.Version;
          row[2] = e.Description;
        }
      } else if (inRow) {
        auto& row = form_.clientRows[ListIndex - 1];
        row[1] = row[2] = o == Outcome::Refused ? ErrorMark() : TimeoutMark();
      }
      ++ListIndex;
      state_ = S::NextConcentrator;
      break;
    }
  }
}

void RemoteRunner::walkPortsStep() {
  using S = RemoteStep;
  switch (state_) {
    case S::OpenConcentrator: {
      form_.hourglass = true;
      // SelectedConcentratorRow is the 1-based grid row set by gridClient_RowColChange. The id is
      // refreshed from the list when that row exists.
      const int row = s_.SelectedConcentratorRow;
      if (row >= 1 && row <= static_cast<int>(s_.ConcentratorList.size()))
        s_.SelectedConcentratorId = s_.ConcentratorList[static_cast<size_t>(row - 1)].Id;
      sendRequest(&RequestFlags::RequestSelectConcentrator, cmd::SelectConcentrator,
                  text(301) + Bracketed(QString::number(s_.SelectedConcentratorId)), kStepTimeoutMs,
                  S::WaitOpenConcentrator);
      break;
    }
    case S::WaitOpenConcentrator:
    case S::WaitUsbList: {
      const Outcome o = outcome();
      if (o == Outcome::Pending) return;
      if (o == Outcome::Accepted && state_ == S::WaitOpenConcentrator) {
        state_ = S::UsbList;
      } else if (o == Outcome::Accepted) {
        // Ports are walked 0 to 7, unlike the 1-based concentrators. A present port shows fetching
        // marks until its details arrive; an absent port keeps dashes and is skipped.
        for (int p = 0; p < 8; ++p) {
          auto& row = form_.deviceRows[static_cast<size_t>(p)];
          row[1] = row[2] = row[3] = s_.UsbDevices[static_cast<size_t>(p)].Present ? FetchingMark() : kDash;
        }
        ListIndex = 0;
        state_ = S::NextPort;
      } else {
        // A failed list marks all eight ports and skips the walk.
        markDeviceRows(o == Outcome::Refused ? ErrorMark() : TimeoutMark());
        state_ = S::PortsListed;
      }
      break;
    }
    case S::UsbList:
      sendRequest(&RequestFlags::RequestUsbDeviceList, cmd::UsbDeviceList, text(302), kStepTimeoutMs,
                  S::WaitUsbList);
      break;
    case S::NextPort:
      if (ListIndex > 7) {
        state_ = S::PortsListed;
      } else if (s_.UsbDevices[static_cast<size_t>(ListIndex)].Present) {
        state_ = S::SelectPort;
      } else {
        ++ListIndex;
        return;
      }
      break;
    case S::SelectPort:
      s_.SelectedUsbPort = ListIndex;
      sendRequest(&RequestFlags::RequestSelectUsbDevice, cmd::SelectUsbDevice,
                  text(303) + Bracketed(QString::number(ListIndex)), kStepTimeoutMs, S::WaitSelectPort);
      break;
    case S::WaitSelectPort:
    case S::WaitUnitVersion: {
      const Outcome o = outcome();
      if (o == Outcome::Pending) return;
      auto& row = form_.deviceRows[static_cast<size_t>(ListIndex & 7)];
      if (o == Outcome::Accepted && state_ == S::WaitSelectPort) {
        state_ = S::UnitVersion;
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
      state_ = S::NextPort;
      break;
    }
    case S::UnitVersion:
      sendRequest(&RequestFlags::RequestUsbDeviceVersion, cmd::UsbDeviceVersion,
                  text(304) + Bracketed(QString::number(ListIndex)), kUnitVersionTimeoutMs, S::WaitUnitVersion);
      break;
    default:  // PortsListed
      form_.status.clear();
      form_.hourglass = false;
      view_.HomeGrid(RemoteGrid::Device);
      gridsEnabled(true);
      // The action buttons become usable only after a port listing. Select stays off until a
      // listed unit is chosen and its selection accepted.
      form_.enable(RC::cmdCyclePower, true);
      form_.enable(RC::cmdCycleUSB, true);
      form_.enable(RC::cmdReboot, true);
      ConcentratorChosen = DeviceChosen = false;
      state_ = S::Ready;
      break;
  }
}

void RemoteRunner::selectUnitStep() {
  using S = RemoteStep;
  // Acceptance enables Select. A refusal writes an error status, and a time-out just leaves Select
  // off. RemoteDeviceSelected turns true only through cmdSelect_Click.
  if (state_ == S::SelectUnit) {
    s_.SelectedUsbPort = chosenUsbRow_;
    sendRequest(&RequestFlags::RequestSelectUsbDevice, cmd::SelectUsbDevice,
                text(305) + Bracketed(PortLetter(chosenUsbRow_)), kStepTimeoutMs, S::WaitSelectUnit);
    return;
  }
  const Outcome o = outcome();
  if (o == Outcome::Pending) return;
  form_.hourglass = false;
  if (o == Outcome::Accepted) {
    form_.enable(RC::cmdSelect, true);
  } else {
    if (o == Outcome::Refused)
      form_.status =
          text(305) + Bracketed(PortLetter(chosenUsbRow_)) + QStringLiteral(" ... ") + text(313) + QStringLiteral(" !!!");
    form_.enable(RC::cmdSelect, false);
    s_.RemoteDeviceSelected = kFalse;
  }
  gridsEnabled(true);
  state_ = S::Ready;
}

void RemoteRunner::actionStep() {
  using S = RemoteStep;
  switch (state_) {
    case S::PowerCycle:
      form_.hourglass = true;
      sendRequest(&RequestFlags::RequestCyclePower, cmd::CyclePower, text(306), kStepTimeoutMs, S::WaitPowerCycle);
      break;
    case S::UsbCycle:
      form_.hourglass = true;
      sendRequest(&RequestFlags::RequestCycleUsbConnection, cmd::CycleUsbConnection, text(308), kStepTimeoutMs,
                  S::WaitUsbCycle);
      break;
    case S::WaitPowerCycle:
    case S::WaitUsbCycle: {
      const Outcome o = outcome();
      if (o == Outcome::Pending) return;
      if (o == Outcome::Accepted) {
        // An accepted cycle waits, counts down from five and queues a refresh for readyStep. A
        // refused or timed-out cycle just returns to Ready.
        settleAndCountDown(state_ == S::WaitPowerCycle ? 307 : 309, 5);
        RefreshPending = true;
      }
      form_.hourglass = false;
      state_ = S::Ready;
      break;
    }
    case S::Reboot:
      form_.hourglass = true;
      form_.status = text(310);
      // The reboot's reply is not looked at: the concentrator goes away.
      s_.RequestRemoteReboot = kTrue;
      state_ = S::RebootSettle;
      break;
    default:  // RebootSettle
      // After a countdown from 60 the device rows and actions are cleared, and the machine starts
      // over at Connect, which reconnects and logs in with the boxes' texts.
      settleAndCountDown(311, 60);
      form_.hourglass = false;
      dashDeviceRows();
      for (RC c : {RC::cmdCyclePower, RC::cmdCycleUSB, RC::cmdReboot, RC::cmdSelect}) form_.enable(c, false);
      state_ = S::Connect;
      break;
  }
}

// The user's choices, taken up in this order; the last one taken wins.
void RemoteRunner::readyStep() {
  using S = RemoteStep;
  // stopListing turns off both grids and Select, so no new choice arrives while the next step
  // runs. A concentrator click together with a pending refresh ends in ConcentratorList.
  const auto stopListing = [this] {
    gridsEnabled(false);
    form_.enable(RC::cmdSelect, false);
    s_.RemoteDeviceSelected = kFalse;
  };
  if (ConcentratorChosen) {
    ConcentratorChosen = false;
    stopListing();
    state_ = S::OpenConcentrator;
  }
  if (DeviceChosen) {
    DeviceChosen = false;
    stopListing();
    state_ = S::SelectUnit;
  }
  if (RefreshPending) {
    RefreshPending = false;
    stopListing();
    form_.enable(RC::cmdCyclePower, false);
    form_.enable(RC::cmdCycleUSB, false);
    form_.enable(RC::cmdReboot, false);
    dashDeviceRows();
    view_.HomeGrid(RemoteGrid::Device);
    state_ = S::ConcentratorList;
  }
  if (PowerCyclePending) {
    PowerCyclePending = false;
    state_ = S::PowerCycle;
  }
  if (UsbCyclePending) {
    UsbCyclePending = false;
    state_ = S::UsbCycle;
  }
  if (RebootPending) {
    RebootPending = false;
    state_ = S::Reboot;
  }
  if (state_ != S::Ready) dirty_ = true;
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
  // Shows the text with a count once per elapsed second, from seconds down to 0, and ends after
  // the 0: with 5, it shows 5 at one second through 0 at six. The inner loop shows each missed
  // number when handling messages took longer than a second.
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
  // Returns the form to the login state: only the credential boxes and Connect enabled, server
  // values dashed, and both grids cleared and disabled. The link is then closed and
  // NetworkConnected cleared before the machine goes Idle.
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
  state_ = RemoteStep::Idle;
}
