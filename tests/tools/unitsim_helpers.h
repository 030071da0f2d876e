#pragma once
// A simulated unit driven line by line, without a transport.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <memory>

#include "app/edition.h"
#include "profile.h"
#include "unitcore.h"

namespace unitsim_test {

// A unit from a built-in profile, with extra profile text applied over it.
inline std::unique_ptr<unitsim::UnitCore> MakeUnit(const QString& profile, const QByteArray& overrides = {},
                                                   const QStringList& faults = {}) {
  QString error;
  auto p = unitsim::LoadProfile(profile, &error);
  if (!p) {
    ADD_FAILURE() << error.toStdString();
    return nullptr;
  }
  if (!overrides.isEmpty() && !unitsim::ApplyProfile(IniDocument::parse(overrides), *p, &error)) {
    ADD_FAILURE() << error.toStdString();
    return nullptr;
  }
  unitsim::FaultSet set;
  for (const auto& f : p->faults) set.add(f);
  for (const QString& text : faults) {
    const auto f = unitsim::ParseFault(text, &error);
    if (!f) {
      ADD_FAILURE() << error.toStdString();
      return nullptr;
    }
    set.add(*f);
  }
  return std::make_unique<unitsim::UnitCore>(p->state, set, p->seed);
}

// The bytes the unit sends for one line.
inline QByteArray Ask(unitsim::UnitCore& unit, const QByteArray& line) { return unit.handle(line).delivery.bytes(); }

// The reply lines, without line ends.
inline QList<QByteArray> Lines(unitsim::UnitCore& unit, const QByteArray& line) { return unit.handle(line).replyLines; }

// The single reply line.
inline QByteArray One(unitsim::UnitCore& unit, const QByteArray& line) {
  const QList<QByteArray> lines = Lines(unit, line);
  EXPECT_EQ(lines.size(), 1) << line.toStdString();
  return lines.value(0);
}

// The fields after "OK ", trimmed.
inline QList<QByteArray> Fields(const QByteArray& reply) {
  QList<QByteArray> out;
  if (!reply.startsWith("OK ")) return out;
  for (const QByteArray& f : reply.mid(3).split(',')) out.append(f.trimmed());
  return out;
}

// The identity a unit must report for this edition's configurator.
inline QByteArray AcceptedIdentity() {
  const Edition e = LoadEdition(BuildBrandRow());
  return e.UnitIdentities.value(0, e.MakerName).toLatin1();
}

}  // namespace unitsim_test
