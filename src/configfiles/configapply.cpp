/*
 * Applies a loaded configuration to one channel of the unit through a fixed sequence of steps,
 * then shows a verdict. The steps cover the input, output, clearing of services, the service list,
 * each service, the hotel LCN table, CAM audio, NIT and CAM mode. Each step writes request values
 * into the shared AppState, raises a request flag and polls a result field filled in elsewhere,
 * waiting on the WaitClock in between. Every wait checks for Exit and a dropped link, so any step
 * can end the run at once. Every raised flag is recorded and lowered again when Run ends.
 */
#include "configfiles/configapply.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/filehelpers.h"
#include "configfiles/configkinds.h"
#include "configfiles/inputfields.h"
#include "configfiles/outputfields.h"
#include "state/appstate.h"
#include "state/capabilities.h"
#include "state/pictures.h"

namespace {
// The bound on repeats, counted differently by each loop. TimedTries allows five raises in all,
// ClearStep six, SendEntry six sends, and ServiceListStep five "4" results.
constexpr int kTries = 5;

bool FitsLong(double v) {
  return std::isfinite(v) && v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}
bool FitsShort(int32_t v) { return v >= INT16_MIN && v <= INT16_MAX; }

// Whether a loaded value fits the unit's record, by its value form; a
// satellite frequency is sent as whole MHz.
bool Fits(float loaded, float) { return std::isfinite(loaded); }
// Rounds half away from zero, so 11747.5 becomes 11748. NaN or a value beyond the 32-bit range
// does not fit.
bool Fits(float loaded, int32_t) { return FitsLong(std::round(static_cast<double>(loaded))); }
bool Fits(int32_t loaded, int16_t) { return FitsShort(loaded); }
// Any other pairing of loaded and unit types always fits and is copied unchanged.
template <class Loaded, class Unit>
bool Fits(const Loaded&, const Unit&) { return true; }

int32_t UnitValue(float loaded, int32_t) { return static_cast<int32_t>(std::round(static_cast<double>(loaded))); }
int16_t UnitValue(int32_t loaded, int16_t) { return static_cast<int16_t>(loaded); }
template <class Loaded, class Unit>
Unit UnitValue(const Loaded& loaded, const Unit&) { return loaded; }

// A kind's loaded settings into the members of `rec` that `target` picks,
// all or none: false, and nothing copied, when a value does not fit.
template <class Fields, class Record, class Target>
bool CopyFitting(const Fields& fields, const LoadedConfigRecord& r, Record& rec, Target target) {
  // target(m) yields a member pointer into rec, and each field's members is a variant, so visit
  // reaches the field's own value form.
  for (const auto& f : fields)
    if (!std::visit([&](const auto& m) { return Fits(r.*(m.loaded), rec.*target(m)); }, f.members)) return false;
  for (const auto& f : fields)
    std::visit([&](const auto& m) { rec.*target(m) = UnitValue(r.*(m.loaded), rec.*target(m)); }, f.members);
  return true;
}

// The input's settings go to its request fields.
bool RequestInputFields(const QString& inputType, const LoadedConfigRecord& r, InputRecord& in) {
  const inputfields::KindTable* table = inputfields::TableOf(inputType);
  // An input type without a table has nothing to copy and counts as fitting.
  return !table || CopyFitting(table->fields, r, in, [](const auto& m) { return m.requested; });
}

// The output's settings go to the record the unit is then set from.
bool ApplyOutputFields(const QString& outputType, const LoadedConfigRecord& r, OutputRecord& out) {
  const outputfields::KindTable* table = outputfields::TableOf(outputType);
  if (!table) return true;
  if (!CopyFitting(table->fields, r, out, [](const auto& m) { return m.unit; })) return false;
  // The channel name is copied after the checked fields and is not itself checked.
  if (table->appliedChannelName) out.*(table->appliedChannelName) = r.OutChannelName;
  return true;
}
}  // namespace

ConfigApply::ConfigApply(AppState& state, WaitClock& clock, ConfigApplyView& view, std::function<bool()> linkUp)
    : s_(state), clock_(clock), view_(view), linkUp_(std::move(linkUp)) {}

QString ConfigApply::Text(int n) const { return GetLangString(s_.LanguageCode, n); }

ConfigApply::Outcome ConfigApply::Run(int16_t channel) {
  // Any channel other than 1 means channel 0.
  c_ = channel == 1 ? 1 : 0;
  running_ = true;
  error_ = false;
  stop_ = Stop::None;
  raised_.clear();
  const Outcome outcome = Steps();
  // Runs on every outcome, Exit and lost link included, so no request flag stays raised once Run
  // returns.
  Withdraw();
  running_ = false;
  return outcome;
}

