// The graph embedding server program: start-up, the message loop, the frame and
// its commands, the menu update, Exit and the end of the program.
#include "GeApp.h"

#include <cctype>
#include <cstring>
#include <new>
#include <string>

#include "GeClassFactory.h"
#include "GeDoc.h"
#include "GeServer.h"
#include "QvxClassIds.h"
#include "qvxgraf.h"

namespace {

// The test container qvxolehost finds a running embedding server by this class name together with
// the embedded title below, so a change here must be made there too.
constexpr char kFrameClass[] = "FrameClass";
constexpr char kFrameTitle[] = "Quorvex Graph Editor";
constexpr char kEmbeddedFrameTitle[] = "Embedded Quorvex Graph Editor";
constexpr char kOpenTitle[] = "Open Quorvex Graph";
// The child windows' menu ids count up from kFirstChild, 5065, which lies above the highest
// command below, 5055, so the two ranges do not meet. kWindowMenu is a zero-based position.
constexpr int kFrameIcon = 107, kGraphIcon = 104, kFirstChild = 5065, kWindowMenu = 3;
// The two-byte setting at offset 64 fills bytes 64 and 65, the end of the 66-byte block.
constexpr size_t kPrefsBytes = 66, kPromptBeforeCloseOffset = 64;
constexpr INT2 kNeverAskOnClose = 2;

enum Command : UINT {
  kClose = 101, kOpen = 140, kExit = 145, kSaveAs = 1015, kPrint = 1020, kPaste = 4030,
  kCascade = 5010, kTile = 5015, kMinimizeAll = 5020, kRestoreIcons = 5025, kArrange = 5030,
  kRefresh = 5035, kManageGraphs = 5050, kCloseAll = 5055,
};

// Only reports a null member; it does not stop the start-up, so Init tests again whatever it
// cannot do without.
void Check(const void* member, const char* name) {
  if (!member) mAssert(name, "QvxGeApp", static_cast<UINT4>(__LINE__), 0, 0);
}

void GrayWholeMenu(HMENU menu) {
  if (!menu) return;
  // Going by position reaches submenus too, which have no command id. A failed count of -1 skips
  // the loop.
  for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) EnableMenuItem(menu, i, MF_BYPOSITION | MF_GRAYED);
}

// Windows gives the same number for the same name each time, so the format need not be kept.
UINT NativeFormat() { return RegisterClipboardFormatA(mGraphGetClipFmtUserName()); }

QvxGeDoc* DocumentOf(HWND graph) {
  for (QvxGeDoc* doc : mGeServer().documents)
    if (doc->Owns(graph)) return doc;
  return nullptr;
}

}  // namespace

QvxGeApp::QvxGeApp(HINSTANCE instance, const char* commandLine, int show) : m_hInst(instance), m_nCmdShow(show) {
  // Holding Shift and Ctrl at start-up also selects embedding mode; the high bit of GetKeyState
  // means the key is down.
  m_bEmbedding = IsEmbeddingCommandLine(commandLine) ||
                 ((GetKeyState(VK_SHIFT) & 0x8000) && (GetKeyState(VK_CONTROL) & 0x8000));
  if (m_bEmbedding) m_nCmdShow = SW_HIDE;
}

QvxGeApp::~QvxGeApp() {
  // Each step tests its own member, because Init may have stopped halfway. The class object is
  // revoked and released while OLE is still up, and the cookie stays 0 if it was never registered.
  if (m_dwRegister) CoRevokeClassObject(m_dwRegister);
  if (m_pClassFactory) m_pClassFactory->Release();
  if (m_bOleInitialized) {
    // Data copied from a graph stays available after the program.
    OleFlushClipboard();
    OleUninitialize();
  }
  if (m_hPrefs) mPREF_Terminate(m_hPrefs);
  if (m_mCursor) mCursorTerminate(m_mCursor);
  GeServerState& s = mGeServer();
  s.frame = nullptr;
  s.client = nullptr;
}

bool QvxGeApp::IsEmbeddingCommandLine(const char* commandLine) {
  std::string upper = commandLine ? commandLine : "";
  // The cast keeps characters above 127 from reaching toupper as negative values, which it does
  // not allow.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper.find("-EMBEDDING") != std::string::npos || upper.find("/EMBEDDING") != std::string::npos;
}

bool QvxGeApp::RegisterClasses() {
  WNDCLASSA frame{};
  frame.style = CS_BYTEALIGNWINDOW;
  frame.lpfnWndProc = &FrameProc;
  frame.hInstance = m_hInst;
  frame.hIcon = LoadIconA(m_hInst, MAKEINTRESOURCEA(kFrameIcon));
  frame.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  // Windows wants a system colour given as a brush to be its index plus one.
  frame.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  frame.lpszClassName = kFrameClass;
  if (!RegisterClassA(&frame)) return false;
  if (!mGraphRegisterWndClass(m_hInst, kGraphIcon)) return false;
  WNDCLASSA container{};
  // Without CS_DBLCLKS the window would get no double-click messages.
  container.style = CS_OWNDC | CS_DBLCLKS;
  container.lpfnWndProc = reinterpret_cast<WNDPROC>(reinterpret_cast<void*>(&ContainerWndProc));
  container.hInstance = m_hInst;
  container.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  container.lpszClassName = "GraphContainer";
  return RegisterClassA(&container) != 0;
}

