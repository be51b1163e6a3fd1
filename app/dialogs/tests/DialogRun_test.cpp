// The dialog run: reading the index and records (and refusing damaged ones), the
// last dialog (153), window-less records, the file-name token, graph-mode tokens,
// a refused box in a sub-dialog, the tables of a cancelled dialog, and localised
// numbers.
#include "dialogs/DialogRun.h"

#include <cstdio>
#include <fstream>

#include "dialogs/CommandGenerator.h"
#include "dialogs/DialogTables.h"
#include "dialogs/LiveBoxValues.h"
#include "dialogs/tests/dialog_test_support.h"
#include "files/ui/FileNameDialog.h"
#include "interp/SessionSwitches.h"
#include "qvxservice.h"

namespace dialogrun_test {

class DialogRunTest : public dialogtest::DialogTest {
 protected:
  void SetUp() override {
    dialogtest::DialogTest::SetUp();
    // The names are relative, so the tests find these files only when they run in the directory
    // that holds them.
    mClgDefinitionFiles() = ClgDefinitionFiles{"dialogs_test.INX", "dialogs_test.DLG"};
  }
  void TearDown() override {
    // Tests that wrote no damaged file get a failed remove here, which is ignored. Removing both
    // keeps one test's damage from reaching the next.
    std::remove("damaged.INX");
    std::remove("damaged.DLG");
    dialogtest::DialogTest::TearDown();
  }
  // A file that can't be opened gives an empty vector and no error, so callers check the size
  // before they index into the bytes.
  static std::vector<uint8_t> Read(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Truncating replaces the whole file, so a shorter version leaves no tail of an earlier one. The
  // stream closes on return, before the dialog code opens the file.
  static void Write(const char* path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
};

TEST_F(DialogRunTest, TheIndexRefusesIdsItHasNoRecordFor) {
  const std::vector<uint8_t> index = Read("dialogs_test.INX");
  ASSERT_GE(index.size(), 4u);
  // Reads just the low byte of the count, which is enough for counts up to 255.
  const INT4 count = index[0];  // 13: ids 0 to 12
  ASSERT_EQ(count, 13);
  EXPECT_EQ(RunDialog(static_cast<INT2>(count - 1), "4=\"C1\" 7=\"C2\""), 1);  // the last entry
  EXPECT_TRUE(dialogtest::Boxes().empty());
  EXPECT_EQ(RunDialog(static_cast<INT2>(count), ""), 0);
  ASSERT_EQ(dialogtest::Boxes().size(), 1u);
  EXPECT_EQ(dialogtest::Boxes()[0], "Quorvex: Dialog not available.");
  Write("damaged.INX", {0, 0, 0, 0});  // a count of 0 refuses every id
  mClgDefinitionFiles().index = "damaged.INX";
  EXPECT_EQ(RunDialog(1, ""), 0);
  EXPECT_EQ(dialogtest::Boxes().back(), "Quorvex: Dialog not available.");
  mClgDefinitionFiles().index = "no such index.INX";
  EXPECT_EQ(RunDialog(1, ""), 0);
  EXPECT_EQ(dialogtest::Boxes().back(), "no such index.INX: File not found");
}

TEST_F(DialogRunTest, ADamagedRecordIsNotAvailableAndNothingIsReadOutsideIt) {
  const std::vector<uint8_t> good = Read("dialogs_test.DLG");
  const std::vector<uint8_t> index = Read("dialogs_test.INX");
  ASSERT_GE(index.size(), 12u) << "dialogs_test.INX beside the test program";
  // Dialog 1's entry is the four bytes 8 to 11, low byte first, hence the size check of 12 above.
  // The top byte is left out, which holds for offsets below 16 MiB.
  const size_t at = index[8] | index[9] << 8 | index[10] << 16;  // the record of dialog 1
  ASSERT_LT(at + 1, good.size()) << "dialogs_test.DLG beside the test program, with dialog 1's record";
  // The record's first word is its own length in bytes, so at + length is the first byte after the
  // record.
  const size_t length = good[at] | good[at + 1] << 8;
  ASSERT_LE(at + length, good.size()) << "dialog 1's whole record in dialogs_test.DLG";
  struct Damage {
    const char* what;
    // Words are two bytes, so word 10, the number of dialogs, lies at bytes 20 and 21 of the
    // record.
    size_t word;   // word of the record to change
    uint16_t value;
  } damages[] = {
      {"a length past the file", 0, 0x7FFF},  {"a box table past the record", 2, 0x7000},
      {"a pool past the record", 5, 0x7000},  {"51 dialogs", 10, 51},
      {"no dialogs", 10, 0},                  {"a token program past the record", 4, 0x7000},
      {"defaults past the pool", 3, 0x7000},  {"flags the engine does not know", 11, 0x40},
      {"a pick-list dialog", 13, 1},
  };
  mClgDefinitionFiles().data = "damaged.DLG";
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    // Starts from the good bytes again, so that each refusal is caused by a single changed word.
    std::vector<uint8_t> bytes = good;
    // Low byte first: 0x7FFF is stored as FF 7F, and 51 as 33 00.
    bytes[at + 2 * d.word] = static_cast<uint8_t>(d.value & 0xFF);
    bytes[at + 2 * d.word + 1] = static_cast<uint8_t>(d.value >> 8);
    Write("damaged.DLG", bytes);
    dialogtest::Boxes().clear();
    EXPECT_EQ(RunDialog(1, ""), 0);
    ASSERT_EQ(dialogtest::Boxes().size(), 1u);
    EXPECT_EQ(dialogtest::Boxes()[0], "Quorvex: Dialog not available.");
  }
  // The length word is unchanged but the file now ends one byte early. With a record at 100 of
  // length 50, 149 bytes are kept where 150 are needed.
  Write("damaged.DLG", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(at + length - 1)));  // cut short
  dialogtest::Boxes().clear();
  EXPECT_EQ(RunDialog(1, ""), 0);
  EXPECT_EQ(dialogtest::Boxes().size(), 1u);
  // An index entry at the data file's last byte (half a length word) or past its end.
  mClgDefinitionFiles().data = "dialogs_test.DLG";
  // The data file is whole again from here on, so a refusal can come only from the moved index
  // entry.
  mClgDefinitionFiles().index = "damaged.INX";
  // The first offset leaves one byte of the two-byte length, the second leaves none, and the third
  // starts well past the end.
  for (const size_t offset : {good.size() - 1, good.size(), good.size() + 4096}) {
    SCOPED_TRACE(offset);
    std::vector<uint8_t> moved = index;
    // Overwrites all four bytes of dialog 1's entry, low byte first: offset 0x1234 becomes 34 12
    // 00 00.
    for (int b = 0; b < 4; ++b) moved[8 + static_cast<size_t>(b)] = static_cast<uint8_t>(offset >> (8 * b));
    Write("damaged.INX", moved);
    dialogtest::Boxes().clear();
    EXPECT_EQ(RunDialog(1, ""), 0);
    ASSERT_EQ(dialogtest::Boxes().size(), 1u);
    EXPECT_EQ(dialogtest::Boxes()[0], "Quorvex: Dialog not available.");
  }
}

TEST_F(DialogRunTest, TheLastDialogIsReopenedWithItsSettings) {
  // Id 153 stands for the last dialog. With none to reopen the run fails quietly, without a
  // message box.
  EXPECT_EQ(RunDialog(153, ""), 0);  // none shown yet
  EXPECT_TRUE(dialogtest::Boxes().empty());
  EXPECT_EQ(RunDialog(9, "3=\"C1\" 4=\"C2\""), 1);
  EXPECT_EQ(Slots(), "W xC1 yC2.\n");
  EXPECT_EQ(RunDialog(11, ""), 1);  // window-less, not id 140: not the last dialog
  EXPECT_EQ(Slots(), "Restart.\n");
  // Box 5 is given C2 because this dialog demands that its Z and X columns have the same length;
  // C3 would be refused beside C1.
  EXPECT_EQ(RunDialog(153, "5=\"C2\""), 1);  // dialog 9 with its saved values and one more
  EXPECT_EQ(Slots(), "W xC1 yC2 zC2.\n");
  // The number kept is that of the dialog reopened, not 153, so reopening can be repeated.
  EXPECT_EQ(mClgDialogRun().lastDialog, 9);
}

TEST_F(DialogRunTest, CancelLeavesTheSlotsEmpty) {
  // Puts text in a slot before the run, so the empty result below also covers text that was there
  // before the cancelled dialog.
  mClgAppendCommandText(2, "LET C1 = 2\n");
  PresetDialogShow show({});
  // showMainDialog answers 1 for Cancel and 0 for OK, while mLoadDialogDefinition returns 0 for a
  // cancelled dialog and 1 for a completed one.
  struct CancelShow : DialogShow {
    INT4 showMainDialog(ClgDialogRun&) override { return 1; }
  } cancel;
  mSetDialogShow(&cancel);
  EXPECT_EQ(mLoadDialogDefinition(1), 0);
  // The registered object is a local of this test, so the pointer is taken back before the object
  // goes out of scope.
  mSetDialogShow(nullptr);
  EXPECT_EQ(Slots(), "");
}

// The table steps as the table book would see them.
struct TableSteps : DialogTables {
  void finish(INT4 keep) override { steps += "finish " + std::to_string(keep) + "; "; }
  void close() override { steps += "close; "; }
  // Calls are appended in the order they come, so one string comparison checks their order, their
  // number and the argument of finish.
  std::string steps;
};

TEST_F(DialogRunTest, CancelRestoresAndThenDeletesTheMainDialogsTablesAndOkLeavesThem) {
  struct Answer : DialogShow {
    INT4 result = 0;
    INT4 showMainDialog(ClgDialogRun&) override { return result; }
  };
  const struct {
    INT4 answer;
    INT4 result;
    // On Cancel, finish(0) has to come before close, because the tables must still exist to be
    // restored. On OK neither is called.
    const char* steps;
  } cases[] = {{1, 0, "finish 0; close; "}, {0, 1, ""}};
  for (const auto& c : cases) {
    TableSteps tables;
    // Declared after tables, so the guard is destroyed before the object it refers to.
    ServiceOverride<DialogTables> guard(mDialogTables, mSetDialogTables, tables);
    Answer show;
    show.result = c.answer;
    mSetDialogShow(&show);
    EXPECT_EQ(mLoadDialogDefinition(1), c.result) << c.answer;
    mSetDialogShow(nullptr);
    EXPECT_EQ(tables.steps, c.steps) << c.answer;
    // Empties the slots after each pass, so that text from one answer can't carry over into
    // another.
    for (INT4 slot = 0; slot < kCommandTextSlots; ++slot) mClgFreeCommandText(slot);
  }
}

// The file dialog answered by the test.
class FileAnswer : public FileNameDialog {
 public:
  // A null pointer makes the dialog answer as if cancelled. The pointer is kept without copying
  // the text, so the string must outlive this object.
  explicit FileAnswer(const char* chosen) : chosen_(chosen) {}
  INT4 getFileName(char* name, INT4 mode, const char* dialogName, INT4 kind) override {
    // name is both input and output: it arrives holding the file pattern, which has to be noted
    // before the chosen name overwrites it.
    asked = std::string(name) + "|" + std::to_string(mode) + "|" + dialogName + "|" + std::to_string(kind);
    if (!chosen_) return 0;
    std::snprintf(name, kFileDialogNameLength, "%s", chosen_);
    return 1;
  }
  std::string asked;

