#pragma once
// What the command states need of the main window besides the engine's frame.
#include "link/enginehost.h"

enum class ChannelButton { TuneIn, TuneOut, AddService, RemoveService, RemoveAllService };
enum class MenuItem { LcnTable, FreeChannel };

class CommandHost : public EngineHost {
 public:
  virtual void SetChannelButtonEnabled(ChannelButton button, int channel, bool enabled) = 0;
  virtual void SetMenuEnabled(MenuItem item, bool enabled) = 0;
  virtual void RefreshLanguage() = 0;
  virtual int16_t ShownInputTab() const = 0;
  virtual void ExitOnUnsupportedDevice() = 0;
};
