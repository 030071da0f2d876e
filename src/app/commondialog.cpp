/*
 * Each show is counted even when cancelled, and only the picker's non-empty answer replaces
 * FileName. Flags and CancelError never reach the picker's request.
 */
#include "app/commondialog.h"

#include "app/platform.h"

bool CommonDialog::ShowSave() { return Show(true); }
bool CommonDialog::ShowOpen() { return Show(false); }

bool CommonDialog::Show(bool save) {
  ++shows_;
  platform::FileRequest request;
  request.title = DialogTitle;
  request.filter = Filter;
  request.filterIndex = FilterIndex;
  request.defaultExtension = DefaultExt;
  request.startFolder = InitDir;
  request.fileName = FileName;
  const std::optional<QString> chosen =
      save ? platform::filePicker().save(request) : platform::filePicker().open(request);
  if (!chosen || chosen->isEmpty()) return false;
  FileName = *chosen;
  return true;
}
