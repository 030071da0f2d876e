#pragma once
// What the command engine needs of the world around it: the links, the reply
// timer and the main window. The engine never touches a widget; the main
// window implements this, tests fake it.
#include <QByteArray>
#include <QString>
#include <cstdint>

class EngineHost {
 public:
  virtual ~EngineHost() = default;

  virtual bool SerialPortOpen() const = 0;
  virtual bool SocketConnected() const = 0;
  // Writes one whole line on the link linkType names; false when it failed.
  virtual bool SendCommand(const QByteArray& line, int32_t linkType) = 0;
  virtual void ReopenSerialPort(int16_t port) = 0;

  // The reply time-out: repeats every `ms` until stopped.
  virtual void StartReplyTimer(int ms) = 0;
  virtual void StopReplyTimer() = 0;

  virtual void SetStatusMessage(const QString& text) = 0;  // panel "Msg"
  virtual void ShowStatusPicture(int32_t picture) = 0;     // panel "Status"
  virtual void SetHourglass(bool on) = 0;
  // The on-screen part of forgetting the unit: labels, bars, trees, menus.
  virtual void ClearDeviceDisplay() = 0;
};
