#pragma once
// The configurator's windows, engine and socket against the remotesim
// executable, and unitsim on a pseudo-terminal where a test needs the serial
// link. The dialog's settle waits and count-downs run on a clock that skips
// the time it waits, so a power cycle or a reboot takes a moment. Every test
// ends by checking that no program's log or output showed the password.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

#include "app/waitclock.h"
#include "ui/kit/flexgrid.h"
#include "remote/frmremote.h"
#include "support/dialogfixture.h"
#include "support/modaldriver.h"

namespace remotetest {

constexpr int kWaitMs = 20000;

// Real time, except that every wait the dialog makes inside a tick is taken
// as over at once: the settle waits and count-downs pass in a moment while
// the socket, the engine and the other timers keep running.
class SkippingClock final : public WaitClock {
 public:
  SkippingClock() { timer_.start(); }
  uint32_t TickCount() override { return static_cast<uint32_t>(timer_.elapsed()) + skipped_; }
  void ProcessMessages(int32_t ms) override;
  std::function<void()> onWait;

 private:
  QElapsedTimer timer_;
  uint32_t skipped_ = 0;
};

// Runs the event loop until `done` holds or `ms` have passed; whether it holds.
bool WaitFor(const std::function<bool()>& done, int ms = kWaitMs);

class RemoteWindow : public DialogFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  void StartServer(const QStringList& faults = {}, const QString& profile = QStringLiteral("default"));
  // unitsim on the pseudo-terminal COM3 is mapped to; with `tcp` it serves
  // the same unit on a TCP port of its own as well (`unitPort`).
  void StartUnitOnCom3(const QString& profile = QStringLiteral("twin"), bool tcp = false);
  // Start-up as the program runs it, with the server's address in the settings.
  void Start();

  // A file in the test's folder, empty when there is none.
  QByteArray FileBytes(const QString& name) const;
  QByteArray Log() const { return FileBytes(QStringLiteral("remote.log")); }
  // The lines the server received, in order, relayed ones with their tags.
  QStringList Received() const;

  template <class T>
  T* Control(const QString& name) const {
    return dialog->findChild<T*>(name);
  }
  kit::FlexGrid* Grid(const char* name) const { return Control<kit::FlexGrid>(QLatin1String(name)); }
  QString Cell(const char* grid, int row, int col) const { return Grid(grid)->TextMatrix(row, col); }
  QString Row(const char* grid, int row) const;
  QString Status() const { return Control<QLabel>("lblStatus")->text(); }
  QString Text(int n) const;

  void ClickCell(const char* name, int row, int col = 0);
  // Shows the dialog through the main window's Remote command and runs the steps in it.
  void RunRemote(const std::function<void(ModalDriver&)>& steps);
  // Connect pressed; true once the concentrator list is complete.
  bool ConnectAndList(ModalDriver& d);
  bool ChooseConcentrator(int row);

  SkippingClock clock;
  QProcess server, unit;
  QByteArray serverOutput, unitOutput;
  int port = 0, unitPort = 0;
  QString password;
  frmRemote* dialog = nullptr;

 private:
  QtMessageHandler oldHandler_ = nullptr;
};

}  // namespace remotetest