ConfigApply::Outcome ConfigApply::Steps() {
  // 0. Every Status cell back to "-", the button off while the run lasts.
  const auto& services = s_.LoadedConfig.Services;
  for (size_t k = 0; k < services.size(); ++k)
    view_.MarkService(static_cast<int>(k) + 1, ServiceMark::Pending, QStringLiteral("-"));
  view_.SetApplyEnabled(false);

  if (!InputStep()) return Ended();
  if (!OutputStep()) return Ended();
  if (!ClearStep()) return Ended();
  if (!ServiceListStep()) return Ended();
  if (!ServicesStep()) return Ended();
  if (!LcnTableStep()) return Ended();
  if (!AudioStep()) return Ended();
  if (!NitStep()) return Ended();
  if (!CamModeStep()) return Ended();
  return Verdict();
}

// A step returns false when the run does not go on: a stop (stop_ set) or a
// failure that leads straight to the verdict (error_ set).
ConfigApply::Outcome ConfigApply::Ended() {
  // Exit leaves the status and the disabled button as they are.
  if (stop_ == Stop::Exit) return Outcome::Exited;
  if (stop_ == Stop::LinkLost) {
    // Nothing more can reach the unit: the verdict at once.
    view_.SetStatus(Text(87) + QStringLiteral(" !!!"));
    view_.SetApplyEnabled(true);
    return Outcome::Failure;
  }
  // If the verdict's own wait is stopped, Ended runs again. The recursion then ends, because a
  // failed WaitDelay always leaves stop_ set.
  return Verdict();
}

ConfigApply::Outcome ConfigApply::Verdict() {
  if (!WaitDelay(1000)) return Ended();
  view_.SetStatus(error_ ? Text(87) + QStringLiteral(" !!!") : Text(86) + u'.');
  view_.SetApplyEnabled(true);
  return error_ ? Outcome::Failure : Outcome::Success;
}

bool ConfigApply::InputStep() {
  InputRecord& in = s_.Input[c_];
  // The fit check comes before anything is shown. A value that does not fit shows the running
  // picture, then the failed one, with nothing sent.
  const bool fits = RequestInputFields(s_.InputType[c_], s_.LoadedConfig, in);

  view_.SetInputPicture(picture::kStepRunning);
  view_.SetStatus(Text(80) + QStringLiteral(" ... "));
  bool good = false;
  if (fits) {
    // False here means a stop, not a failure. error_ stays clear so Ended can tell Exit from a
    // lost link.
    if (!RequestWithTries(2000, [this] { RaiseTuner(); })) return false;
    // A result of 1 alone is not enough: one of the three input locks, zeroed before each raise,
    // must also be set.
    good = s_.ApplyResult == 1 && (in.SatLocked == 1 || in.DttLocked == 1 || in.AsiLocked == 1);
  }
  if (!good) {
    view_.SetInputPicture(picture::kStepFailed);
    view_.AppendStatus(Text(85) + u'.');
    error_ = true;
    return false;
  }
  view_.SetInputPicture(picture::kStepDone);
  view_.AppendStatus(QStringLiteral(" OK."));
  return true;
}

bool ConfigApply::OutputStep() {
  const bool hotel = InHotelMode(s_);
  if (hotel && !view_.RestoreTicked()) {
    // The output stays as it is; only its lock is checked.
    s_.ApplyResult = 1;
  } else {
    if (!WaitDelay(1000)) return false;
    const bool fits = ApplyOutputFields(s_.OutputType[c_], s_.LoadedConfig, s_.Output[c_]);
    view_.SetOutputPicture(picture::kStepRunning);
    view_.SetStatus(Text(81) + QStringLiteral(" ... "));
    if (fits) {
      if (!RequestWithTries(1000, [this] { RaiseChannel(); })) return false;
    } else {
      s_.ApplyResult = 2;  // a value the unit's record cannot hold is never sent
    }
  }

  const OutputRecord& out = s_.Output[c_];
  const bool locked = out.DvbtLocked == 1 || out.DvbcLocked == 1 || out.DvbsLocked == 1 || out.EthLocked == 1;
  if (s_.ApplyResult != 1 || !locked) {
    view_.SetOutputPicture(picture::kStepFailed);
    view_.AppendStatus(Text(85) + u'.');
    error_ = true;
    return false;
  }
  // Without restore in hotel mode, the picture stays on running and no OK is added, yet the step
  // passes.
  if (hotel && !view_.RestoreTicked()) {
    view_.SetOutputPicture(picture::kStepRunning);
  } else {
    view_.SetOutputPicture(picture::kStepDone);
    view_.AppendStatus(QStringLiteral(" OK."));
  }
  // A one-second pause before the next step; a stop during it ends the run.
  return WaitDelay(1000);
}

