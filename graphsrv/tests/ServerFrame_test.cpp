// The embedding server's frame driven by messages, and the server program itself
// started as COM starts it and as a user does.
#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <string>

#include "ContainerHelpers.h"
#include "GeApp.h"
#include "GeClassFactory.h"
#include "GeDoc.h"
#include "GraphTestHost.h"
#include "GeServer.h"
#include "QvxClassIds.h"
#include "qvxgraf.h"
#include "resources/tests/window_steps.h"

namespace server_frame_test {

// Searching by command id reaches into the submenus, so the menu bar itself can be passed in. The
// buffer starts zeroed, so an id that is absent gives an empty string, and a text is cut at 255
// characters.
std::string ItemText(HMENU menu, UINT id) {
  char text[256] = {};
  GetMenuStringA(menu, id, text, sizeof text, MF_BYCOMMAND);
  return text;
}

// GetMenuState answers -1 for an item that does not exist, and that value has the MF_GRAYED bit
// set. A missing item therefore counts as gray here: a false result proves the item is present and
// enabled, while a true one does not prove it is present.
bool Grayed(HMENU menu, UINT id, UINT flags = MF_BYCOMMAND) {
  return (GetMenuState(menu, id, flags) & MF_GRAYED) != 0;
}

TEST(ServerCommandLine, TheEmbeddingSwitchIsFoundInAnyCase) {
  struct Case {
    const char* line;
    bool embedding;
  };
  // The rows fix the rule: the word needs a leading "-" or "/", its letter case does not matter,
  // and it may follow a file name. "Embedding" without the mark and the shortened "-Embed" must
  // both be refused.
  const Case cases[] = {
      {"-Embedding", true}, {"/EMBEDDING", true}, {"-embedding", true}, {"/eMbEdDiNg", true},
      {"file.qgf -Embedding", true}, {"", false}, {"Embedding", false}, {"-Embed", false},
  };
  for (const Case& c : cases) EXPECT_EQ(QvxGeApp::IsEmbeddingCommandLine(c.line), c.embedding) << c.line;
  EXPECT_FALSE(QvxGeApp::IsEmbeddingCommandLine(nullptr));
}

TEST(ServerErrors, TheFirstReportIsKeptUntilItIsQueried) {
  // Nothing may be pending at the start, or the report of 24 below would itself be the one that is
  // dropped.
  EXPECT_EQ(mGeQueryError(), 0);
  mGeReportError(24, 3);
  // This second report comes while 24 is still unqueried, so the fields checked next must still
  // hold 24 and 3, not 7 and 1.
  mGeReportError(7, 1);
  EXPECT_EQ(mGeServer().errorNumber, 24);
  EXPECT_EQ(mGeServer().errorSeverity, 3);
  EXPECT_EQ(mGeQueryError(), 1);
  // The query before this one cleared the pending state, so asking twice gives 1 and then 0, and
  // the next report is accepted again.
  EXPECT_EQ(mGeQueryError(), 0);
  mGeReportError(7, 1);
  EXPECT_EQ(mGeServer().errorNumber, 7);
  EXPECT_EQ(mGeQueryError(), 1);
}

// One user-started frame per program (the window classes register once), also
// the graph library's host for the graphs the tests make.
QvxGeApp* App() {
  // The static's initializer runs on the first call and later calls get the same pointer. The
  // object is not deleted, so it stays valid for whichever suite asks next. The variable is set
  // before Init so that it is already in the environment while Init runs; programs started
  // afterwards inherit it too.
  static QvxGeApp* app = [] {
    SetEnvironmentVariableA("QVXDRAW_TEST_MODE", "1");
    auto* made = new QvxGeApp(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL);
    EXPECT_TRUE(made->Init());
    return made;
  }();
  return app;
}

// These tests share one live frame, so what one test does to its windows, menus or visibility is
// seen by the next. A test that adds graphs or hides the frame has to undo that itself; TearDown
// resets just the embedding flag.
class ServerFrame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { app_ = App(); }
  // Handles what is queued now and returns when the queue is empty, without waiting. It is needed
  // after commands whose effect arrives by posted messages.
  static void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  // Done here rather than in the test body, so the flag is reset even when an ASSERT leaves the
  // test early.
  void TearDown() override { app_->m_bEmbedding = false; }
  static HMENU Menu() { return GetMenu(app_->m_hWndFrame); }
  static inline QvxGeApp* app_ = nullptr;
};

