// The Data Window preference page: the items read from the file and their defaults,
// what saving writes for the save boxes chosen, and what committing hands the data
// editor.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dataedit/DataEditorSettings.h"
#include "qvxservice.h"
#include "resources/DataPreferenceIds.h"
#include "resources/PreferenceIds.h"
#include "session/tests/session_test_support.h"
#include "worksheet/tests/session_state_test_support.h"
#include "pref_file_test_support.h"
#include "shell/DataPrefs.h"
#include "shell/ShellWindowServices.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

using Boxes = std::array<bool, kDataSaveBoxes>;

// Every test drives the page through mDataPrefDriverProc, whose first argument picks the step: 0
// loads, 1 saves, 2 commits, 3 reverts and 5 runs the dialog. The applied and the edited settings
// are separate copies, so a test has to read the one its step changes.
class DataPrefsTest : public qvxtest::FreshSessionTest {
 protected:
  // Loads the page from a file holding the text.
  void Load(const std::string& text) {
    // A failed ASSERT here returns from Load only; the test body still goes on with whatever the
    // page held before.
    ASSERT_NE(file_.Open(text), nullptr);
    ASSERT_EQ(mDataPrefDriverProc(0, file_.store(), nullptr), 1);
  }
  // Commits the edited copy and saves the page to a new, empty file.
  void CommitAndSaveToEmptyFile() {
    // The store is swapped for an empty one between commit and save, so a key found afterwards was
    // written by the save and is not left over from Load.
    mDataPrefDriverProc(2, file_.store(), nullptr);
    ASSERT_NE(file_.Open(""), nullptr);
    mDataPrefDriverProc(1, file_.store(), nullptr);
  }

  preftest::PrefFile file_{"qvx_data_prefs_test"};
};

TEST_F(DataPrefsTest, AFreshFileGivesTheDefaults) {
  Load("");
  const DataPrefs& p = mDataPrefsApplied();
  EXPECT_EQ(p.compressionMode, 0);
  EXPECT_EQ(p.entryDirection, 0);  // down
  EXPECT_EQ(p.columnWidth, 8);
  EXPECT_STREQ(p.missingText.data(), "*");
  EXPECT_EQ(p.printRowLabels, 1);
  EXPECT_EQ(p.printColumnLabels, 1);
  EXPECT_EQ(p.printColumnNames, 1);
  EXPECT_EQ(p.printGridLines, 1);
  EXPECT_EQ(p.nameJustification, 0);  // SMART
  EXPECT_STREQ(p.dataFontFace.data(), "Arial");
  EXPECT_STREQ(p.labelFontFace.data(), "Arial");
  EXPECT_EQ(p.dataFontSize, 10);
  EXPECT_EQ(p.labelFontSize, 10);
  EXPECT_EQ(p.dataFontStyle, 0);
  EXPECT_EQ(p.labelFontStyle, 2);
  EXPECT_EQ(mPrefGetGiveWorksheetFocus(), 1);
  EXPECT_EQ(mPrefGetNewColumnWidth(), 8);
  EXPECT_EQ(mPrefGetFastBestFormat(), MFALSE);
  // The flags are 0 or 1, so a sum of 0 means that none of the six boxes starts ticked.
  EXPECT_EQ(p.saveCompression + p.saveEntryDirection + p.saveColumnWidth + p.saveMissingText +
                p.savePrintOptions + p.saveFonts,
            0);
}

TEST_F(DataPrefsTest, DirectionAndJustificationWordsInAnyCase) {
  struct Case {
    const char* direction;
    INT4 down0across1;
    const char* justification;
    INT4 justify;
  };
  // Only the whole word "vertical" gives 0; "Verticals", an unknown word and a key present but
  // empty all give 1, although a missing key gives 0. An unknown justification falls back to 0,
  // the same as "smart".
  const Case cases[] = {
      {"vertical", 0, "left", 1},     {"VERTICAL", 0, "Center", 2}, {"Horizontal", 1, "RIGHT", 3},
      {"sideways", 1, "middle", 0},   {"", 1, "", 0},              {"Verticals", 1, "smart", 0},
  };
  for (const Case& c : cases) {
    Load(std::string("[Data]\r\nEntry Direction=") + c.direction + "\r\nColumn Name Justification=" +
         c.justification + "\r\n");
    EXPECT_EQ(mDataPrefsApplied().entryDirection, c.down0across1) << "'" << c.direction << "'";
    EXPECT_EQ(mDataPrefsApplied().nameJustification, c.justify) << "'" << c.justification << "'";
  }
}

