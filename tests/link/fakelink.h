#pragma once
// A link the test drives by hand: it says it is up when told, keeps what was
// written and hands over what the test delivers.
#include <QByteArray>
#include <utility>
#include <vector>

#include "link/link.h"

class FakeLink final : public Link {
 public:
  bool isUp() const override { return up; }
  bool write(const QByteArray& bytes) override {
    if (!up || refuseWrites) return false;
    written.push_back(bytes);
    return true;
  }
  QByteArray readAll() override { return std::exchange(inbox, QByteArray()); }
  void close() override {
    if (!up) return;
    up = false;
    emit linkChanged();
  }

  void bringUp() {
    up = true;
    emit linkChanged();
  }
  // Bytes from the peer: kept for readAll() and announced.
  void deliver(const QByteArray& bytes) {
    inbox += bytes;
    emit dataArrived();
  }

  bool up = false;
  bool refuseWrites = false;
  std::vector<QByteArray> written;
  QByteArray inbox;
};