 private:
  const char* chosen_;
};

TEST_F(DialogRunTest, TheFileNameTokenQuotesTheChosenNameAndItsCancelEndsTheRun) {
  FileAnswer chosen("C:\\data\\run.qvx");
  mSetFileNameDialog(&chosen);
  EXPECT_EQ(RunDialog(8, ""), 1);
  EXPECT_EQ(Slots(), "Execute \"C:\\data\\run.qvx\".\n");
  // The fields are the pattern, the mode, the dialog's name and the kind, in that order.
  EXPECT_EQ(chosen.asked, "*.qvx|1|Run|5");
  FileAnswer cancelled(nullptr);
  mSetFileNameDialog(&cancelled);
  EXPECT_EQ(RunDialog(8, ""), 0);
  EXPECT_EQ(Slots(), "");
  mSetFileNameDialog(nullptr);
}

TEST_F(DialogRunTest, GraphModeTokensSwitchOnlyWhenNeededAndSwitchBack) {
  // The same dialog is run from both modes. From 0 it writes GPro, W, GStd, and from 1 GStd, W,
  // GPro, so either way the last command returns to the mode the run began in.
  mSessionSwitches().ProfessionalGraphics = 0;
  EXPECT_EQ(RunDialog(5, ""), 1);
  EXPECT_EQ(Slots(), "GPro.\nW.\nGStd.\n");
  mSessionSwitches().ProfessionalGraphics = 1;
  EXPECT_EQ(RunDialog(5, ""), 1);
  EXPECT_EQ(Slots(), "GStd.\nW.\nGPro.\n");
}

TEST_F(DialogRunTest, ARefusedBoxOfASubDialogIsShownAgainThereWithItsItemSelected) {
  // The first showing fills two boxes and answers OK. The refusal brings a second showing, which
  // notes where the error was put and cancels, so the run ends with 0.
  struct Recorder : DialogShow {
    INT4 showMainDialog(ClgDialogRun& run) override {
      if (shown++ == 0) {
        run.texts[4] = "C1";
        run.texts[7] = "C2 C4";
        return 0;
      }
      box = run.errorBox, dialog = run.errorDialog, start = run.errorStart, length = run.errorLength;
      return 1;
    }
    // The -1 values match none of the expected results, so a dialog that is never shown again
    // fails the checks.
    INT4 shown = 0, box = -1, dialog = -1, start = -1, length = -1;
  } show;
  mSetDialogShow(&show);
  EXPECT_EQ(mLoadDialogDefinition(12), 0);
  mSetDialogShow(nullptr);
  EXPECT_EQ(show.shown, 2);
  EXPECT_EQ(show.dialog, 1);
  EXPECT_EQ(show.box, 7);
  // In "C2 C4" the blank is at offset 2 and C4 at 3 and 4, so the selection of 3 characters from 2
  // covers " C4".
  EXPECT_EQ(show.start, 2);  // the weights box takes one item: the second from the blanks before it
  EXPECT_EQ(show.length, 3);
  ASSERT_EQ(dialogtest::Boxes().size(), 1u);
  EXPECT_EQ(dialogtest::Boxes()[0], "Quorvex: Invalid Weights.\n\nToo many items.\n\nUse a single numeric column.");
}

TEST_F(DialogRunTest, NumbersInTextsTakeTheUsersDecimalCharacter) {
  // The decimal character is shared state, so it is saved here and put back at the end of the
  // test.
  const char before = mGetInputDecimal();
  mSetInputDecimal(',');
  // The text changes only when the whole of it is a number written with a point. "-.5" qualifies,
  // but "C1.5" is a column name with a tail and "1.5.2" has two points, so both stay.
  const struct {
    const char* text;
    const char* localised;
  } cases[] = {{"0.05", "0,05"}, {"C1.5", "C1.5"}, {"1,5", "1,5"}, {"abc", "abc"}, {"-.5", "-,5"}, {"1.5.2", "1.5.2"}};
  for (const auto& c : cases) {
    std::string text = c.text;
    mClgLocaliseNumber(text);
    EXPECT_EQ(text, c.localised) << c.text;
  }
  mSetInputDecimal('.');
  std::string text = "1,5";
  mClgLocaliseNumber(text);
  EXPECT_EQ(text, "1,5");  // not a number with "."
  mSetInputDecimal(before);
}

TEST_F(DialogRunTest, LiveValuesTextsAndChosenItemsOfTheShownDialog) {
  // Dialog 4: box 0 the variable list, 3 a drop-down list of "First" and "Second" at
  // 0, 4 one of "One" and "Two" at 1. Dialog 3: box 3 an edit box.
  struct Look : DialogShow {
    std::string seen;
    INT4 showMainDialog(ClgDialogRun& run) override {
      if (run.id == 4) {
        seen += mClgBoxItemText(3) + "," + mClgBoxItemText(4) + "," + mClgBoxItemText(0) + ";";
        mClgSetLiveValue(3, 1);
        mClgSetLiveValue(4, 2);  // beyond its items
        mClgSetLiveValue(99, 1);
        seen += mClgBoxItemText(3) + "," + mClgBoxItemText(4) + "," + std::to_string(mClgLiveValue(4)) + "," +
                std::to_string(mClgLiveValue(99)) + ";";
      } else {
        run.texts[3] = "C1 C2 C3";
        // Each text is set first and read after, in its own statement.
        const struct {
          // The second text has 8 characters and is refused while the box holds the 2 of "C2",
          // although the box began with that same text.
          INT4 box;
          const char* text;
        } sets[] = {{3, "C2"}, {3, "C1 C2 C3"}, {99, ""}};  // a longer text is refused
        for (const auto& c : sets) {
          seen += std::to_string(mClgSetLiveText(c.box, c.text));
          seen += mClgLiveText(c.box) + ",";
        }
      }
      return 1;
    }
  } look;
  mSetDialogShow(&look);
  EXPECT_EQ(mLoadDialogDefinition(4), 0);
  EXPECT_EQ(mLoadDialogDefinition(3), 0);
  mSetDialogShow(nullptr);
  // Box 0 has no item text, hence the blank after "Two,". Value 2 is kept for box 4 though it
  // names no item, and box 99 reads as 0. In the second part the digit is the result of setting
  // the text, followed by the text the box then holds.
  EXPECT_EQ(look.seen, "First,Two,;Second,,2,0;1C2,0C2,0,");
  EXPECT_EQ(mClgBoxItemText(3), "");  // no dialog runs
}

}  // namespace dialogrun_test