TEST_F(DataPrefsTest, SavingWithNoBoxTickedWritesOnlyTheFocusKey) {
  Load("[Data]\r\nCompressed=True\r\nNew Column Width=12\r\nGiveWorksheetFocusOnOpen=False\r\n");
  // Boxes{} sets every element to false. The loaded width 12 and the compression differ from the
  // defaults, yet without their boxes they must stay out of the file.
  mTakeDataPrefsChoice(Boxes{}, false);
  CommitAndSaveToEmptyFile();
  // Comparing the whole section, not one key, also catches any extra line the save might write.
  EXPECT_EQ(file_.Section("Data"), std::vector<std::string>{"GiveWorksheetFocusOnOpen=False"});
}

TEST_F(DataPrefsTest, TheBoxesTickedChooseWhatIsSaved) {
  Load("");
  // The data editor's current settings, all different from the page's defaults;
  // each commit hands the editor the page's values, so they are set again before
  // every choice.
  const auto editorSettings = [] {
    mDESetCompressMode(1, 0);
    mDESetEntryDirection(1);
    mDESetPrintRowLabels(0);
    mDESetPrintGridLines(0);
    mDESetColNameJustify(2);
    mDESetDataFontSize(14);
    mDESetLabelFontStyle(1);
    // These two getters return pointers that are written through, so strcpy does the setting. It
    // checks no length, so the text must fit the buffer behind the pointer.
    strcpy(mDEGetDataFontFace(), "Courier New");
    strcpy(mGetClipMissingString(), "n/a");
  };
  editorSettings();
  Boxes printOnly{};
  printOnly[kSavePrintOptions] = true;
  // The choice copies the editor's values at the moment of the call, so the settings must be in
  // place before it. Its second argument is the focus flag, which is written whatever boxes are
  // ticked.
  mTakeDataPrefsChoice(printOnly, true);
  CommitAndSaveToEmptyFile();
  // One box covers five keys. Row labels and grid lines were set to 0 and give False,
  // justification 2 gives CENTER, and column labels and names, left alone above, stay True. The
  // vectors also compare the order of the lines.
  EXPECT_EQ(file_.Section("Data"),
            (std::vector<std::string>{"Print Row Labels=False", "Print Column Labels=True", "Print Column Names=True",
                                      "Print Grid Lines=False", "Column Name Justification=CENTER",
                                      "GiveWorksheetFocusOnOpen=True"}));

  editorSettings();
  // Declared without braces, the array holds indeterminate values until fill runs, so the two
  // lines belong together.
  Boxes all;
  all.fill(true);
  mTakeDataPrefsChoice(all, true);
  CommitAndSaveToEmptyFile();
  EXPECT_EQ(file_.Value("Data", "Compressed"), "True");
  EXPECT_EQ(file_.Value("Data", "Entry Direction"), "Horizontal");
  // No setter above touches the column width, so the default 8 is what the ticked box writes.
  EXPECT_EQ(file_.Value("Data", "New Column Width"), "8");
  EXPECT_EQ(file_.Value("Data", "Clipboard Missing String"), "n/a");
  EXPECT_EQ(file_.Value("Data", "Data Font Type"), "Courier New");
  EXPECT_EQ(file_.Value("Data", "Label Font Type"), "Arial");
  EXPECT_EQ(file_.Value("Data", "Data Font Point Size"), "14");
  EXPECT_EQ(file_.Value("Data", "Label Font Style"), "1");
  EXPECT_EQ(file_.Value("Data", "FastBestRCFormat"), "(absent)");

  // Unticking a box clears its flag and leaves the value taken before.
  Boxes fontsOff = all;
  fontsOff[kSaveFonts] = false;
  // The size moves to 9 first so that the outcomes can be told apart: 14 is the value taken by the
  // earlier choice, while 9 would mean that an unticked box still copies from the editor.
  mDESetDataFontSize(9);
  mTakeDataPrefsChoice(fontsOff, true);
  EXPECT_EQ(mDataPrefsEdited().saveFonts, 0);
  EXPECT_EQ(mDataPrefsEdited().dataFontSize, 14);
}

