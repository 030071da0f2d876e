/*
 * Builds one channel's configuration file as an IniDocument from the app state and the output
 * service tree, then serializes it or stores it. BuildConfigDocument writes the table mode and
 * parental flag, then the input and output kinds' fields, the channel's services, the NIT sections
 * and the CAM settings. Input and output settings come from per-kind field tables whose member
 * pointers reach into the unit's records. The FileText overloads pick each setting's written form
 * by the member's type. WriteConfigFile hands the finished document to the INI store and shows the
 * failure box if storing fails.
 */
#include "configfiles/configwriter.h"

#include "app/utility.h"
#include "configfiles/configkinds.h"
#include "configfiles/inputfields.h"
#include "configfiles/outputfields.h"
#include "state/capabilities.h"
#include "state/codetables.h"
#include "state/numberformat.h"

namespace {
// Frequencies in files always carry "." and three decimals.
QString FileMhz(float mhz) { return codes::FormatVarPatternSingle(mhz, codes::kFrequencyPattern, QStringLiteral(".")); }

// QString::number ignores the user's locale, so integers never carry group separators.
QString Int(int64_t v) { return QString::number(v); }

// A setting as files write it, by its value form.
QString FileText(float mhz) { return FileMhz(mhz); }
// A code is written as its number, for example 3 as "3", not as a character.
QString FileText(uint8_t code) { return Int(code); }
QString FileText(int16_t v) { return Int(v); }
QString FileText(int32_t v) { return Int(v); }
QString FileText(const std::array<int16_t, 6>& mac) { return codes::MacAddressText(mac); }
QString FileText(const std::array<int16_t, 4>& ip) { return codes::Ipv4Text(ip); }

// A kind's settings in its table's order, as the unit's record holds them.
template <class Fields, class Record>
void WriteFields(IniDocument& doc, const QString& section, const Fields& fields, const Record& unit) {
  // Each field holds its member pointer in a variant. std::visit opens it, and the FileText
  // overload for the member's type is chosen at compile time, so a float goes out as a
  // three-decimal frequency and a six-element array as a MAC address text.
  for (const auto& f : fields)
    std::visit([&](const auto& m) { doc.setValue(section, QString::fromLatin1(f.key), FileText(unit.*(m.unit))); },
               f.members);
}

void WriteInput(IniDocument& doc, const QString& type, const InputRecord& in) {
  // An input kind without a table writes no input section at all.
  if (const inputfields::KindTable* table = inputfields::TableOf(type))
    WriteFields(doc, QStringLiteral("input"), table->fields, in);
}

void WriteOutput(IniDocument& doc, const QString& type, const OutputRecord& out) {
  if (const outputfields::KindTable* table = outputfields::TableOf(type))
    WriteFields(doc, QStringLiteral("output"), table->fields, out);
}

// A node's key carries the input digit second; on a shared output it tells
// the two channels' services apart.
bool BelongsToChannel(const QString& key, int16_t channel) {
  // With channel 1, the key "N1x" matches and "N0x" does not; a key shorter than two characters
  // never matches.
  return key.size() >= 2 && key[1] == QChar(u'0' + channel);
}

bool IsZeroId(const QString& id) {
  bool ok = false;
  // Only text that parses as zero counts, such as "0" or "000"; "" or "abc" fail to parse and are
  // not zero.
  const qlonglong v = id.toLongLong(&ok);
  return ok && v == 0;
}

void WriteServices(IniDocument& doc, const AppState& s, const ServiceTree& tree, int16_t channel) {
  const bool hotel = s.HotelMode != 0;
  // In hotel mode the service id comes from the service part of the key; otherwise the whole key
  // is the id.
  const auto entries = ListOutputServices(tree, hotel ? ServiceIdFrom::ServicePart : ServiceIdFrom::WholeKey,
                                          s.CamType);
  // n counts only the lines written, so keys run SID1, SID2 and so on without gaps, even when
  // entries are skipped.
  int n = 0;
  for (const OutputServiceEntry& e : entries) {
    if (!BelongsToChannel(e.Key, channel)) continue;
    // Free hotel positions are counted in the places but not written.
    if (e.ServiceId.isEmpty() || IsZeroId(e.ServiceId)) continue;
    // For example, id "101", LCN 5, descrambled, "News", hotel place 3 and age 12 give "101, 5, 1,
    // News, 3, 12".
    QString line = e.ServiceId + QStringLiteral(", ") + Int(e.Facts.Lcn) + QStringLiteral(", ") +
                   (e.Facts.Descrambled ? u'1' : u'0') + QStringLiteral(", ") + e.Name;
    if (hotel) line += QStringLiteral(", ") + Int(e.Place);
    // A minimum age of 0 adds no field, so the line ends after the name or the place.
    if (e.Facts.MinimumAge != 0) line += QStringLiteral(", ") + Int(e.Facts.MinimumAge);
    doc.setValue(QStringLiteral("service"), QStringLiteral("SID") + Int(++n), line);
  }
}

void WriteNit(IniDocument& doc, const AppState& s, int16_t channel) {
  const auto c = static_cast<size_t>(channel);
  const QString value = QStringLiteral("value");
  // Without a generated NIT, each id is written as a state and value pair; hotel mode forces every
  // state to "1".
  if (!GeneratesNit(s)) {
    const NitRecord& nit = s.Nit[c];
    const bool hotel = s.HotelMode != 0;
    doc.setValue("networkid", "state", hotel ? QStringLiteral("1") : Int(nit.NetworkIdState));
    doc.setValue("networkid", value, Int(nit.NetworkId));
    doc.setValue("transportid", "state", hotel ? QStringLiteral("1") : Int(nit.TransportIdState));
    doc.setValue("transportid", value, Int(nit.TransportId));
    // The network name is written only when the unit's software carries one. Control characters
    // are blanked so the name cannot break the file's lines.
    if (NitCarriesNetworkName(s)) doc.setValue("networkname", value, BlankControls(nit.NetworkName));
    return;
  }
  // With a generated NIT, the five generator values of this channel are written instead.
  const NitGeneratorRecord& gen = s.NitGenerator[c];
  doc.setValue("originalnetworkid", value, Int(gen.OriginalNetworkId));
  doc.setValue("transportid", value, Int(gen.TransportId));
  doc.setValue("networkid", value, Int(gen.NetworkId));
  doc.setValue("privatedata", value, Int(gen.PrivateData));
  doc.setValue("networkname", value, BlankControls(gen.NetworkName));
}

void WriteCam(IniDocument& doc, const AppState& s, int16_t channel) {
  // When no CAM serves the channel, no camconfig or camaudiodecrypt keys are written.
  if (!CamServesChannel(s.CamType, channel)) return;
  const CiSlotRecord& slot = s.CiSlot[static_cast<size_t>(channel)];
  const QString sec = QStringLiteral("camconfig");
  doc.setValue(sec, "mode", Int(slot.CamMode));
  doc.setValue(sec, "monitor", Int(slot.CamMonitor));
  doc.setValue(sec, "timeouttimer", Int(slot.TimeoutTimer));
  doc.setValue(sec, "pollingtimer", Int(slot.PollingTimer));
  doc.setValue(sec, "pmttocapmtdelay", Int(slot.PmtToCaPmtDelay));
  doc.setValue(sec, "capmttocapmtdelay", Int(slot.CaPmtToCaPmtDelay));
  // Keys take the list position k, so empty entries leave gaps; entries at 0 and 2 give SID0 and
  // SID2.
  for (size_t k = 0; k < slot.AudioMaskList.size(); ++k) {
    const AudioMaskEntry& e = slot.AudioMaskList[k];
    if (e.Service.isEmpty()) continue;
    doc.setValue(QStringLiteral("camaudiodecrypt"), QStringLiteral("SID") + Int(static_cast<int64_t>(k)),
                 BlankControls(e.Service) + QStringLiteral(", ") + Int(e.Mask));
  }
}
}  // namespace

