// Test entry point for window tests (offscreen platform, set by ctest).
//
// The whole-program window tests of several folders share one binary; ctest
// runs each folder's cases with
//   --test-sources=FILE,...   only the cases defined in those source files
//                             (named from the project's root)
// and the binary's own check with
//   --check-sources=FILE,...  fails, naming them, when a case is defined in
//                             none of those files (it would run under no entry)
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {
// Takes `--name=LIST` out of the arguments; nullopt when it is not there.
std::optional<QStringList> TakeFileList(int& argc, char** argv, const char* name) {
  const std::string prefix = std::string("--") + name + "=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) != 0) continue;
    QStringList files;
    for (const QString& f : QString::fromLocal8Bit(argv[i] + prefix.size()).split(u',', Qt::SkipEmptyParts))
      files << QDir::cleanPath(f);
    for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
    --argc;
    return files;
  }
  return std::nullopt;
}

template <typename F>
void ForEachCase(F f) {
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  for (int i = 0; i < unit.total_test_suite_count(); ++i) {
    const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); ++j) f(*suite.GetTestInfo(j));
  }
}

// The files are named from the project's root; a case's own file name may be
// absolute, or relative to where it was compiled (ccache's base_dir).
bool DefinedIn(const ::testing::TestInfo& info, const QStringList& files) {
  const QString file = QDir::cleanPath(QString::fromLocal8Bit(info.file()));
  for (const QString& f : files)
    if (file == f || file.endsWith(u'/' + f)) return true;
  return false;
}

std::string FullName(const ::testing::TestInfo& info) {
  return std::string(info.test_suite_name()) + "." + info.name();
}
}  // namespace

int main(int argc, char** argv) {
  // Windows and the platform plugin go offscreen, on a screen large enough
  // not to trip the small-screen warning; a caller may choose otherwise.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", CONFIGURATOR_TEST_QPA);
  const std::optional<QStringList> only = TakeFileList(argc, argv, "test-sources");
  const std::optional<QStringList> check = TakeFileList(argc, argv, "check-sources");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);

  if (check) {
    int orphans = 0;
    ForEachCase([&](const ::testing::TestInfo& info) {
      if (DefinedIn(info, *check)) return;
      std::fprintf(stderr, "%s (%s) is in no test's sources\n", FullName(info).c_str(), info.file());
      ++orphans;
    });
    return orphans == 0 ? 0 : 1;
  }
  if (only) {
    std::string filter;
    ForEachCase([&](const ::testing::TestInfo& info) {
      if (!DefinedIn(info, *only)) return;
      if (!filter.empty()) filter += ':';
      filter += FullName(info);
    });
    // A list that names no case is a mistake in the build, not an empty module.
    if (filter.empty()) {
      std::fprintf(stderr, "no test case is defined in %s\n", qPrintable(only->join(u',')));
      return 1;
    }
    ::testing::GTEST_FLAG(filter) = filter;
  }
  return RUN_ALL_TESTS();
}
