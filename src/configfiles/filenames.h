#pragma once
// What the file commands put into the main window's file dialog: titles,
// filters, default names, and the channels Save Config runs through.
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

struct AppState;
class CommonDialog;

// The start folder of the file commands: the data folder's "save" (no
// closing "/"). Nothing creates it.
QString SaveFolder(const AppState& s);

// The platform's text of a date-time value: the locale's short date, a blank
// and its long time, without the time zone.
QString DateTimeText(const QDateTime& when, const QLocale& locale);
// A text fit for a default file name: every "/", "." and ":" removed and
// every blank turned into "_".
QString FileNameText(const QString& text);

// Settings of the shared file dialog for one use. A member left unset keeps
// what the dialog's previous use put there.
struct FileDialogSetup {
  QString DialogTitle;
  std::optional<QString> Filter;      // "Text File (*.s2t)|*.s2t"
  std::optional<QString> DefaultExt;  // "S2T"
  std::optional<int> FilterIndex;
  QString InitDir;
  int Flags = 2054;  // ask before overwriting, no read-only box, the path must exist
  bool CancelError = true;
  QString FileName;
};

// Puts the set members into the dialog; the others keep their last use's values.
void ApplyDialogSetup(CommonDialog& dialog, const FileDialogSetup& setup);

// One Save dialog of Save Config: one on a one-input unit, A then B on a
// two-input unit; B follows also when A was cancelled.
struct ConfigSaveStep {
  int16_t Channel = 0;
  QString Suffix;  // "" or " Channel A" in the current language
  QString Title;   // "Save <brand> Config File" & Suffix
};
std::vector<ConfigSaveStep> ConfigSaveSteps(const AppState& s);

// brand & suffix & ["_Hotel"] & "_Config_" & date-time, made fit for a file
// name, then "." & kind; no extension when the kind is unknown.
QString ConfigDefaultFileName(const QString& brandName, const QString& suffix, bool hotel,
                              const QString& dateTimeText, const std::optional<QString>& kind);
FileDialogSetup ConfigSaveDialogSetup(const AppState& s, const ConfigSaveStep& step,
                                      const QString& saveFolder, const QString& dateTimeText);

// brand & "_Report_" & date-time, made fit for a file name, & ".txt".
QString ReportDefaultFileName(const QString& brandName, const QString& dateTimeText);
FileDialogSetup ReportDialogSetup(const AppState& s, const QString& saveFolder,
                                  const QString& dateTimeText);
