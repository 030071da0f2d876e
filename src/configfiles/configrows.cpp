#include "configfiles/configrows.h"

#include "app/filehelpers.h"
#include "app/utility.h"
#include "state/capabilities.h"
#include "state/codetables.h"
#include "state/numberformat.h"

namespace configrows {

namespace {

Row Captioned(const Context& c, int text, const QString& value) {
  return Row{GetLangString(c.lang, text) + QStringLiteral(" :"), value};
}

QString Version60Caption(const Context& c) {
  QString caption = GetLangString(c.lang, 176);
  if (VersionValue(c.softwareVersion) < 6.0f) caption.replace(QStringLiteral("DVB-T/T2"), QStringLiteral("DVB-T"));
  return caption;
}

// The band a DVB-C or DVB-S carrier occupies; text 89 when the roll-off code
// names no factor, since then there is nothing to compute it from.
QString OccupiedBand(const LoadedConfigRecord& r, codes::RolloffList list, const Context& c) {
  const auto hundredths = codes::RolloffHundredths(list, r.Rolloff);
  if (!hundredths) return codes::NoneText(c.lang);
  return codes::OccupiedBandText(r.OutSymbolRate, *hundredths, c.decimalSeparator);
}

QString SymbolRate(int32_t ksym) { return QString::number(ksym) + QStringLiteral(" Ksym/s"); }

}  // namespace

Frame InputFrame(const LoadedConfigRecord& r, const QString& inputType, const Context& c) {
  Frame f;
  f.rows.resize(5);
  switch (InputKindOf(inputType)) {
    case InputKind::Satellite: {
      f.caption = GetLangString(c.lang, 72);
      f.rows[0] = Captioned(c, 16, codes::ShortestSingleText(r.InFrequency, c.decimalSeparator) + QStringLiteral(" MHz"));
      f.rows[1] = Captioned(c, 17, SymbolRate(r.InSymbolRate));
      f.rows[2] = Captioned(c, 71, codes::PolarizationText(r.InPolarization, c.lang));
      QString tone = codes::ToneText(r.InTone, c.lang);
      if (VersionValue(c.softwareVersion) > 6.15f)
        tone += QStringLiteral(" - DiSEqC : ") + codes::DiseqcText(r.InTone);
      f.rows[3] = Captioned(c, 19, tone);
      f.rows[4] = Captioned(c, 62, codes::OscillatorText(r.InOscillator).value_or(codes::NoneText(c.lang)));
      break;
    }
    case InputKind::Terrestrial:
      f.caption = Version60Caption(c);
      f.rows[0] = Captioned(c, 16, codes::FrequencyText(r.InChannelName, r.InFrequency, c.decimalSeparator));
      f.rows[1] = Captioned(c, 26, codes::BandwidthText(r.InBand, c.lang));
      break;
    case InputKind::Asi:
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
  f.rows.resize(viewer ? 8 : 7);
  Row& last = f.rows.back();
  const QString freq = codes::FrequencyText(channelName, frequency, c.decimalSeparator);
  switch (OutputKindOf(outputType)) {
    case OutputKind::Dvbt:
      f.caption = GetLangString(c.lang, 73);
      f.rows[0] = Captioned(c, 16, freq);
      f.rows[1] = Captioned(c, 26, codes::BandwidthText(r.Band, c.lang));
      f.rows[2] = Captioned(c, 27, codes::CodeRateText(r.Fec, c.lang));
      f.rows[3] = Captioned(c, 28, codes::TransmissionModeText(r.Mode, c.lang));
      f.rows[4] = Captioned(c, 34, codes::TerrestrialMappingText(r.Mapping, c.lang));
      f.rows[5] = Captioned(c, 35, codes::GuardIntervalText(r.Guard, c.lang));
      if (viewer) f.rows[6] = Captioned(c, 36, codes::EnabledText(r.InDepth != 0, c.lang));
      last = Captioned(c, 29, codes::OutputCellIdText(r.CellIdStatus, r.CellIdValue, c.lang));
      break;
    case OutputKind::Dvbc:
      f.caption = GetLangString(c.lang, 182);
      f.rows[0] = Captioned(c, 16, freq);
      f.rows[1] = Captioned(c, 28, codes::CableMappingText(r.Mapping, c.lang));
      f.rows[2] = Captioned(c, 183, codes::RolloffText(codes::RolloffList::Cable, r.Rolloff, c.lang, c.decimalSeparator));
      f.rows[3] = Captioned(c, 17, SymbolRate(r.OutSymbolRate));
      last = Captioned(c, 26, OccupiedBand(r, codes::RolloffList::Cable, c));
      break;
    case OutputKind::Dvbs:
      f.caption = GetLangString(c.lang, 212);
      f.rows[0] = Captioned(c, 16, freq);
      f.rows[1] = Captioned(c, 27, codes::SatelliteCodeRateText(r.Fec, c.lang));
      f.rows[2] = Captioned(c, 183,
                            codes::RolloffText(codes::RolloffList::Satellite, r.Rolloff, c.lang, c.decimalSeparator));
      f.rows[3] = Captioned(c, 17, SymbolRate(r.OutSymbolRate));
      last = Captioned(c, 26, OccupiedBand(r, codes::RolloffList::Satellite, c));
      break;
    case OutputKind::Eth:
      f.caption = GetLangString(c.lang, 324);
      f.rows[0] = Captioned(c, 325, r.OutputMode != 0 ? QStringLiteral("UDP") : QStringLiteral("Multicast / RTP"));
      f.rows[1] = Captioned(c, 327, codes::Ipv4Text(r.SourceIp));
      f.rows[2] = Captioned(c, 329, codes::Ipv4Text(r.DestinationIp));
      f.rows[3] = Captioned(c, 331, QString::number(r.OutputRate) + QStringLiteral(" Kbit/s"));
      f.rows[4] = Captioned(c, 326, codes::MacAddressText(r.MacAddress));
      f.rows[5] = Captioned(c, 328, QString::number(r.SourcePort));
      f.rows[6] = Captioned(c, 330, QString::number(r.DestinationPort));
      break;
    case OutputKind::Other:
      break;
  }
  return f;
}

std::vector<QStringList> ServiceLines(const std::vector<LoadedService>& services, bool hotelMode,
                                      bool parentalEnabled, int columns, const QString& lang) {
  std::vector<QStringList> lines;
  if (IsEmptyServiceList(services)) {
    lines.push_back(QStringList(columns, QStringLiteral("-")));
    return lines;
  }
  for (const LoadedService& e : services) {
    QString name = u'[' + QString::number(e.ServiceId) + QStringLiteral("] ") + e.Name;
    if (e.Decrypt != 0) name += QStringLiteral(" - ") + GetLangString(lang, 181);
    if (hotelMode) name += QStringLiteral(" - ") + GetLangString(lang, 348) + QStringLiteral(" [") +
                           QString::number(e.Position + 1) + u']';
    if (e.Parental != 0 && parentalEnabled)
      name += QStringLiteral(" - ") + GetLangString(lang, 365) + QStringLiteral(" [") + QString::number(e.Parental + 3) +
              u']';
    QStringList line{name, e.Lcn != 0 ? QString::number(e.Lcn) : QStringLiteral("-")};
    while (line.size() < columns) line << QStringLiteral("-");
    lines.push_back(line);
  }
  return lines;
}

}  // namespace configrows
