/*
 * Reads the unit's channel list reply into an output service tree, the input tree's television
 * marks and a row of PositionTable. BuildOutputServiceTree screens the reply, reads the counted
 * list, then hands each comma-split line to ReadLine, which checks it against the LineLayout of
 * the working mode and table mode. ServiceText or FreePositionText then turns the line into node
 * text, using Words looked up once per list. The output tree, a copy of the input tree and a copy
 * of the row are built aside and assigned only after every line has read, so a broken line leaves
 * all three as they were.
 */
#include "services/outputlist.h"

#include "app/cp1252.h"
#include "app/filehelpers.h"
#include "services/servicekeys.h"
#include "state/capabilities.h"

namespace {
bool IsChannelIndex(int16_t i) { return i == 0 || i == 1; }

// Where the fields of a list line are, by working mode and table mode; -1 =
// not in this layout. Fields 0 to 3 (id, letter, name, LCN) are the same in all.
struct LineLayout {
  int Required = 4;
  int InputDigit = -1;
  int NewIdFlag = -1;
  int NewId = -1;
  int Position = -1;
  int Parental = -1;
};

// Worked example outside REMULTIPLEXER without hotel mode: seven fields are required, field 5 is
// the input digit, 6 the new id flag, 7 the new id (optional), 8 the parental code (optional). The
// -1 fields of the REMULTIPLEXER layouts are never indexed, because ReadLine reads them only
// outside that mode.
LineLayout LayoutOf(bool remux, bool hotel) {
  if (remux) return hotel ? LineLayout{6, -1, -1, -1, 5, 6} : LineLayout{4, -1, -1, -1, -1, 5};
  return hotel ? LineLayout{9, 5, 6, 7, 8, 9} : LineLayout{7, 5, 6, 7, -1, 8};
}

// Optional only in the REMULTIPLEXER non-hotel layout, where Required is 4; every other layout
// requires it.
constexpr int kDescramblingField = 4;

// The words of the node texts, in the language of the moment the list is read.
struct Words {
  // Uses the same string numbers (179, 181, 365) that ParseServiceNodeText searches for, so the
  // texts built here can be read back while the language stays the same.
  explicit Words(const QString& language)
      : OnChannel(GetLangString(language, 179)),
        Decrypt(GetLangString(language, 181)),
        New(GetLangString(language, 243)),
        Available(GetLangString(language, 341)),
        Parental(GetLangString(language, 365)) {}
  QString OnChannel, Decrypt, New, Available, Parental;
};

// One list line, read and checked.
struct OutputLine {
  QString ServiceId;  // trimmed
  // Zero marks a free hotel position.
  int32_t ServiceValue = 0;
  int16_t Image = picture::kData;
  QString Name;       // as received
  QString LcnText;    // trimmed
  int16_t Lcn = 0;
  bool Descrambled = false;
  int16_t Input = 0;  // the input the service comes from
  QString Prefix;     // "A - ", "B - " or ""
  QString NewIdPart;
  int16_t Parental = 0;
  QString Position;
};

// Broken fails the whole list, so BuildOutputServiceTree returns 1. Skipped drops only that line.
enum class LineRead { Good, Skipped, Broken };

struct ListContext {
  bool Remux = false;
  bool Hotel = false;
  bool TwinInput = false;
  int16_t Channel = 0;  // a: the channel of the command
  LineLayout Layout;
  // Must point at live Words before ReadListLines runs.
  const Words* Text = nullptr;
};

LineRead ReadLine(const ListContext& ctx, const QStringList& fields, OutputLine& line) {
  const LineLayout& at = ctx.Layout;
  if (fields.size() < at.Required) return LineRead::Broken;
  line.ServiceId = fields[0].trimmed();
  if (!IsServiceId(line.ServiceId)) return LineRead::Skipped;
  line.ServiceValue = *DigitsValue(line.ServiceId, 65535);
  line.Image = ServiceTypeImage(fields[1].trimmed(), true);
  line.Name = fields[2];
  line.LcnText = fields[3].trimmed();
  // LCN 0 to 32767. Zero leaves the LCN part out of the node text.
  const auto lcn = ListInteger(line.LcnText, 0, INT16_MAX);
  if (!lcn) return LineRead::Broken;
  line.Lcn = static_cast<int16_t>(*lcn);
  if (fields.size() > kDescramblingField) {
    const auto descrambling = ListInteger(fields[kDescramblingField], 0, UINT8_MAX);
    if (!descrambling) return LineRead::Broken;
    line.Descrambled = *descrambling != 0;
  }
  // In REMULTIPLEXER mode, or on a unit without twin input, the service is taken to come from the
  // command's channel.
  line.Input = ctx.Channel;
  if (!ctx.Remux) {
    if (ctx.TwinInput) {
      // The digit becomes the second character of the key: only 0 and 1 are inputs.
      const auto digit = ListInteger(fields[at.InputDigit], 0, 1);
      if (!digit) return LineRead::Broken;
      line.Input = static_cast<int16_t>(*digit);
      line.Prefix = line.Input == 0 ? QStringLiteral("A - ") : QStringLiteral("B - ");
    }
    // Any nonzero 16-bit value means a new id follows. The new id field lies beyond Required in
    // the non-hotel layout, hence the size check below.
    const auto flag = ListInteger(fields[at.NewIdFlag], INT16_MIN, INT16_MAX);
    if (!flag) return LineRead::Broken;
    if (*flag != 0) {
      if (fields.size() <= at.NewId) return LineRead::Broken;
      const QString newId = fields[at.NewId].trimmed();
      // An invalid new id drops the whole line, not just its new id part.
      if (!IsServiceId(newId)) return LineRead::Skipped;
      line.NewIdPart = QStringLiteral(" - ") + ctx.Text->New + QStringLiteral(" [") + newId + QStringLiteral("]");
    }
  }
  // The parental field is optional in all four layouts, since Parental is never below Required.
  // For example, code 9 is shown as age 12.
  if (fields.size() > at.Parental) {
    // The unit's age code, the DVB rating byte: the age shown is the code + 3.
    const auto parental = ListInteger(fields[at.Parental], 0, UINT8_MAX);
    if (!parental) return LineRead::Broken;
    line.Parental = static_cast<int16_t>(*parental);
  }
  if (at.Position >= 0) {
    // Kept as trimmed text because it becomes part of the hotel node key. It must still read as
    // digits up to 32767.
    line.Position = fields[at.Position].trimmed();
    if (!DigitsValue(line.Position, INT16_MAX)) return LineRead::Broken;
  }
  return LineRead::Good;
}

QString LcnPart(const Words& w, const OutputLine& line) {
  if (line.Lcn == 0) return QString();
  // Uses the received LCN text, so "007" shows as "007" while Lcn holds 7.
  return QStringLiteral(" - ") + w.OnChannel + QStringLiteral(" [") + line.LcnText + QStringLiteral("]");
}

QString ServiceText(const Words& w, const OutputLine& line) {
  // For example, prefix "B - ", id "123", name " News" and LCN 7 give "B - [123] News -
  // <OnChannel> [7]". The name is left untrimmed here.
  QString text = line.Prefix + QStringLiteral("[") + line.ServiceId + QStringLiteral("]") + line.Name;
  text += LcnPart(w, line);
  if (line.Descrambled) text += QStringLiteral(" - ") + w.Decrypt;
  text += line.NewIdPart;
  if (line.Parental != 0)
    text += QStringLiteral(" - ") + w.Parental + QStringLiteral(" [") + QString::number(line.Parental + 3) +
            QStringLiteral("]");
  return text;
}

// A free hotel position is numbered by its line, not by its position field.
QString FreePositionText(const Words& w, const OutputLine& line, int lineNumber) {
  return line.Prefix + QStringLiteral("[") + QString::number(lineNumber) + QStringLiteral("] ") + w.Available +
         LcnPart(w, line);
}

// The values the node text shows, as numbers.
OutputServiceData ServiceData(const OutputLine& line) { return {line.Lcn, line.Descrambled, line.Parental}; }
// A free position shows its LCN alone.
OutputServiceData FreePositionData(const OutputLine& line) { return {line.Lcn, false, 0}; }

void MarkOnOutput(ServiceTree& inputTree, const QString& key) {
  // Nothing happens when the input tree has no node with this key.
  if (const int16_t place = FindNodeByKey(inputTree, key)) inputTree.SetImage(place, picture::kTelevision);
}

// The lines into the trees and the row; false when the reply breaks off.
bool ReadListLines(const ListContext& ctx, const CountedList& list, ServiceTree& out, ServiceTree& in,
                   std::array<PositionEntry, 16>& row) {
  // The lines are 1-based, from 1 to Count.
  for (int n = 1; n <= list.Count; ++n) {
    OutputLine line;
    const LineRead read = ReadLine(ctx, list.Lines[n].split(u','), line);
    if (read == LineRead::Broken) return false;
    if (read == LineRead::Skipped) continue;
    const QString serviceKey = ServiceNodeKey(line.Input, line.ServiceId);
    if (!ctx.Hotel) {
      // A repeated key adds no node but still marks the input tree and still writes its row entry.
      if (FindNodeByKey(out, serviceKey) == 0) {
        const int16_t place = out.Add(kRootKey, serviceKey, ServiceText(*ctx.Text, line), line.Image);
        // A failed Add fails the whole list.
        if (place == 0) return false;
        out.SetOutputData(place, ServiceData(line));
        out.EnsureVisible(out.Count());
      }
      MarkOnOutput(in, serviceKey);
    } else {
      // The position is part of the key, so one service at two positions gets two nodes.
      const QString key = HotelNodeKey(line.Input, line.ServiceId, line.Position);
      if (FindNodeByKey(out, key) == 0) {
        const bool free = line.ServiceValue == 0;
        const QString text = free ? FreePositionText(*ctx.Text, line, n) : ServiceText(*ctx.Text, line);
        const int16_t place = out.Add(kRootKey, key, text, line.Image);
        if (place == 0) return false;
        out.SetOutputData(place, free ? FreePositionData(line) : ServiceData(line));
        out.EnsureVisible(out.Count());
        // Free positions mark nothing in the input tree.
        if (!free) MarkOnOutput(in, serviceKey);
      }
    }
    if (n <= static_cast<int>(row.size()))
      row[static_cast<size_t>(n - 1)] = {line.ServiceValue != 0 ? line.Name.trimmed() : ctx.Text->Available, line.Lcn};
  }
  return true;
}

bool AddRoot(const AppState& s, int16_t c, bool afterErrorReply, ServiceTree& tree) {
  QString text;
  if (!OutputRootText(s, c, afterErrorReply, text)) return false;
  // The root hangs under the empty key as the tree's first node.
  tree.Add(QString(), kRootKey, text, picture::kTelevision);
  tree.EnsureVisible(tree.Count());
  return true;
}
}  // namespace

