/*
 * Maps the identity text an input or output reports to a kind. The comparison is exact and
 * case-sensitive, so "sat" or "dvb-t" in lower case fall to None or Other.
 */
#include "link/parsers/inputkinds.h"

InputKind InputKindOf(const QString& type) {
  if (type.isEmpty() || type == u"SAT" || type == u"DVB-SAT") return InputKind::Satellite;
  if (type == u"DTT" || type == u"DVB-DTT") return InputKind::Terrestrial;
  if (type == u"ASI" || type == u"DVB-ASI") return InputKind::Asi;
  return InputKind::None;
}

OutputKind OutputKindOf(const QString& type) {
  if (type.isEmpty() || type == u"DVB-T") return OutputKind::Dvbt;
  if (type == u"DVB-C") return OutputKind::Dvbc;
  if (type == u"DVB-S") return OutputKind::Dvbs;
  if (type == u"DVB-ETH") return OutputKind::Eth;
  return OutputKind::Other;
}