TEST_F(DataPrefsTest, AJustificationOutOfRangeIsWrittenAsSmart) {
  Load("");
  // The justification words cover 0 to 3, so 7 has no word of its own.
  mDESetColNameJustify(7);
  Boxes printOnly{};
  printOnly[kSavePrintOptions] = true;
  mTakeDataPrefsChoice(printOnly, true);
  CommitAndSaveToEmptyFile();
  EXPECT_EQ(file_.Value("Data", "Column Name Justification"), "SMART");
}

TEST_F(DataPrefsTest, FastBestFormatIsReadButNeverWritten) {
  Load("[Data]\r\nFastBestRCFormat=True\r\n");
  EXPECT_EQ(mPrefGetFastBestFormat(), MTRUE);
  Boxes all;
  all.fill(true);
  mTakeDataPrefsChoice(all, true);
  CommitAndSaveToEmptyFile();
  EXPECT_EQ(file_.Value("Data", "FastBestRCFormat"), "(absent)");
  // The saved file lacks the key, but saving leaves the value in memory alone; only the next load,
  // from a file without it, puts it back to MFALSE.
  EXPECT_EQ(mPrefGetFastBestFormat(), MTRUE);
  Load("");
  EXPECT_EQ(mPrefGetFastBestFormat(), MFALSE);
}

TEST_F(DataPrefsTest, CommitHandsTheDataEditorTheValuesAndRevertDropsTheChoice) {
  // Nearly all values differ from the defaults, so a setting that commit fails to hand over shows
  // up. Print Row Labels is left out on purpose of the text and must arrive as its default, 1.
  Load("[Data]\r\nCompressed=True\r\nEntry Direction=Horizontal\r\nClipboard Missing String=NA\r\n"
       "Print Column Names=False\r\nColumn Name Justification=Right\r\nData Font Type=Times New Roman\r\n"
       "Label Font Type=Courier New\r\nData Font Point Size=12\r\nLabel Font Point Size=9\r\n"
       "Data Font Style=1\r\nLabel Font Style=3\r\nNew Column Width=11\r\n");
  mDataPrefDriverProc(2, file_.store(), nullptr);
  EXPECT_EQ(mDEGetCompressMode(), 1);
  EXPECT_EQ(mDEGetEntryDirection(), 1);
  EXPECT_STREQ(mGetClipMissingString(), "NA");
  EXPECT_EQ(mDEGetPrintRowLabels(), 1);
  EXPECT_EQ(mDEGetPrintColNames(), 0);
  EXPECT_EQ(mDEGetColNameJustify(), 3);
  EXPECT_STREQ(mDEGetDataFontFace(), "Times New Roman");
  EXPECT_STREQ(mDEGetLabelFontFace(), "Courier New");
  EXPECT_EQ(mDEGetDataFontSize(), 12);
  EXPECT_EQ(mDEGetLabelFontSize(), 9);
  EXPECT_EQ(mDEGetDataFontStyle(), 1);
  EXPECT_EQ(mDEGetLabelFontStyle(), 3);
  EXPECT_EQ(mPrefGetNewColumnWidth(), 11);

  // The styles come before the sizes in the argument list. The four expected numbers 1, 3, 12 and
  // 9 all differ, so a swapped pair fails the comparison. A face buffer of 32 characters matches
  // LF_FACESIZE, terminator included.
  INT4 dataStyle = 0, labelStyle = 0, dataSize = 0, labelSize = 0;
  char dataFace[32] = {}, labelFace[32] = {};
  mGetDataPrefFonts(&dataStyle, &labelStyle, &dataSize, &labelSize, dataFace, labelFace);
  EXPECT_EQ((std::array<INT4, 4>{dataStyle, labelStyle, dataSize, labelSize}), (std::array<INT4, 4>{1, 3, 12, 9}));
  EXPECT_STREQ(dataFace, "Times New Roman");
  EXPECT_STREQ(labelFace, "Courier New");

  // The dialog's choice, then a revert: the save flags and the focus flag go back.
  Boxes all;
  all.fill(true);
  // The file has no focus key, so focusOnOpen was loaded as 1; passing false here gives the revert
  // something to undo besides the save flags.
  mTakeDataPrefsChoice(all, false);
  EXPECT_TRUE(mDataPrefsChanged());
  mDataPrefDriverProc(3, file_.store(), nullptr);
  EXPECT_FALSE(mDataPrefsChanged());
  EXPECT_EQ(mDataPrefsEdited().saveFonts, 0);
  EXPECT_EQ(mDataPrefsEdited().focusOnOpen, 1);
}