bool OutputRootText(const AppState& s, int16_t c, bool afterErrorReply, QString& text) {
  if (!IsChannelIndex(c)) return false;
  const OutputRecord& out = s.Output[c];
  // Builds word + name + " - " + frequency + " MHz]". With an empty name this becomes word +
  // frequency + " MHz]".
  const auto tuned = [&](const QString& word, const QString& name, float mhz) {
    text = word;
    if (!name.isEmpty()) text += name + QStringLiteral(" - ");
    text += FormatMhz(mhz, s.DecimalSeparator) + QStringLiteral(" MHz]");
  };
  switch (OutputKindOf(s.OutputType[c])) {
    case OutputKind::Dvbt: tuned(QStringLiteral("DVB-T - ["), out.DvbtChannelName, out.DvbtFrequency); break;
    case OutputKind::Dvbc: tuned(QStringLiteral("DVB-C - ["), out.DvbcChannelName, out.DvbcFrequency); break;
    case OutputKind::Dvbs:
      tuned(afterErrorReply ? QStringLiteral("DVB-S - [") : QStringLiteral("DVB-S/S2 - ["), out.DvbsChannelName,
            out.DvbsFrequency);
      break;
    case OutputKind::Eth: text = QStringLiteral("DVB-ETH"); break;
    case OutputKind::Other: return false;
  }
  return true;
}

