// Fuzz target: the configuration-file readers and writer. A whole file is
// parsed and its service and audio sections read into the loaded entries; the
// same bytes go through the line readers on their own; and a unit holding one
// service of chosen values is saved through the writer Save Config uses (the
// document built, serialized and stored as a file), and the file read back
// must give those values.
//
// Input: byte 0 the reading (bits 0-2 the table mode handed to the line
// reader, bit 3 whether the decrypt field is taken); bytes 1 to 10 the saved
// service (id 2 bytes, LCN 2, descrambled 1 (bit 0; bit 1 a unit whose CAM
// kind is "FREE"), free places before it 2 (0-3), age 1, name length 1, hotel
// 1 (bit 0; bit 1 the file is new rather than replaced)); the rest is the file,
// whose first line also feeds the line readers, and whose text gives the name.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "app/cp1252.h"
#include "app/inifile.h"
#include "configfiles/configreader.h"
#include "configfiles/configwriter.h"
#include "fuzz_support.h"
#include "services/servicekeys.h"
#include "state/appstate.h"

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

// A unit with one service of chosen values after `free` free hotel places,
// saved by the writer and read back from the file.
void RoundTrip(fuzz::Input& in, const QString& text, bool decrypt) {
  const int32_t id = static_cast<int32_t>(in.Byte()) << 8 | in.Byte();
  const auto lcn = static_cast<int16_t>(static_cast<uint16_t>(in.Byte() << 8 | in.Byte()));
  const uint8_t scrambling = in.Byte();
  const int places = (in.Byte() << 8 | in.Byte()) % 4;
  const auto rating = static_cast<int16_t>(in.Byte() % 16);
  QString name = text.left(in.Byte());
  const uint8_t table = in.Byte();
  const bool hotel = (table & 1) != 0;
  // Free places are hotel positions; a normal list has none.
  const int free = hotel ? places : 0;
  // The list builder splits the unit's line at commas: a name holds none.
  name.replace(u',', u' ');

  AppState s;
  s.SoftwareVersion = QStringLiteral("7.30");
  s.InputType = {QStringLiteral("DVB-SAT"), QStringLiteral("NONE")};
  s.OutputType = {QStringLiteral("DVB-T"), QStringLiteral("DVB-T")};
  s.WorkingMode = QStringLiteral("REMULTIPLEXER");
  s.CamType = (scrambling & 2) != 0 ? QStringLiteral("FREE") : QStringLiteral("CAM");
  s.HotelMode = hotel ? kTrue : int16_t{0};
  ServiceTrees trees;
  ServiceTree& tree = trees.TreeViewOutput[0];
  FUZZ_CHECK(tree.Add(QString(), kRootKey, QStringLiteral("DVB-T"), 9) == 1);
  const auto add = [&](const QString& serviceId, int place, const QString& serviceName, const OutputServiceData& data) {
    const QString key = hotel ? HotelNodeKey(0, serviceId, QString::number(place)) : ServiceNodeKey(0, serviceId);
    const int16_t at = tree.Add(kRootKey, key, QStringLiteral("[%1] %2 - TV").arg(place).arg(serviceName), 2);
    FUZZ_CHECK(at != 0);
    FUZZ_CHECK(tree.SetOutputData(at, data));
  };
  for (int place = 0; place < free; ++place) add(QStringLiteral("0"), place, QString(), {});
  OutputServiceData data;
  data.Lcn = lcn;
  data.Descrambled = (scrambling & 1) != 0;
  data.Parental = rating;
  add(QString::number(id), free, name, data);

  // A store syncs the file to disk; on a memory file system, where there is
  // one, that costs nothing and the target keeps its speed.
  static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                               ? QStringLiteral("/dev/shm/fuzz_configfiles-XXXXXX")
                               : QDir::tempPath() + QStringLiteral("/fuzz_configfiles-XXXXXX"));
  FUZZ_CHECK(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("channel.s2t"));
  if ((table & 2) != 0) QFile::remove(path);
  const FileWriteResult written = WriteConfigFile(path, s, trees, 0);
  FUZZ_CHECK(written.Ok);
  QFile file(path);
  FUZZ_CHECK(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  FUZZ_CHECK(bytes == ConfigFileBytes(s, trees, 0));
  FUZZ_CHECK(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden) == QStringList{QStringLiteral("channel.s2t")});

  const IniDocument doc = IniDocument::parse(bytes);
  FUZZ_CHECK(ConfigTableMode(doc) == (hotel ? u"hotel" : u"normal"));
  const std::vector<LoadedService> services = ReadServiceLines(doc, decrypt);
  FUZZ_CHECK(services.size() == 1);
  const LoadedService& e = services[0];
  // A service id 0 marks a free place, which is not written.
  if (id == 0) {
    FUZZ_CHECK(e == LoadedService{});
    return;
  }
  // The name is the node's text up to its first " - ", control characters
  // blanked; blanks at the end of the line go with the file's own trimming
  // when the name ends it.
  const QString shown = name + QStringLiteral(" - TV");
  QString expected = u' ' + shown.left(shown.indexOf(QStringLiteral(" - ")));
  for (QChar& c : expected)
    if (c.category() == QChar::Other_Control) c = u' ';
  if (!hotel && rating == 0)
    while (!expected.isEmpty() && expected.back().isSpace()) expected.chop(1);
  FUZZ_CHECK(e.ServiceId == id);
  FUZZ_CHECK(e.Lcn == lcn);
  FUZZ_CHECK(e.Decrypt == (decrypt && data.Descrambled && s.CamType != u"FREE" ? 1 : 0));
  FUZZ_CHECK(e.Name == expected);
  FUZZ_CHECK(e.Position == (hotel ? free : 0));
  FUZZ_CHECK(e.Parental == rating);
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
