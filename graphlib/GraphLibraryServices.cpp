// What the main program asks of the graph window library (see
// GraphLibraryServices.h): the library's own exports once the program has loaded
// qvxgraf.dll (mGraphLibraryInit), plain state before that.
#include "graphlib/GraphLibraryServices.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cwctype>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "qvxservice.h"

GraphLibraryNotes& mGraphLibraryNotes() {
  static GraphLibraryNotes notes;
  return notes;
}

namespace {
constinit ServiceSlot<GraphWindows> g_windows;

template <class Function>
Function* Export(const char* name) {
  return mGraphLibraryExportAs<Function*>(name);
}
}  // namespace

// The library's handle is found once and then followed through the loader's
// notices of modules loaded and unloaded, so that asking for an export (which every
// command does) neither looks the library up by name nor opens its file; the
// exports found are kept until the library is unloaded. Where the loader gives no
// notices, the library is looked up by name each time.
namespace {

constexpr wchar_t kLibraryName[] = L"qvxgraf.dll";

struct LoaderName {  // the loader's counted wide string
  USHORT length, maximumLength;
  PWSTR buffer;
};
struct LoaderNotice {
  ULONG flags;
  const LoaderName* fullName;
  const LoaderName* baseName;
  void* base;
  ULONG size;
};
using NoticeFunction = void(CALLBACK*)(ULONG reason, const LoaderNotice* notice, void* context);
using RegisterNotices = LONG(NTAPI*)(ULONG flags, NoticeFunction function, void* context, void** cookie);
constexpr ULONG kModuleLoaded = 1, kModuleUnloaded = 2;

struct LibraryLink {
  std::once_flag started;
  // Set once Start has run: the usual call skips std::call_once, whose every call
  // goes through the runtime's thread-local storage (asked of the system each time).
  std::atomic<bool> ready{false};
  // A host's start of the library on first need, touched only on starterThread.
  std::atomic<DWORD> starterThread{0};
  std::function<void()> starter;
  bool followed = false;  // the loader's notices keep `library` up to date
  std::atomic<HMODULE> library{nullptr};
  std::mutex lock;          // guards the two below
  HMODULE cachedFor = nullptr;  // the library whose exports `exports` holds
  std::map<std::string, void*, std::less<>> exports;
};
LibraryLink& Link() {
  static LibraryLink link;
  return link;
}

bool IsLibraryName(const LoaderName* name) {
  constexpr size_t length = sizeof kLibraryName / sizeof kLibraryName[0] - 1;
  if (!name || !name->buffer || name->length != length * sizeof(wchar_t)) return false;
  for (size_t i = 0; i < length; ++i)
    if (std::towlower(name->buffer[i]) != kLibraryName[i]) return false;
  return true;
}

// Runs under the loader's lock: it only notes the handle.
void CALLBACK OnLoaderNotice(ULONG reason, const LoaderNotice* notice, void*) {
  if (!notice || !IsLibraryName(notice->baseName)) return;
  if (reason == kModuleLoaded) Link().library.store(static_cast<HMODULE>(notice->base));
  if (reason == kModuleUnloaded) Link().library.store(nullptr);
}

// Registers for the loader's notices, then looks the library up once (a library
// loaded in between is seen either way).
void Start(LibraryLink& link) {
  if (HMODULE ntdll = GetModuleHandleA("ntdll.dll")) {
    auto reg = reinterpret_cast<RegisterNotices>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "LdrRegisterDllNotification")));
    void* cookie = nullptr;
    link.followed = reg && reg(0, OnLoaderNotice, nullptr, &cookie) == 0;
  }
  if (HMODULE found = GetModuleHandleW(kLibraryName)) link.library.store(found);
}

// The questions asked before every command or message whose answer without the
// library is the right one: no graph window exists before it has started, and the
// pause note is kept on the program's side and handed over when it starts.
bool AnswersWithoutLibrary(std::string_view name) {
  constexpr std::string_view kQuestions[] = {
      "_NOTE_GRAPHICS_PAUSE@4", "_L_OK_TO_CLOSE_ALL_GRAPHS@0", "_L_SHOULD_PAUSE_FOR_GRAPH@0", "mNonmodalMsgMessage",
      "mIsGraphWindow",         "mGetCurrentGraphHandle",      "mGEGetMode",                  "mGetAssociate",
      // Asked whenever the Window popup or the toolbar is brought up to date.
      "mAnyGraphsToClose",
      // Sent whenever the frame is activated: there is no palette before a graph.
      "mDoQueryNewPalette"};
  return std::find(std::begin(kQuestions), std::end(kQuestions), name) != std::end(kQuestions);
}