int16_t BuildOutputServiceTree(AppState& s, ServiceTrees& trees, ServiceListWindow& window,
                               const QString& reply, int16_t channel) {
  if (!IsChannelIndex(channel)) return 1;
  ListContext ctx;
  ctx.Remux = IsRemultiplexer(s);
  ctx.Hotel = InHotelMode(s);
  ctx.TwinInput = s.HasTwinInput != 0;
  ctx.Channel = channel;
  ctx.Layout = LayoutOf(ctx.Remux, ctx.Hotel);
  // Outside REMULTIPLEXER both inputs' services go to output tree 0, while the marks still go to
  // the channel's own input tree.
  const int16_t c = ctx.Remux ? channel : int16_t{0};
  ServiceTree& outputTree = trees.TreeViewOutput[c];
  ServiceTree& inputTree = trees.TreeViewInput[channel];

  const ListReplyScreen screen = ScreenListReply(reply);
  switch (screen.Result) {
    case ListReplyScreen::TimeOut:
    case ListReplyScreen::Refused:
      return screen.Code;
    // AddRoot's result is ignored here: when the output type has no root, the tree becomes empty.
    case ListReplyScreen::UnitError: {
      ServiceTree fresh;
      AddRoot(s, c, true, fresh);
      outputTree = std::move(fresh);
      window.SetRemoveServiceEnabled(c, false);
      return screen.Code;
    }
    case ListReplyScreen::List:
      break;
  }

  const std::optional<CountedList> list = ReadCountedList(reply);
  if (!list) return 1;
  // Built aside and put in place together once the whole list has been read.
  ServiceTree out;
  if (!AddRoot(s, c, false, out)) return 1;
  // Marks go to a copy, so a list that fails part way marks nothing.
  ServiceTree in = inputTree;
  // Also a copy: PositionTable changes only on success.
  std::array<PositionEntry, 16> row = s.PositionTable[c];
  // Only hotel mode starts the row afresh; normal table mode writes over what earlier lists left.
  if (ctx.Hotel) row.fill(PositionEntry{});
  const Words words(s.LanguageCode);
  ctx.Text = &words;
  if (!ReadListLines(ctx, *list, out, in, row)) return 1;

  out.Select(1);
  out.ResetColours();
  outputTree = std::move(out);
  // The input tree is replaced only when the copy's revision differs from the live tree's.
  if (in.Revision() != inputTree.Revision()) inputTree = std::move(in);
  s.PositionTable[c] = row;

  window.SetRemoveServiceEnabled(c, false);
  ServiceSelection& picked = s.Selection[c];
  picked.OutputKey.clear();
  picked.OutputText.clear();
  // "0" is the emptied image value, the same one the routing commands write.
  picked.OutputImage = QStringLiteral("0");
  // Focus moves only while the configuration dialog is hidden.
  if (!window.ConfigDialogVisible()) window.FocusCmdFocus();
  return 0;
}

int16_t BuildOutputServiceTreeFromBytes(AppState& s, ServiceTrees& trees, QByteArrayView reply, int16_t channel) {
  // A default window receives the button and focus calls. The bytes are read as Windows-1252.
  ServiceListWindow noWindow;
  return BuildOutputServiceTree(s, trees, noWindow, cp1252::decode(reply), channel);
}
