/*
 * Sets the CONFIGURATOR_SERIAL_MAP environment variable for the lifetime of one object. The
 * constructor remembers whether and how it was set, set() can change or remove it again, and the
 * destructor puts the remembered value back or removes the variable.
 */
#pragma once
// Sets CONFIGURATOR_SERIAL_MAP for one test and puts the old value back.
#include <QByteArray>
#include <QString>
#include <optional>

class ScopedSerialMap {
 public:
  explicit ScopedSerialMap(const std::optional<QString>& value) {
    // Only a variable that is set is remembered, so one that was absent is removed again rather
    // than left empty.
    if (qEnvironmentVariableIsSet(kName)) old_ = qgetenv(kName);
    set(value);
  }
  ~ScopedSerialMap() {
    if (old_)
      qputenv(kName, *old_);
    else
      qunsetenv(kName);
  }
  void set(const std::optional<QString>& value) {
    if (value)
      qputenv(kName, value->toLocal8Bit());
    else
      qunsetenv(kName);
  }

 private:
  static constexpr char kName[] = "CONFIGURATOR_SERIAL_MAP";
  std::optional<QByteArray> old_;
};