TEST_F(ServerFrame, AUserStartedFrameIsShownAndTitled) {
  char title[128] = {};
  GetWindowTextA(app_->m_hWndFrame, title, sizeof title);
  EXPECT_STREQ(title, "Quorvex Graph Editor");
  EXPECT_TRUE(IsWindowVisible(app_->m_hWndFrame));
  char cls[64] = {};
  GetClassNameA(app_->m_hWndFrame, cls, sizeof cls);
  EXPECT_STREQ(cls, "FrameClass");
  EXPECT_EQ(app_->m_dwRegister, 0u);  // nothing registered
  EXPECT_NE(app_->m_hAccel, nullptr);
}

TEST_F(ServerFrame, WithNoGraphTheFileItemsAndTheEditAndEditorMenusAreGray) {
  // Windows sends this message just before a popup opens. Sending it by hand makes the frame
  // refresh its items before the call returns, so the states can be read without opening a menu.
  SendMessageA(app_->m_hWndFrame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(GetSubMenu(Menu(), 0)), 0);
  HMENU menu = Menu();
  for (UINT id : {1015u, 101u, 1020u}) EXPECT_TRUE(Grayed(menu, id)) << id;
  EXPECT_FALSE(Grayed(menu, 140));
  EXPECT_FALSE(Grayed(menu, 145));
  // Popups 1 and 2 were not sent their own message here, so their graying must already be in
  // place. The check goes by position and takes in every entry of both.
  for (int sub : {1, 2}) {
    HMENU popup = GetSubMenu(menu, sub);
    for (int i = 0, n = GetMenuItemCount(popup); i < n; ++i) EXPECT_TRUE(Grayed(popup, i, MF_BYPOSITION)) << sub << i;
  }
  // User-started: the window list's graph commands are there.
  EXPECT_FALSE(Grayed(menu, 5050));
  EXPECT_FALSE(Grayed(menu, 5055));
}

TEST_F(ServerFrame, InEmbeddingModeManageAndCloseAllAreGrayAndTheCloseBoxHidesTheFrame) {
  app_->m_bEmbedding = true;
  SendMessageA(app_->m_hWndFrame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(GetSubMenu(Menu(), 3)), 3);
  EXPECT_TRUE(Grayed(Menu(), 5050));
  EXPECT_TRUE(Grayed(Menu(), 5055));
  // This is the command that the close box produces, so the test takes the same path as a click.
  SendMessageA(app_->m_hWndFrame, WM_SYSCOMMAND, SC_CLOSE, 0);
  Pump();
  // The window must survive, hidden but not destroyed, because the other tests use the same frame.
  ASSERT_TRUE(IsWindow(app_->m_hWndFrame));
  EXPECT_FALSE(IsWindowVisible(app_->m_hWndFrame));
  // Shows the shared frame again, since another test expects to find it visible.
  ShowWindow(app_->m_hWndFrame, SW_SHOWNORMAL);
}

