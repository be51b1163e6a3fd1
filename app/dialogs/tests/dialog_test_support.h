// What the dialog engine's tests share: the small worksheet the dialog sources'
// test cases run against (C1 Height 1 2 3, C2 Weight 4 5 6, C3 7 8 9 10, C4 text
// a b c, K1 2.5, M1 2 by 2), the boxes the engine shows (captured, answered OK), and
// a run of a dialog with its boxes filled; the file dialog chooses "file.txt".
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "compute/VariableLabels.h"
#include "dialogs/CommandTextSlots.h"
#include "dialogs/DialogPresets.h"
#include "dialogs/DialogRun.h"
#include "dialogs/DialogSettings.h"
#include "files/ui/FileNameDialog.h"
#include "interp/tests/matrix_test_support.h"
#include "qvxbase.h"

namespace dialogtest {

// The boxes shown, as "CAPTION: TEXT" (all answered with OK).
inline std::vector<std::string>& Boxes() {
  static std::vector<std::string> boxes;
  return boxes;
}
inline INT4 CaptureBox(MHWND, const char* text, const char* caption, UINT4) {
  Boxes().push_back(std::string(caption ? caption : "") + ": " + (text ? text : ""));
  return 1;
}

// The file dialog of the tests: it chooses "file.txt" (no real dialog is shown).
class ChosenFile : public FileNameDialog {
 public:
  INT4 getFileName(char* name, INT4, const char*, INT4) override {
    std::snprintf(name, kFileDialogNameLength, "file.txt");
    return 1;
  }
};

class DialogTest : public matrixtest::MatrixTest {
 protected:
  void SetUp() override {
    matrixtest::MatrixTest::SetUp();
    mSetFileNameDialog(&chosenFile_);
    previousHook_ = qvxSetPromptHook(&CaptureBox);
    Boxes().clear();
    MakeColumn(1, {1, 2, 3});
    MakeColumn(2, {4, 5, 6});
    MakeColumn(3, {7, 8, 9, 10});
    Texts(4, {"a", "b", "c"});
    mSetRCNameChecked(3, 1, "Height");
    mSetRCNameChecked(3, 2, "Weight");
    mSetConstValue(1, 2.5);
    SetMatrix(1, matrixtest::Mat{2, 2, {4, 1, 2, 3}});
  }
  void TearDown() override {
    if (!mClgSettingsFile().path.empty()) std::remove(mClgSettingsFile().path.c_str());
    qvxSetPromptHook(previousHook_);
    mSetFileNameDialog(nullptr);
    matrixtest::MatrixTest::TearDown();
  }

  // Runs dialog id with the values "BOX=VALUE ..."; its result.
  static INT4 RunDialog(INT2 id, const std::string& values) {
    ClgBoxValues parsed;
    std::string why;
    EXPECT_TRUE(mClgParseBoxValues(values, parsed, why)) << why;
    PresetDialogShow show(parsed);
    mSetDialogShow(&show);
    const INT4 result = mLoadDialogDefinition(id);
    mSetDialogShow(nullptr);
    return result;
  }
  // The three slots' text, 0 then 1 then 2.
  static std::string Slots() { return mClgCommandText(0) + mClgCommandText(1) + mClgCommandText(2); }

 private:
  QVXPROMPTHOOK previousHook_ = nullptr;
  ChosenFile chosenFile_;
};

}  // namespace dialogtest
