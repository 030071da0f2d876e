#pragma once
// The main window's one file dialog, shared by the file commands. Its
// properties stay as the last use left them, so a command sets only what it
// needs and inherits the rest; showing it goes through the installed file
// picker, so tests and tools choose the file.
#include <QString>

class CommonDialog {
 public:
  // Flags of the original dialog: 2 ask before overwriting, 4 hide the
  // read-only box, 2048 the path must exist. The picker asks before
  // overwriting on its own; the value is kept for the callers that read it.
  static constexpr int kOverwritePrompt = 2;
  static constexpr int kHideReadOnly = 4;
  static constexpr int kPathMustExist = 2048;

  QString DialogTitle;
  QString Filter;  // "Text File (*.s2t)|*.s2t"
  QString DefaultExt;
  int FilterIndex = 1;
  QString InitDir;
  int Flags = 0;
  bool CancelError = false;
  QString FileName;  // proposed before a show, the chosen path after one

  // Modal. True with FileName set to the chosen path; false when the user
  // cancelled (an error to the caller when CancelError is on), FileName then
  // as it was.
  bool ShowSave();
  bool ShowOpen();
  // Shows counted, for the callers' tests.
  int Shows() const { return shows_; }

 private:
  bool Show(bool save);
  int shows_ = 0;
};
