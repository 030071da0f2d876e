#pragma once
// The services of an output tree as the configuration file and the report
// list them: id from the key, name cut from the text, and the unit's LCN,
// descrambling and parental age.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "services/servicetree.h"

struct ServiceFacts {
  int16_t Lcn = 0;          // 0 none
  bool Descrambled = false;
  int16_t MinimumAge = 0;   // the age shown to the user: the unit's rating + 3; 0 none

  bool operator==(const ServiceFacts&) const = default;
};

// The facts a node carries as data, when the tree builder stored them there.
// Without data the facts are read back from the node text.
using NodeFactsSource = std::function<std::optional<ServiceFacts>(const ServiceNode&)>;

// The facts at the end of a node text, " - <on Channel> [n]", " - <Decrypt>",
// " - <New> [id]", " - <Parental> [age]" in that order, each optional, their
// words in any of the five languages. Read from the end, so a name holding
// one of the words, or a tree built before a change of language, gives the
// unit's values.
ServiceFacts ServiceFactsFromText(const QString& text);
// The text after the first "] " up to the next " - " (to the end when none);
// "N.D." when the text holds no "] ".
QString ServiceNameFromText(const QString& text);

// One node listed from an output tree.
struct OutputServiceEntry {
  int Place = 0;       // 0 for the node after the root, counting every node
  QString Key;
  QString ServiceId;   // from the key, as text
  QString Name;        // control characters blanked
  ServiceFacts Facts;  // Descrambled already false when no CAM can descramble
};

enum class ServiceIdFrom { WholeKey, ServicePart };
// Every node after the root in tree order (none when the tree holds the
// "NOSERVICE" node). Service ids come from the key less "S" and the input
// digit: the whole key, or in hotel mode the part GetServiceKeyPart gives.
// With CamType "FREE" nothing is descrambled.
std::vector<OutputServiceEntry> ListOutputServices(const ServiceTree& tree, ServiceIdFrom idFrom,
                                                   const QString& camType,
                                                   const NodeFactsSource& facts = {});
