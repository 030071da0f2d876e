/*
 * Serves the simulated unit on a pseudo-terminal and publishes the slave's device path through a
 * symlink. create opens and sets up the pty and installs the symlink. The non-blocking master is
 * watched by a read notifier that emits received, and by a write notifier enabled only while
 * queued output waits. Outgoing bytes are queued in pending_ and written as the master accepts
 * them. release closes everything; close also removes the symlink, and drop rebuilds a fresh pty
 * behind the same path.
 */
#include "ptylink.h"

#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace unitsim {

namespace {
// Replies nobody reads pile up in the pty; beyond this they are thrown away,
// as a serial line with nobody listening would lose them.
constexpr qsizetype kMaxPending = 1 << 20;

// Reads errno at the time of the call, so it must run before any other call that can change errno.
QString Errno(const char* what) { return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno))); }
}  // namespace

PtyLink::PtyLink(QObject* parent) : Link(parent) {}

PtyLink::~PtyLink() { close(); }

bool PtyLink::open(const QString& linkPath, QString* error) {
  struct stat st {};
  const QByteArray path = QFile::encodeName(linkPath);
  // A missing path or an existing symlink passes; only another kind of file is refused.
  if (::lstat(path.constData(), &st) == 0 && !S_ISLNK(st.st_mode)) {
    if (error) *error = QStringLiteral("%1 exists and is not a symlink").arg(linkPath);
    return false;
  }
  linkPath_ = linkPath;
  return create(error);
}

bool PtyLink::create(QString* error) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0) {
    if (error) *error = Errno("posix_openpt");
    return false;
  }
  char name[128] = {};
  // grantpt and unlockpt must succeed before the slave can be opened; ptsname_r fills name with
  // its path.
  if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, name, sizeof name) != 0) {
    if (error) *error = Errno("pty setup");
    ::close(master);
    return false;
  }
  const int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios tio {};
  if (slave < 0 || ::tcgetattr(slave, &tio) != 0) {
    if (error) *error = Errno("open pty slave");
    if (slave >= 0) ::close(slave);
    ::close(master);
    return false;
  }
  ::cfmakeraw(&tio);
  ::cfsetspeed(&tio, B57600);
  ::tcsetattr(slave, TCSANOW, &tio);
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);

  // A new link under a temporary name, renamed over the old one, so the path
  // never dangles while it is re-pointed.
  const QByteArray path = QFile::encodeName(linkPath_);
  // The pid in the temporary name keeps two simulators linking into one directory from clashing.
  const QByteArray temp = path + ".unitsim-" + QByteArray::number(::getpid());
  ::unlink(temp.constData());
  // rename replaces an existing symlink in one step, so the path always resolves to a slave.
  if (::symlink(name, temp.constData()) != 0 || ::rename(temp.constData(), path.constData()) != 0) {
    if (error) *error = Errno("link the pty");
    ::unlink(temp.constData());
    ::close(slave);
    ::close(master);
    return false;
  }

  master_ = master;
  slave_ = slave;
  slavePath_ = QString::fromLocal8Bit(name);
  readNotifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
  connect(readNotifier_.get(), &QSocketNotifier::activated, this, &PtyLink::readAvailable);
  writeNotifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Write);
  // The master is almost always writable, so an enabled write notifier would fire continuously;
  // flush enables it only after EAGAIN.
  writeNotifier_->setEnabled(false);
  connect(writeNotifier_.get(), &QSocketNotifier::activated, this, &PtyLink::flush);
  return true;
}

// The notifiers go first, so none still watches a descriptor being closed; unsent output is
// discarded.
void PtyLink::release() {
  readNotifier_.reset();
  writeNotifier_.reset();
  if (master_ >= 0) ::close(master_);
  if (slave_ >= 0) ::close(slave_);
  master_ = slave_ = -1;
  pending_.clear();
}

void PtyLink::close() {
  if (master_ < 0) return;
  char target[256] = {};
  const QByteArray path = QFile::encodeName(linkPath_);
  // readlink does not terminate the text, so n gives its length. The link is removed only if it
  // still names this pty, so a path re-pointed elsewhere is left alone.
  const ssize_t n = ::readlink(path.constData(), target, sizeof target - 1);
  if (n > 0 && QString::fromLocal8Bit(target, n) == slavePath_) ::unlink(path.constData());
  release();
}

// Drains the master until read returns 0 or fails, as with EAGAIN on the non-blocking descriptor.
void PtyLink::readAvailable() {
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(master_, buf, sizeof buf);
    if (n <= 0) return;
    emit received(QByteArray(buf, n));
  }
}

void PtyLink::write(const QByteArray& bytes) {
  if (master_ < 0) return;
  // The old backlog is dropped, not the new bytes: with 1 MiB minus 10 pending and 20 new, the
  // pending bytes are cleared and the 20 are queued.
  if (pending_.size() + bytes.size() > kMaxPending) {
    std::fprintf(stderr, "unitsim: nobody reads the pty, %lld bytes dropped\n", static_cast<long long>(pending_.size()));
    pending_.clear();
  }
  pending_ += bytes;
  flush();
}

// Partial writes remove the written prefix. EAGAIN arms the write notifier and waits; EINTR
// retries. A zero result or any other error discards all pending bytes.
void PtyLink::flush() {
  while (!pending_.isEmpty() && master_ >= 0) {
    const ssize_t n = ::write(master_, pending_.constData(), static_cast<size_t>(pending_.size()));
    if (n > 0) {
      pending_.remove(0, n);
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      if (errno == EAGAIN) {
        writeNotifier_->setEnabled(true);
        return;
      }
      continue;
    }
    pending_.clear();
  }
  if (writeNotifier_) writeNotifier_->setEnabled(false);
}

// restarted is emitted even if no new pty could be made; writes are then ignored because master_
// is -1.
void PtyLink::drop() {
  release();
  QString error;
  if (!create(&error)) std::fprintf(stderr, "unitsim: cannot make a new pty: %s\n", qPrintable(error));
  emit restarted();
}

}  // namespace unitsim
