/*
 * Returns the key's tail starting at its first upper-case P.
 */
#include "link/nodekey.h"

QString GetKeyFromP(const QString& key) {
  const qsizetype at = key.indexOf(u'P', 0, Qt::CaseSensitive);
  return at < 0 ? QString() : key.mid(at);
}
