// Fuzz target: the configuration-file readers. A whole file is parsed and its
// service and audio sections read into the loaded entries; the same bytes go
// through the line readers on their own; and a service line made of chosen
// values, written the way Save Config writes it, must read back as those
// values.
//
// Input: byte 0 the reading (bits 0-2 the table mode handed to the line
// reader, bit 3 whether the decrypt field is taken); bytes 1 to 10 the values
// of the written line (id 2 bytes, LCN 2, decrypt 1, position 2, age 1, name
// length 1, hotel 1); the rest is the file, whose first line also feeds the
// line readers.
#include <QString>
#include <QStringList>

#include "app/cp1252.h"
#include "app/inifile.h"
#include "configfiles/configreader.h"
#include "fuzz_support.h"

namespace {
const char* const kTableModes[] = {"normal", "hotel", "Normal", "", "NORMAL", "normal ", "x", "hotel"};

// Every entry as a reader of the list may see it: no position, decrypt or
// age beyond what the line could give.
void CheckService(const LoadedService& e, const QStringList& fields, int index, const QString& mode, bool decrypt) {
  if (fields.size() < 4) {
    FUZZ_CHECK(e.Decrypt == 0);
    FUZZ_CHECK(e.Parental == 0);
    FUZZ_CHECK(e.Position == static_cast<int16_t>(index));
    FUZZ_CHECK(e.Name == (fields.size() > 2 ? fields[2] : QString()));
    return;
  }
  FUZZ_CHECK(e.Name == fields[3]);
  if (!decrypt) FUZZ_CHECK(e.Decrypt == 0);
  if (mode == u"normal") {
    FUZZ_CHECK(e.Position == static_cast<int16_t>(index));
    if (fields.size() < 5) FUZZ_CHECK(e.Parental == 0);
  } else {
    if (fields.size() < 5) FUZZ_CHECK(e.Position == 0);
    if (fields.size() < 6) FUZZ_CHECK(e.Parental == 0);
  }
  // A field that reads as a number gives that number; one that does not leaves 0.
  const auto number = LineNumber(fields[0], INT32_MIN, INT32_MAX);
  FUZZ_CHECK(e.ServiceId == number.value_or(0));
}

void WholeFile(const QByteArray& bytes, bool decrypt) {
  const IniDocument doc = IniDocument::parse(bytes);
  const QString mode = ConfigTableMode(doc);
  const QStringList keys = ProfileKeys(doc, QStringLiteral("service"));
  const std::vector<LoadedService> services = ReadServiceLines(doc, decrypt);
  FUZZ_CHECK(!services.empty());
  if (keys.isEmpty()) {
    FUZZ_CHECK(services.size() == 1 && services[0] == LoadedService{});
  } else {
    FUZZ_CHECK(services.size() == static_cast<size_t>(keys.size()));
    for (qsizetype i = 0; i < keys.size(); ++i) {
      const QString value = ProfileValue(doc, QStringLiteral("service"), keys[i]);
      FUZZ_CHECK(value.size() < 8192);
      CheckService(services[static_cast<size_t>(i)], value.split(u','), static_cast<int>(i), mode, decrypt);
    }
  }
  qsizetype joined = 0;
  for (const QString& k : keys) joined += k.size() + 1;
  FUZZ_CHECK(joined < 8192);

  const QStringList audioKeys = ProfileKeys(doc, QStringLiteral("camaudiodecrypt"));
  const std::vector<LoadedCamAudio> audio = ReadAudioLines(doc);
  FUZZ_CHECK(!audio.empty());
  if (audioKeys.isEmpty()) FUZZ_CHECK(audio.size() == 1 && audio[0] == LoadedCamAudio{});
  else FUZZ_CHECK(audio.size() == static_cast<size_t>(audioKeys.size()));
}

void OneLine(const QString& line, const QString& mode, bool decrypt) {
  const QStringList fields = line.split(u',');
  CheckService(ReadServiceLine(line, 7, mode, decrypt), fields, 7, mode, decrypt);
  const LoadedCamAudio a = ReadAudioLine(line);
  FUZZ_CHECK(a.ServiceId == LineNumber(fields[0], INT32_MIN, INT32_MAX).value_or(0));
  if (fields.size() < 2) FUZZ_CHECK(a.Mask == 0);
}

// What Save Config writes for one service, read back.
void RoundTrip(fuzz::Input& in, const QString& text, bool decrypt) {
  const int32_t id = static_cast<int32_t>(in.Byte()) << 8 | in.Byte();
  const auto lcn = static_cast<int16_t>(static_cast<uint16_t>(in.Byte() << 8 | in.Byte()));
  const int16_t descramble = in.Byte() & 1;
  const auto position = static_cast<int16_t>(static_cast<uint16_t>(in.Byte() << 8 | in.Byte()) & 0x7FFF);
  const uint8_t ageChoice = in.Byte() % 16;
  const int16_t age = ageChoice == 0 ? int16_t{0} : static_cast<int16_t>(ageChoice + 3);
  QString name = text.left(in.Byte());
  const bool hotel = (in.Byte() & 1) != 0;
  // The writer's names hold no comma (the list builder split at them) and no control character.
  for (QChar& c : name)
    if (c == u',' || c.category() == QChar::Other_Control) c = u' ';
  QString line = QString::number(id) + QStringLiteral(", ") + QString::number(lcn) + QStringLiteral(", ") +
                 QString::number(descramble) + QStringLiteral(", ") + name;
  if (hotel) line += QStringLiteral(", ") + QString::number(position);
  if (age != 0) line += QStringLiteral(", ") + QString::number(age);
  const LoadedService e = ReadServiceLine(line, 3, hotel ? QStringLiteral("hotel") : QStringLiteral("normal"), decrypt);
  FUZZ_CHECK(e.ServiceId == id);
  FUZZ_CHECK(e.Lcn == lcn);
  FUZZ_CHECK(e.Decrypt == (decrypt ? descramble : 0));
  FUZZ_CHECK(e.Name == u' ' + name);
  FUZZ_CHECK(e.Position == (hotel ? position : int16_t{3}));
  FUZZ_CHECK(e.Parental == (age != 0 ? age - 3 : 0));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const uint8_t reading = in.Byte();
  const QString mode = QString::fromLatin1(fuzz::Pick(kTableModes, reading));
  const bool decrypt = (reading & 8) != 0;
  fuzz::Input values = in;
  for (int i = 0; i < 10; ++i) in.Byte();
  const QByteArray file = in.Rest().toByteArray();
  const QString text = cp1252::decode(file);

  WholeFile(file, decrypt);
  const qsizetype end = text.indexOf(QStringLiteral("\r\n"));
  OneLine(end < 0 ? text : text.left(end), mode, decrypt);
  RoundTrip(values, text, decrypt);
  return 0;
}
