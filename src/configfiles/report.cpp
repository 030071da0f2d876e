/*
 * Builds the unit's text report in memory and writes it in one go. BuildReport runs one
 * ReportWriter: Write appends the header, input A, input B when present, output A and, for a
 * remultiplexer with a second input, output B, each section pushing its lines onto one list. An
 * output section reads its settings through the outputfields kind table, then writes its network
 * information and the services listed from that output's tree. ReportBytes joins the lines with CR
 * LF in Windows-1252, and WriteReportFile hands the bytes to WriteWholeFile.
 */
#include "configfiles/report.h"

#include "app/cp1252.h"
#include "app/filehelpers.h"
#include "app/utility.h"
#include "configfiles/outputfields.h"
#include "state/capabilities.h"
#include "state/codetables.h"
#include "state/numberformat.h"

namespace {
// Width of the framed header; the full, blank and text frame lines are built to this many columns.
constexpr int kWidth = 80;
// The same title in every edition.
const QString kTitle = QStringLiteral("Tamsu Vavarazadovira Report");

// One report being written: its lines and what every section reads.
class ReportWriter {
 public:
  // Holds references to the state and the trees, so both must outlive the writer; language and
  // decimal separator are copied once, so every section of one report uses the same ones.
  ReportWriter(const AppState& s, const ServiceTrees& trees)
      : s_(s), trees_(trees), lang_(s.LanguageCode), sep_(s.DecimalSeparator) {}

  // The blank lines between sections are written even when a section writes nothing: with no
  // second input, two blank lines stand between input A and output A.
  QStringList Write() {
    Header();
    Input(0);
    Empty();
    if (HasSecondInput(s_)) Input(1);
    Empty();
    Output(0);
    Empty();
    // Output B needs both conditions; a unit with a second input that is not a remultiplexer
    // reports only output A.
    if (IsRemultiplexer(s_) && HasSecondInput(s_)) Output(1);
    return lines_;
  }

 private:
  QString Text(int n) const { return GetLangString(lang_, n); }
  void Line(const QString& text) { lines_ << text; }
  void Empty() { lines_ << QString(); }
  void Value(const QString& label, const QString& value) { lines_ << label + QStringLiteral(" : ") + value; }
  void Value(int label, const QString& value) { Value(Text(label), value); }
  void Heading(int title, int channel) {
    Line(QStringLiteral("##"));
    // Channel 0 gives the suffix " A", any other value " B".
    Line(QStringLiteral("## ") + Text(title) + (channel == 0 ? QStringLiteral(" A") : QStringLiteral(" B")));
    Line(QStringLiteral("##"));
  }
  // "#### " & text, blanks, "####": 80 columns when the text fits.
  void FramedText(const QString& text, int blanks) {
    // The line is 9 columns plus the text plus `blanks`; callers pass 80 - 9 - text length to land
    // on 80, and a longer text pushes the closing "####" past column 80.
    Line(QStringLiteral("#### ") + text + QString(blanks, u' ') + QStringLiteral("####"));
  }

  void Header() {
    const QString full(kWidth, u'#');
    // 4 + 72 + 4 = 80 columns.
    const QString blank = QStringLiteral("####") + QString(kWidth - 8, u' ') + QStringLiteral("####");
    Line(full);
    Line(full);
    Line(blank);
    FramedText(kTitle, kWidth - 9 - static_cast<int>(kTitle.size()));
    Line(blank);
    // The tails are fixed: 80 columns for a four-character version and a five-character serial.
    FramedText(QStringLiteral("Hardware Version: ") + BlankControls(s_.HardwareVersion), 49);
    FramedText(QStringLiteral("Software Version: ") + BlankControls(s_.SoftwareVersion), 49);
    Line(blank);
    // 5 + "Serial: " (8) + 5 + 58 + 4 = 80 columns.
    FramedText(QStringLiteral("Serial: ") + BlankControls(s_.DeviceSerial), 58);
    Line(blank);
    Line(full);
    Line(full);
    Empty();
  }

  void Input(int i) {
    const InputRecord& in = s_.Input[static_cast<size_t>(i)];
    // The input type picks the section; InputKind::None writes no line, not even a heading.
    switch (InputKindOf(s_.InputType[static_cast<size_t>(i)])) {
      case InputKind::Satellite: {
        Heading(72, i);
        Empty();
        Value(16, QString::number(in.SatFrequency) + QStringLiteral(" MHz"));
        Value(17, outputfields::SymbolRateText(in.SatSymbolRate));
        Value(71, codes::PolarizationText(in.SatPolarization, lang_));
        Value(19, codes::ToneText(in.SatTone, lang_));
        if (HasDiseqc(s_)) Value(QStringLiteral("DiSEqC"), codes::DiseqcText(in.SatTone));
        // The oscillator line is written only when OscillatorText gives a text for the code.
        if (const auto oscillator = codes::OscillatorText(in.SatOscillator)) Value(62, *oscillator);
        break;
      }
      case InputKind::Terrestrial:
        Heading(176, i);
        Empty();
        Value(16, codes::FrequencyText(BlankControls(in.DttChannelName), in.DttFrequency, sep_));
        Value(26, codes::BandwidthText(in.DttBand, lang_));
        break;
      case InputKind::Asi:
        Heading(208, i);
        // An ASI input has only its heading; input B adds one blank line after it, input A none.
        if (i == 1) Empty();
        break;
      case InputKind::None:
        break;
    }
  }

