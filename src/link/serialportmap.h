#pragma once
// COM1..COM16 on a system that has device paths instead. The numbering is
// taken once per port scan and kept until the next one, so the COM number the
// menu offers, the one probed and the one reopened after a replug all name the
// same path.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

constexpr int kComPortCount = 16;

struct SerialPortAssignment {
  int number = 0;  // 1..16
  QString path;
};

// "3=/dev/ttyUSB0;5=/tmp/unit" (a "COM" before the number is allowed). An
// entry without "=", with a number outside 1..16, with a relative or empty
// path, or repeating a number or a path already given is ignored.
QList<SerialPortAssignment> ParseSerialMapText(const QString& text);

// The system's serial devices in the order they take the free numbers:
// ttyUSB, then ttyACM, then ttyS, then any other kind, each by its number.
QStringList OrderSystemSerialPorts(QStringList paths);

struct SerialMapSources {
  std::optional<QString> mapText;           // the environment's map, when set
  QList<SerialPortAssignment> adapterPorts;  // numbers the USB-serial registry keeps
  QStringList systemPorts;                   // device paths present now
};
// Element n-1 holds the path of COM n, "" when none. An explicit map is the
// whole story; otherwise the registry's adapters keep their numbers and the
// other devices fill the lowest free numbers.
std::array<QString, kComPortCount> BuildSerialPortMap(const SerialMapSources& sources);

// Follows symlinks: a link to a pseudo-terminal counts, a regular file, a
// directory or a dangling link does not.
bool IsCharacterDevice(const QString& path);

// A map's adapters until it is given a source: none. The program sets the
// USB-serial registry layer's (UsbSerialAdapterSource, link/usbserialregistry.h),
// whose file lives in the config folder that start-up makes.
QList<SerialPortAssignment> RegisteredAdapterPorts();

class SerialPortMap {
 public:
  using AdapterSource = std::function<QList<SerialPortAssignment>()>;
  using SystemSource = std::function<QStringList()>;

  // By default: CONFIGURATOR_SERIAL_MAP, RegisteredAdapterPorts() and the
  // serial devices the system lists.
  SerialPortMap();
  void setAdapterSource(AdapterSource source) { adapters_ = std::move(source); }
  void setSystemSource(SystemSource source) { system_ = std::move(source); }

  // Takes the numbering afresh.
  void refresh();
  // Path of COM n while it is a character device, else "". Takes the
  // numbering first if it was never taken.
  QString path(int n);
  // Path given to COM n by the last numbering, present or not.
  QString assigned(int n);

 private:
  AdapterSource adapters_;
  SystemSource system_;
  std::array<QString, kComPortCount> paths_;
  bool taken_ = false;
};
