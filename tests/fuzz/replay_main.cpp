// Runs a fuzz target over files instead of under libFuzzer, so the corpus and
// every finding kept in it replay with any compiler as an ordinary test.
//
//   replay_<target> [--budget SECONDS] PATH...   each PATH a file or a directory of files
//
// With a budget, kept findings (finding-*) replay first and always; the other
// inputs replay in name order until the budget is spent, and the output says
// how many were left out, so a corpus that grew too large shows in every run.
// Exits 0 when every input replayed ran through; a broken invariant or a
// sanitizer report ends the process on the input it names.
#include <QByteArray>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_support.h"

namespace {
bool RunFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
    return false;
  }
  const QByteArray bytes = f.readAll();
  const QByteArray name = path.toLocal8Bit();
  std::printf("%s (%lld bytes)\n", name.constData(), static_cast<long long>(bytes.size()));
  std::fflush(stdout);
  fuzz::gCurrentInput = name.constData();
  // A copy of exactly the input's length, so reading past it is caught.
  std::vector<uint8_t> data(bytes.begin(), bytes.end());
  LLVMFuzzerTestOneInput(data.data(), data.size());
  fuzz::gCurrentInput = nullptr;
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  double budget = 0;  // seconds; 0 none
  if (argc > 2 && std::strcmp(argv[1], "--budget") == 0) {
    budget = std::atof(argv[2]);
    first = 3;
  }
  if (argc <= first) {
    std::fprintf(stderr, "usage: %s [--budget SECONDS] FILE_OR_DIRECTORY...\n", argv[0]);
    return 2;
  }
  QStringList findings, others;
  for (int a = first; a < argc; ++a) {
    const QString path = QString::fromLocal8Bit(argv[a]);
    if (QFileInfo(path).isDir()) {
      const QDir dir(path);
      // Name order, so a run is the same on every machine.
      for (const QString& file : dir.entryList(QDir::Files, QDir::Name))
        (file.startsWith(QStringLiteral("finding-")) ? findings : others) << dir.filePath(file);
    } else {
      others << path;
    }
  }
  if (findings.isEmpty() && others.isEmpty()) {
    std::fprintf(stderr, "no input found\n");
    return 1;
  }
  QElapsedTimer clock;
  clock.start();
  int ran = 0;
  bool ok = true;
  for (const QString& path : findings) {
    ok = RunFile(path) && ok;
    ++ran;
  }
  qsizetype left = 0;
  for (qsizetype i = 0; i < others.size(); ++i) {
    if (budget > 0 && clock.elapsed() > budget * 1000) {
      left = others.size() - i;
      break;
    }
    ok = RunFile(others[i]) && ok;
    ++ran;
  }
  const double seconds = static_cast<double>(clock.elapsed()) / 1000;
  if (budget > 0)
    std::printf("%d inputs replayed in %.1f s of a %.0f s budget\n", ran, seconds, budget);
  else
    std::printf("%d inputs replayed in %.1f s\n", ran, seconds);
  if (left > 0)
    std::printf("budget spent: %lld inputs left out; the corpus wants minimising (tests/fuzz/README.md)\n",
                static_cast<long long>(left));
  return ok ? 0 : 1;
}
