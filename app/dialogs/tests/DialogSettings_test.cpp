// The settings file of a run: its table of 400 offsets, records behind their
// markers with or without filler, reopening with the last values, damaged and
// lower-case markers, and a record that outgrew its place.
#include "dialogs/DialogSettings.h"

#include <cstdio>
#include <fstream>

#include "dialogs/tests/dialog_test_support.h"

namespace dialogsettings_test {

class Settings : public dialogtest::DialogTest {
 protected:
  void SetUp() override {
    dialogtest::DialogTest::SetUp();
    mClgDefinitionFiles() = ClgDefinitionFiles{"dialogs_test.INX", "dialogs_test.DLG"};
  }
  static std::vector<uint8_t> File() {
    std::ifstream in(mClgSettingsFile().path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static void Patch(size_t at, const std::string& bytes) {
    std::FILE* f = std::fopen(mClgSettingsFile().path.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fseek(f, static_cast<long>(at), SEEK_SET);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  static UINT4 Offset(const std::vector<uint8_t>& file, INT4 id) {
    const size_t at = 4 * static_cast<size_t>(id);
    return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | static_cast<UINT4>(file[at + 3]) << 24;
  }
};

TEST_F(Settings, TheFirstDialogCreatesTheTableAndItsRecordFollowsItsMarker) {
  ASSERT_EQ(mClgCreateSettingsFile(), 1);
  EXPECT_EQ(File(), std::vector<uint8_t>(1600, 0));
  // Dialog 9: three edit boxes of 0 by 0 design units: room 2 x (1 + 1 + 1) = 6.
  EXPECT_EQ(RunDialog(9, "3=\"C1\" 4=\"C2\""), 1);
  const std::vector<uint8_t> file = File();
  // The block: length, 7 values (boxes 0 to 6), texts "C1", "C2", "" = 2 + 14 + 7 = 23 bytes.
  ASSERT_EQ(Offset(file, 9), 1607u);
  EXPECT_EQ(std::string(file.begin() + 1600, file.begin() + 1607), std::string("PSU#1\0\0", 7));
  EXPECT_EQ(file[1607], 23);
  EXPECT_EQ(file.size(), 1607u + 23u);  // 7 text bytes are more than the room of 6: no filler
  EXPECT_EQ(std::string(file.begin() + 1607 + 16, file.end()), std::string("C1\0C2\0\0", 7));
}

TEST_F(Settings, ShortTextsGetFillerAndTheDialogReopensWithItsValues) {
  ASSERT_EQ(mClgCreateSettingsFile(), 1);
  EXPECT_EQ(RunDialog(3, ""), 1);  // dialog 3: two edit boxes with empty texts, 2 text bytes < room
  std::vector<uint8_t> file = File();
  const UINT4 at = Offset(file, 3);
  const size_t length = file[at];
  ASSERT_EQ(file.size(), at + length + 100);
  EXPECT_EQ(file.back(), 3);  // the filler is the id's low byte
  EXPECT_EQ(RunDialog(3, "3=\"C1\""), 1);  // rewritten in place
  EXPECT_EQ(Offset(File(), 3), at);
  EXPECT_EQ(RunDialog(3, ""), 1);
  EXPECT_EQ(Slots(), "W (C1).\n");  // the values of the last OK
}

TEST_F(Settings, ARecordThatOutgrewItsPlaceIsAppendedAnew) {
  ASSERT_EQ(mClgCreateSettingsFile(), 1);
  EXPECT_EQ(RunDialog(9, "3=\"C1\" 4=\"C2\""), 1);
  EXPECT_EQ(RunDialog(3, ""), 1);  // a record after dialog 9's
  EXPECT_EQ(RunDialog(9, "3=\"'Height'\" 4=\"'Weight'\""), 1);  // longer than its old place
  const std::vector<uint8_t> file = File();
  EXPECT_GT(Offset(file, 9), Offset(file, 3));
  EXPECT_EQ(std::string(file.begin() + Offset(file, 3) - 7, file.begin() + Offset(file, 3) - 2), "PSU#1");  // intact
  EXPECT_EQ(RunDialog(9, ""), 1);
  EXPECT_EQ(Slots(), "W x'Height' y'Weight'.\n");
}

TEST_F(Settings, ADamagedMarkerGivesTheDefaultsAndThenDropsTheFile) {
  ASSERT_EQ(mClgCreateSettingsFile(), 1);
  EXPECT_EQ(RunDialog(3, "3=\"C1\""), 1);
  const UINT4 at = Offset(File(), 3);
  Patch(at - 7, "psu#1");  // lower case: still the marker
  EXPECT_EQ(RunDialog(3, ""), 1);
  EXPECT_EQ(Slots(), "W (C1).\n");
  EXPECT_TRUE(dialogtest::Boxes().empty());
  Patch(at - 7, "PSX#1");
  EXPECT_EQ(RunDialog(3, ""), 1);  // the message, then the defaults; the text still runs
  EXPECT_EQ(Slots(), "W.\n");
  ASSERT_EQ(dialogtest::Boxes().size(), 2u);  // once when read, once when written
  EXPECT_EQ(dialogtest::Boxes()[0],
            "ClgDlg_w: Dialog settings corrupted, reverting to default dialog settings.\n\nPlease report this to QUORVEX technical "
            "support. Sorry for the inconvenience.");
  EXPECT_EQ(mClgSettingsFile().path, "");  // dropped: the next dialog starts a new file
  EXPECT_EQ(mClgSettingsFile().growth, 4);
}

TEST_F(Settings, ARecordThatDoesNotFitTheDialogGivesTheDefaults) {
  ASSERT_EQ(mClgCreateSettingsFile(), 1);
  EXPECT_EQ(RunDialog(3, "3=\"C1\""), 1);
  const UINT4 at = Offset(File(), 3);
  Patch(at + 2 + 2 * 3, std::string("\x40\x00", 2));  // the edit box's text offset past the texts
  EXPECT_EQ(RunDialog(3, ""), 1);
  EXPECT_EQ(Slots(), "W.\n");
}

}  // namespace dialogsettings_test
