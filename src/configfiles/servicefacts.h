#pragma once
// The services of an output tree as the configuration file and the report
// list them: id from the key, name cut from the text, and the unit's LCN,
// descrambling and parental age from the node's data.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "services/servicetree.h"

struct ServiceFacts {
  int16_t Lcn = 0;          // 0 none
  bool Descrambled = false;
  int16_t MinimumAge = 0;   // the age shown to the user: the unit's rating + 3; 0 none

  bool operator==(const ServiceFacts&) const = default;
};

// The facts an output node carries as data, set by the list builder from the
// unit's own fields; a node without data (a placeholder) has none. The node
// text is never searched for them: its words are those of the language the
// list was read in, and a name may hold any of them.
ServiceFacts ServiceFactsOf(const ServiceNode& node);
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
                                                   const QString& camType);
