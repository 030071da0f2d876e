/*
 * Builds the texts of the apply dialog and the configuration viewer from a loaded configuration
 * record. InputFrame picks a caption and up to five rows by input kind. OutputFrame fills rows
 * from the output kind's field table. ServiceLines turns each service into one grid line. Captions
 * come from the context's language, numbers use its decimal separator, and the connected unit's
 * software version changes a few texts; the windows only copy the results into their labels.
 */
#include "configfiles/configrows.h"

#include "app/filehelpers.h"
#include "app/utility.h"
#include "configfiles/outputfields.h"
#include "state/capabilities.h"
#include "state/codetables.h"
#include "state/numberformat.h"

namespace configrows {

namespace {

// Every caption gets " :" after the language text, so a row reads like "Frequency :" beside its
// value.
Row Captioned(const Context& c, int text, const QString& value) {
  return Row{GetLangString(c.lang, text) + QStringLiteral(" :"), value};
}

QString Version60Caption(const Context& c) {
  QString caption = GetLangString(c.lang, 176);
  // Software below 6.0 shows the terrestrial caption with "DVB-T/T2" cut to "DVB-T"; from 6.0 on
  // the language text stays as it is.
  if (VersionValue(c.softwareVersion) < 6.0f) caption.replace(QStringLiteral("DVB-T/T2"), QStringLiteral("DVB-T"));
  return caption;
}

}  // namespace

Frame InputFrame(const LoadedConfigRecord& r, const QString& inputType, const Context& c) {
  Frame f;
  // Five rows always exist, so labels can be matched by position; a kind that fills fewer leaves
  // the rest with empty caption and value.
  f.rows.resize(5);
  switch (InputKindOf(inputType)) {
    case InputKind::Satellite: {
      f.caption = GetLangString(c.lang, 72);
      f.rows[0] = Captioned(c, 16, codes::ShortestSingleText(r.InFrequency, c.decimalSeparator) + QStringLiteral(" MHz"));
      f.rows[1] = Captioned(c, 17, outputfields::SymbolRateText(r.InSymbolRate));
      f.rows[2] = Captioned(c, 71, codes::PolarizationText(r.InPolarization, c.lang));
      QString tone = codes::ToneText(r.InTone, c.lang);
      // The DiSEqC text joins the tone only above 6.15, so 6.2 gets it and 6.15 itself does not.
      if (VersionValue(c.softwareVersion) > 6.15f)
        tone += QStringLiteral(" - DiSEqC : ") + codes::DiseqcText(r.InTone);
      f.rows[3] = Captioned(c, 19, tone);
      // An oscillator code without a text shows the language's none text instead.
      f.rows[4] = Captioned(c, 62, codes::OscillatorText(r.InOscillator).value_or(codes::NoneText(c.lang)));
      break;
    }
    // Terrestrial fills rows 0 and 1 only; rows 2 to 4 stay empty.
    case InputKind::Terrestrial:
      f.caption = Version60Caption(c);
      f.rows[0] = Captioned(c, 16, codes::FrequencyText(r.InChannelName, r.InFrequency, c.decimalSeparator));
      f.rows[1] = Captioned(c, 26, codes::BandwidthText(r.InBand, c.lang));
      break;
    case InputKind::Asi:
    // ASI, no input and any unknown kind get a caption but a hidden frame with all rows empty.
    case InputKind::None:
      f.caption = GetLangString(c.lang, 208);
      f.visible = false;
      break;
  }
  return f;
}

Frame OutputFrame(const LoadedConfigRecord& r, const QString& outputType, OutputLayout layout, float frequency,
                  const QString& channelName, const Context& c) {
  const bool viewer = layout == OutputLayout::Viewer;
  Frame f;
  // A line marked kLastRow lands on the last row, which is row 7 in the viewer and row 6 in the
  // apply dialog.
  f.rows.resize(viewer ? 8 : 7);
  const outputfields::KindTable* table = outputfields::TableOf(outputType);
  // An unknown output kind returns the sized, visible frame with an empty caption and empty rows.
  if (!table) return f;
  f.caption = GetLangString(c.lang, table->title);
  const outputfields::LineContext lc{c.lang, c.decimalSeparator, frequency, channelName};
  for (const outputfields::Line& line : table->lines) {
    // Lines without a caption are never shown, and viewer-only lines are skipped in the Apply
    // layout.
    if (line.rowCaption == 0 || (line.viewerOnly && !viewer)) continue;
    Row& row = line.row == outputfields::kLastRow ? f.rows.back() : f.rows[static_cast<size_t>(line.row)];
    row = Captioned(c, line.rowCaption, line.value(r, lc));
  }
  return f;
}

std::vector<QStringList> ServiceLines(const std::vector<LoadedService>& services, bool hotelMode,
                                      bool parentalEnabled, int columns, const QString& lang) {
  std::vector<QStringList> lines;
  // The empty list gives one line with a "-" in every one of the `columns` cells.
  if (IsEmptyServiceList(services)) {
    lines.push_back(QStringList(columns, QStringLiteral("-")));
    return lines;
  }
  for (const LoadedService& e : services) {
    // For example, id 101, name "News", Decrypt 1 and, in hotel mode, Position 0 give "[101] News
    // - <decrypt text> - <position text> [1]".
    QString name = u'[' + QString::number(e.ServiceId) + QStringLiteral("] ") + e.Name;
    if (e.Decrypt != 0) name += QStringLiteral(" - ") + GetLangString(lang, 181);
    if (hotelMode) name += QStringLiteral(" - ") + GetLangString(lang, 348) + QStringLiteral(" [") +
                           QString::number(e.Position + 1) + u']';
    // The parental part needs both a nonzero value and parental control on; Parental 2 shows
    // "[5]".
    if (e.Parental != 0 && parentalEnabled)
      name += QStringLiteral(" - ") + GetLangString(lang, 365) + QStringLiteral(" [") + QString::number(e.Parental + 3) +
              u']';
    // LCN 0 shows "-". Padding only adds cells, so a `columns` below 2 still leaves two cells.
    QStringList line{name, e.Lcn != 0 ? QString::number(e.Lcn) : QStringLiteral("-")};
    while (line.size() < columns) line << QStringLiteral("-");
    lines.push_back(line);
  }
  return lines;
}

}  // namespace configrows
