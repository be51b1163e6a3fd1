// A project saved and opened in the program's frame: the Session and History
// texts, a minimized Info window, the History window's place and the window on
// top come back as they were saved; a worksheet of the project that is not current
// draws its texts and type marks from the start.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/WorksheetServices.h"
#include "compute/WindowServices.h"
#include "compute/WorkText.h"
#include "dataedit/CellEdits.h"
#include "dataedit/DataWindow.h"
#include "dataedit/GridLayout.h"
#include "files/store/CompoundFileSave.h"
#include "files/store/CompoundFiles.h"
#include "files/store/ProjectServices.h"
#include "files/store/WorkSpace.h"
#include "files/ui/FileMenuDialogs.h"
#include "files/ui/ProjectFlows.h"
#include "files/ui/ProjectWindows.h"
#include "session/SessionSave.h"
#include "session/editor/TerInterface.h"
#include "shell/HistoryWindow.h"
#include "shell/ProgramServices.h"
#include "qvxservice.h"
#include "shell/ProgramPrompts.h"
#include "shell/tests/frame_test_support.h"
#include "resources/tests/window_steps.h"
#include "test_support.h"
#include "worksheet/WorksheetData.h"
#include "worksheet/CurrentVariables.h"

namespace {

class ProjectFrameTest : public frametest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    mInstallProjectFiles();
    mGetWorkSpace()->mResetWorkSpace();
    mInstallProjectWindows();
  }
  void TearDown() override {
    mSetProjectWindows(nullptr);
    FrameTest::TearDown();
  }

  static std::string TempName(const char* prefix, const char* extension) {
    char folder[MAX_PATH], path[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    GetTempFileNameA(folder, prefix, 0, path);
    DeleteFileA(path);
    return std::string(path) + extension;
  }
  // The Session text as Save Window As writes it.
  static std::string SessionText() {
    const std::string file = TempName("ses", ".TXT");
    if (!mWriteSessionFile(file)) return "(not written)";
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    DeleteFileA(file.c_str());
    return text.str();
  }
  HWND HistoryEdit() const { return GetDlgItem(history_, kTextControlId); }
  static std::string TextOf(HWND window) {
    char text[4096] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
  }
  static RECT NormalRect(HWND window) {
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    GetWindowPlacement(window, &wp);
    return wp.rcNormalPosition;
  }
  static void PlaceNormal(HWND window, RECT rc) {
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    GetWindowPlacement(window, &wp);
    wp.showCmd = SW_SHOWNORMAL;
    wp.rcNormalPosition = rc;
    SetWindowPlacement(window, &wp);
  }
  HWND ActiveChild() const {
    return reinterpret_cast<HWND>(SendMessageA(mShell().client, WM_MDIGETACTIVE, 0, 0));
  }
};

TEST_F(ProjectFrameTest, TextsPlacesAndTheTopWindowComeBack) {
  ASSERT_TRUE(mSessionSelectEditor());
  TerAppendText("Saved session line one\nSaved session line two\n", 1);
  mHistoryAppendCommand("Describe C1.", 12);
  mHistoryAppendCommand("Let C2 = C1 * 2", 15);
  const std::string history = TextOf(HistoryEdit());
  ASSERT_EQ(history, "Describe C1.\r\nLet C2 = C1 * 2\r\n");
  const std::string session = SessionText();
  ASSERT_NE(session.find("Saved session line two"), std::string::npos) << session;
  ShowWindow(info_, SW_MINIMIZE);
  const RECT place{30, 40, 330, 240};
  PlaceNormal(history_, place);
  Activate(history_);
  ASSERT_EQ(ActiveChild(), history_);

  const std::string path = TempName("prf", ".QXJ");
  ASSERT_EQ(mSaveProjectFile(path.c_str()), 0);

  // Everything changed after the save.
  TerClearAll();
  SetWindowTextA(HistoryEdit(), "");
  ShowWindow(info_, SW_RESTORE);
  PlaceNormal(history_, RECT{0, 0, 100, 100});
  Activate(session_);
  ASSERT_FALSE(IsIconic(info_));

  IStorage* root = nullptr;
  ASSERT_EQ(mOpenCompoundFile(mWidePath(path), &root), S_OK);
  EXPECT_EQ(mGetWorkSpace()->mOpenProject(root), 0);
  root->Release();
  EXPECT_FALSE(mGetWorkSpace()->mHasProjectMessages());
  EXPECT_EQ(TextOf(HistoryEdit()), history);
  EXPECT_NE(SessionText().find("Saved session line one"), std::string::npos);
  EXPECT_TRUE(IsIconic(info_));
  const RECT back = NormalRect(history_);
  EXPECT_EQ(back.left, place.left);
  EXPECT_EQ(back.top, place.top);
  EXPECT_EQ(back.right, place.right);
  EXPECT_EQ(back.bottom, place.bottom);
  EXPECT_EQ(ActiveChild(), history_);  // on top when saved, restored last
  EXPECT_EQ(mGetWorkSpace()->progressShown, 0);
  EXPECT_TRUE(IsWindowEnabled(frame_));
  DeleteFileA(path.c_str());
}