  // A kind without a table writes no heading and no settings here, yet Output still writes its
  // network information and services.
  void Settings(int o) {
    const OutputRecord& out = s_.Output[static_cast<size_t>(o)];
    const outputfields::KindTable* table = outputfields::TableOf(s_.OutputType[static_cast<size_t>(o)]);
    if (!table) return;
    Heading(table->title, o);
    Empty();
    // The table's value functions read the loaded record, so the output record is first copied
    // into that form.
    LoadedConfigRecord r;
    outputfields::CopyToLoaded(*table, out, r);
    outputfields::LineContext c;
    c.lang = lang_;
    c.decimalSeparator = sep_;
    // CopyToLoaded put the kind's frequency there, 0 for a kind without one.
    c.frequency = r.OutFrequency;
    if (table->channelName) c.channelName = BlankControls(out.*(table->channelName));
    // Lets a line's value function tell output B from output A.
    c.reportOutputB = o == 1;
    // Lines follow the table's order; those with report caption 0 are left out.
    for (const outputfields::Line& line : table->lines)
      if (line.reportCaption != 0) Value(line.reportCaption, line.value(r, c));
  }

  void NetworkInformation(int o) {
    const auto c = static_cast<size_t>(o);
    // Without a NIT generator the unit's NIT record is shown: in hotel mode, or when an id's state
    // is nonzero, the id itself, otherwise "Bypass".
    if (!GeneratesNit(s_)) {
      const NitRecord& nit = s_.Nit[c];
      const bool hotel = s_.HotelMode != 0;
      const QString bypass = QStringLiteral("Bypass");
      Value(QStringLiteral("Network ID"), hotel || nit.NetworkIdState != 0 ? QString::number(nit.NetworkId) : bypass);
      Value(QStringLiteral("Transport ID"),
            hotel || nit.TransportIdState != 0 ? QString::number(nit.TransportId) : bypass);
      if (NitCarriesNetworkName(s_)) Value(QStringLiteral("Network Name"), BlankControls(nit.NetworkName));
      return;
    }
    // With a generator all five of its fields are written, the network name always.
    const NitGeneratorRecord& gen = s_.NitGenerator[c];
    Value(QStringLiteral("Original Network ID"), QString::number(gen.OriginalNetworkId));
    Value(QStringLiteral("Transport ID"), QString::number(gen.TransportId));
    Value(QStringLiteral("Network ID"), QString::number(gen.NetworkId));
    Value(QStringLiteral("Private Data"), QString::number(gen.PrivateData));
    Value(QStringLiteral("Network Name"), BlankControls(gen.NetworkName));
  }

  void Services(int o) {
    Empty();
    Line(QStringLiteral("\t## Service"));
    Empty();
    // Hotel mode takes service ids from the service part of the key, otherwise from the whole key.
    const auto entries = ListOutputServices(trees_.TreeViewOutput[static_cast<size_t>(o)],
                                            s_.HotelMode != 0 ? ServiceIdFrom::ServicePart : ServiceIdFrom::WholeKey,
                                            s_.CamType);
    // Counts only the lines written, so output B numbers its services 1, 2, ... even when input
    // A's entries come first in the tree.
    int n = 0;
    for (const OutputServiceEntry& e : entries) {
      // Output B lists the services of input B only.
      if (o == 1 && (e.Key.size() < 2 || e.Key[1] != u'1')) continue;
      QString line = u'\t' + QString::number(++n) + QStringLiteral("\tService: ") + e.ServiceId + u'\t';
      // Nine blanks for the nine letters of "Decrypted" keep the columns after it in place.
      line += e.Facts.Descrambled ? QStringLiteral("Decrypted") : QString(9, u' ');
      line += u'\t';
      line += e.Facts.Lcn != 0 ? QStringLiteral("LCN: ") + QString::number(e.Facts.Lcn) : QString(4, u' ');
      line += QStringLiteral("\t\tName: ") + e.Name;
      // The age appears only with parental control on and a nonzero age.
      if (s_.ParentalEnabled != 0 && e.Facts.MinimumAge != 0)
        line += QStringLiteral("\t\tParental Age: ") + QString::number(e.Facts.MinimumAge);
      Line(line);
    }
  }

  void Output(int o) {
    Settings(o);
    NetworkInformation(o);
    Services(o);
  }

  const AppState& s_;
  const ServiceTrees& trees_;
  const QString lang_;
  const QString sep_;
  QStringList lines_;
};
}  // namespace

// A fresh writer per call, so no lines carry over from an earlier report.
QStringList BuildReport(const AppState& s, const ServiceTrees& trees) {
  return ReportWriter(s, trees).Write();
}

QByteArray ReportBytes(const QStringList& lines) {
  QString text;
  // Every line, the last one included, gets CR LF; an empty list encodes an empty text.
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  return cp1252::encode(text);
}

FileWriteResult WriteReportFile(const QString& path, const AppState& s, const ServiceTrees& trees) {
  const FileWriteResult result = WriteWholeFile(path, ReportBytes(BuildReport(s, trees)));
  // The write box is shown here; the result is still returned for the caller to act on.
  if (!result.Ok) ShowWriteFailure(result.Error);
  return result;
}