bool ConfigApply::ClearStep() {
  s_.ApplyResult = 0;
  Raise(s_.RequestServiceReset[c_]);
  view_.SetStatus(Text(82) + u'.');
  // With no reply, raises fall at 0, 2, 4, 6, 8 and 10 s. After the last one, one more second
  // passes before the final check at 11 s.
  int tries = 0;
  for (;;) {
    if (!WaitDelay(2000)) return false;
    if (s_.ApplyResult == 1) break;
    // Reset so the next check sees only what arrives after it.
    s_.ApplyResult = 0;
    Raise(s_.RequestServiceReset[c_]);
    if (++tries >= kTries) break;
  }
  if (!WaitDelay(1000)) return false;
  if (s_.ApplyResult == 1) return true;
  view_.AppendStatus(Text(85) + u'.');
  error_ = true;
  return false;
}

bool ConfigApply::ServiceListStep() {
  s_.ListTunerResult = 0;
  Raise(s_.RequestListTuner[c_]);
  view_.SetStatus(Text(83) + QStringLiteral(" ... "));
  const uint32_t start = clock_.TickCount();
  int noService = 0;
  bool arrived = false;
  for (;;) {
    if (!WaitDelay(1000)) return false;
    // The result is read once per second, and any value but 1 leads to a new request.
    const int32_t r = s_.ListTunerResult;
    if (r == 1) {
      arrived = true;
      break;
    }
    s_.ListTunerResult = 0;
    Raise(s_.RequestListTuner[c_]);
    // Five replies of 4, or kServiceListLimitMs since the first raise, end the wait as a failure.
    // Other results just go on re-requesting.
    if (r == 4 && ++noService >= kTries) break;
    if (clock_.TickCount() - start >= kServiceListLimitMs) break;
  }
  if (arrived) {
    view_.AppendStatus(QStringLiteral(" OK."));
    return true;
  }
  view_.AppendStatus(Text(85) + u'.');
  error_ = true;
  return false;
}

bool ConfigApply::ServicesStep() {
  // The loop works on a copy taken now, so changes to the loaded list during the waits do not
  // reach it.
  const std::vector<LoadedService> services = s_.LoadedConfig.Services;
  if (IsEmptyServiceList(services)) return true;
  for (size_t k = 0; k < services.size(); ++k) {
    const LoadedService& e = services[k];
    const int row = static_cast<int>(k) + 1;
    // A decrypt value the command's byte cannot carry is refused unsent.
    const bool fits = e.Decrypt >= 0 && e.Decrypt <= 255;
    // fits is passed as retry, so an unfitting entry is tried once. Its preset result 2 makes it
    // Refused with nothing sent.
    const auto end = SendEntry(e.ServiceId, fits, true, [&](int32_t* result) {
      *result = 2;
      if (!fits) return true;
      s_.ServiceAddResult = 0;
      s_.AddSid[c_] = QString::number(e.ServiceId);
      s_.AddLcn[c_] = e.Lcn;
      s_.AddHasLcn[c_] = e.Lcn != 0 ? kTrue : kFalse;
      s_.AddDecrypt[c_] = static_cast<uint8_t>(e.Decrypt);
      s_.AddPosition[c_] = e.Position;
      s_.AddParental[c_] = e.Parental;
      Raise(s_.RequestServiceAdd[c_]);
      // A stop during the wait yields false here, which turns into nullopt from SendEntry and ends
      // the step.
      return ResultWait(s_.ServiceAddResult, s_.RequestServiceAdd[c_], result);
    });
    if (!end) return false;
    switch (*end) {
      case EntryEnd::Taken: view_.MarkService(row, ServiceMark::Added, QStringLiteral("OK")); break;
      case EntryEnd::Already: view_.MarkService(row, ServiceMark::Already, Text(84)); break;
      case EntryEnd::Refused: view_.MarkService(row, ServiceMark::Refused, Text(85)); break;
    }
    view_.ScrollToRow(row);
  }
  return true;
}

