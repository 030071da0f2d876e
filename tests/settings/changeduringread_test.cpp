// A setting changed while the engine reads the same setting from the unit (an
// input reload at start-up, a refresh, after a failure): the dialog's values
// and the read's answer land in the same records. The change must go out as
// the user made it, and its own read-back follows it. The engine, the
// command states and the simulated unit in process, on virtual time.
#include "settings_test_support.h"

#include <functional>

#include "link/devicereset.h"
#include "settings/camconfig.h"
#include "settings/modeforms.h"
#include "support/engineharness.h"

namespace {
using enginetest::EngineHarness;

struct Setting {
  const char* name;
  QByteArray read;                                       // the read's line
  int32_t readState;                                     // its command state, and poll slot
  std::function<Flag&(AppState&)> readFlag;              // its request
  int32_t changeState;                                   // the change's command state, and poll slot
  std::function<void(AppState&)> commit;                 // what the dialog's Change/Apply does
  QByteArray changeLine;                                 // the line that must go out
  std::function<bool(EngineHarness&)> unitAndRecordsHold;  // after the read-back
};

const Setting kSettings[] = {
    {"CAM working mode of slot B", "GETCAMWORKINGMODE 1", cmd::GetCamWorkingMode,
     [](AppState& s) -> Flag& { return s.RequestGetCamWorkingMode[1]; }, cmd::SetCamWorkingMode,
     [](AppState& s) {
       settings::CamConfigForm f = settings::LoadCamConfig(s, 1);
       f.Mode = 2;
       f.PollingTimer = 250;
       settings::CommitCamConfig(s, 1, f);
     },
     "SETCAMWORKINGMODE 1, 2, 0, 5000, 250, 100, 100",
     [](EngineHarness& h) {
       const auto& unit = h.Unit().state().ci[1];
       const CiSlotRecord& b = h.s.CiSlot[1];
       return unit.camMode == 2 && unit.pollingTimer == 250 && b.CamMode == 2 && b.PollingTimer == 250;
     }},
    {"working mode", "GETMODE microchip", cmd::GetMode, [](AppState& s) -> Flag& { return s.RequestGetMode; },
     cmd::SetMode,
     [](AppState& s) {
       settings::WorkingModeForm f = settings::LoadWorkingMode(s);
       f.Modulator = 1;
       settings::CommitWorkingMode(s, f);
     },
     "SETMODE microchip, 0, 1, 0, 0",
     [](EngineHarness& h) { return h.Unit().state().modes.modulator == 1 && h.s.WorkingModulator == 1; }},
};

enum class Read { None, Raised, OnTheWire };

TEST(ChangeDuringRead, TheChangeGoesOutAsMadeAndIsReadBack) {
  const struct {
    const char* name;
    Read read;
  } timings[] = {{"no read", Read::None}, {"read raised", Read::Raised}, {"read on the wire", Read::OnTheWire}};
  for (const Setting& setting : kSettings) {
    for (const auto& t : timings) {
      SCOPED_TRACE(std::string(setting.name) + ", " + t.name);
      enginetest::HarnessOptions o;
      o.profile = QStringLiteral("twin");
      EngineHarness h(o);
      h.Connect();
      ASSERT_TRUE(h.Settle());
      const size_t mark = h.Sent().size();
      if (t.read != Read::None) {
        // The reload of input A raises the read of the mode and of both CAM
        // slots (slot B's in the pass after slot A's).
        RaiseInputReload(h.s, 0);
        ASSERT_TRUE(h.RunUntil(
            [&] {
              if (t.read == Read::OnTheWire)
                return h.Sent().size() > mark && h.Sent().back().line == setting.read &&
                       h.s.CommandState == setting.readState;
              // Resting past the change's slot (slot n serves command n) with
              // the reload's reads done.
              return h.s.CommandState == kStateIdle && h.s.PollIndex > setting.changeState &&
                     h.s.RequestInputReload[0] == kFalse;
            },
            10000));
        // The read raised again there (slot B's CAM read still is): a pass
        // serves it before the change when its slot comes first.
        if (t.read == Read::Raised) setting.readFlag(h.s) = kTrue;
      }
      setting.commit(h.s);
      ASSERT_TRUE(h.Settle());

      const QList<QByteArray> sent = h.Lines(mark);
      const qsizetype change = sent.indexOf(setting.changeLine);
      EXPECT_GE(change, 0) << sent.join(" | ").toStdString();
      EXPECT_TRUE(sent.mid(change + 1).contains(setting.read)) << sent.join(" | ").toStdString();
      EXPECT_TRUE(setting.unitAndRecordsHold(h));
    }
  }
}

}  // namespace
