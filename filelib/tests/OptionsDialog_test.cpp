// The options dialogs of the file dialogs' Options button, shown for real and driven
// from inside their modal loops: what they show for a record, what OK stores, the
// refusals of invalid fields, F3 and the project dialog with its defaults.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../src/OptionsDialogIds.h"
#include "filelib_test_support.h"
#include "test_support.h"
#include "window_steps.h"

namespace options_dialog_test {

using filelib_test::SessionScope;

TEST(OptionsDialog, ChecksBeforeAnyDialog) {
  SessionScope session;
  _EFILEOPTIONS options{};
  qvxtest::PromptRecorder boxes;
  EXPECT_EQ(EFileDoOptionsDialog(session.handle, nullptr, "C:\\data\\*.*", &options, 0, FILE_TEXT), 0);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Options depend on the type of file you select. Please select a file first.");
  EXPECT_EQ(boxes.last().caption, "Quorvex");
  EXPECT_EQ(EFileGetLastError(session.handle), 0);

  EXPECT_EQ(EFileDoOptionsDialog(session.handle, nullptr, nullptr, &options, 0, FILE_TEXT), 0);
  EXPECT_EQ(EFileGetLastError(session.handle), 1);  // the assertion "ptFileName"
  EXPECT_NE(boxes.last().text.find("ptFileName"), std::string::npos);

  MHANDLE other = mAlloc(0, 64, 0);
  memset(mLock(other), 0, 64);
  mUnlock(other);
  EXPECT_EQ(EFileDoOptionsDialog(other, nullptr, "a.txt", &options, 0, FILE_TEXT), 1);
  EXPECT_EQ(EFileGetLastError(other), 1);
  mFree(other);
  EXPECT_EQ(options.u4VarNames, 0u);  // no dialog changed the record
}

HWND ShownDialog() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM out) {
        char cls[16] = {};
        GetClassNameA(window, cls, sizeof cls);
        if (std::string(cls) != "#32770" || !IsWindowVisible(window)) return TRUE;
        *reinterpret_cast<HWND*>(out) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
std::string Text(HWND dialog, int id) {
  char text[256] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}
// The whole text of the field is selected (the focus is not checked: another
// program's window may hold it while the tests run side by side).
bool AllSelected(HWND dialog, int id) {
  DWORD start = 0, end = 0;
  SendDlgItemMessageA(dialog, id, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return start == 0 && end == Text(dialog, id).size() && end > 0;
}
void Click(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
void Type(HWND dialog, int id, const char* text) { SetDlgItemTextA(dialog, id, text); }

// Shows the dialog and runs the action on it once it is up; the action ends it (or a
// stalled test cancels it). The dialog's answer.
INT4 RunDialog(SessionScope& session, const char* fileName, void* record, INT4 kind, UINT4 type,
               const std::function<void(HWND)>& action) {
  dialogtest::Steps steps({[&] {
    HWND dialog = ShownDialog();
    if (!dialog) return false;
    action(dialog);
    return true;
  }});
  const INT4 answer = EFileDoOptionsDialog(session.handle, nullptr, fileName, record, kind, type);
  EXPECT_TRUE(steps.done());
  return answer;
}

_EFILEOPTIONS TextDefaults() {
  _EFILEOPTIONS o{};
  o.u4VarNames = 1;
  o.u4FieldDefinition = FIELD_SEPARATOR;
  o.u2Separator = kCharTab;
  o.u2Delimiter = kCharDoubleQuote;
  o.u2Decimal = '.';
  return o;
}

// A record with every field set away from the defaults: an Excel file's dialog shows
// the defaults in its text controls and disables them, since they do not apply.
TEST(OptionsDialog, ForeignFileShowsTextDefaultsDisabled) {
  SessionScope session;
  _EFILEOPTIONS o = TextDefaults();
  o.u4FieldDefinition = FIELD_FREE_FORMAT;
  o.u2Separator = ';';
  o.u2Delimiter = '\'';
  o.u4NamesRowGiven = 1;
  o.u4NamesRowEntered = 3;
  bool seen = false;
  RunDialog(session, "book.xls", &o, 0, FILE_EXCEL, [&](HWND d) {
    seen = true;
    EXPECT_TRUE(Checked(d, IDC_OPT_SINGLE_SEPARATOR));
    EXPECT_TRUE(Checked(d, IDC_OPT_SEP_TAB));
    EXPECT_TRUE(Checked(d, IDC_OPT_DELIM_DOUBLE));
    for (int id : {IDC_OPT_FREE_FORMAT, IDC_OPT_SINGLE_SEPARATOR, IDC_OPT_SEP_TAB, IDC_OPT_SEP_COMMA,
                   IDC_OPT_SEP_PERIOD, IDC_OPT_SEP_CUSTOM_EDIT, IDC_OPT_DELIM_DOUBLE, IDC_OPT_DELIM_CUSTOM_EDIT})
      EXPECT_FALSE(Enabled(d, id)) << id;
    // The names row of the record is shown all the same.
    EXPECT_TRUE(Checked(d, IDC_OPT_NAMES_ROW));
    EXPECT_EQ(Text(d, IDC_OPT_NAMES_ROW_EDIT), "3");
    EXPECT_TRUE(Enabled(d, IDC_OPT_NAMES_ROW_EDIT));
    char caption[64] = {};
    GetWindowTextA(d, caption, sizeof caption);
    EXPECT_STREQ(caption, "Open Worksheet - Options");
    Click(d, IDC_OPT_CANCEL);
  });
  EXPECT_TRUE(seen);
  EXPECT_EQ(o.u2Separator, ';');  // Cancel stores nothing
}

// Invalid fields are refused one at a time, in the dialog's order, with the field
// selected; the dialog stays until every field is valid.
TEST(OptionsDialog, InvalidFieldsAreRefusedInOrder) {
  SessionScope session;
  _EFILEOPTIONS o = TextDefaults();
  qvxtest::PromptRecorder boxes;
  RunDialog(session, "data.txt", &o, 0, FILE_TEXT, [&](HWND d) {
    Click(d, IDC_OPT_NAMES_ROW);
    Type(d, IDC_OPT_NAMES_ROW_EDIT, "0");
    Click(d, IDC_OPT_SEP_CUSTOM);
    Click(d, IDC_OPT_OK);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, "Please enter an Integer between 1 and 4294967295.");
    EXPECT_TRUE(AllSelected(d, IDC_OPT_NAMES_ROW_EDIT));
    Type(d, IDC_OPT_NAMES_ROW_EDIT, "2");
    Type(d, IDC_OPT_ROWS_EDIT, "1.5");
    Click(d, IDC_OPT_OK);
    EXPECT_EQ(boxes.last().text, "Please enter an Integer between 1 and 4294967295.");
    EXPECT_TRUE(AllSelected(d, IDC_OPT_ROWS_EDIT));
    Type(d, IDC_OPT_ROWS_EDIT, "");
    Click(d, IDC_OPT_OK);
    EXPECT_EQ(boxes.last().text, "Please enter a Separator.");
    Type(d, IDC_OPT_SEP_CUSTOM_EDIT, "|");
    Type(d, IDC_OPT_NUMERIC_TO, "NA");
    Click(d, IDC_OPT_OK);
    EXPECT_EQ(boxes.last().text, "Please enter a Number or *.");
    EXPECT_EQ(boxes.last().caption, "Quorvex");
    Type(d, IDC_OPT_NUMERIC_TO, "-99");
    Type(d, IDC_OPT_NUMERIC_FROM, "NA");  // a text in the open dialog
    Click(d, IDC_OPT_OK);
  });
  EXPECT_EQ(boxes.count(), 4u);
  EXPECT_EQ(o.u4VarNames, 1u);
  EXPECT_EQ(o.u4NamesRowGiven, 1u);
  EXPECT_EQ(o.u4NamesRowEntered, 2u);
  EXPECT_EQ(o.u4NamesRowIndex, 1u);
  EXPECT_EQ(o.u4NumberOfRows, 0u);
  EXPECT_EQ(o.u2Separator, 124);
  EXPECT_EQ(o.u4NumMissingFromKind, 2u);
  EXPECT_STREQ(o.tNumMissingFrom, "NA");
  EXPECT_EQ(o.u4NumMissingToKind, 1u);
  EXPECT_EQ(o.dNumMissingTo, -99.0);

  // Shown again: the custom separator with its character, the names row given.
  RunDialog(session, "data.txt", &o, 1, FILE_TEXT, [&](HWND d) {
    EXPECT_TRUE(Checked(d, IDC_OPT_SEP_CUSTOM));
    EXPECT_EQ(Text(d, IDC_OPT_SEP_CUSTOM_EDIT), "|");
    EXPECT_TRUE(Enabled(d, IDC_OPT_SEP_CUSTOM_EDIT));
    EXPECT_EQ(Text(d, IDC_OPT_NAMES_ROW_EDIT), "2");
    EXPECT_EQ(Text(d, IDC_OPT_NUMERIC_FROM), "NA");
    char caption[64] = {};
    GetWindowTextA(d, caption, sizeof caption);
    EXPECT_STREQ(caption, "Merge Worksheet - Options");
    Click(d, IDC_OPT_CANCEL);
  });
}

// The save dialog: a numeric "From" must be a number or "*"; its defaults are no
// delimiter and "*" written for the missing value.
TEST(OptionsDialog, SaveDialogRefusesTextMissingValue) {
  SessionScope session;
  _EFILEOPTIONS o = TextDefaults();
  qvxtest::PromptRecorder boxes;
  RunDialog(session, "out.txt", &o, 2, FILE_TEXT, [&](HWND d) {
    EXPECT_EQ(GetDlgItem(d, IDC_OPT_NAMES_ROW), nullptr);  // the save dialog has no names row
    EXPECT_EQ(Text(d, IDC_OPT_NUMERIC_FROM), "*");
    Type(d, IDC_OPT_NUMERIC_FROM, "NA");
    Click(d, IDC_OPT_OK);
    EXPECT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, "Please enter a Number or *.");
    EXPECT_TRUE(AllSelected(d, IDC_OPT_NUMERIC_FROM));
    Type(d, IDC_OPT_NUMERIC_FROM, "*");
    Click(d, IDC_OPT_DECIMAL_COMMA);  // the comma separator moves nothing: tab is chosen
    Click(d, IDC_OPT_SEP_PERIOD);
    Click(d, IDC_OPT_OK);
  });
  EXPECT_EQ(o.u4NumMissingFromKind, 0u);
  EXPECT_EQ(o.u2Decimal, ',');
  EXPECT_EQ(o.u2Separator, '.');
  EXPECT_EQ(o.u4FieldDefinition, static_cast<UINT4>(FIELD_SEPARATOR));  // no control: kept
}

// The decimal choice moves a separator that equals it to the other character, and
// only one of comma and period can be the separator.
TEST(OptionsDialog, DecimalChoiceMovesTheSeparator) {
  SessionScope session;
  _EFILEOPTIONS o = TextDefaults();
  o.u2Separator = ',';
  RunDialog(session, "data.txt", &o, 0, FILE_TEXT, [&](HWND d) {
    EXPECT_TRUE(Enabled(d, IDC_OPT_SEP_COMMA));
    EXPECT_FALSE(Enabled(d, IDC_OPT_SEP_PERIOD));
    Click(d, IDC_OPT_DECIMAL_COMMA);
    EXPECT_TRUE(Checked(d, IDC_OPT_SEP_PERIOD));
    EXPECT_FALSE(Checked(d, IDC_OPT_SEP_COMMA));
    EXPECT_FALSE(Enabled(d, IDC_OPT_SEP_COMMA));
    EXPECT_TRUE(Enabled(d, IDC_OPT_SEP_PERIOD));
    Click(d, IDC_OPT_FREE_FORMAT);
    EXPECT_FALSE(Enabled(d, IDC_OPT_SEP_TAB));
    EXPECT_FALSE(Enabled(d, IDC_OPT_SEP_PERIOD));
    Click(d, IDC_OPT_OK);
  });
  EXPECT_EQ(o.u2Decimal, ',');
  EXPECT_EQ(o.u2Separator, '.');
  EXPECT_EQ(o.u4FieldDefinition, static_cast<UINT4>(FIELD_FREE_FORMAT));
}

// F3 puts the defaults on screen; the record is untouched until OK.
TEST(OptionsDialog, F3RestoresDefaultsOnScreenOnly) {
  SessionScope session;
  _EFILEOPTIONS o = TextDefaults();
  o.u4VarNames = 0;
  o.u2Delimiter = kCharNone;
  o.u4IgnoreBlankRows = 1;
  RunDialog(session, "data.txt", &o, 0, FILE_TEXT, [&](HWND d) {
    EXPECT_TRUE(Checked(d, IDC_OPT_NAMES_NONE));
    // The dialog's own loop hands each key to the message filter; the key resets
    // the dialog it was typed in even when another window is the active one.
    HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                 nullptr, nullptr);
    SetActiveWindow(other);
    MSG key{GetDlgItem(d, IDC_OPT_ROWS_EDIT), WM_KEYDOWN, VK_F3, 0, 0, {}};
    CallMsgFilterA(&key, MSGF_DIALOGBOX);
    DestroyWindow(other);
    EXPECT_TRUE(Checked(d, IDC_OPT_NAMES_AUTO));
    EXPECT_TRUE(Checked(d, IDC_OPT_DELIM_DOUBLE));
    EXPECT_FALSE(Checked(d, IDC_OPT_IGNORE_BLANK));
    EXPECT_EQ(Text(d, IDC_OPT_NUMERIC_TO), "*");
    EXPECT_EQ(o.u4VarNames, 0u);
    Click(d, IDC_OPT_CANCEL);
  });
  EXPECT_EQ(o.u4VarNames, 0u);
  EXPECT_EQ(o.u2Delimiter, kCharNone);
}

