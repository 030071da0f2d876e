/*
 * Tests ShellExecuteWait against a recording launcher in isolated folders. A bare file name is
 * completed with the given data folder and written back into the caller's string. Only local files
 * that exist and http or https addresses with a host reach the launcher. A refusal by the launcher
 * yields only a zero result, with no message box.
 */
#include <gtest/gtest.h>

#include "app/fixtures.h"
#include "app/shellexec.h"

namespace {
class Shell : public IsolatedFolders {};

TEST_F(Shell, BareNamesAreCompletedWithTheDataFolder) {
  writeBytes(dataDir() + "/manual.pdf", "%PDF");
  QString file = "manual.pdf";
  // The last argument is the folder prefix, ending in "/", put before names without a path; the
  // result is nonzero when the launcher opened the target.
  EXPECT_NE(ShellExecuteWait(file, "", SW_SHOWMAXIMIZED, false, true, dataDir() + "/"), 0);
  EXPECT_EQ(file, dataDir() + "/manual.pdf");
  ASSERT_EQ(launcher.opened.size(), 1u);
  EXPECT_EQ(launcher.opened[0], QUrl::fromLocalFile(dataDir() + "/manual.pdf"));
}

TEST_F(Shell, OnlyExistingLocalFilesAndWebAddressesOpen) {
  struct Case {
    const char* file;
    bool opens;
  };
  const Case cases[] = {{"https://www.tamsu.example/", true},  {"HTTP://host.example/a?b=1", true},
                        {"ftp://host.example/x", false},        {"javascript:alert(1)", false},
                        {"file:///etc/passwd", false},          {"/no/such/file.pdf", false},
                        {"https://", false},                    {"missing.pdf", false}};
  for (const Case& c : cases) {
    launcher.opened.clear();
    QString f = c.file;
    const int32_t r = ShellExecuteWait(f, "", SW_SHOWMAXIMIZED, true, true, dataDir() + "/");
    EXPECT_EQ(r != 0, c.opens) << c.file;
    EXPECT_EQ(launcher.opened.size(), c.opens ? 1u : 0u) << c.file;
  }
}

TEST_F(Shell, ARefusalIsOnlyTheResult) {
  launcher.accept = false;
  QString f = "https://www.tamsu.example/";
  EXPECT_EQ(ShellExecuteWait(f, "", SW_SHOWMAXIMIZED, false, true, dataDir() + "/"), 0);
  EXPECT_TRUE(notifier.boxes.empty());
}
}  // namespace