// Runs the host's start once when the export asked for needs the library; true
// when it ran. The start is taken out first, so a call it makes itself cannot start
// it again.
bool StartOnDemand(LibraryLink& link, const char* name) {
  if (link.starterThread.load() != GetCurrentThreadId() || !link.starter || AnswersWithoutLibrary(name)) return false;
  const std::function<void()> start = std::exchange(link.starter, nullptr);
  link.starterThread.store(0);
  start();
  if (const INT4 pause = mGraphLibraryNotes().pause; pause != 0) NOTE_GRAPHICS_PAUSE(pause);
  return true;
}

HMODULE LoadedLibrary(const LibraryLink& link) {
  return link.followed ? link.library.load() : GetModuleHandleW(kLibraryName);
}

}  // namespace

void mSetGraphLibraryStarter(std::function<void()> start) {
  LibraryLink& link = Link();
  link.starterThread.store(0);
  link.starter = std::move(start);
  if (link.starter) link.starterThread.store(GetCurrentThreadId());
}

// The loader's own calls (the lookup by name, GetProcAddress) are made without
// holding the cache's lock, which the notice function never takes either: the
// loader's lock and ours are never held in opposite orders.
void* mGraphLibraryExport(const char* name) {
  LibraryLink& link = Link();
  if (!link.ready.load(std::memory_order_acquire)) {
    std::call_once(link.started, Start, std::ref(link));
    link.ready.store(true, std::memory_order_release);
  }
  HMODULE library = LoadedLibrary(link);
  if (!library && StartOnDemand(link, name)) library = LoadedLibrary(link);
  if (!library) return nullptr;
  {
    const std::lock_guard<std::mutex> hold(link.lock);
    if (link.cachedFor != library) {
      link.exports.clear();
      link.cachedFor = library;
    }
    if (const auto found = link.exports.find(std::string_view(name)); found != link.exports.end()) return found->second;
  }
  void* address = reinterpret_cast<void*>(GetProcAddress(library, name));
  const std::lock_guard<std::mutex> hold(link.lock);
  if (link.cachedFor == library) link.exports.emplace(name, address);
  return address;
}

GraphWindows& mGraphWindows() { return g_windows.get(); }
void mSetGraphWindows(GraphWindows* windows) { g_windows.install(windows); }

INT4 GraphWindows::okToCloseAllGraphs() {
  auto* ok = Export<INT4()>("_L_OK_TO_CLOSE_ALL_GRAPHS@0");
  return ok ? ok() : 1;
}
void GraphWindows::restartGraphics() {
  if (auto* restart = Export<INT4()>("mRestartGraphics")) restart();
}
INT4 GraphWindows::isGraphWindow(MHWND window) {
  auto* is = Export<INT4(MHWND)>("mIsGraphWindow");
  return is ? is(window) : 0;
}
INT4 GraphWindows::editorMode() {
  auto* mode = Export<INT2()>("mGEGetMode");  // the library answers a 16-bit mode
  return mode ? mode() : -1;
}

void NOTE_GRAPHICS_PAUSE(INT4 pause) {
  mGraphLibraryNotes().pause = pause;
  if (auto* note = Export<void(const INT4*)>("_NOTE_GRAPHICS_PAUSE@4")) note(&pause);
}
INT4 mGraphicsPauseNoted() { return mGraphLibraryNotes().pause; }

INT4 L_OK_TO_CLOSE_ALL_GRAPHS() { return mGraphWindows().okToCloseAllGraphs(); }
void mRestartGraphics() { mGraphWindows().restartGraphics(); }
MHWND GraphWindows::associatedWorksheet(MHWND graph) {
  auto* associate = Export<MHWND(MHWND)>("mGetAssociate");
  return associate ? associate(graph) : nullptr;
}