// The project item list over the frame: Preview starts disabled, comes on for a
// worksheet line and shows that worksheet's columns in the preview dialog.
TEST_F(ProjectFrameTest, TheItemListPreviewsAWorksheet) {
  ASSERT_NE(mCreateDataWindowNow(), nullptr);  // a Data window's worksheet is saved
  MakeColumn(1, {1, 2, 3});
  mCNoteVariableChanged(VT_COL, 1);
  if (WorkVariable* column = mFindRCVariable(VT_COL, 1)) column->updateMark = MTRUE;
  const std::string path = TempName("prv", ".QXJ");
  ASSERT_EQ(mSaveProjectFile(path.c_str()), 0);
  mInstallFrameFileMenuDialogs();
  ProgramPrompts shown;
  ServiceOverride useShown(mProgramPrompts, mSetProgramPrompts, shown);
  qvxtest::PromptRecorder boxes;
  const auto find = [](const char* title) -> HWND {
    struct Search {
      const char* title;
      HWND found;
    } search{title, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
          auto* s = reinterpret_cast<Search*>(data);
          char text[400] = {};
          GetWindowTextA(window, text, sizeof text);
          if (std::string(text).rfind(s->title, 0) != 0) return TRUE;
          s->found = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
  };
  bool previewAtStart = true, previewOnLine = false;
  std::string line, previewTitle, label;
  HWND list = nullptr;
  dialogtest::Steps driver({[&] {
                              list = find("Listing for project");
                              if (!list) return false;
                              previewAtStart = IsWindowEnabled(GetDlgItem(list, 10100)) != FALSE;
                              char text[200] = {};
                              SendDlgItemMessageA(list, 10101, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
                              line = text;
                              SendDlgItemMessageA(list, 10101, LB_SETCURSEL, 0, 0);
                              SendMessageA(list, WM_COMMAND, MAKEWPARAM(10101, LBN_SELCHANGE),
                                           reinterpret_cast<LPARAM>(GetDlgItem(list, 10101)));
                              previewOnLine = IsWindowEnabled(GetDlgItem(list, 10100)) != FALSE;
                              PostMessageA(list, WM_COMMAND, 10100, 0);
                              return true;
                            },
                            [&] {
                              const HWND preview = find("Open Worksheet - Preview");
                              if (!preview) return false;
                              char text[400] = {};
                              GetWindowTextA(preview, text, sizeof text);
                              previewTitle = text;
                              GetDlgItemTextA(preview, 10012, text, sizeof text);
                              label = text;
                              PostMessageA(preview, WM_COMMAND, 10024, 0);
                              return true;
                            },
                            [&] {
                              if (find("Open Worksheet - Preview")) return false;
                              PostMessageA(list, WM_COMMAND, IDCANCEL, 0);
                              return true;
                            }});
  EXPECT_EQ(mViewProject(frame_, path.c_str(), true, true), 0);
  EXPECT_TRUE(driver.done());
  for (const qvxtest::Prompt& box : boxes.prompts()) ADD_FAILURE() << box.text;
  EXPECT_FALSE(previewAtStart);
  EXPECT_TRUE(previewOnLine);
  EXPECT_EQ(line.rfind("Worksheet: '", 0), 0u) << line;
  EXPECT_EQ(previewTitle, "Open Worksheet - Preview - " + line);
  EXPECT_EQ(label, "C1");
  DeleteFileA(path.c_str());
}

// A text column made as a command makes one in the current worksheet, and taken in
// by the Data window as at the end of a command.
void TextColumn(INT4 c, const std::vector<std::string>& rows) {
  TXTALC(static_cast<INT4>(rows.size()), 8, c, mWorkArea());
  for (size_t i = 0; i < rows.size(); ++i)
    TXTPUT(static_cast<INT4>(i + 1), c, static_cast<INT4>(rows[i].size()),
           FSTRING{const_cast<char*>(rows[i].data()), static_cast<INT4>(rows[i].size())}, mWorkArea());
  mFMarkColumnsInUse();
  mRefreshDataWindowColumns(1);
}

// What a Data window's painter gives column 1: its heading and the text of row 2.
struct Painted {
  std::string heading, cell;
};
Painted PaintedTexts(HWND window) {
  DETempCurrent temp(window);
  char heading[32] = {}, cell[100] = {};
  mDEColumnHeading(1, heading, sizeof heading);
  mDECellTextAt(1, 2, cell, sizeof cell);
  return {heading, cell};
}

// The pixels of column 1's heading and of its cell in row 2 (clear of the active
// cell's editor) as the window paints them with nothing over it.
std::vector<COLORREF> PaintedPixels(HWND window) {
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  DERect rects[2];
  {
    DETempCurrent temp(window);
    rects[0] = mDECellRect(0, 1, MTRUE, MFALSE, MFALSE);
    rects[1] = mDECellRect(3, 1, MTRUE, MFALSE, MFALSE);
  }
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  std::vector<COLORREF> pixels;
  HDC dc = GetDC(window);
  for (const DERect& r : rects)
    for (INT4 y = r.top; y < r.bottom; ++y)
      for (INT4 x = r.left; x < r.right; ++x) pixels.push_back(GetPixel(dc, x, y));
  ReleaseDC(window, dc);
  return pixels;
}

size_t Ink(const std::vector<COLORREF>& pixels) {
  size_t n = 0;
  for (COLORREF c : pixels) n += c != GetSysColor(COLOR_WINDOW) ? 1 : 0;
  return n;
}

// A project of two worksheets, each with a text column, opened again: the worksheet
// that is not current afterwards shows its texts and its column's "-T" at once, as
// it does after being activated, not blank cells under a bare "C1".
TEST_F(ProjectFrameTest, AWorksheetNotCurrentShowsItsTextsAndTypeMarksAtOnce) {
  const HWND first = mCreateDataWindowNow();
  ASSERT_NE(first, nullptr);
  TextColumn(1, {"north", "south"});
  const HWND second = mCreateDataWindowNow();
  ASSERT_NE(second, nullptr);
  TextColumn(1, {"east", "west"});
  ASSERT_EQ(PaintedTexts(first).heading, "C1-T");
  ASSERT_EQ(PaintedTexts(first).cell, "south");
  const std::string path = TempName("two", ".QXJ");
  ASSERT_EQ(mSaveProjectFile(path.c_str()), 0);

  // The two worksheets go and a blank one takes their place, as for a new project.
  const HWND blank = mCreateDataWindowNow();
  ASSERT_NE(blank, nullptr);
  SendMessageA(mShell().client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(first), 0);
  SendMessageA(mShell().client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(second), 0);
  ASSERT_TRUE(mCIsCurrentWorksheet(blank));

  IStorage* root = nullptr;
  ASSERT_EQ(mOpenCompoundFile(mWidePath(path), &root), S_OK);
  EXPECT_EQ(mGetWorkSpace()->mOpenProject(root), 0);
  root->Release();
  DeleteFileA(path.c_str());
  std::vector<HWND> opened;
  for (const Worksheet& worksheet : mGetWorkBook()->worksheets) {
    char kind[16] = {};
    GetClassNameA(static_cast<HWND>(worksheet.handle), kind, sizeof kind);
    if (std::string(kind) == "Dedit") opened.push_back(static_cast<HWND>(worksheet.handle));
  }
  ASSERT_EQ(opened.size(), 2u);
  const HWND behind = mCIsCurrentWorksheet(opened[0]) ? opened[1] : opened[0];
  ASSERT_FALSE(mCIsCurrentWorksheet(behind));
  const Painted painted = PaintedTexts(behind);
  const std::vector<COLORREF> before = PaintedPixels(behind);

  Activate(behind);
  ASSERT_TRUE(mCIsCurrentWorksheet(behind));
  const Painted active = PaintedTexts(behind);
  const std::vector<COLORREF> after = PaintedPixels(behind);

  // Independently of the painter: the worksheets were saved with these texts.
  EXPECT_TRUE(active.cell == "south" || active.cell == "west") << active.cell;
  EXPECT_EQ(active.heading, "C1-T");
  EXPECT_EQ(painted.heading, active.heading);
  EXPECT_EQ(painted.cell, active.cell);
  EXPECT_GT(Ink(after), 0u);
  EXPECT_EQ(Ink(before), Ink(after));
  EXPECT_TRUE(before == after);
}

}  // namespace
