#pragma once
// The unit on a pseudo-terminal, published as a symlink to its slave device,
// as a serial adapter would appear.
#include <QByteArray>
#include <QString>
#include <memory>

#include "link.h"

class QSocketNotifier;

namespace unitsim {

class PtyLink final : public Link {
  Q_OBJECT
 public:
  explicit PtyLink(QObject* parent = nullptr);
  ~PtyLink() override;

  // Creates the pty and links `linkPath` to its slave. A stale symlink there
  // is replaced; anything else at that path is left alone and refused.
  bool open(const QString& linkPath, QString* error);
  // Removes the symlink if it still points to this link's slave.
  void close();

  void write(const QByteArray& bytes) override;
  // Closes the master and makes a new pty, re-pointing the symlink: the peer
  // sees its device hang up and must reopen the path.
  void drop() override;

  QString slavePath() const { return slavePath_; }

 private:
  bool create(QString* error);
  void release();
  void readAvailable();
  void flush();

  QString linkPath_;
  QString slavePath_;
  int master_ = -1;
  // Held open so the master never reads EIO while the peer has the port closed.
  int slave_ = -1;
  QByteArray pending_;
  std::unique_ptr<QSocketNotifier> readNotifier_, writeNotifier_;
};

}  // namespace unitsim
