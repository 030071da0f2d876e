#pragma once
// A temporary folder of COM ports served by pseudo-terminal units, mapped
// through CONFIGURATOR_SERIAL_MAP, and the probe's hooks with a small VERSION
// parser that records what it was given.
#include <gtest/gtest.h>

#include "qtprinters.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "link/serialops.h"
#include "linkwait.h"
#include "mapenv.h"
#include "ptyunit.h"

// Enough of the VERSION parser for the probe: 2 for a foreign or error
// reply, 4 for a compatibility value other than 1 or -1, 0 for the unit with
// serial 00123 and 3 for any other.
int16_t ParseTestVersion(const QString& reply);

class SerialFixture : public ::testing::Test {
 protected:
  QString portPath(int n) const { return dir_.filePath(QStringLiteral("com%1").arg(n)); }
  PtyUnit& unitOn(int n);
  // Maps COM n to portPath(n) for each n given; nothing else exists.
  void mapPorts(const QList<int>& ports);
  ProbeHooks hooks();

  QTemporaryDir dir_;
  ScopedSerialMap env_{QString()};
  std::vector<std::unique_ptr<PtyUnit>> units_;
  QStringList parsed_;
  int exits_ = 0;
};

// Everything a link announces, gathered as it comes.
struct Received {
  explicit Received(Link& link);
  // Writes the line and waits for a reply ending in CR LF.
  QByteArray exchange(const QByteArray& line);
  Link& link;
  QByteArray bytes;
  QObject context;  // ends the connection with this object
};