bool ConfigApply::LcnTableStep() {
  // Runs only in hotel mode with restore ticked.
  if (!InHotelMode(s_) || !view_.RestoreTicked()) return true;
  if (!WaitDelay(2000)) return false;
  view_.SetStatus(Text(349) + QStringLiteral(" ... "));
  s_.ApplyResult = 0;
  auto& table = s_.LcnTable[c_];
  // The table is zeroed, then each service's LCN goes to the slot at its Position. Positions
  // outside the table are dropped, and a repeated position keeps the last LCN.
  table.fill(0);
  const auto& services = s_.LoadedConfig.Services;
  if (!IsEmptyServiceList(services))
    for (const LoadedService& e : services)
      if (e.Position >= 0 && e.Position < static_cast<int>(table.size())) table[static_cast<size_t>(e.Position)] = e.Lcn;
  s_.LcnTableSerial = s_.DeviceSerial;
  Raise(s_.RequestServiceAddLcnTable[c_]);
  int32_t result = 0;
  if (!ResultWait(s_.ApplyResult, s_.RequestServiceAddLcnTable[c_], &result)) return false;
  // A refused table marks the error but the run goes on to the CAM and NIT steps.
  if (result == 1) {
    view_.AppendStatus(QStringLiteral(" OK."));
  } else {
    view_.AppendStatus(Text(85) + QStringLiteral(" !!!"));
    error_ = true;
  }
  return true;
}

bool ConfigApply::AudioStep() {
  if (!CamServesChannel(s_.CamType, c_)) return true;
  const std::vector<LoadedCamAudio> audio = s_.LoadedConfig.CamAudio;
  if (IsEmptyAudioList(audio)) return true;
  for (const LoadedCamAudio& e : audio) {
    // Audio entries are retried, but a 3 counts as a plain refusal because takesAlready is false.
    const auto end = SendEntry(e.ServiceId, true, false, [&](int32_t* result) {
      s_.AudioAddResult = 0;
      s_.AudioService = QString::number(e.ServiceId);
      s_.AudioMask = e.Mask;
      Raise(s_.RequestServiceAddAudio[c_]);
      *result = 0;
      return ResultWait(s_.AudioAddResult, s_.RequestServiceAddAudio[c_], result);
    });
    if (!end) return false;
  }
  return true;
}

bool ConfigApply::NitStep() {
  // The generator path fills the NIT generator record, and otherwise the NIT record. Both then go
  // through the same RequestSetNit flag.
  if (!view_.RestoreTicked() && !GeneratesNit(s_)) return true;
  const LoadedConfigRecord& r = s_.LoadedConfig;
  if (GeneratesNit(s_)) {
    NitGeneratorRecord& g = s_.NitGenerator[c_];
    g.ReqOriginalNetworkId = r.OriginalNetworkId;
    g.ReqTransportId = r.TransportId;
    g.ReqNetworkId = r.NetworkId;
    g.ReqPrivateData = r.PrivateData;
    g.ReqNetworkName = r.NetworkName;
  } else {
    NitRecord& n = s_.Nit[c_];
    n.ReqNetworkIdState = r.NetworkIdState;
    n.ReqNetworkId = r.NetworkId;
    n.ReqTransportIdState = r.TransportIdState;
    n.ReqTransportId = r.TransportId;
    n.ReqNetworkName = r.NetworkName;
  }
  // Text index 223 becomes this step's status text.
  return SettingStep(s_.RequestSetNit[c_], 223);
}

bool ConfigApply::CamModeStep() {
  if (!CamServesChannel(s_.CamType, c_)) return true;
  if (!WaitDelay(1000)) return false;
  const LoadedConfigRecord& r = s_.LoadedConfig;
  CiSlotRecord& slot = s_.CiSlot[c_];
  // The CAM settings are copied into the slot record before the working-mode request reads them.
  slot.CamMode = r.CamMode;
  slot.CamMonitor = r.CamMonitor;
  slot.TimeoutTimer = r.CamTimeoutTimer;
  slot.PollingTimer = r.CamPollingTimer;
  slot.PmtToCaPmtDelay = r.CamPmtToCaPmtDelay;
  slot.CaPmtToCaPmtDelay = r.CamCaPmtToCaPmtDelay;
  return SettingStep(s_.RequestSetCamWorkingMode[c_], 235);
}

std::optional<ConfigApply::EntryEnd> ConfigApply::SendEntry(int64_t serviceId, bool retry, bool takesAlready,
                                                             const std::function<bool(int32_t*)>& send) {
  int tries = 0;
  for (;;) {
    // Every attempt, the first included, starts with a two-second pause.
    if (!WaitDelay(2000)) return std::nullopt;
    view_.SetStatus(Text(88) + QStringLiteral(" : ") + QString::number(serviceId) + QStringLiteral(" ... "));
    int32_t result = 0;
    if (!send(&result)) return std::nullopt;
    if (result == 1) {
      view_.AppendStatus(QStringLiteral(" OK."));
      return EntryEnd::Taken;
    }
    if (takesAlready && result == 3) {
      view_.AppendStatus(Text(84) + u'.');
      return EntryEnd::Already;
    }
    // Without retry, the first non-taken result is a refusal. With retry, up to five resends
    // follow the first send.
    if (retry && tries < kTries) {
      ++tries;
      continue;
    }
    view_.AppendStatus(Text(85) + QStringLiteral(" !!!"));
    error_ = true;
    return EntryEnd::Refused;
  }
}

