// The project items of graphs (see ProjectGraphItems.h).
#include "files/ui/ProjectGraphItems.h"

#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <vector>

#include "files/store/WorkSpace.h"
#include "graphlib/GraphLibraryServices.h"
#include "qvxservice.h"
#include "worksheet/WorkBook.h"

namespace {

// constinit has the slot ready before any code runs, so it can be used during start-up whatever
// the order in which other global objects are constructed.
constinit ServiceSlot<ProjectGraphSteps> g_steps;

constexpr char kGraphs[] = "Graphs";
constexpr char kLinkedWorksheet[] = "LinkedWorksheet";
constexpr char kGfxDialogs[] = "GfxDialogs";
constexpr INT4 kGraphDialogCount = 400;  // dialog ids 0 to 399 have table entries
constexpr size_t kPiece = 1024;

// The part after the last folder separator.
std::string LastPart(const std::string& path) {
  const size_t slash = path.find_last_of("\\/:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

ProjectGraphSteps& mProjectGraphSteps() { return g_steps.get(); }
void mSetProjectGraphSteps(ProjectGraphSteps* steps) { g_steps.install(steps); }

std::string mGraphDialogFilePath(UINT2 number) {
  char folder[MAX_PATH + 1] = {}, name[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathA(MAX_PATH, folder);
  // Number 0 is refused because GetTempFileNameA would then choose a number itself and create a
  // file. With any other number it only builds the name: 26 gives "qvx1A.tmp", the number being
  // written in hexadecimal.
  if (n == 0 || n > MAX_PATH || number == 0) return {};
  if (GetTempFileNameA(folder, "qvx", number, name) == 0) return {};
  return name;
}

// ------------------------------------------------------------------ graph windows

GraphItem::GraphItem(MHWND window, INT4 position, INT4 kind) : ChildWindowItem(window, position, kind) {
  graph_ = true;
  // The window is open at this point, so its title and placement are taken from it. The
  // constructor below gets them from the stored record instead.
  CapturePlacement();
}

GraphItem::GraphItem(MHWND window, const WorkSpaceEntry& record) : ChildWindowItem(window, record) {
  graph_ = true;
}

void GraphItem::Report(INT4 code) {
  // An item that belongs to no workspace has nowhere to record the message, so it is dropped.
  if (workspace) workspace->mAddProjectMessage(code, entry.name.c_str());
}

HRESULT GraphItem::OpenForWriting(IStorage* root, Held<IStorage>& graphs, Held<IStorage>& storage) {
  HRESULT hr = mOpenOrCreateStorage(root, kGraphs, graphs.out());
  if (SUCCEEDED(hr)) {
    // Positions count from 0 and the numbers in element names from 1, so the graph at position 0
    // gets number 1.
    const INT4 number = static_cast<INT4>(entry.position) + 1;
    // The name table, when there is one, gives out the names used under "Graphs"; otherwise the
    // name is made from title and number alone. It is stored in the entry because OpenForReading
    // finds the storage by it.
    entry.element = names ? names->take(kGraphs, entry.name, number) : mMakeElementName(entry.name, number);
    hr = mOpenOrCreateStorage(graphs.get(), entry.element, storage.out());
  }
  if (FAILED(hr)) Report(kProjectGraphWrite);
  return hr;
}

HRESULT GraphItem::OpenForReading(IStorage* root, Held<IStorage>& graphs, Held<IStorage>& storage) {
  HRESULT hr = mOpenStorageRead(root, kGraphs, graphs.out());
  if (SUCCEEDED(hr)) hr = mOpenStorageRead(graphs.get(), entry.element, storage.out());
  // A graph the index names but the file does not hold is reported like one that
  // cannot be read, never dropped silently.
  if (FAILED(hr)) Report(kProjectGraphRead);
  return hr;
}

INT4 GraphItem::Save(IStorage* root, INT4 level) {
  Held<IStorage> graphs, storage;
  const HRESULT hr = OpenForWriting(root, graphs, storage);
  if (FAILED(hr)) return hr;
  GraphWindows& library = mGraphWindows();
  // The library returns 0 for failure, the reverse of this method, where 0 means saved.
  if (library.writeToStorage(storage.get(), window_, level) == 0) {
    Report(kProjectGraphWrite);
    return 1;
  }
  entry.level = static_cast<UINT4>(level);
  const MHWND data = library.associatedWorksheet(window_);
  const Worksheet* worksheet = data ? mCFindWorksheet(data) : nullptr;
  // A graph without an open worksheet is complete here. It gets no link stream, which Load
  // accepts.
  if (!worksheet) return 0;
  Held<IStream> link;
  const HRESULT created = mOpenOrCreateStream(storage.get(), kLinkedWorksheet, link.out());
  if (SUCCEEDED(created)) mWriteCountedText(link.get(), worksheet->title);
  return created;
}

INT4 GraphItem::Load(IStorage* root) {
  Held<IStorage> graphs, storage;
  const HRESULT hr = OpenForReading(root, graphs, storage);
  if (FAILED(hr)) return hr;
  GraphWindows& library = mGraphWindows();
  MHANDLE block = nullptr;
  if (library.readFromStorage(storage.get(), block) == 0) {
    // The block is freed after a failed read too, since the library may already have filled it in
    // part.
    library.freeBlock(block);
    Report(kProjectGraphRead);
    return 1;
  }
  // The window is built from the block, so the block can be freed only after this call. It is then
  // freed whether or not a window came back.
  const MHWND window = library.createFromBlock(block);
  library.freeBlock(block);
  if (!window) {
    Report(kProjectGraphRead);
    return 1;
  }
  library.setDirty(window, 1);
  window_ = window;
  mProjectWindows().repaint(window_);
  Held<IStream> link;
  // The link is optional: without the stream the title stays empty and the load still succeeds.
  // Only the title is kept here, and Restore looks up the worksheet, which may not be open yet at
  // this point.
  if (SUCCEEDED(mOpenStreamRead(storage.get(), kLinkedWorksheet, link.out()))) {
    std::string title;
    if (SUCCEEDED(mReadCountedText(link.get(), title))) linkedWorksheet = title;
  }
  return 0;
}

INT4 GraphItem::Restore() {
  ChildWindowItem::Restore();
  if (!window_) return 0;
  MHWND data = nullptr;
  if (!linkedWorksheet.empty()) {
    data = mCFindWorksheetByTitle(linkedWorksheet.c_str());
    if (!data) return 0;  // no open worksheet of that title: the graph stays as it is
  }
  // data is null only when no title was stored; the graph is then set to belong to no worksheet.
  mGraphWindows().setAssociate(window_, data);
  return 0;
}

// ------------------------------------------------------------ optimization plot

INT4 OptiPlotItem::Save(IStorage* root, INT4 level) {
  ProjectGraphSteps& steps = mProjectGraphSteps();
  if (!steps.hasOptimizer(window_)) return 1;  // left out without a message
  Held<IStorage> graphs, storage;
  const HRESULT hr = OpenForWriting(root, graphs, storage);
  // OpenForWriting has already recorded the message, so the error is only passed on.
  if (FAILED(hr)) return hr;
  const INT4 status = steps.saveOptiPlot(storage.get(), window_);
  // Any failure of the write counts: a plot half written must not get a record.
  if (status != 0) {
    Report(kProjectGraphWrite);
    return status;
  }
  entry.level = static_cast<UINT4>(level);
  return 0;
}

INT4 OptiPlotItem::Load(IStorage* root) {
  Held<IStorage> graphs, storage;
  const HRESULT hr = OpenForReading(root, graphs, storage);
  if (FAILED(hr)) return hr;
  if (mProjectGraphSteps().loadOptiPlot(storage.get()) != 0) {
    Report(kProjectGraphRead);
    return 1;
  }
  // loadOptiPlot returns just a status, and the window it made is known only as the current graph.
  // It must be fetched before anything else can become current.
  window_ = mGraphWindows().currentGraph();
  if (!window_) {
    Report(kProjectGraphRead);
    return 1;
  }
  mProjectWindows().repaint(window_);
  return 0;
}

// ------------------------------------------------------------- graph dialog files

GfxDialogsItem::GfxDialogsItem(const std::string& path, UINT2 fileNumber, UINT2 id)
    : WorkSpaceItem(kProjectGfxDialogs), number(fileNumber), dialogId(id) {
  entry.file = path;
  entry.name = LastPart(path);
  // The number is stored with its sign extended: 40000 becomes -25536, stored as 0xFFFF9C40. The
  // constructor below masks it with 0xFFFF and gets 40000 back.
  entry.placement[kPlaceFlags] = static_cast<UINT4>(static_cast<INT4>(static_cast<INT2>(fileNumber)));
  entry.placement[kPlaceShow] = id;
}

GfxDialogsItem::GfxDialogsItem(const WorkSpaceEntry& record)
    : WorkSpaceItem(record),
      number(static_cast<UINT2>(record.placement[kPlaceFlags] & 0xFFFF)),
      dialogId(static_cast<UINT2>(record.placement[kPlaceShow] & 0xFFFF)) {}

INT4 GfxDialogsItem::Save(IStorage* root, INT4) {
  Held<IStorage> ui, dialogs;
  Held<IStream> stream;
  HRESULT hr = mOpenOrCreateStorage(root, "UI", ui.out());
  if (SUCCEEDED(hr)) hr = mOpenOrCreateStorage(ui.get(), kGfxDialogs, dialogs.out());
  if (SUCCEEDED(hr)) {
    const INT4 signedNumber = static_cast<INT2>(number);
    // This path only tells the name table which container the name is for, so names here are kept
    // apart from those under "Graphs". The storages themselves are opened one by one above.
    const std::string container = std::string("UI/") + kGfxDialogs;
    // The element name is made with the signed number, so file number 40000 goes in as -25536.
    // Load does not rebuild the name but uses the one kept in the entry.
    entry.element = names ? names->take(container, entry.name, signedNumber) : mMakeElementName(entry.name, signedNumber);
    hr = mOpenOrCreateStream(dialogs.get(), entry.element, stream.out());
  }
  if (FAILED(hr)) return hr;
  if (std::FILE* f = std::fopen(entry.file.c_str(), "rb")) {
    char piece[kPiece];
    bool ok = true;
    for (size_t n; ok && (n = std::fread(piece, 1, kPiece, f)) > 0;) {
      ULONG written = 0;
      ok = SUCCEEDED(stream->Write(piece, static_cast<ULONG>(n), &written)) && written == n;
    }
    std::fclose(f);
  }
  entry.level = 0;
  return 0;
}

INT4 GfxDialogsItem::Load(IStorage* root) {
  // A damaged record's dialog id beyond the table is skipped.
  if (dialogId >= kGraphDialogCount) return 1;
  ProjectWindows& windows = mProjectWindows();
  // If there is no table yet, entry 0 is set for this dialog first. If that is refused, the method
  // stops before a temporary file has been created.
  if (windows.graphDialogFiles().empty() && !windows.setGraphDialogFile(dialogId, 0)) return 1;
  Held<IStorage> ui, dialogs;
  Held<IStream> stream;
  HRESULT hr = mOpenStorageRead(root, "UI", ui.out());
  if (SUCCEEDED(hr)) hr = mOpenStorageRead(ui.get(), kGfxDialogs, dialogs.out());
  if (SUCCEEDED(hr)) hr = mOpenStreamRead(dialogs.get(), entry.element, stream.out());
  if (FAILED(hr)) return hr;
  // A new file with a fresh number, created by the system so that no file is
  // taken over; the file the table named before stays.
  char folder[MAX_PATH + 1] = {}, name[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathA(MAX_PATH, folder);
  if (n == 0 || n > MAX_PATH) return 1;
  // With number 0 the system picks an unused number, creates the empty file and returns the
  // number. mGraphDialogFilePath builds the same path from it later, so the table needs to hold
  // the number only.
  const UINT fresh = GetTempFileNameA(folder, "qvx", 0, name);
  if (fresh == 0) return 1;
  std::FILE* f = std::fopen(name, "wb");
  if (!f) return 1;
  bool ok = true;
  for (;;) {
    char piece[kPiece];
    ULONG got = 0;
    if (FAILED(stream->Read(piece, kPiece, &got)) || got == 0) break;
    ok = ok && std::fwrite(piece, 1, got, f) == got;
    // A short piece is the last one: 2500 bytes arrive as 1024, 1024 and 452. A stream of exactly
    // 2048 bytes needs a third read, which returns 0 bytes.
    if (got < kPiece) break;
  }
  // fclose stands first so that the file is closed even when a write has failed. Its own result
  // counts too, because the last buffered bytes are written only on closing.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    std::remove(name);  // a table written in part would be read back as damaged
    return 1;
  }
  // The table is changed last, once the file is complete, so a failed copy never leaves it
  // pointing to a removed file.
  windows.setGraphDialogFile(dialogId, static_cast<UINT2>(fresh));
  return 0;
}
