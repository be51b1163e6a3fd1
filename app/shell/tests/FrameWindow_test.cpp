// The frame window as a new user meets it, with real messages: the Session window's
// first line at each session start, the Help menu's items without their files, the
// Preferences dialogs over the frame, the focus given back after a box, the frame's
// title, the History and Info windows restored from the Window menu, and the
// palette messages handed to the graph library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "compute/WindowServices.h"
#include "compute/WorkAreaMemory.h"
#include "dataedit/DataWindow.h"
#include "files/ui/FrameTitleServices.h"
#include "files/ui/OpenByExtension.h"
#include "files/ui/TextFileWindows.h"
#include "graphlib/GraphLibraryServices.h"
#include "interp/GraphCancel.h"
#include "interp/InterpreterShell.h"
#include "interp/RunTimeErrors.h"
#include "interp/SessionServices.h"
#include "interp/StopQuestion.h"
#include "links/DdeBinding.h"
#include "qvxservice.h"
#include "session/editor/TerInterface.h"
#include "session/tests/session_test_support.h"
#include "shell/PreferenceDriver.h"
#include "shell/ProgramPrompts.h"
#include "shell/ProgramServices.h"
#include "shell/tests/frame_test_support.h"
#include "test_support.h"
#include "worksheet/WorkBook.h"

namespace {

class FrameWindowTest : public frametest::FrameTest {
 protected:
  void SetUp() override {
    // The frame of a test before ends with a quit message, which would end the
    // first modal loop of this one at once.
    MSG quit;
    while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    FrameTest::SetUp();
  }
  // The frame restored to a known place, so that what opens over it can be found.
  void PlaceFrame() {
    ShowWindow(frame_, SW_RESTORE);
    SetWindowPos(frame_, nullptr, 120, 90, 700, 520, SWP_NOZORDER);
  }
  RECT FrameClientOnScreen() const {
    RECT client{};
    GetClientRect(frame_, &client);
    MapWindowPoints(frame_, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
  }
  HWND ActiveChild() const {
    return reinterpret_cast<HWND>(SendMessageA(mShell().client, WM_MDIGETACTIVE, 0, 0));
  }
};

// The program's preference store on a fresh initialisation file, for the tests that
// run what the program runs with its preferences loaded.
class PreferenceStore {
 public:
  PreferenceStore() {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    file_ = std::string(folder) + "qvx_frame_window_test.ini";
    std::remove(file_.c_str());
    iniWas_ = mGetIniFileName();
    mSetIniFileName(file_.c_str());
    storeWas_ = mGetProgramPreferences();
    mSetProgramPreferences(mPREF_Initialize(GetModuleHandleA(nullptr), file_.c_str()));
    mPrefDriverProc(0, mPrefGetStore(), nullptr);
  }
  ~PreferenceStore() {
    mPREF_Terminate(mPrefGetStore());
    mSetProgramPreferences(storeWas_);
    mSetIniFileName(iniWas_.c_str());
    std::remove(file_.c_str());
  }
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

