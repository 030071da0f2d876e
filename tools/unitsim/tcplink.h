#pragma once
// The unit on 127.0.0.1:PORT. One client at a time: a newly connecting
// client takes over from the one before.
#include <QPointer>
#include <QString>

#include "link.h"

class QTcpServer;
class QTcpSocket;

namespace unitsim {

class TcpLink final : public Link {
  Q_OBJECT
 public:
  explicit TcpLink(QObject* parent = nullptr);
  ~TcpLink() override;

  // Port 0 picks a free port; port() tells which.
  bool listen(quint16 port, QString* error);
  quint16 port() const;

  void write(const QByteArray& bytes) override;
  // Disconnects the client; the server keeps listening.
  void drop() override;

 private:
  void accept();

  QTcpServer* server_ = nullptr;
  QPointer<QTcpSocket> client_;
};

}  // namespace unitsim