IniDocument BuildConfigDocument(const AppState& s, const ServiceTrees& trees, int16_t channel) {
  IniDocument doc;
  // A channel other than 0 or 1 yields an empty document, which ConfigFileBytes serializes and
  // WriteConfigFile stores as it is.
  if (channel != 0 && channel != 1) return doc;
  const auto c = static_cast<size_t>(channel);
  // The output index comes from ConfigOutputIndex, so two channels can share one output;
  // WriteServices then keeps only this channel's services.
  const auto o = static_cast<size_t>(ConfigOutputIndex(s, channel));
  // Sections appear in the file in the order of these calls.
  doc.setValue("table", "mode", s.HotelMode != 0 ? QStringLiteral("hotel") : QStringLiteral("normal"));
  doc.setValue("parentalcontrol", "value", s.ParentalEnabled != 0 ? QStringLiteral("1") : QStringLiteral("0"));
  WriteInput(doc, s.InputType[c], s.Input[c]);
  WriteOutput(doc, s.OutputType[o], s.Output[o]);
  WriteServices(doc, s, trees.TreeViewOutput[o], channel);
  WriteNit(doc, s, channel);
  WriteCam(doc, s, channel);
  return doc;
}

QByteArray ConfigFileBytes(const AppState& s, const ServiceTrees& trees, int16_t channel) {
  return BuildConfigDocument(s, trees, channel).serialize();
}

FileWriteResult WriteConfigFile(const QString& path, const AppState& s, const ServiceTrees& trees,
                                int16_t channel) {
  FileWriteResult result;
  // On failure the store fills result.Error, which the box then shows.
  result.Ok = inifile::store(path, BuildConfigDocument(s, trees, channel), &result.Error);
  if (!result.Ok) ShowWriteFailure(result.Error);
  return result;
}