bool ConfigApply::MustStop() {
  // Exit wins over a lost link. Once stop_ is set it stays set until the next Run, so every later
  // wait also fails.
  if (pressExit_) stop_ = Stop::Exit;
  else if (linkUp_ && !linkUp_()) stop_ = Stop::LinkLost;
  return stop_ != Stop::None;
}

bool ConfigApply::WaitDelay(uint32_t ms) {
  const uint32_t start = clock_.TickCount();
  for (;;) {
    if (MustStop()) return false;
    const uint32_t passed = clock_.TickCount() - start;
    if (passed >= ms) return true;
    // Short slices, so that Exit and a dropped link end the wait at once.
    clock_.ProcessMessages(static_cast<int32_t>(std::min<uint32_t>(ms - passed, 10)));
  }
}

bool ConfigApply::RequestWithTries(uint32_t periodMs, const std::function<void()>& raise) {
  s_.ApplyResult = 0;
  // Cleared before the first raise, so an earlier step's result cannot count.
  raise();
  return TimedTries(periodMs, raise);
}

bool ConfigApply::SettingStep(Flag& request, int statusText) {
  view_.SetStatus(Text(statusText) + QStringLiteral(" ... "));
  // False means a stop. A refusal marks the error, but the run goes on.
  if (!RequestWithTries(1000, [this, &request] { Raise(request); })) return false;
  if (s_.ApplyResult == 1) {
    view_.AppendStatus(QStringLiteral("OK"));
  } else {
    view_.AppendStatus(Text(85) + u'.');
    error_ = true;
  }
  return true;
}

bool ConfigApply::TimedTries(uint32_t periodMs, const std::function<void()>& raise) {
  int tries = 0;
  for (;;) {
    // With no reply and a period of 2000, raises fall at 0, 2, 4, 6 and 8 s, and the loop ends at
    // 10 s. The final wait runs to 12 s.
    if (!WaitDelay(periodMs)) return false;
    if (s_.ApplyResult == 1) break;
    if (++tries >= kTries) break;
    s_.ApplyResult = 0;
    raise();
  }
  // The closing wait follows success too, so a reply arriving during it is still seen by the
  // caller's check.
  return WaitDelay(periodMs);
}

bool ConfigApply::ResultWait(int32_t& result, const Flag& flag, int32_t* out) {
  bool taken = false;
  uint32_t takenAt = 0;
  // A negative ReplyTimeout counts as 0; the grace time is always added.
  const uint32_t limit = static_cast<uint32_t>(std::max<int>(s_.ReplyTimeout, 0)) + kResultGraceMs;
  for (;;) {
    if (MustStop()) return false;
    if (result != 0) {
      *out = result;
      return true;
    }
    const uint32_t now = clock_.TickCount();
    // The timeout starts only once the flag reads kFalse. Until then the wait ends only on a
    // result or a stop.
    if (!taken && flag == kFalse) {
      taken = true;
      takenAt = now;
    }
    if (taken && now - takenAt > limit) {
      *out = 2;
      return true;
    }
    // One-millisecond slices keep the result and stop checks close together.
    clock_.ProcessMessages(1);
  }
}

void ConfigApply::Raise(Flag& flag) {
  flag = kTrue;
  // Each flag is recorded once, however often retries raise it.
  if (std::find(raised_.begin(), raised_.end(), &flag) == raised_.end()) raised_.push_back(&flag);
}

void ConfigApply::RaiseTuner() {
  // The lock that counts is the one reported after this request.
  InputRecord& in = s_.Input[c_];
  in.SatLocked = in.DttLocked = in.AsiLocked = 0;
  Raise(s_.RequestSetTuner[c_]);
}

void ConfigApply::RaiseChannel() {
  OutputRecord& out = s_.Output[c_];
  out.DvbtLocked = out.DvbcLocked = out.DvbsLocked = out.EthLocked = 0;
  Raise(s_.RequestSetChannel);
}

void ConfigApply::Withdraw() {
  // Lowers every flag raised during the run to kFalse.
  for (Flag* flag : raised_) *flag = kFalse;
  raised_.clear();
}