TEST_F(ServerFrame, PasteOfTextReachesNoNewWindowAndLeavesTheClipboardClosed) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // Three bytes hold "hi" and its terminating zero, which CF_TEXT needs. The block is movable as
  // the clipboard requires, and once SetClipboardData has accepted it the system owns it, so it is
  // not freed here.
  HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 3);
  memcpy(GlobalLock(text), "hi", 3);
  GlobalUnlock(text);
  SetClipboardData(CF_TEXT, text);
  CloseClipboard();
  SendMessageA(app_->m_hWndFrame, WM_COMMAND, 4030, 0);
  EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
  // GW_CHILD gives the first child, so null means the MDI client is empty. This relies on earlier
  // tests having closed their graphs.
  EXPECT_EQ(GetWindow(app_->m_hWndClient, GW_CHILD), nullptr);
  SendMessageA(app_->m_hWndFrame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(GetSubMenu(Menu(), 1)), 1);
  // With text on the clipboard the item keeps its plain wording; with a native graph block it
  // reads "Paste Graph", as a later test checks.
  EXPECT_EQ(ItemText(Menu(), 4030), "&Paste\tCtrl+V");
}

// A graph made in the frame's MDI client (as a graph file, a native block...).
struct GraphMaker : graphtest::GraphHost {
  using GraphHost::Graph;
  // GraphMaker is not run as a test. The empty body satisfies the fixture base, and the using line
  // above makes the static Graph callable from tests of other fixtures.
  void TestBody() override {}
};

TEST_F(ServerFrame, AnEmbeddedDocumentNamesItsContainerInTheMenusAndTheTitle) {
  INT4 flag = 0;
  HM_INITIALIZE_HOOPS(&flag);
  // The argument is the graph's height divided by its width, so 0.75 asks for a graph three
  // quarters as high as it is wide.
  HWND made = GraphMaker::Graph(0.75);
  ASSERT_NE(made, nullptr);
  auto* factory = new QvxGeClassFactory;
  // Takes the test's own reference on the factory, given back by the Release at the end.
  factory->AddRef();
  IOleObject* object = nullptr;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IOleObject, reinterpret_cast<void**>(&object)), S_OK);
  IDataObject* data = nullptr;
  ASSERT_EQ(object->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data)), S_OK);
  // Registering the same format name gives the same number everywhere in the session, so this
  // matches the format under which the library's block is known. The index of -1 stands for the
  // whole content.
  FORMATETC native{static_cast<CLIPFORMAT>(RegisterClipboardFormatA("Quorvex Graph Object")), nullptr,
                   DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  medium.tymed = TYMED_HGLOBAL;
  // The block has to be written while the source graph still exists; that window is closed once
  // the document has taken the data.
  medium.hGlobal = static_cast<HGLOBAL>(mGraphWriteNativeClipFormat(made));
  // TRUE hands the memory over: after a successful SetData the document must free it, so the test
  // does not.
  ASSERT_EQ(data->SetData(&native, &medium, TRUE), S_OK);
  SendMessageA(made, WM_CLOSE, 0, 0);
  // The list is shared by the whole server. The last entry is taken to be the document just
  // created, so no other may be created in between.
  QvxGeDoc* doc = mGeServer().documents.back();
  // A container name longer than the document keeps is cut, not overrun.
  const std::wstring longName(700, L'w');
  ASSERT_EQ(object->SetHostNames(L"Writer", L"Letter.doc"), S_OK);
  char title[256] = {};
  GetWindowTextA(doc->m_hWndGraph, title, sizeof title);
  EXPECT_STREQ(title, "Quorvex Graph - Writer in Letter.doc");
  ASSERT_EQ(object->DoVerb(OLEIVERB_SHOW, nullptr, nullptr, 0, nullptr, nullptr), S_OK);
  // The menu texts follow the active MDI child, so the document's window is activated before the
  // File popup is refreshed.
  SendMessageA(app_->m_hWndClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(doc->m_hWndGraph), 0);
  SendMessageA(app_->m_hWndFrame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(GetSubMenu(Menu(), 0)), 0);
  EXPECT_EQ(ItemText(Menu(), 145), "E&xit and return to Writer");
  EXPECT_EQ(ItemText(Menu(), 1015), "Save Copy &As...");
  EXPECT_EQ(ItemText(Menu(), 140), "&Import...\tCtrl+O");
  EXPECT_EQ(GetMenuState(Menu(), 101, MF_BYCOMMAND), static_cast<UINT>(-1));  // no "&Close"
  EXPECT_EQ(object->SetHostNames(longName.c_str(), L"x"), S_OK);
  // A length of exactly the array size less one shows that the name was cut and still terminated.
  // The 700 characters must stay at or above that length, or this check fails.
  EXPECT_EQ(strlen(doc->m_szContainerApp), sizeof doc->m_szContainerApp - 1);
  data->Release();
  object->Release();
  factory->Release();
  // Lets messages posted during the teardown run before the next test uses the frame.
  Pump();
}