 private:
  std::string file_, iniWas_;
  MHANDLE storeWas_ = nullptr;
};

std::string SessionLine(INT4 line) {
  mSessionFlushOutput();
  if (!mSessionSelectEditor()) return "(no editor)";
  char text[256] = {};
  const INT4 n = TerGetLineText(line, 0, 0, text, sizeof text);
  return std::string(text, static_cast<size_t>(n));
}

// The interpreter's session start (at program start and after RESTART) reaches the
// window side through the shell's answer to the interpreter: the Session window
// then holds the worksheet size as its one line, whatever it held before.
TEST_F(FrameWindowTest, EachSessionStartBeginsTheSessionWindowWithTheWorksheetSize) {
  PreferenceStore store;
  const INT4 cellsWas = mGetWorksheetSizePreference();
  mSetWorksheetSizePreference(250000);
  mInstallInterpreterServices();
  ASSERT_NE(mPrefGetStore(), nullptr);
  const char typed[] = "QVX > PRINT K1\n";
  for (int start = 0; start < 2; ++start) {
    mSessionWriteText(FSTRING{const_cast<char*>(typed), 15}, 15, 1);
    mInterpreterShell().sessionStarted();
    EXPECT_EQ(SessionLine(0), "Worksheet size: 250000 cells") << start;
    EXPECT_EQ(SessionLine(1), "") << start;
  }
  mSetInterpreterShell(nullptr);
  mSetControlKeyState(nullptr);
  mSetStopQuestion(nullptr);
  mSetGraphUnderConstruction(nullptr);
  mSetWorksheetSizePreference(cellsWas);
}

// The formats on the clipboard, in their order, and the bytes of one of them.
std::vector<UINT> ClipboardFormats() {
  std::vector<UINT> formats;
  if (!OpenClipboard(nullptr)) return formats;
  for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format))
    formats.push_back(format);
  CloseClipboard();
  return formats;
}
std::vector<char> ClipboardBytes(UINT format) {
  std::vector<char> bytes;
  if (!OpenClipboard(nullptr)) return bytes;
  if (const HANDLE data = GetClipboardData(format)) {
    const char* from = static_cast<const char*>(GlobalLock(data));
    if (from) bytes.assign(from, from + GlobalSize(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return bytes;
}
INT4 WordAt(const std::vector<char>& bytes, size_t offset) {
  INT4 word = 0;
  if (offset + 4 <= bytes.size()) std::memcpy(&word, bytes.data() + offset, 4);
  return word;
}
bool Holds(const std::vector<UINT>& formats, UINT format) {
  return std::find(formats.begin(), formats.end(), format) != formats.end();
}

// Cells copied in a Data window stay on the clipboard through RESTART, which closes
// the Data window that placed them: the cell format with the very bytes Copy placed
// (a block of two columns of three rows), the text and the link data, so that a
// later paste still gets the cells and not only their text.
TEST_F(FrameWindowTest, CellsCopiedInTheDataWindowStayOnTheClipboardThroughARestart) {
  PreferenceStore store;
  mInstallInterpreterServices();
  mInterpreterShell().sessionStarted();  // the program's first session start
  mDdeRegisterFormat();
  const HWND data = mCreateDataWindowNow();
  ASSERT_TRUE(data);
  Activate(data);
  MakeColumn(1, {1.5, 2, -3});
  MakeColumn(2, {10, 20, 30});
  mFRefreshDataWindow(1);
  ASSERT_TRUE(mDEGoToCell(1, 1));
  ASSERT_TRUE(mDEExtendTo(2, 3));
  SendMessageA(data, WM_COMMAND, 4020, 0);  // Edit > Copy Cells
  const UINT cells = mGetWorkBook()->clipboardFormat, link = mDdeLinkFormat();
  ASSERT_NE(cells, 0u);
  ASSERT_NE(link, 0u);
  const std::vector<UINT> copied = ClipboardFormats();
  ASSERT_TRUE(Holds(copied, cells) && Holds(copied, CF_TEXT) && Holds(copied, link));
  const std::vector<char> block = ClipboardBytes(cells), text = ClipboardBytes(CF_TEXT);

  mInterpreterShell().sessionStarted();  // RESTART's window side
  EXPECT_FALSE(IsWindow(data));
  const std::vector<UINT> after = ClipboardFormats();
  EXPECT_TRUE(Holds(after, cells));
  EXPECT_TRUE(Holds(after, CF_TEXT));
  EXPECT_TRUE(Holds(after, link));
  const std::vector<char> kept = ClipboardBytes(cells);
  EXPECT_EQ(kept, block);
  // The block read as the cell format lays it out: a header record (tag 1, 64
  // bytes) of version 2 with two column records of three rows each.
  EXPECT_EQ(WordAt(kept, 0), 1);
  EXPECT_EQ(WordAt(kept, 4), 64);
  EXPECT_EQ(WordAt(kept, 8), 2);
  EXPECT_EQ(WordAt(kept, 8 + 48), 2);
  EXPECT_EQ(WordAt(kept, 8 + 52), 3);
  EXPECT_EQ(ClipboardBytes(CF_TEXT), text);
  mSetInterpreterShell(nullptr);
  mSetControlKeyState(nullptr);
  mSetStopQuestion(nullptr);
  mSetGraphUnderConstruction(nullptr);
}

// Help > Contents opens the main help file's contents, Getting Started its topic,
// Search a search with no key, How to Use Help help on help, Session Command Help
// the session command help file's contents; without the file each says so in a box.
TEST_F(FrameWindowTest, TheHelpItemsOpenTheirFilesOrSayTheOptionIsNotInstalled) {
  struct Case {
    UINT item;
    const char* file;
  } cases[] = {{3005, "Z:\\no\\such\\QVXAPP.HLP"}, {3026, "Z:\\no\\such\\QXS12SC.HLP"},
               {3010, "Z:\\no\\such\\QVXAPP.HLP"}, {3025, "Z:\\no\\such\\QVXAPP.HLP"},
               {3030, "Z:\\no\\such\\QVXAPP.HLP"}};
  for (const Case& c : cases) EXPECT_NE(GetMenuState(Popup("&Help"), c.item, MF_BYCOMMAND), static_cast<UINT>(-1)) << c.item;
  mSetHelpFileName(cases[0].file);
  mSetSessionHelpFileName(cases[1].file);
  struct RecordedHelp : ShellWindowActions {
    void callHelp(MHWND, const char* file, UINT4 command, uintptr_t) override {
      calls.push_back(std::string(file) + " " + std::to_string(command));
    }
    std::vector<std::string> calls;
  } help;
  {
    ServiceOverride recorded(mShellWindowActions, mSetShellWindowActions, help);
    for (const Case& c : cases) SendMessageA(frame_, WM_COMMAND, c.item, 0);
  }
  // The help engine's contents (3), context (1), search by key (0x105) and help on
  // help (4) commands.
  EXPECT_EQ(help.calls, (std::vector<std::string>{std::string(cases[0].file) + " 3", std::string(cases[1].file) + " 3",
                                                  std::string(cases[2].file) + " 1", std::string(cases[3].file) + " 261",
                                                  std::string(cases[4].file) + " 4"}));
  for (const Case& c : cases) {
    qvxtest::PromptRecorder boxes;
    SendMessageA(frame_, WM_COMMAND, c.item, 0);
    ASSERT_EQ(boxes.count(), 1u) << c.item;
    EXPECT_EQ(boxes.last().text, "This option is not installed.");
    EXPECT_EQ(boxes.last().caption, "Quorvex");
  }
}

// Edit > Preferences... opens the list of pages centred over the frame's client
// area, and a page chosen from it opens over the list.
TEST_F(FrameWindowTest, ThePreferenceDialogsOpenOverTheFrame) {
  PreferenceStore store;
  PlaceFrame();
  RECT list{}, page{};
  sessiontest::WindowWatch watch("Preferences");
  watch.onOpen = [&](HWND dialog) {
    GetWindowRect(dialog, &list);
    const HWND names = GetDlgItem(dialog, 12001);
    SendMessageA(names, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("General"));
    sessiontest::WindowWatch general("General Preferences");
    general.onOpen = [&](HWND pageDialog) {
      GetWindowRect(pageDialog, &page);
      SendMessageA(pageDialog, WM_COMMAND, IDCANCEL, 0);
    };
    SendMessageA(dialog, WM_COMMAND, 12002, 0);
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  };
  SendMessageA(frame_, WM_COMMAND, 4050, 0);
  const RECT client = FrameClientOnScreen();
  ASSERT_GT(list.right, list.left);
  ASSERT_GT(page.right, page.left);
  // Centred, to the pixel that halving the sizes may cost.
  EXPECT_NEAR((list.left + list.right) / 2, (client.left + client.right) / 2, 1);
  EXPECT_NEAR((list.top + list.bottom) / 2, (client.top + client.bottom) / 2, 1);
  RECT frame{};
  GetWindowRect(frame_, &frame);
  for (const RECT& r : {list, page}) {
    EXPECT_GE(r.left, frame.left);
    EXPECT_GE(r.top, frame.top);
    EXPECT_LE(r.right, frame.right);
    EXPECT_LE(r.bottom, frame.bottom);
  }
}

// A box, owned or not, gives the focus back to the window that had it, so that the
// keys typed next reach the Session window again.
TEST_F(FrameWindowTest, TheFocusGoesBackToTheSessionWindowAfterABox) {
  struct Case {
    const char* name;
    bool owned;
  } cases[] = {{"a box of the base library, without an owner", false}, {"a box owned by the frame", true}};
  for (const Case& c : cases) {
    Activate(session_);
    SetFocus(session_);
    ASSERT_EQ(GetFocus(), session_) << c.name;
    sessiontest::WindowWatch watch("Focus");
    watch.onOpen = [](HWND box) { PostMessageA(box, WM_COMMAND, IDOK, 0); };
    if (c.owned)
      mProgramPrompts().box(BoxPrompt{frame_, "A question.", "Focus", MB_OK});
    else
      mMessageBox("A question.", "Focus", MB_OK);
    EXPECT_EQ(GetFocus(), session_) << c.name;
    EXPECT_EQ(GetActiveWindow(), frame_) << c.name;
  }
}

TEST_F(FrameWindowTest, TheFrameIsTitledWithTheProductAndTheProjectName) {
  mInstallFileLayerServices();
  mSetFrameTitle();
  char title[128] = {};
  GetWindowTextA(frame_, title, sizeof title);
  EXPECT_STREQ(title, "Quorvex - Untitled");
  mSetFrameWindowTitle(nullptr);
  mSetTextFileWindows(nullptr);
  mSetGeneratedCommandQueue(nullptr);
}

// The History and Info windows start as icons; chosen in the Window menu they are
// restored and made active, as any MDI child chosen there.
TEST_F(FrameWindowTest, AWindowChosenInTheWindowMenuIsRestoredFromItsIcon) {
  for (HWND window : {history_, info_}) {
    SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    Activate(session_);
    ASSERT_TRUE(IsIconic(window));
    SendMessageA(frame_, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(window)), 0);
    EXPECT_FALSE(IsIconic(window));
    EXPECT_EQ(ActiveChild(), window);
  }
}

// The graphs' shared palette is realised again when the frame gets the palette
// messages: the graph library is told which window changed the palette and its
// answer is the frame's; a change the frame made itself asks nothing.
TEST_F(FrameWindowTest, ThePaletteMessagesAskTheGraphLibraryToRealiseItsPalette) {
  struct FramePaletteGraphs : GraphWindows {
    std::vector<MHWND> asked;
    INT4 answer = 1;
    INT4 queryNewPalette(MHWND window) override {
      asked.push_back(window);
      return answer;
    }
  } graphs;
  ServiceOverride installed(mGraphWindows, mSetGraphWindows, graphs);
  const HWND changer = mShell().client;

  EXPECT_EQ(SendMessageA(frame_, WM_QUERYNEWPALETTE, 0, 0), 1);
  EXPECT_EQ(SendMessageA(frame_, WM_PALETTECHANGED, reinterpret_cast<WPARAM>(changer), 0), 1);
  graphs.answer = 0;
  EXPECT_EQ(SendMessageA(frame_, WM_QUERYNEWPALETTE, 0, 0), 0);
  SendMessageA(frame_, WM_PALETTECHANGED, reinterpret_cast<WPARAM>(frame_), 0);
  const std::vector<MHWND> expected = {nullptr, changer, nullptr};
  EXPECT_EQ(graphs.asked, expected);
}

}  // namespace
