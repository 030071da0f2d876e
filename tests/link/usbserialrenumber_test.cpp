// Moving the USB-serial adapter to another COM number, end to end: a
// simulated unit on the adapter's device is found on its new number.
#include <gtest/gtest.h>

#include "qtprinters.h"

#include <QProcess>

#include "state/appstate.h"
#include "app/edition.h"
#include "link/parsers/versionreply.h"
#include "link/serialops.h"
#include "link/usbserialrenumber.h"
#include "mapenv.h"
#include "registryfile.h"

namespace {

// Runs the simulated unit as a child process on a pty inside the fixture folder, and scans ports
// with the configurator's own probe.
class RenumberEndToEnd : public RegistryFile {
 protected:
  // The base fixture is torn down first; the unit is then stopped if still running, waiting up to
  // 5 s for it to end.
  void TearDown() override {
    RegistryFile::TearDown();
    if (unit_.state() != QProcess::NotRunning) {
      unit_.terminate();
      unit_.waitForFinished(5000);
    }
  }
  // The unit prints a line starting with "ready" once its pty exists; waiting for that line keeps
  // the scan from starting too early.
  void startUnit(const QString& pty) {
    unit_.start(QStringLiteral(CONFIGURATOR_BIN_DIR) + "/unitsim", {"--pty", pty});
    ASSERT_TRUE(unit_.waitForStarted(5000));
    ASSERT_TRUE(unit_.waitForReadyRead(10000));
    ASSERT_TRUE(unit_.readLine().startsWith("ready"));
  }
  // Version replies are parsed against this edition's unit identities, and an unsupported unit
  // fails the test instead of ending the process.
  ProbeHooks hooks() {
    ProbeHooks h;
    h.parseVersion = [this](const QString& reply) {
      return ParseVersionReply(state_, reply, edition_.UnitIdentities, ParserHooks{});
    };
    h.exitOnUnsupported = [] { ADD_FAILURE() << "unsupported unit"; };
    return h;
  }
  // PortPresent is indexed from 0 for COM1, so number n reads entry n−1.
  QList<int> present() const {
    QList<int> out;
    for (int n = 1; n <= 16; ++n)
      if (state_.PortPresent[n - 1] == kTrue) out << n;
    return out;
  }

  QProcess unit_;
  AppState state_;
  Edition edition_ = LoadEdition(BuildBrandRow());
  // The explicit map would bypass the registry.
  ScopedSerialMap env_{std::nullopt};
};

TEST_F(RenumberEndToEnd, UnitReachedAsCom5IsFoundAsCom8AfterTheMove) {
  const QString pty = dir_.path() + "/unit";
  startUnit(pty);
  // The adapter's node is the unit's pty path, so the adapter source maps COM5 straight to the
  // unit.
  writeAdapter(5, pty, "10,00");
  SerialLink link;
  link.portMap().setAdapterSource(UsbSerialAdapterSource(registry_, [] { return QList<AttachedSerialPort>{}; }));
  // The machine's own serial ports stay out of it.
  link.portMap().setSystemSource([] { return QStringList{}; });

  // With the system source empty, the only candidate is the adapter on COM5.
  ScanSerialPorts(state_, link, hooks());
  EXPECT_EQ(state_.SerialPort, 5);
  EXPECT_EQ(present(), QList<int>{5});

  ASSERT_EQ(ReassignUsbSerialPort(registry_, registry_.adapterDeviceId(), 8, UsbSerialFriendlyName("Tamsu", 8)),
            kRenumberDone);
  ScanSerialPorts(state_, link, hooks());
  EXPECT_EQ(state_.SerialPort, 8);
  EXPECT_EQ(present(), QList<int>{8});
  // The test expects -1 from opening COM8 after the move, with the link then on the unit's pty.
  ASSERT_EQ(OpenSerialPort(link, 8), -1);
  EXPECT_EQ(link.portName(), pty);
  CloseSerialPort(link);
}

}  // namespace