TEST_F(ServerFrame, WithAViewerGraphActiveTheFileItemsAreThereAndTheEditMenuIsTheLibrarys) {
  INT4 flag = 0;
  HM_INITIALIZE_HOOPS(&flag);
  HWND made = GraphMaker::Graph(0.6);
  ASSERT_NE(made, nullptr);
  SendMessageA(app_->m_hWndClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(made), 0);
  // The menu checks below mean something only if the activation took effect, so the test stops
  // here otherwise.
  ASSERT_EQ(reinterpret_cast<HWND>(SendMessageA(app_->m_hWndClient, WM_MDIGETACTIVE, 0, 0)), made);
  for (int sub : {0, 1, 2})
    SendMessageA(app_->m_hWndFrame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(GetSubMenu(Menu(), sub)), sub);
  // The saving and printing items serve the active graph. (Their texts, and
  // whether "&Close" is there, depend on whether an embedded document's window was
  // active before in this frame: the document changes them and nothing changes
  // them back.)
  for (UINT id : {1015u, 1020u}) EXPECT_FALSE(Grayed(Menu(), id)) << id;
  // The graph library sets the Edit and Editor menus: not the whole menu gray.
  for (int sub : {1, 2}) {
    HMENU popup = GetSubMenu(Menu(), sub);
    int enabled = 0;
    for (int i = 0, n = GetMenuItemCount(popup); i < n; ++i) enabled += !Grayed(popup, i, MF_BYPOSITION);
    EXPECT_GT(enabled, 0) << sub;
  }
  SendMessageA(made, WM_CLOSE, 0, 0);
  Pump();
}

