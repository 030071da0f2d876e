#pragma once
// What the links' handlers need of the main window; it implements these and
// tests fake them, so no handler here touches a widget.
#include <QString>

class StatusPanelView {
 public:
  virtual ~StatusPanelView() = default;
  // The status-bar panel with this key ("Msg", "Serial", ...).
  virtual void SetPanelText(const QString& key, const QString& text) = 0;
};

class SerialMenuView : public StatusPanelView {
 public:
  virtual void SetDefaultMousePointer() = 0;
  // The check mark goes on Serial menu item `index` (0 "None", 1..16 COMn) and
  // off every other one.
  virtual void CheckSerialMenuItem(int index) = 0;
  // cmdLoad, cmdSave and cmdReport.
  virtual void SetFileCommandsEnabled(bool enabled) = 0;
  // Both elements of cmdTuneIn, cmdTuneOut, cmdAddService, cmdRemoveService
  // and cmdRemoveAllService.
  virtual void DisableChannelButtons() = 0;
  // TimerReset, the reply time-out.
  virtual void StopReplyTimer() = 0;
};
