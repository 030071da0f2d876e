/*
 * Builds the table from COM1..COM16 to device paths in one of two ways. It takes the
 * CONFIGURATOR_SERIAL_MAP text alone, or else gives the adapters their fixed numbers and puts the
 * system's devices in the lowest free slots. SerialPortMap keeps one such table, rebuilt only by
 * refresh(). assigned() builds it on first use, and path() also checks that the entry is a
 * character device now.
 */
#include "link/serialportmap.h"

#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>
#include <sys/stat.h>
#include <tuple>

namespace {

constexpr char kMapVariable[] = "CONFIGURATOR_SERIAL_MAP";

bool ValidNumber(int n) { return n >= 1 && n <= kComPortCount; }

int ParsePortNumber(QString text) {
  text = text.trimmed();
  // A failed parse gives 0, which ValidNumber rejects, so "COM3" and "3" both give 3 and "COMx" is
  // dropped.
  if (text.startsWith(QLatin1String("COM"), Qt::CaseInsensitive)) text = text.mid(3);
  bool ok = false;
  const int n = text.toInt(&ok, 10);
  return ok ? n : 0;
}

// "ttyUSB12" -> ("ttyUSB", 12); a name without a trailing number gets -1.
std::pair<QString, int> SplitDeviceName(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  qsizetype digits = name.size();
  while (digits > 0 && name.at(digits - 1).isDigit()) --digits;
  bool ok = false;
  const int number = name.mid(digits).toInt(&ok);
  return {name.left(digits), ok ? number : -1};
}

int KindRank(const QString& kind) {
  if (kind == u"ttyUSB") return 0;
  if (kind == u"ttyACM") return 1;
  if (kind == u"ttyS") return 2;
  return 3;
}

}  // namespace

QList<SerialPortAssignment> ParseSerialMapText(const QString& text) {
  QList<SerialPortAssignment> out;
  for (const QString& raw : text.split(u';', Qt::SkipEmptyParts)) {
    const qsizetype eq = raw.indexOf(u'=');
    if (eq < 0) continue;
    const int n = ParsePortNumber(raw.left(eq));
    const QString path = raw.mid(eq + 1).trimmed();
    if (!ValidNumber(n) || !path.startsWith(u'/')) continue;
    // The first entry for a number or a path wins: "3=/a;3=/b;4=/a" keeps only 3=/a.
    const bool taken = std::any_of(out.cbegin(), out.cend(), [&](const SerialPortAssignment& a) {
      return a.number == n || a.path == path;
    });
    if (!taken) out.push_back({n, path});
  }
  return out;
}

QStringList OrderSystemSerialPorts(QStringList paths) {
  std::stable_sort(paths.begin(), paths.end(), [](const QString& a, const QString& b) {
    const auto [kindA, numA] = SplitDeviceName(a);
    const auto [kindB, numB] = SplitDeviceName(b);
    // The number compares as an integer, so ttyUSB2 sorts before ttyUSB10; the full path breaks
    // ties between equal names in different folders.
    return std::make_tuple(KindRank(kindA), kindA, numA, a) < std::make_tuple(KindRank(kindB), kindB, numB, b);
  });
  return paths;
}

std::array<QString, kComPortCount> BuildSerialPortMap(const SerialMapSources& sources) {
  std::array<QString, kComPortCount> map;
  if (sources.mapText) {
    for (const SerialPortAssignment& a : ParseSerialMapText(*sources.mapText)) map[a.number - 1] = a.path;
    return map;
  }
  const auto used = [&map](const QString& path) { return std::find(map.begin(), map.end(), path) != map.end(); };
  for (const SerialPortAssignment& a : sources.adapterPorts) {
    // An adapter keeps its number only if that slot is still empty and its path is not placed yet,
    // so earlier adapters win.
    if (!ValidNumber(a.number) || a.path.isEmpty() || !map[a.number - 1].isEmpty() || used(a.path)) continue;
    map[a.number - 1] = a.path;
  }
  // Slots only fill, so the search for the next empty one never needs to move back.
  auto freeSlot = map.begin();
  for (const QString& path : OrderSystemSerialPorts(sources.systemPorts)) {
    if (path.isEmpty() || used(path)) continue;
    freeSlot = std::find_if(freeSlot, map.end(), [](const QString& p) { return p.isEmpty(); });
    // Once all sixteen slots are filled, the remaining devices get no number.
    if (freeSlot == map.end()) break;
    *freeSlot = path;
  }
  return map;
}

bool IsCharacterDevice(const QString& path) {
  if (path.isEmpty()) return false;
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

QList<SerialPortAssignment> RegisteredAdapterPorts() { return {}; }

SerialPortMap::SerialPortMap()
    : adapters_(&RegisteredAdapterPorts), system_([] {
        QStringList paths;
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) paths << info.systemLocation();
        return paths;
      }) {}

void SerialPortMap::refresh() {
  SerialMapSources sources;
  if (qEnvironmentVariableIsSet(kMapVariable)) {
    sources.mapText = qEnvironmentVariable(kMapVariable);
  } else {
    if (adapters_) sources.adapterPorts = adapters_();
    if (system_) sources.systemPorts = system_();
  }
  paths_ = BuildSerialPortMap(sources);
  // Marks the table as taken so that assigned() does not rebuild it.
  taken_ = true;
}

QString SerialPortMap::assigned(int n) {
  if (!taken_) refresh();
  return ValidNumber(n) ? paths_[n - 1] : QString();
}

QString SerialPortMap::path(int n) {
  const QString p = assigned(n);
  return IsCharacterDevice(p) ? p : QString();
}
