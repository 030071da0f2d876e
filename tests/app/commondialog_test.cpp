// The shared file dialog: what a show asks the picker, the chosen path read
// back, and a cancel that leaves the name as it was.
#include <gtest/gtest.h>

#include "app/commondialog.h"
#include "fixtures.h"

namespace {
// The fixture installs filePicker as the platform picker that CommonDialog asks.
class CommonDialogTest : public IsolatedFolders {};
}  // namespace

TEST_F(CommonDialogTest, AShowAsksThePickerWithEveryProperty) {
  CommonDialog d;
  d.DialogTitle = "Save it";
  d.Filter = "Text File (*.s2t)|*.s2t";
  d.DefaultExt = "S2T";
  d.FilterIndex = 2;
  d.InitDir = "/data/save";
  d.FileName = "proposed.s2t";
  filePicker.chosen = "/tmp/chosen.s2t";
  ASSERT_TRUE(d.ShowSave());
  ASSERT_EQ(filePicker.saves.size(), 1u);
  const platform::FileRequest& r = filePicker.saves[0];
  EXPECT_EQ(r.title, "Save it");
  EXPECT_EQ(r.filter, "Text File (*.s2t)|*.s2t");
  EXPECT_EQ(r.defaultExtension, "S2T");
  EXPECT_EQ(r.filterIndex, 2);
  EXPECT_EQ(r.startFolder, "/data/save");
  EXPECT_EQ(r.fileName, "proposed.s2t");
  // A chosen path replaces FileName, and the next show proposes it as the start name.
  EXPECT_EQ(d.FileName, "/tmp/chosen.s2t");
  EXPECT_TRUE(filePicker.opens.empty());
  ASSERT_TRUE(d.ShowOpen());
  EXPECT_EQ(filePicker.opens.size(), 1u);
  EXPECT_EQ(filePicker.opens[0].fileName, "/tmp/chosen.s2t") << "the last path is proposed again";
  EXPECT_EQ(d.Shows(), 2);
}

TEST_F(CommonDialogTest, CancelLeavesTheNameAsItWas) {
  CommonDialog d;
  d.FileName = "proposed.txt";
  // No value from the picker counts as a cancel, and FileName stays as set.
  filePicker.chosen.reset();
  EXPECT_FALSE(d.ShowSave());
  EXPECT_EQ(d.FileName, "proposed.txt");
  // An empty path also counts as a cancel, not as a choice.
  filePicker.chosen = QString();
  EXPECT_FALSE(d.ShowOpen()) << "an empty path is no choice";
  EXPECT_EQ(d.FileName, "proposed.txt");
}
