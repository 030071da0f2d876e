#include "configfiles/servicefacts.h"

#include <QStringList>
#include <array>

#include "app/filehelpers.h"
#include "configfiles/filetext.h"
#include "services/servicekeys.h"

namespace {
constexpr int kTextOnChannel = 179;
constexpr int kTextDecrypt = 181;
constexpr int kTextNew = 243;
constexpr int kTextParental = 365;

// The words of one marker in the five languages.
QStringList WordsOf(int n) {
  QStringList words;
  for (const char* lang : {"eng", "ita", "fra", "deu", "esp"}) {
    const QString w = GetLangString(QString::fromLatin1(lang), n);
    if (!words.contains(w)) words << w;
  }
  return words;
}

// A number the list builder took from the unit: an optional sign and digits.
std::optional<int32_t> BracketNumber(QStringView text) {
  if (text.isEmpty() || text.size() > 7) return std::nullopt;
  qsizetype at = (text[0] == u'+' || text[0] == u'-') ? 1 : 0;
  if (at == text.size()) return std::nullopt;
  for (qsizetype i = at; i < text.size(); ++i)
    if (!text[i].isDigit() || text[i].unicode() > u'9') return std::nullopt;
  return text.toInt();
}

// " - " & word & " [" & number & "]" at the end of `text`; on a match the
// part is cut off and its number returned.
std::optional<int32_t> CutNumberedPart(QString& text, const QStringList& words) {
  if (!text.endsWith(u']')) return std::nullopt;
  const qsizetype open = text.lastIndexOf(QStringLiteral(" ["));
  if (open < 0) return std::nullopt;
  const std::optional<int32_t> number = BracketNumber(QStringView(text).mid(open + 2, text.size() - open - 3));
  if (!number) return std::nullopt;
  const QStringView head = QStringView(text).left(open);
  for (const QString& w : words) {
    if (head.endsWith(QStringLiteral(" - ") + w)) {
      text.truncate(open - w.size() - 3);
      return number;
    }
  }
  return std::nullopt;
}

bool CutWordPart(QString& text, const QStringList& words) {
  for (const QString& w : words) {
    if (text.endsWith(QStringLiteral(" - ") + w)) {
      text.chop(w.size() + 3);
      return true;
    }
  }
  return false;
}

int16_t AsInt16(int32_t v) { return v < INT16_MIN || v > INT16_MAX ? int16_t{0} : static_cast<int16_t>(v); }
}  // namespace

ServiceFacts ServiceFactsFromText(const QString& text) {
  static const QStringList onChannel = WordsOf(kTextOnChannel);
  static const QStringList decrypt = WordsOf(kTextDecrypt);
  static const QStringList renumbered = WordsOf(kTextNew);
  static const QStringList parental = WordsOf(kTextParental);

  ServiceFacts facts;
  QString rest = text;
  if (const auto age = CutNumberedPart(rest, parental)) facts.MinimumAge = AsInt16(*age);
  CutNumberedPart(rest, renumbered);
  facts.Descrambled = CutWordPart(rest, decrypt);
  if (const auto lcn = CutNumberedPart(rest, onChannel)) facts.Lcn = AsInt16(*lcn);
  return facts;
}

QString ServiceNameFromText(const QString& text) {
  const qsizetype open = text.indexOf(QStringLiteral("] "));
  if (open < 0) return QStringLiteral("N.D.");
  const qsizetype from = open + 2;
  const qsizetype dash = text.indexOf(QStringLiteral(" - "), from);
  return dash < 0 ? text.mid(from) : text.mid(from, dash - from);
}

std::vector<OutputServiceEntry> ListOutputServices(const ServiceTree& tree, ServiceIdFrom idFrom,
                                                   const QString& camType, const NodeFactsSource& facts) {
  std::vector<OutputServiceEntry> out;
  if (FindNodeByKey(tree, kNoServiceKey) != 0) return out;
  for (int place = 2; place <= tree.Count(); ++place) {
    const ServiceNode& node = *tree.NodeAt(place);
    OutputServiceEntry entry;
    entry.Place = place - 2;
    entry.Key = node.Key;
    entry.ServiceId = BlankControls((idFrom == ServiceIdFrom::ServicePart ? GetServiceKeyPart(node.Key) : node.Key).mid(2));
    entry.Name = BlankControls(ServiceNameFromText(node.Text));
    std::optional<ServiceFacts> carried;
    if (facts) carried = facts(node);
    entry.Facts = carried ? *carried : ServiceFactsFromText(node.Text);
    if (camType == u"FREE") entry.Facts.Descrambled = false;
    out.push_back(entry);
  }
  return out;
}