std::string IniBesideProgram() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string file(path);
  return file.substr(0, file.find_last_of("\\/") + 1) + "QVXAPP.INI";
}

// The project dialog: the four boxes from the record, OK takes them, and "Save these
// choices as defaults" writes all five flags where the program reads them;
// Reset Defaults reads them back.
TEST(OptionsDialog, ProjectDialogAndItsDefaults) {
  SessionScope session;
  const std::string ini = IniBesideProgram();
  char kept[64] = {};
  const bool hadFile = GetFileAttributesA(ini.c_str()) != INVALID_FILE_ATTRIBUTES;
  GetPrivateProfileSectionA("Project", kept, sizeof kept, ini.c_str());

  PROJECTOPTIONS p{1, 0, 1, 0, 0};
  const INT4 answer = RunDialog(session, "work.qxj", &p, 2, FILE_QXJ, [&](HWND d) {
    EXPECT_TRUE(Checked(d, IDC_PRJ_SESSION));
    EXPECT_FALSE(Checked(d, IDC_PRJ_GRAPHS));
    EXPECT_TRUE(Checked(d, IDC_PRJ_DIALOGS));
    EXPECT_FALSE(Checked(d, IDC_PRJ_HISTORY));
    EXPECT_FALSE(Checked(d, IDC_PRJ_AS_DEFAULTS));
    Click(d, IDC_PRJ_HISTORY);
    Click(d, IDC_PRJ_SESSION);
    Click(d, IDC_PRJ_AS_DEFAULTS);
    Click(d, IDOK);
  });
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(EFileGetLastError(session.handle), 1);
  EXPECT_EQ(p.u4SaveSession, 0u);
  EXPECT_EQ(p.u4SaveGraphs, 0u);
  EXPECT_EQ(p.u4SaveDialogs, 1u);
  EXPECT_EQ(p.u4SaveHistory, 1u);
  const char* keys[] = {"SaveSession", "SaveGraphs", "SaveDialogs", "SaveHistory", "SaveUndo"};
  const UINT expected[] = {0, 0, 1, 1, 0};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(GetPrivateProfileIntA("Project", keys[k], 7, ini.c_str()), expected[k]) << k;

  PROJECTOPTIONS q{1, 1, 1, 1, 1};
  EXPECT_EQ(RunDialog(session, "work.qxj", &q, 2, FILE_QXJ,
                      [&](HWND d) {
                        SendMessageA(d, WM_SYSCOMMAND, IDM_OPT_RESET_DEFAULTS, 0);
                        EXPECT_FALSE(Checked(d, IDC_PRJ_SESSION));
                        EXPECT_FALSE(Checked(d, IDC_PRJ_GRAPHS));
                        EXPECT_TRUE(Checked(d, IDC_PRJ_DIALOGS));
                        EXPECT_TRUE(Checked(d, IDC_PRJ_HISTORY));
                        Click(d, IDCANCEL);
                      }),
            0);
  EXPECT_EQ(q.u4SaveSession, 1u);  // Cancel takes nothing over

  // The program's file is left as it was.
  WritePrivateProfileStringA("Project", nullptr, nullptr, ini.c_str());
  if (kept[0]) WritePrivateProfileSectionA("Project", kept, ini.c_str());
  if (!hadFile) DeleteFileA(ini.c_str());
}

}  // namespace options_dialog_test