// Help calls are recorded instead of made.
class RecordedHelp : public ShellWindowActions {
 public:
  void callHelp(MHWND, const char*, UINT4, uintptr_t data) override { topics.push_back(static_cast<UINT4>(data)); }
  std::vector<UINT4> topics;
};

// Ticked reports the boxes in this order, with fonts last, and the expected lists in the dialog
// test rely on it.
constexpr int kSaveBoxIds[] = {IDC_DATAPREF_COMPRESSION, IDC_DATAPREF_COLUMN_WIDTH, IDC_DATAPREF_ENTRY_DIRECTION,
                               IDC_DATAPREF_PRINT_OPTIONS, IDC_DATAPREF_MISSING_TEXT, IDC_DATAPREF_FONTS};

std::vector<bool> Ticked(HWND dialog) {
  std::vector<bool> ticked;
  for (int id : kSaveBoxIds) ticked.push_back(IsDlgButtonChecked(dialog, id) == BST_CHECKED);
  return ticked;
}

TEST_F(DataPrefsTest, TheDialogShowsTheChoiceOnlyUntilItIsCommittedOrReverted) {
  Load("");
  RecordedHelp help;
  // help is declared before the override, so it is destroyed after it and outlives the time it is
  // installed.
  ServiceOverride installed(mShellWindowActions, mSetShellWindowActions, help);
  PrefDialogBlock block;
  std::vector<bool> shown;
  // The watch must exist before step 5 opens the dialog. The boxes are read before the action
  // touches them, so shown holds the state at opening. Each action ends with OK or Cancel, and the
  // step then returns 1 or 0. If no dialog appeared, shown would keep the previous run's boxes.
  const auto run = [&](const std::function<void(HWND)>& action) {
    sessiontest::WindowWatch watch("Data Window Preferences");
    watch.onOpen = [&](HWND dialog) {
      shown = Ticked(dialog);
      action(dialog);
    };
    return mDataPrefDriverProc(5, file_.store(), &block);
  };

  // Set All, then the fonts box cleared and the focus box too; OK.
  EXPECT_EQ(run([](HWND dialog) {
              SendMessageA(dialog, WM_COMMAND, IDC_DATAPREF_SET_ALL, 0);
              // CheckDlgButton changes the box without sending the dialog a click, so the flags
              // checked below depend on OK reading the boxes themselves.
              CheckDlgButton(dialog, IDC_DATAPREF_FONTS, BST_UNCHECKED);
              CheckDlgButton(dialog, IDC_DATAPREF_FOCUS, BST_UNCHECKED);
              SendMessageA(dialog, WM_COMMAND, IDC_PREF_HELP, 0);
              SendMessageA(dialog, WM_COMMAND, IDOK, 0);
            }),
            1);
  EXPECT_EQ(shown, std::vector<bool>(6, false));
  const DataPrefs& edited = mDataPrefsEdited();
  // The flags are listed in the order of kSaveBoxIds with the focus flag added at the end, which
  // is why the last two are 0.
  EXPECT_EQ((std::vector<INT4>{edited.saveCompression, edited.saveColumnWidth, edited.saveEntryDirection,
                               edited.savePrintOptions, edited.saveMissingText, edited.saveFonts, edited.focusOnOpen}),
            (std::vector<INT4>{1, 1, 1, 1, 1, 0, 0}));
  EXPECT_TRUE(mDataPrefsChanged());
  EXPECT_EQ(help.topics, std::vector<UINT4>{55384});

  // Opened again before a commit: the choice made; Cancel changes nothing.
  EXPECT_EQ(run([](HWND dialog) {
              // Clear All alters only the boxes on screen; with Cancel after it, saveCompression
              // must still be 1.
              SendMessageA(dialog, WM_COMMAND, IDC_DATAPREF_CLEAR_ALL, 0);
              SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
            }),
            0);
  EXPECT_EQ(shown, (std::vector<bool>{true, true, true, true, true, false}));
  EXPECT_EQ(mDataPrefsEdited().saveCompression, 1);

  // After the commit the boxes are shown cleared again.
  mDataPrefDriverProc(2, file_.store(), nullptr);
  // The previous run left five true values in shown, so an all-false result can only come from
  // this opening.
  EXPECT_EQ(run([](HWND dialog) { SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0); }), 0);
  EXPECT_EQ(shown, std::vector<bool>(6, false));
}

}  // namespace