INT4 GraphWindows::setAssociate(MHWND graph, MHWND worksheet) {
  auto* associate = Export<INT4(MHWND, MHWND)>("mSetAssociate");
  return associate ? associate(graph, worksheet) : 0;
}
INT4 GraphWindows::writeToStorage(IStorage* storage, MHWND graph, INT4 level) {
  auto* write = Export<INT4(IStorage*, MHWND, INT4)>("mGraphWriteToStorage");
  return write ? write(storage, graph, level) : 0;
}
INT4 GraphWindows::readFromStorage(IStorage* storage, MHANDLE& block) {
  block = nullptr;
  auto* read = Export<INT4(IStorage*, MHANDLE*)>("mGraphReadFromStorage");
  return read ? read(storage, &block) : 0;
}
MHWND GraphWindows::createFromBlock(MHANDLE block) {
  auto* create = Export<MHWND(MHANDLE)>("mGraphCreateFromClipFmt");
  return create && block ? create(block) : nullptr;
}
void GraphWindows::freeBlock(MHANDLE block) {
  if (block) GlobalFree(static_cast<HGLOBAL>(block));
}
void GraphWindows::setDirty(MHWND graph, INT4 dirty) {
  if (auto* set = Export<void(MHWND, INT4)>("mSetGraphDirtyHandle")) set(graph, dirty);
}
INT4 GraphWindows::isOptiPlot(MHWND graph) {
  auto* is = Export<INT4(MHWND)>("mIsOptiPlot");
  return is ? is(graph) : 0;
}
void* GraphWindows::optiPlotRecord(MHWND graph) {
  auto* record = Export<void*(MHWND)>("mGetMROpt");
  return record ? record(graph) : nullptr;
}
INT4 GraphWindows::maximumGraphCount() {
  auto* maximum = Export<INT4()>("mGetMaximumGraphCt");
  return maximum ? maximum() : std::numeric_limits<INT4>::max();
}
MHWND GraphWindows::currentGraph() {
  auto* current = Export<MHWND()>("mGetCurrentGraphHandle");
  return current ? current() : nullptr;
}
INT4 GraphWindows::queryNewPalette(MHWND window) {
  auto* query = Export<INT4(MHWND)>("mDoQueryNewPalette");
  return query ? query(window) : 0;
}

INT4 mIsGraphWindow(MHWND window) { return mGraphWindows().isGraphWindow(window); }
MHWND mGetGraphAssociate(MHWND graph) { return mGraphWindows().associatedWorksheet(graph); }
INT4 mInGraphicsPauseMode() { return mGraphicsPauseNoted() != 0 ? 1 : 0; }
INT4 mGEGetMode() { return mGraphWindows().editorMode(); }

INT4 mAnyGraphWindowsToClose() {
  auto* any = Export<INT4()>("mAnyGraphsToClose");
  return any ? any() : 0;
}
void mCloseAllGraphWindows() {
  if (auto* discard = Export<INT4(INT4, INT4, INT4)>("mDiscardAllGraphWindows")) discard(1, 1, 1);
}
void mRunManageGraphs() {
  if (auto* manage = Export<INT4()>("mManageGraphs")) manage();
}
void mOpenGraphFromMenu(MHWND owner) {
  auto* choose = Export<INT4(MHWND, char*, INT4, const char*)>("mGetOpenGraphFileName");
  auto* open = Export<INT4(MHWND*, const char*)>("mOpenGraphFile");
  char name[MAX_PATH] = {};
  MHWND opened = nullptr;
  if (choose && open && choose(owner, name, sizeof name, "Open Graph") == 1) open(&opened, name);
}
void mGraphInitEditMenu(HMENU popup) {
  if (auto* init = Export<void(HMENU)>("mGEInitEditMenu")) init(popup);
}
void mGraphInitEditorMenu(HMENU popup) {
  if (auto* init = Export<void(HMENU)>("mGEInitEditorMenu")) init(popup);
}

void mGetGraphWindowPlacement(INT4& x, INT4& y, INT4& width, INT4& height) {
  if (auto* get = Export<void(INT4*, INT4*, INT4*, INT4*)>("mGetGraphWindowPlacement")) return get(&x, &y, &width, &height);
  const GraphLibraryNotes& notes = mGraphLibraryNotes();
  x = notes.x;
  y = notes.y;
  width = notes.width;
  height = notes.height;
}

void mSetGraphWindowPlacement(INT4 x, INT4 y, INT4 width, INT4 height) {
  if (auto* set = Export<void(INT4, INT4, INT4, INT4)>("mSetGraphWindowPlacement")) return set(x, y, width, height);
  GraphLibraryNotes& notes = mGraphLibraryNotes();
  notes.x = x;
  notes.y = y;
  notes.width = width;
  notes.height = height;
}
