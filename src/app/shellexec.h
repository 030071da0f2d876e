#pragma once
#include <QString>
#include <cstdint>

constexpr int32_t SW_SHOWMAXIMIZED = 3;

// Opens a document or web address with the desktop's chosen application. A
// bare name is completed with appDataFolder and handed back through `file`.
// Only local files and http(s) addresses are opened; anything else is refused
// (result 0). The desktop hands back no process, so there is never anything to
// wait for.
int32_t ShellExecuteWait(QString& file, const QString& parameters, int32_t show, bool wait,
                         bool processMessages, const QString& appDataFolder);
