// filebench: how long the configurator takes to read its large INI files, and
// how that time grows with the file.
//
//   filebench [--runs N] [--counts N,N,...]
//
// For each count it writes, into a temporary folder:
// - a terrestrial plan of that many regions, each with its own section of
//   two channels, the preselected region among them;
// - a configuration file of that many service lines;
// and times the code that reads them in the program:
// - "plan at start-up": the three terrestrial pickers' load, as start-up
//   fills the input and output records;
// - "config load": reading the file and loading it into the loaded
//   configuration, then the apply dialog's service lines;
// - "config view": reading the file for the viewer and its service lines.
// Once, a plan whose preselected region has 32,767 channels is read the same
// way as the plans above. Each figure is the best of --runs (5) runs, each run
// on a file its own (a first line differs), so a run parses as a first read
// does; the pickers after the first at start-up find it parsed. Between
// counts that differ tenfold it prints the ratio of the times. Exit code 2 on
// a usage error.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <vector>

#include "app/inifile.h"
#include "configfiles/configload.h"
#include "configfiles/configrows.h"
#include "state/appstate.h"
#include "tuning/planpicker.h"

namespace {

void Print(const QString& text) {
  std::fputs(qPrintable(text), stdout);
  std::fflush(stdout);
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Region keys of four digits and more, "0146" among them as start-up
// preselects it; each region two channels.
QByteArray PlanOfRegions(int regions) {
  QByteArray out = "[List]\r\n";
  for (int r = 1; r <= regions; ++r)
    out += QByteArray::number(r).rightJustified(4, '0') + "=Region " + QByteArray::number(r) + "\r\n";
  for (int r = 1; r <= regions; ++r) {
    out += '[' + QByteArray::number(r).rightJustified(4, '0') + "]\r\n0=2\r\n";
    out += "1=C21,474.000,0,0,2\r\n2=C22,482.000,0,0,2\r\n";
  }
  return out;
}

QByteArray PlanOfChannels(int channels) {
  // Not the first key: the preselection of the first row loads nothing.
  QByteArray out = "[List]\r\n0001=Nowhere\r\n0146=Everywhere\r\n[0146]\r\n0=" + QByteArray::number(channels) + "\r\n";
  for (int c = 1; c <= channels; ++c)
    out += QByteArray::number(c) + "=C" + QByteArray::number(c) + ',' + QByteArray::number(47400 + c) + ".000,0,0,2\r\n";
  return out;
}

QByteArray ConfigOfServices(int services) {
  QByteArray out =
      "[table]\r\nmode=normal\r\n[parentalcontrol]\r\nvalue=1\r\n"
      "[input]\r\nfrequency=11766\r\nsymbolrate=27500\r\npolarization=1\r\ntone=33\r\noscillator=1\r\n"
      "[output]\r\nfrequency=498.250\r\nfec=2\r\nmapping=2\r\nband=0\r\nmode=1\r\nguard=2\r\nindepth=1\r\n"
      "cellidstatus=1\r\ncellidvalue=4660\r\n[service]\r\n";
  for (int i = 1; i <= services; ++i)
    out += "SID" + QByteArray::number(i) + '=' + QByteArray::number(1000 + i) + ", " + QByteArray::number(i % 1000) +
           ", 0, Service " + QByteArray::number(i) + ", 14\r\n";
  out +=
      "[originalnetworkid]\r\nvalue=8916\r\n[transportid]\r\nvalue=1\r\n[networkid]\r\nvalue=12345\r\n"
      "[privatedata]\r\nvalue=10616\r\n[networkname]\r\nvalue=Bench Net\r\n"
      "[camconfig]\r\nmode=1\r\nmonitor=1\r\n[camaudiodecrypt]\r\nSID0=1001, 255\r\n";
  return out;
}

AppState BenchState() {
  AppState s;
  s.LanguageCode = QStringLiteral("enu");
  s.DecimalSeparator = QStringLiteral(".");
  s.SoftwareVersion = QStringLiteral("7.30");
  s.InputType = {QStringLiteral("DVB-SAT"), QStringLiteral("DVB-SAT")};
  s.OutputType = {QStringLiteral("DVB-T"), QStringLiteral("DVB-T")};
  return s;
}

// What start-up does with terrestrial.ini: it reads it into the records of
// the three plan users. Gives the number of region keys read, so the work
// cannot vanish.
qsizetype ReadPlanAtStartUp(const QString& path) {
  AppState s = BenchState();
  for (tuning::PlanUser user :
       {tuning::PlanUser::TerrestrialInput, tuning::PlanUser::DvbtOutput, tuning::PlanUser::DvbcOutput})
    tuning::LoadPlanChoice(s, user, path);
  return s.Input[0].DttRegionKeys.size() + s.Output[0].DvbtRegionKeys.size() + s.Output[0].DvbcRegionKeys.size() +
         s.Input[0].DttChannelEntries.size();
}

qsizetype LoadConfig(const QString& path) {
  AppState s = BenchState();
  IniError error;
  const std::optional<IniDocument> doc = inifile::load(path, &error);
  if (!doc) return -1;
  configload::LoadConfigFile(s, *doc, 0, 0);
  return static_cast<qsizetype>(configrows::ServiceLines(s.LoadedConfig.Services, false, true, 3, s.LanguageCode).size());
}

qsizetype ViewConfig(const QString& path) {
  AppState s = BenchState();
  IniError error;
  const std::optional<IniDocument> doc = inifile::load(path, &error);
  if (!doc) return -1;
  configload::ViewConfigFile(s, *doc, 0);
  return static_cast<qsizetype>(configrows::ServiceLines(s.LoadedConfig.Services, false, true, 2, s.LanguageCode).size());
}

struct Figure {
  double seconds = 0;
  qsizetype result = 0;
};

// Each run reads the file as first written: a line of its own at the top, so
// no run finds the document the one before left parsed.
Figure Best(int runs, const QString& path, const QByteArray& bytes, const std::function<qsizetype()>& read) {
  Figure f{std::numeric_limits<double>::max(), 0};
  for (int r = 0; r < runs; ++r) {
    if (!WriteFile(path, "; run " + QByteArray::number(r) + "\r\n" + bytes)) return Figure{-1, -1};
    QElapsedTimer t;
    t.start();
    f.result = read();
    f.seconds = std::min(f.seconds, static_cast<double>(t.nsecsElapsed()) / 1e9);
  }
  return f;
}

QString Seconds(double s) { return QString::number(s, 'f', 3) + QStringLiteral(" s"); }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("filebench"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Times reading large channel plans and configuration files."));
  parser.addHelpOption();
  const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Best of N runs per figure."),
                                      QStringLiteral("N"), QStringLiteral("5"));
  const QCommandLineOption countsOption(QStringLiteral("counts"),
                                        QStringLiteral("Regions and service lines per file, comma-separated."),
                                        QStringLiteral("N,N"), QStringLiteral("10000,100000"));
  parser.addOption(runsOption);
  parser.addOption(countsOption);
  parser.process(app);

  bool ok = false;
  const int runs = parser.value(runsOption).toInt(&ok);
  if (!ok || runs < 1 || runs > 100) {
    std::fputs("filebench: --runs takes 1 to 100\n", stderr);
    return 2;
  }
  std::vector<int> counts;
  for (const QString& c : parser.value(countsOption).split(u',')) {
    const int n = c.toInt(&ok);
    if (!ok || n < 1 || n > 10'000'000) {
      std::fputs("filebench: --counts takes whole numbers from 1 to 10000000\n", stderr);
      return 2;
    }
    counts.push_back(n);
  }

  QTemporaryDir dir;
  if (!dir.isValid()) {
    std::fputs("filebench: no temporary folder\n", stderr);
    return 2;
  }

  struct Row {
    int count = 0;
    Figure plan, load, view;
  };
  std::vector<Row> rows;
  Print(QStringLiteral("%1 %2 %3 %4 %5\n")
            .arg(QStringLiteral("entries"), 9)
            .arg(QStringLiteral("plan MB"), 8)
            .arg(QStringLiteral("plan at start-up"), 17)
            .arg(QStringLiteral("config load"), 12)
            .arg(QStringLiteral("config view"), 12));
  for (int n : counts) {
    const QString plan = dir.filePath(QStringLiteral("terrestrial-%1.ini").arg(n));
    const QString config = dir.filePath(QStringLiteral("config-%1.s2t").arg(n));
    const QByteArray planBytes = PlanOfRegions(n);
    const QByteArray configBytes = ConfigOfServices(n);
    Row row{n, Best(runs, plan, planBytes, [&] { return ReadPlanAtStartUp(plan); }),
            Best(runs, config, configBytes, [&] { return LoadConfig(config); }),
            Best(runs, config, configBytes, [&] { return ViewConfig(config); })};
    if (row.plan.result < 0 || row.load.result < 0 || row.view.result < 0) {
      std::fputs("filebench: cannot write or read the files\n", stderr);
      return 2;
    }
    Print(QStringLiteral("%1 %2 %3 %4 %5   (%6 regions and channels, %7 and %8 service lines kept)\n")
              .arg(n, 9)
              .arg(static_cast<double>(planBytes.size()) / 1e6, 8, 'f', 1)
              .arg(Seconds(row.plan.seconds), 17)
              .arg(Seconds(row.load.seconds), 12)
              .arg(Seconds(row.view.seconds), 12)
              .arg(row.plan.result)
              .arg(row.load.result)
              .arg(row.view.result));
    rows.push_back(row);
  }
  for (size_t k = 1; k < rows.size(); ++k) {
    if (rows[k].count != rows[k - 1].count * 10) continue;
    const auto ratio = [&](Figure Row::*f) {
      return QString::number((rows[k].*f).seconds / (rows[k - 1].*f).seconds, 'f', 1) + u'x';
    };
    Print(QStringLiteral("%1 -> %2 entries: plan %3, config load %4, config view %5\n")
              .arg(rows[k - 1].count)
              .arg(rows[k].count)
              .arg(ratio(&Row::plan), ratio(&Row::load), ratio(&Row::view)));
  }

  const QString channels = dir.filePath(QStringLiteral("terrestrial-channels.ini"));
  const Figure one = Best(runs, channels, PlanOfChannels(32767), [&] { return ReadPlanAtStartUp(channels); });
  if (one.result < 0) {
    std::fputs("filebench: cannot write or read the files\n", stderr);
    return 2;
  }
  Print(QStringLiteral("one region of 32767 channels, plan at start-up: %1\n").arg(Seconds(one.seconds)));
  return 0;
}
