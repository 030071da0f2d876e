/*
 * Lists the services of an output tree for the report and the configuration file: each node after
 * the root gives one entry with its id cut from the key, its name cut from the node text and its
 * LCN, descrambling and age taken from its output data.
 */
#include "configfiles/servicefacts.h"

#include "configfiles/filetext.h"
#include "services/servicekeys.h"

ServiceFacts ServiceFactsOf(const ServiceNode& node) {
  // A node without output data gives all-zero facts.
  if (!node.Output) return {};
  return {node.Output->Lcn, node.Output->Descrambled, node.Output->MinimumAge()};
}

QString ServiceNameFromText(const QString& text) {
  // E.g. "[12] News 24 - HD": "] " is at 3, the name starts at 5 and ends before " - ", giving
  // "News 24".
  const qsizetype open = text.indexOf(QStringLiteral("] "));
  if (open < 0) return QStringLiteral("N.D.");
  const qsizetype from = open + 2;
  const qsizetype dash = text.indexOf(QStringLiteral(" - "), from);
  return dash < 0 ? text.mid(from) : text.mid(from, dash - from);
}

std::vector<OutputServiceEntry> ListOutputServices(const ServiceTree& tree, ServiceIdFrom idFrom,
                                                   const QString& camType) {
  std::vector<OutputServiceEntry> out;
  if (FindNodeByKey(tree, kNoServiceKey) != 0) return out;
  // The root is at place 1, so the loop starts at 2 and Place counts from 0.
  for (int place = 2; place <= tree.Count(); ++place) {
    const ServiceNode& node = *tree.NodeAt(place);
    OutputServiceEntry entry;
    entry.Place = place - 2;
    entry.Key = node.Key;
    entry.ServiceId = BlankControls((idFrom == ServiceIdFrom::ServicePart ? GetServiceKeyPart(node.Key) : node.Key).mid(2));
    entry.Name = BlankControls(ServiceNameFromText(node.Text));
    entry.Facts = ServiceFactsOf(node);
    if (camType == u"FREE") entry.Facts.Descrambled = false;
    out.push_back(entry);
  }
  return out;
}