TEST_F(ServerFrame, PasteOfAGraphMakesANewWindowAndClosesTheClipboard) {
  INT4 flag = 0;
  HM_INITIALIZE_HOOPS(&flag);
  HWND made = GraphMaker::Graph(0.6);
  ASSERT_NE(made, nullptr);
  // The block is a copy that does not depend on the window: the graph is closed before the block
  // reaches the clipboard, and the paste must still rebuild it.
  HGLOBAL native = static_cast<HGLOBAL>(mGraphWriteNativeClipFormat(made));
  SendMessageA(made, WM_CLOSE, 0, 0);
  Pump();
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(RegisterClipboardFormatA("Quorvex Graph Object"), native);
  CloseClipboard();
  SendMessageA(app_->m_hWndFrame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(GetSubMenu(Menu(), 1)), 1);
  EXPECT_EQ(ItemText(Menu(), 4030), "Paste Graph");
  // Walks the client's direct children and counts those the library recognizes as graphs, so other
  // windows there do not disturb the result.
  auto graphs = [&] {
    int n = 0;
    for (HWND w = GetWindow(app_->m_hWndClient, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) n += mIsGraphWindow(w) != 0;
    return n;
  };
  // The paste is judged by the difference, so a graph left open earlier would not spoil the count.
  const int before = graphs();
  SendMessageA(app_->m_hWndFrame, WM_COMMAND, 4030, 0);
  Pump();
  EXPECT_EQ(graphs(), before + 1);
  EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
  // Also removes graphs this test did not make, which is why the count afterwards is compared with
  // 0 and not with the earlier number.
  mDiscardAllGraphWindows(1, 0, 0);
  Pump();
  EXPECT_EQ(graphs(), 0);
}

// Window > Manage Graphs shows the graph library's dialog from the frame's own
// resources, listing the frame's graphs by title; Done closes it.
TEST_F(ServerFrame, ManageGraphsShowsItsDialogListingTheGraphs) {
  INT4 flag = 0;
  HM_INITIALIZE_HOOPS(&flag);
  HWND made = GraphMaker::Graph(0.75);
  ASSERT_NE(made, nullptr);
  SetWindowTextA(made, "Yields");
  std::string listed;
  // The driver is set up before the command is sent, because its step has to act while the dialog
  // is open. The step returns false until the dialog is found and visible, and true once it has
  // answered it.
  dialogtest::Steps driver({[&] {
    const HWND manage = FindWindowA("#32770", "Manage Graphs");
    if (!manage || !IsWindowVisible(manage)) return false;
    char item[64] = {};
    // The text is read only when the list holds exactly one entry. With none or several, the item
    // stays empty and the comparison with "Yields" fails.
    if (SendDlgItemMessageA(manage, 8087, LB_GETCOUNT, 0, 0) == 1)
      SendDlgItemMessageA(manage, 8087, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(item));
    listed = item;
    // Posted rather than sent, so the step can return before the dialog starts to close.
    PostMessageA(manage, WM_COMMAND, IDOK, 0);
    return true;
  }});
  SendMessageA(app_->m_hWndFrame, WM_COMMAND, 5050, 0);
  Pump();
  EXPECT_TRUE(driver.done());
  EXPECT_EQ(listed, "Yields");
  mDiscardAllGraphWindows(1, 0, 0);
  Pump();
}

// The server program as COM starts it and as a user starts it.
class ServerProgram : public ::testing::Test {
 protected:
  // Ends the server however the test is left, including by a failed ASSERT, so no stray process
  // serves the next test. The handle stays null if the start failed, and the destructor then does
  // nothing.
  struct Process {
    PROCESS_INFORMATION pi{};
    ~Process() {
      if (!pi.hProcess) return;
      TerminateProcess(pi.hProcess, 1);
      CloseHandle(pi.hThread);
      CloseHandle(pi.hProcess);
    }
    bool Ended(DWORD ms) const { return WaitForSingleObject(pi.hProcess, ms) == WAIT_OBJECT_0; }
  };
  // The COM and storage calls in these tests need OLE set up on this thread. SUCCEEDED also
  // accepts S_FALSE, the answer when it was already initialized.
  static void SetUpTestSuite() { ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr))); }
  // A failed ASSERT leaves only this function, not the test that called it. The caller goes on and
  // is stopped by its own check for the frame window.
  static void Start(const char* arguments, Process& p) {
    std::string line = std::string("qvxgsrv.exe ") + arguments;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    ASSERT_TRUE(CreateProcessA("qvxgsrv.exe", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &p.pi));
    WaitForInputIdle(p.pi.hProcess, 20000);
  }
  // Looks up to 200 times at 50 ms intervals, about 10 seconds, and gives null after that.
  // FindWindow also finds hidden windows, which the embedded server's frame is; the title tells
  // the two kinds of start apart.
  static HWND Frame(const char* title) {
    HWND frame = nullptr;
    for (int i = 0; i < 200 && !frame; ++i, Sleep(50)) frame = FindWindowA("FrameClass", title);
    return frame;
  }
  // A new object of the graph class from the running server.
  static IOleObject* Create() {
    IOleObject* object = nullptr;
    HRESULT hr = E_FAIL;
    // The frame can exist before the class object is registered, so creation is retried for 100
    // rounds of 50 ms, about 5 seconds plus the time of the calls.
    for (int i = 0; i < 100 && FAILED(hr); ++i, Sleep(50))
      hr = CoCreateInstance(kGraphDocumentClass, nullptr, CLSCTX_LOCAL_SERVER, IID_IOleObject,
                            reinterpret_cast<void**>(&object));
    EXPECT_EQ(hr, S_OK);
    return object;
  }
};

