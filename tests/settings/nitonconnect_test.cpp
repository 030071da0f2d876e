// The NIT read on connection in the advanced view: the NIT dialog must open
// on the unit's values, since its Change sends back what it shows. The first
// read of a connection and the main window's first status-display tick (which
// turns the NIT menu on) come in either order; the read must not depend on
// which comes first. The engine, the command states and the simulated unit in
// process, on virtual time, with the window's display tick beside them.
#include "settings_test_support.h"

#include "settings/nitforms.h"
#include "support/displaytick.h"

namespace {
using enginetest::EngineHarness;

constexpr uint32_t kRefreshIntervalMs = 200;  // the window's TimerRefresh

// The main window's status display as it ticks beside the engine.
void DisplayTick(EngineHarness& h) {
  const display::StatusFrame frame = display::TakeStatusTick(h.s, enginetest::WindowTickContext(h));
  // The menu is on in the advanced view whatever the unit's version.
  for (const display::NetworkIdView& ids : frame.networkIds)
    if (ids.run) {
      EXPECT_TRUE(ids.nitMenu);
    }
}

struct Unit {
  const char* name;
  const char* profile;
  QByteArray overrides;
  int inputs;
};

const Unit kUnits[] = {
    {"5.99, one input", "old", "", 1},
    {"6.13, one input", "single", "[unit]\nsoftware=6.13\n", 1},
    {"7.10, two inputs", "twin", "[unit]\nsoftware=7.10\n", 2},
};

enum class First { DisplayTick, Read };

TEST(NitOnConnect, TheAdvancedViewReadsTheNitWhicheverComesFirstAndTheDialogShowsIt) {
  for (const Unit& unit : kUnits) {
    for (const First first : {First::DisplayTick, First::Read}) {
      SCOPED_TRACE(std::string(unit.name) + (first == First::DisplayTick ? ", display tick first" : ", read first"));
      enginetest::HarnessOptions o;
      o.profile = QString::fromLatin1(unit.profile);
      o.overrides = unit.overrides;
      EngineHarness h(o);
      h.s.AdvancedMode = 1;
      if (first == First::DisplayTick) {
        DisplayTick(h);
        h.Every(kRefreshIntervalMs, [&h] { DisplayTick(h); });
      }
      h.Connect();
      ASSERT_TRUE(h.Settle());
      ASSERT_EQ(h.s.DeviceSerial, h.Unit().state().id.serial);
      ASSERT_FALSE(GeneratesNit(h.s)) << h.s.SoftwareVersion.toStdString();
      if (first == First::Read) {
        // The first tick comes once the read is over; the read has nothing left to raise.
        const size_t mark = h.Sent().size();
        DisplayTick(h);
        ASSERT_TRUE(h.Settle());
        for (const QByteArray& line : h.Lines(mark)) EXPECT_FALSE(line.startsWith("GETNIT")) << line.constData();
      }

      const QList<QByteArray> sent = h.Lines();
      for (int c = 0; c < unit.inputs; ++c) {
        SCOPED_TRACE(c);
        const QByteArray getNit = unit.inputs == 2 ? "GETNIT " + QByteArray::number(c) : QByteArray("GETNIT");
        EXPECT_TRUE(sent.contains(getNit)) << sent.join(" | ").toStdString();

        // The dialog as it opens right after connecting.
        const auto& nit = h.Unit().state().nit[static_cast<size_t>(c)];
        const settings::NitForm form = settings::LoadNit(h.s, c, settings::NitForm{});
        EXPECT_EQ(form.network.bypassTicked, nit.networkIdState == 0);
        EXPECT_EQ(form.network.state, nit.networkIdState);
        EXPECT_EQ(form.transport.bypassTicked, nit.transportIdState == 0);
        EXPECT_EQ(form.transport.state, nit.transportIdState);
        if (nit.networkIdState != 0) {
          EXPECT_EQ(form.network.boxText, QString::number(nit.networkId));
        }
        if (nit.transportIdState != 0) {
          EXPECT_EQ(form.transport.boxText, QString::number(nit.transportId));
        }
        // Below 6.12 the unit keeps no network name.
        EXPECT_EQ(form.name, NitCarriesNetworkName(h.s) ? nit.networkName : QString());
      }
      // The units hold ids the empty dialog would not show.
      EXPECT_EQ(h.Unit().state().nit[0].networkIdState, 1);
      EXPECT_NE(h.Unit().state().nit[0].transportId, 0);
    }
  }
}

}  // namespace
