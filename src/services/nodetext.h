#pragma once
// Reading a routed service back from its output node text: the name, the LCN,
// the descrambling word and the parental age, found by the words of the
// current language (the words the node was built with since the last language
// change). Every search ignores case.
#include <QString>

struct NodeTextParts {
  QString Name;        // trimmed
  bool HasLcn = false;
  QString LcnText;     // between "[" and "]" after the LCN marker, trimmed
  bool Decrypt = false;
  bool HasAge = false;
  QString AgeText;     // after the parental marker up to the next "]", trimmed
};

// `remultiplexer`: WorkingMode is "REMULTIPLEXER", where a node carries no
// input prefix and the name runs to the end when there is no LCN marker.
// A text without "]" is the name whole.
NodeTextParts ParseServiceNodeText(const QString& text, const QString& languageCode, bool remultiplexer);