using containertest::As;
using containertest::PictureBytes;

TEST_F(ServerProgram, StartedForEmbeddingItIsHiddenServesDocumentsAndEndsWithTheLastOne) {
  for (const char* sw : {"-embedding", "/Embedding"}) {
    Process p;
    Start(sw, p);
    HWND frame = Frame("Embedded Quorvex Graph Editor");
    ASSERT_NE(frame, nullptr) << sw;
    EXPECT_FALSE(IsWindowVisible(frame));
    IOleObject* object = Create();
    ASSERT_NE(object, nullptr);
    CLSID id{};
    EXPECT_EQ(object->GetUserClassID(&id), S_OK);
    EXPECT_TRUE(IsEqualCLSID(id, kGraphDocumentClass));
    // An unknown verb number is answered with this code, which is a success code to COM, so a test
    // with FAILED would not notice it.
    EXPECT_EQ(object->DoVerb(1, nullptr, nullptr, 0, nullptr, nullptr), OLEOBJ_S_INVALIDVERB);
    // This is the last reference to the only document. Letting it go must be enough to end the
    // server, with no Close call before it.
    object->Release();
    EXPECT_TRUE(p.Ended(20000)) << sw;
  }
}

TEST_F(ServerProgram, StartedByAUserItShowsItsFrameAndRegistersNothing) {
  Process p;
  Start("", p);
  HWND frame = Frame("Quorvex Graph Editor");
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(IsWindowVisible(frame));
  // Without a launch entry COM can only find a class object the running program
  // registered itself. The prefix may carry the registration another program's test
  // wrote (LocalServer32), which would let COM start a second, embedding server.
  for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
    RegDeleteTreeA(root, "Software\\Classes\\CLSID\\{3F6A2C40-8E1B-4D77-B0C9-5A2E914D7C60}\\LocalServer32");
  IClassFactory* factory = nullptr;
  EXPECT_NE(CoGetClassObject(kGraphDocumentClass, CLSCTX_LOCAL_SERVER, nullptr, IID_IClassFactory,
                             reinterpret_cast<void**>(&factory)),
            S_OK);
  if (factory) factory->Release();  // a server found anyway must be let go to end
  // Exit closes a user-started program.
  PostMessageA(frame, WM_COMMAND, 145, 0);
  EXPECT_TRUE(p.Ended(20000));
}

// A graph file made here, opened by the server when the empty object is asked for
// a picture; saved in a compound file and loaded again by a second server.

