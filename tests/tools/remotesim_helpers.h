#pragma once
// A simulated remote-management server driven line by line, without a
// transport.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>
#include <memory>

#include "servercore.h"

namespace remotesim_test {

inline std::unique_ptr<remotesim::ServerCore> MakeServer(const QStringList& faults = {},
                                                         const QByteArray& profileText = {}) {
  QString error;
  auto profile = profileText.isEmpty() ? remotesim::LoadServerProfile(QStringLiteral("default"), &error)
                                       : remotesim::ParseServerProfile(profileText, QStringLiteral("test"), &error);
  if (!profile) {
    ADD_FAILURE() << error.toStdString();
    return nullptr;
  }
  remotesim::RemoteFaults set;
  for (const QString& f : faults)
    if (!set.add(f, &error)) {
      ADD_FAILURE() << error.toStdString();
      return nullptr;
    }
  auto core = std::make_unique<remotesim::ServerCore>(*profile, set);
  EXPECT_TRUE(core->loadErrors().isEmpty()) << core->loadErrors().join(u"; ").toStdString();
  return core;
}

// The bytes the server sends for one line.
inline QByteArray Ask(remotesim::ServerCore& server, const QByteArray& line) {
  return server.handle(line).delivery.bytes();
}

// The account of the built-in profile: the edition's.
QByteArray LoginLine();

}  // namespace remotesim_test