bool QvxGeApp::Init() {
  Check(m_hInst, "m_hInst");
  m_mCursor = mCursorInit(m_hInst);
  Check(m_mCursor, "m_mCursor");
  m_hMainMenu = LoadMenuA(m_hInst, "MainMenu");
  Check(m_hMainMenu, "m_hMainMenu");
  m_hPrefs = mPREF_Initialize(m_hInst, "QVXAPP.INI");
  if (!RegisterClasses()) return false;
  // FrameProc receives this pointer in WM_CREATE and makes the MDI client there, so m_hWndClient
  // is already set when the call returns.
  m_hWndFrame = CreateWindowExA(WS_EX_CLIENTEDGE, kFrameClass, m_bEmbedding ? kEmbeddedFrameTitle : kFrameTitle,
                                WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, nullptr, m_hMainMenu, m_hInst, this);
  Check(m_hWndFrame, "m_hWndFrame");
  Check(m_hWndClient, "m_hWndClient");
  if (!m_hWndFrame || !m_hWndClient) return false;
  m_hAccel = LoadAcceleratorsA(m_hInst, "MDI");
  GeServerState& s = mGeServer();
  s.frame = m_hWndFrame;
  s.client = m_hWndClient;
  s.embedding = m_bEmbedding;

  // The library is given the cursor stack, preferences and both windows, so this must follow their
  // creation.
  GETHUNKINFO info{};
  info.hCursorStack = m_mCursor;
  info.hWndClient = m_hWndClient;
  info.hWndFrame = m_hWndFrame;
  info.hResources = m_hInst;
  info.hPref = m_hPrefs;
  mGEThunkInit(&info);
  unsigned char prefs[kPrefsBytes] = {};
  const INT2 never = kNeverAskOnClose;
  std::memcpy(prefs + kPromptBeforeCloseOffset, &never, sizeof never);
  mGraphInitEmbeddedPref(prefs);

  ShowWindow(m_hWndFrame, m_nCmdShow);
  UpdateWindow(m_hWndFrame);

  // S_FALSE, for OLE already initialized on this thread, passes as success and needs its
  // OleUninitialize just the same.
  if (FAILED(OleInitialize(nullptr))) return false;
  m_bOleInitialized = true;
  if (!m_bEmbedding) return true;
  m_pClassFactory = new (std::nothrow) QvxGeClassFactory;
  if (!m_pClassFactory) return false;
  // This is the program's own reference, given back in the destructor.
  m_pClassFactory->AddRef();
  // Registered last, when the frame and the library are ready: from here COM can ask for graph
  // documents, and its calls arrive while Run pumps messages.
  return SUCCEEDED(CoRegisterClassObject(kGraphDocumentClass, m_pClassFactory, CLSCTX_LOCAL_SERVER,
                                         REGCLS_MULTIPLEUSE, &m_dwRegister));
}