TEST_F(ServerProgram, AContainerEmbedsSavesAndReloadsAGraph) {
  char folder[MAX_PATH] = {};
  // The returned path ends in a backslash, so the file name is appended directly. The compound
  // file below has no folder and is made in the current directory.
  GetTempPathA(sizeof folder, folder);
  const std::string graphFile = std::string(folder) + "embed-test.qgf";
  const std::wstring docFile = std::wstring(L"embed-test.doc");
  {
    App();
    INT4 flag = 0;
    HM_INITIALIZE_HOOPS(&flag);
    HWND graph = GraphMaker::Graph(0.5);
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(mSaveGraphFile(graph, graphFile.c_str()), 1);
    SendMessageA(graph, WM_CLOSE, 0, 0);
  }
  // A process gets a copy of its parent's environment when it starts, so this has to be set before
  // the server is launched.
  SetEnvironmentVariableA("QVXGSRV_OPEN_GRAPH", graphFile.c_str());
  // Declared outside both blocks so that the size from the first server can be compared with the
  // one after reloading.
  SIZEL extent{};
  {
    Process p;
    Start("-Embedding", p);
    ASSERT_NE(Frame("Embedded Quorvex Graph Editor"), nullptr);
    IOleObject* object = Create();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->SetHostNames(L"Test Container", L"Document 1"), S_OK);
    IPersistStorage* persist = As<IPersistStorage>(object, IID_IPersistStorage);
    IStorage* storage = nullptr;
    ASSERT_EQ(StgCreateDocfile(docFile.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &storage),
              S_OK);
    // A new document must be given its storage by InitNew before it can be saved; the second
    // server calls Load in its place.
    ASSERT_EQ(persist->InitNew(storage), S_OK);
    // Asking for the picture is what makes the empty document open the graph file, so it comes
    // before the size is read.
    EXPECT_GT(PictureBytes(object), 100u);
    ASSERT_EQ(object->GetExtent(DVASPECT_CONTENT, &extent), S_OK);
    // The ratio is compared, not the size: for a width of 10000, heights from 4900 to 5100 pass.
    EXPECT_NEAR(static_cast<double>(extent.cy) / extent.cx, 0.5, 0.01);
    // The file answered makes the document changed until it is saved.
    EXPECT_EQ(persist->IsDirty(), S_OK);
    ASSERT_EQ(persist->Save(storage, TRUE), S_OK);
    // Null means the storage is unchanged. The document counts as saved only after this call, so
    // IsDirty is asked again afterwards.
    ASSERT_EQ(persist->SaveCompleted(nullptr), S_OK);
    EXPECT_EQ(persist->IsDirty(), S_FALSE);
    EXPECT_EQ(object->Close(OLECLOSE_NOSAVE), S_OK);
    // Both interface pointers keep the document alive in the server, so both must be released
    // before its end can be expected.
    persist->Release();
    object->Release();
    ASSERT_EQ(storage->Commit(STGC_DEFAULT), S_OK);
    storage->Release();
    EXPECT_TRUE(p.Ended(20000));
  }
  // Removes the variable, so the second server cannot take the graph from the file and must get it
  // from the storage.
  SetEnvironmentVariableA("QVXGSRV_OPEN_GRAPH", nullptr);
  {
    Process p;
    Start("-Embedding", p);
    ASSERT_NE(Frame("Embedded Quorvex Graph Editor"), nullptr);
    IOleObject* object = Create();
    ASSERT_NE(object, nullptr);
    IPersistStorage* persist = As<IPersistStorage>(object, IID_IPersistStorage);
    IStorage* storage = nullptr;
    ASSERT_EQ(StgOpenStorage(docFile.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &storage),
              S_OK);
    ASSERT_EQ(persist->Load(storage), S_OK);
    SIZEL again{};
    ASSERT_EQ(object->GetExtent(DVASPECT_CONTENT, &again), S_OK);
    // The sizes must match exactly here, since they come from saved data and not from a fresh
    // layout.
    EXPECT_EQ(again.cx, extent.cx);
    EXPECT_EQ(again.cy, extent.cy);
    EXPECT_GT(PictureBytes(object), 100u);
    persist->Release();
    object->Release();
    storage->Release();
    EXPECT_TRUE(p.Ended(20000));
  }
  DeleteFileA(graphFile.c_str());
  DeleteFileW(docFile.c_str());
}

// The test container run as a program: COM starts the server through the
// registration the graph library writes under the machine's classes.
std::string RunContainer(const std::string& arguments, DWORD& exitCode) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return {};
  // The pipe was made with both ends inheritable; the child needs just the writing end.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = writeEnd;
  si.hStdError = writeEnd;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  std::string line = "qvxolehost.exe " + arguments;
  PROCESS_INFORMATION pi{};
  const BOOL started = CreateProcessA("qvxolehost.exe", line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
  // Our copy of the writing end must be closed before reading, or ReadFile would go on waiting
  // after the child has ended.
  CloseHandle(writeEnd);
  std::string out;
  if (started) {
    char chunk[256];
    DWORD got = 0;
    while (ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) && got) out.append(chunk, got);
    // The output is drained before this wait, so the child cannot block on a full pipe. If it
    // still runs after 60 seconds, the code read is 259 (STILL_ACTIVE), which the callers' checks
    // reject.
    WaitForSingleObject(pi.hProcess, 60000);
    GetExitCodeProcess(pi.hProcess, &exitCode);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
  CloseHandle(readEnd);
  return out;
}

