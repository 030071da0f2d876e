#pragma once
// A file system that refuses bytes, for the tests of what a failed write
// leaves behind: while a FileSizeLimit lives, the kernel refuses every byte
// of a regular file beyond `bytes` with EFBIG, as a full disk refuses them
// with ENOSPC. SIGXFSZ is ignored meanwhile so that the write fails instead
// of ending the test process; both are given back when it goes.
#include <sys/resource.h>

#include <QDir>
#include <QStringList>
#include <csignal>

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes;  // the hard limit stays, so the soft one can be raised again
    active_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool active() const { return active_; }

 private:
  rlimit saved_{};
  void (*handler_)(int) = SIG_DFL;
  bool active_ = false;
};

// Every entry of a folder, hidden ones too, so a temporary file left behind
// by a failed write shows up.
inline QStringList FolderEntries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