int QvxGeApp::Run() {
  MSG msg;
  // Both WM_QUIT (0) and an error (-1) end the loop. A message taken by the palette or by an
  // accelerator table must not be dispatched again.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (mGEIsPaletteMessage(&msg)) continue;
    if (m_hWndClient && TranslateMDISysAccel(m_hWndClient, &msg)) continue;
    if (m_hAccel && TranslateAcceleratorA(m_hWndFrame, m_hAccel, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}

HWND QvxGeApp::ActiveGraph() const {
  if (!m_hWndClient) return nullptr;
  HWND active = reinterpret_cast<HWND>(SendMessageA(m_hWndClient, WM_MDIGETACTIVE, 0, 0));
  return active && mIsGraphWindow(active) ? active : nullptr;
}

void QvxGeApp::UpdateMenus() {
  Check(m_hMainMenu, "m_hMainMenu");
  HMENU menu = GetMenu(m_hWndFrame);
  if (!menu) return;
  HWND graph = ActiveGraph();
  // A graph of an embedded document gets that document's menus, another graph the library's, and
  // without a graph both menus are grayed.
  if (QvxGeDoc* doc = DocumentOf(graph)) {
    doc->AdaptMenus(menu);
  } else if (graph) {
    mGEInitEditMenu(GetSubMenu(menu, 1));
    mGEInitEditorMenu(GetSubMenu(menu, 2));
  } else {
    GrayWholeMenu(GetSubMenu(menu, 1));
    GrayWholeMenu(GetSubMenu(menu, 2));
  }
  const UINT fileState = MF_BYCOMMAND | (graph ? MF_ENABLED : MF_GRAYED);
  for (UINT id : {kPrint, kSaveAs, kClose}) EnableMenuItem(menu, id, fileState);
  const UINT windowState = MF_BYCOMMAND | (m_bEmbedding ? MF_GRAYED : MF_ENABLED);
  for (UINT id : {kManageGraphs, kCloseAll}) EnableMenuItem(menu, id, windowState);
  // This must come after the graying above: ModifyMenuA resets the item's state, so Paste is
  // enabled even with no graph open.
  if (IsClipboardFormatAvailable(NativeFormat()))
    ModifyMenuA(menu, kPaste, MF_BYCOMMAND | MF_STRING, kPaste, "Paste Graph");
}

void QvxGeApp::Exit() {
  for (QvxGeDoc* doc : mGeServer().documents)
    if (doc->m_hWndGraph) doc->Leave();
  // An embedding server only hides here and its message loop goes on. Otherwise WM_CLOSE reaches
  // DefFrameProcA, which destroys the frame, and WM_DESTROY then ends Run.
  if (m_bEmbedding) {
    ShowWindow(m_hWndFrame, SW_HIDE);
    ShowOwnedPopups(m_hWndFrame, FALSE);
  } else {
    PostMessageA(m_hWndFrame, WM_CLOSE, 0, 0);
  }
}

// False lets FrameProc pass the command on to DefFrameProcA, which needs the Window menu's child
// ids to activate a graph.
bool QvxGeApp::Command(UINT id) {
  HWND graph = ActiveGraph();
  switch (id) {
    case kClose:
      if (graph) SendMessageA(graph, WM_CLOSE, 0, 0);
      return false;
    case kOpen: {
      std::string path;
      MHWND opened = nullptr;
      if (mGePrompts().openGraphFileName(m_hWndFrame, kOpenTitle, path)) mOpenGraphFile(&opened, path.c_str());
      return false;
    }
    case kExit:
      Exit();
      return false;
    case kPaste:
      if (OpenClipboard(m_hWndFrame)) {
        // The clipboard owns this handle, so the graph is created before CloseClipboard. Without
        // native data, or if the clipboard does not open, the active graph gets the command.
        HANDLE native = IsClipboardFormatAvailable(NativeFormat()) ? GetClipboardData(NativeFormat()) : nullptr;
        if (native) mGraphCreateFromClipFmt(native);
        CloseClipboard();
        if (native) return false;
      }
      if (graph) SendMessageA(graph, WM_COMMAND, id, 0);
      return false;
    case kCascade: SendMessageA(m_hWndClient, WM_MDICASCADE, 0, 0); return true;
    case kTile: SendMessageA(m_hWndClient, WM_MDITILE, MDITILE_HORIZONTAL, 0); return true;
    case kArrange: SendMessageA(m_hWndClient, WM_MDIICONARRANGE, 0, 0); return true;
    case kMinimizeAll:
      for (HWND w = GetWindow(m_hWndClient, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (mIsGraphWindow(w) && !GetWindow(w, GW_OWNER) && !IsIconic(w)) ShowWindow(w, SW_MINIMIZE);
      return true;
    case kRestoreIcons:
      for (HWND w = GetWindow(m_hWndClient, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (mIsGraphWindow(w) && !GetWindow(w, GW_OWNER) && IsIconic(w)) ShowWindow(w, SW_RESTORE);
      return false;
    case kRefresh:
      if (graph) InvalidateRect(graph, nullptr, TRUE);
      return true;
    case kManageGraphs: mManageGraphs(); return false;
    case kCloseAll: mDiscardAllGraphWindows(1, 1, 1); return true;
    default:
      if (graph) SendMessageA(graph, WM_COMMAND, id, 0);
      return false;
  }
}

LRESULT CALLBACK QvxGeApp::FrameProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  // Null until WM_CREATE stores it, though messages arrive earlier; hence the tests of app below.
  auto* app = reinterpret_cast<QvxGeApp*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  HWND client = app ? app->m_hWndClient : nullptr;
  switch (message) {
    case WM_CREATE: {
      app = static_cast<QvxGeApp*>(reinterpret_cast<CREATESTRUCTA*>(l)->lpCreateParams);
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(app));
      CLIENTCREATESTRUCT ccs{};
      ccs.hWindowMenu = GetSubMenu(GetMenu(window), kWindowMenu);
      ccs.idFirstChild = kFirstChild;
      // The zero size does not matter, as DefFrameProcA fits the client to the frame on WM_SIZE.
      app->m_hWndClient = CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 0,
                                          0, window, nullptr, app->m_hInst, &ccs);
      client = app->m_hWndClient;
      break;
    }
    case WM_DESTROY:
      mGeServer().frame = nullptr;
      PostQuitMessage(0);
      return 0;
    case WM_COMMAND:
      if (app && app->Command(LOWORD(w))) return 0;
      break;
    case WM_SYSCOMMAND:
      // Windows uses the low four bits itself: 0xF063 masked gives 0xF060, SC_CLOSE. Closing then
      // takes the same way as File > Exit, so an embedding server's frame is hidden, not
      // destroyed.
      if ((w & 0xFFF0) == SC_CLOSE) {
        PostMessageA(window, WM_COMMAND, kExit, 0);
        return 0;
      }
      break;
    case WM_INITMENUPOPUP:
      if (app) app->UpdateMenus();
      return 0;
    default:
      break;
  }
  return DefFrameProcA(window, client, message, w, l);
}
