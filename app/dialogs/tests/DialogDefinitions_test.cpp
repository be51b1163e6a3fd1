// The delivered dialogs: every test case their sources carry (values given to the
// boxes, and the command text they must generate or the refusal) runs against the
// small worksheet of dialog_test_support.h.
#include <cstdio>
#include <fstream>

#include "dialogs/DialogResetServices.h"

#include "dialogs/tests/dialog_test_support.h"

namespace dialogdefinitions_test {

std::string Unescaped(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char e = text[++i];
      out += e == 'n' ? '\n' : e;
    } else {
      out += text[i];
    }
  }
  return out;
}

class DialogDefinitions : public dialogtest::DialogTest {
 protected:
  // Runs every case of a cases file against the records of an index and data file
  // ("" for the program's own).
  void RunCases(const char* casesFile, const char* index, const char* data) {
    mClgDefinitionFiles() = ClgDefinitionFiles{index, data};
    std::ifstream in(casesFile);
    ASSERT_TRUE(in) << casesFile << " beside the test program";
    std::string line;
    int cases = 0;
    while (std::getline(in, line)) {
      const size_t a = line.find('\t'), b = line.find('\t', a + 1);
      ASSERT_NE(b, std::string::npos) << line;
      const INT2 id = static_cast<INT2>(std::stoi(line.substr(0, a)));
      const std::string values = line.substr(a + 1, b - a - 1), expected = line.substr(b + 1);
      SCOPED_TRACE(line);
      dialogtest::Boxes().clear();
      // Each case starts from the dialog's defaults: no settings saved by the last.
      if (!mClgSettingsFile().path.empty()) std::remove(mClgSettingsFile().path.c_str());
      mClgForgetSettingsFile();
      mClgDeleteTableTempFiles();  // nor tables kept by the last
      const INT4 result = RunDialog(id, values);
      if (expected == "!REFUSED") {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(Slots(), "");
        EXPECT_EQ(dialogtest::Boxes().size(), 1u);  // the warning that names the box
      } else {
        EXPECT_EQ(result, 1);
        EXPECT_EQ(Slots(), Unescaped(expected));
        EXPECT_TRUE(dialogtest::Boxes().empty()) << dialogtest::Boxes().front();
      }
      for (INT4 slot = 0; slot < kCommandTextSlots; ++slot) mClgFreeCommandText(slot);
      ++cases;
    }
    EXPECT_GT(cases, 0);
  }
};

TEST_F(DialogDefinitions, EveryCaseOfTheDeliveredSourcesGeneratesItsText) { RunCases("QXS12DLG.CASES", "", ""); }

TEST_F(DialogDefinitions, EveryCaseOfTheEngineRecordsGeneratesItsText) {
  RunCases("dialogs_test.CASES", "dialogs_test.INX", "dialogs_test.DLG");
}

// Records with attribute tables, their cells given as BOX[ROW,COLUMN]="text".
TEST_F(DialogDefinitions, EveryCaseOfTheTableRecordsGeneratesItsText) {
  RunCases("dialog_records/QXS12.CASES", "dialog_records/QXS12.INX", "dialog_records/QXS12.DLG");
}

}  // namespace dialogdefinitions_test
