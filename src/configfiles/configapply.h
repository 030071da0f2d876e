#pragma once
// Applying a loaded configuration to one channel of the connected unit, step
// by step: input tuning and lock, output settings and lock, clearing the
// output's list, waiting for the input's list, each service, the LCN table,
// the CAM audio masks, the NIT, the CAM working mode and the verdict. Each
// step copies values into the shared records, raises one request and waits on
// the one clock, window messages still handled, for the result the engine
// writes. The apply dialog shows the progress through ConfigApplyView.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/waitclock.h"
#include "state/engineglobals.h"

struct AppState;

// How a service's Status cell is marked.
enum class ServiceMark {
  Pending,  // "-" in black, bold as it was
  Added,    // "OK" in green, bold
  Already,  // text 84 in blue, bold
  Refused,  // text 85 in red, bold
};

class ConfigApplyView {
 public:
  virtual ~ConfigApplyView() = default;
  // Replaces the status line.
  virtual void SetStatus(const QString& text) = 0;
  // Adds to the end of the status line.
  virtual void AppendStatus(const QString& text) = 0;
  // The step pictures by number (20 done, 21 failed, 22 under way).
  virtual void SetInputPicture(int16_t picture) = 0;
  virtual void SetOutputPicture(int16_t picture) = 0;
  // `row` counts the grid's rows, the header being row 0.
  virtual void MarkService(int row, ServiceMark mark, const QString& text) = 0;
  // Scrolls so that `row` is the first body row in view.
  virtual void ScrollToRow(int row) = 0;
  virtual void SetApplyEnabled(bool enabled) = 0;
  // Whether "Restore RF, LCN and NIT" is ticked now.
  virtual bool RestoreTicked() const = 0;
};

class ConfigApply {
 public:
  enum class Outcome {
    Success,  // text 86
    Failure,  // text 87
    Exited,   // Exit ended the run: no verdict
  };

  // Waits that are not part of the unit's answer: a result wait ends as
  // refused this long after the engine took the request, on top of the reply
  // time-out; the wait for the input's service list gives up after this long.
  static constexpr uint32_t kResultGraceMs = 2000;
  static constexpr uint32_t kServiceListLimitMs = 60000;

  // `linkUp` says whether a link to the unit is open; a run ends when it drops.
  ConfigApply(AppState& state, WaitClock& clock, ConfigApplyView& view, std::function<bool()> linkUp);

  // The whole run for channel `channel` (0 = A, 1 = B); returns once the
  // verdict is shown, the link dropped or Exit was pressed.
  Outcome Run(int16_t channel);
  // Exit: the running wait returns at once and the run stops there.
  void PressExit() { pressExit_ = true; }
  void ClearExit() { pressExit_ = false; }
  bool ExitPressed() const { return pressExit_; }
  bool Running() const { return running_; }

 private:
  enum class Stop { None, Exit, LinkLost };

  Outcome Steps();
  bool InputStep();
  bool OutputStep();
  bool ClearStep();
  bool ServiceListStep();
  bool ServicesStep();
  bool LcnTableStep();
  bool AudioStep();
  bool NitStep();
  bool CamModeStep();
  Outcome Verdict();
  Outcome Ended();

  // Waits `ms`; false when the run must stop (Exit, or the link dropped).
  bool WaitDelay(uint32_t ms);
  // Steps 1, 2, 8 and 9: up to five sends, T apart, and one more wait.
  bool TimedTries(uint32_t periodMs, const std::function<void()>& raise);
  // The result cleared, the request raised, then the timed tries.
  bool RequestWithTries(uint32_t periodMs, const std::function<void()>& raise);
  // Steps 8 and 9: one setting request, its status text shown, the timed
  // tries 1 s apart, "OK" or refused after the text; false on a stop.
  bool SettingStep(Flag& request, int statusText);
  // Waits until `result` is non-zero; nothing when the run must stop. A
  // request the engine took but never answered counts as refused (2).
  bool ResultWait(int32_t& result, const Flag& flag, int32_t* out);
  bool MustStop();

  // How one entry of a list ended (the status line already says so).
  enum class EntryEnd { Taken, Already, Refused };
  // One service or audio entry: its status line, then `send` (false on a
  // stop; it leaves the result, 2 when it sent nothing), 2 s apart, until
  // the unit takes it, with up to five more tries when `retry`. Result 3
  // counts as already there when `takesAlready`. Nothing on a stop.
  std::optional<EntryEnd> SendEntry(int64_t serviceId, bool retry, bool takesAlready,
                                    const std::function<bool(int32_t*)>& send);

  void Raise(Flag& flag);
  void RaiseTuner();
  void RaiseChannel();
  // Takes back every request of this run that the engine has not taken.
  void Withdraw();
  QString Text(int n) const;

  AppState& s_;
  WaitClock& clock_;
  ConfigApplyView& view_;
  std::function<bool()> linkUp_;
  int16_t c_ = 0;
  bool pressExit_ = false;
  bool running_ = false;
  bool error_ = false;
  Stop stop_ = Stop::None;
  std::vector<Flag*> raised_;
};
