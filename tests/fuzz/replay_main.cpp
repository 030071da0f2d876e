// Runs a fuzz target over files instead of under libFuzzer, so the corpus and
// every finding kept in it replay with any compiler as an ordinary test.
//
//   replay_<target> PATH...   each PATH a file or a directory of files
//
// Exits 0 when every input ran through; a broken invariant or a sanitizer
// report ends the process on the input it names.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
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
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE_OR_DIRECTORY...\n", argv[0]);
    return 2;
  }
  int ran = 0;
  bool ok = true;
  for (int a = 1; a < argc; ++a) {
    const QString path = QString::fromLocal8Bit(argv[a]);
    if (QFileInfo(path).isDir()) {
      const QDir dir(path);
      // Name order, so a run is the same on every machine.
      for (const QString& file : dir.entryList(QDir::Files, QDir::Name)) {
        ok = RunFile(dir.filePath(file)) && ok;
        ++ran;
      }
    } else {
      ok = RunFile(path) && ok;
      ++ran;
    }
  }
  std::printf("%d inputs replayed\n", ran);
  if (ran == 0) {
    std::fprintf(stderr, "no input found\n");
    return 1;
  }
  return ok ? 0 : 1;
}