TEST_F(ServerProgram, TheTestContainerEmbedsSavesAndReloadsThroughTheRegistration) {
  char folder[MAX_PATH] = {};
  GetTempPathA(sizeof folder, folder);
  const std::string graphFile = std::string(folder) + "olehost-test.qgf";
  const std::string docFile = std::string(folder) + "olehost-test.doc";
  {
    App();
    INT4 flag = 0;
    HM_INITIALIZE_HOOPS(&flag);
    HWND graph = GraphMaker::Graph(0.5);
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(mSaveGraphFile(graph, graphFile.c_str()), 1);
    SendMessageA(graph, WM_CLOSE, 0, 0);
  }
  DWORD code = 99;
  // The paths are quoted because the temporary folder may contain blanks.
  const std::string out = RunContainer("roundtrip \"" + graphFile + "\" \"" + docFile + "\"", code);
  EXPECT_EQ(code, 0u) << out;
  long w = 0, h = 0;
  unsigned emf = 0, contents = 0, reload = 0;
  // The line must begin in this exact form. For example, "extent 8000 4000 emf 900 contents 50
  // reload 900" fills all five numbers and gives 5.
  ASSERT_EQ(sscanf(out.c_str(), "extent %ld %ld emf %u contents %u reload %u", &w, &h, &emf, &contents, &reload), 5)
      << out;
  // The graph was made half as high as wide.
  ASSERT_GT(w, 0);
  EXPECT_NEAR(static_cast<double>(h) / w, 0.5, 0.01);
  EXPECT_GT(emf, 100u);
  EXPECT_GT(contents, 0u);
  EXPECT_GT(reload, 100u);
  // The classes as the graph library writes them are seen through the merged
  // classes root, with the default handler COM needs to create an embedded object.
  char value[MAX_PATH] = {};
  LONG size = sizeof value;
  EXPECT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, "CLSID\\{3F6A2C40-8E1B-4D77-B0C9-5A2E914D7C60}\\InprocHandler32", value,
                           &size),
            ERROR_SUCCESS);
  EXPECT_STREQ(value, "ole32.dll");
  // The call before replaced size with the length of its value, so the full buffer size is set
  // again.
  size = sizeof value;
  EXPECT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, "CLSID\\{3F6A2C40-8E1B-4D77-B0C9-5A2E914D7C60}\\LocalServer32", value,
                           &size),
            ERROR_SUCCESS);
  EXPECT_EQ(value[0], '"');  // quoted, so a folder with blanks names one program
  // The search is case-sensitive and includes the closing quote, so the quoted part must end with
  // the program name.
  EXPECT_NE(std::string(value).find("QVXGSRV.EXE\""), std::string::npos) << value;
  DeleteFileA(graphFile.c_str());
  DeleteFileA(docFile.c_str());
}

TEST_F(ServerProgram, TheTestContainerNamesItsUseWhenCalledWrongly) {
  DWORD code = 99;
  // One path is given where two are needed, so the program must refuse with code 1.
  const std::string out = RunContainer("roundtrip only-one", code);
  EXPECT_EQ(code, 1u);
  // Searching backwards from position 0 can match only at the start, so the output must begin with
  // this text; more may follow it.
  EXPECT_EQ(out.rfind("usage: qvxolehost roundtrip GRAPHFILE DOCFILE", 0), 0u) << out;
}

}  // namespace server_frame_test
