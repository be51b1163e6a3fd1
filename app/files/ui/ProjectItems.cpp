// The items of a project (see ProjectItems.h).
#include "files/ui/ProjectItems.h"

#include <windows.h>
#include <objbase.h>

#include <cstring>
#include <vector>

#include "compute/WorkAreaMemory.h"
#include "files/store/ProjectDialogsItem.h"
#include "files/store/ProjectQueries.h"
#include "files/store/WorkSpace.h"
#include "files/ui/NativeWorksheetFiles.h"
#include "interp/SessionStart.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

constexpr char kUntitled[] = "Untitled";
constexpr size_t kPiece = 1024;

// The loop is bounded by the ProjectPlacement, so the entry's array must hold at least as many
// words.
void Apply(WorkSpaceEntry& entry, const ProjectPlacement& placement) {
  for (size_t i = 0; i < placement.size(); ++i) entry.placement[i] = placement[i];
}

ProjectPlacement PlacementOf(const WorkSpaceEntry& entry) {
  ProjectPlacement placement{};
  for (size_t i = 0; i < placement.size(); ++i) placement[i] = entry.placement[i];
  return placement;
}

// Stores the placement in the entry through the desktop clamp.
void StoreClamped(WorkSpaceEntry& entry, ProjectPlacement placement) {
  INT4 right = 0, bottom = 0;
  // Works on the by-value copy, so the caller's placement is untouched. When the desktop limits
  // cannot be had, the placement is stored as it came.
  if (mProjectWindows().desktopLimits(right, bottom)) mDesktopClamp(placement, right, bottom);
  Apply(entry, placement);
}

// The stream's bytes from its start (a damaged length never allocates more than the
// stream holds).
std::vector<uint8_t> StreamBytes(IStream* stream) {
  std::vector<uint8_t> bytes;
  uint8_t piece[kPiece];
  for (;;) {
    ULONG got = 0;
    if (FAILED(stream->Read(piece, kPiece, &got)) || got == 0) break;
    bytes.insert(bytes.end(), piece, piece + got);
    // A piece that is not full is the last one: 2500 bytes come as 1024, 1024 and 452. A length
    // that is an exact multiple, such as 2048, takes one more read that gets 0 bytes. A failing
    // read ends the loop too, and the bytes read so far are returned.
    if (got < kPiece) break;
  }
  return bytes;
}

HRESULT WriteBytes(IStream* stream, const void* bytes, size_t count) {
  ULONG written = 0;
  const HRESULT hr = stream->Write(bytes, static_cast<ULONG>(count), &written);
  // A write may report success and still store fewer bytes than asked; that is turned into an
  // error so that callers have one result to test.
  return FAILED(hr) ? hr : (written == count ? S_OK : STG_E_WRITEFAULT);
}

HRESULT ReadBytes(IStream* stream, void* bytes, size_t count) {
  ULONG got = 0;
  const HRESULT hr = stream->Read(bytes, static_cast<ULONG>(count), &got);
  // Reading at the end of a stream succeeds with a smaller count, so the count has to be compared
  // to notice a short stream.
  return FAILED(hr) ? hr : (got == count ? S_OK : STG_E_READFAULT);
}

// Turns a load status into the project message to show. Statuses outside the listed storage
// errors, including the plain 1 that WorksheetItem::Load starts from, give the general read
// message.
INT4 LoadFailureCode(INT4 status) {
  switch (static_cast<HRESULT>(status)) {
    case STG_E_FILENOTFOUND: return kProjectNoWorksheet;
    case STG_E_TOOMANYOPENFILES: return kProjectTooManyFiles;
    case STG_E_ACCESSDENIED: return kProjectAccessDenied;
    case STG_E_INSUFFICIENTMEMORY: return kProjectNoMemory;
    case STG_E_INVALIDNAME: return kProjectInvalidName;
    default: return kProjectWorksheetRead;
  }
}

}  // namespace

// ----------------------------------------------------------------- names, clamps

HRESULT OpenUiStream(IStorage* root, const std::string& name, Held<IStorage>& ui, Held<IStream>& stream) {
  // The storage goes back to the caller along with the stream because a stream in a compound file
  // stops working once its parent storage is released. Callers declare ui before stream, so the
  // stream's holder is destroyed first.
  HRESULT hr = mOpenOrCreateStorage(root, "UI", ui.out());
  if (SUCCEEDED(hr)) hr = mOpenOrCreateStream(ui.get(), name, stream.out());
  return hr;
}

HRESULT ReadUiStream(IStorage* root, const std::string& name, Held<IStorage>& ui, Held<IStream>& stream) {
  // Opens without creating, so a project lacking the storage or the stream gives a failure code
  // and is not changed.
  HRESULT hr = mOpenStorageRead(root, "UI", ui.out());
  if (SUCCEEDED(hr)) hr = mOpenStreamRead(ui.get(), name, stream.out());
  return hr;
}

// Tries the given number first and counts up until the pair of container and name is free: if the
// names for 3 and 4 are taken, the one for 5 is used and recorded. The same name in another
// container does not clash.
std::string ProjectElementNames::take(const std::string& container, const std::string& text, INT4 number) {
  std::string name = mMakeElementName(text, number);
  for (INT4 n = number; used_.count({container, name}) != 0;) name = mMakeElementName(text, ++n);
  used_.insert({container, name});
  return name;
}

// The edge itself still counts as inside: with right 1920, a left of 1920 stays and 1921 becomes
// -1. Negative positions and the normal right and bottom are left alone.
void mDesktopClamp(ProjectPlacement& p, INT4 right, INT4 bottom) {
  if (p[kPlaceMinX] > right) p[kPlaceMinX] = -1;
  if (p[kPlaceMinY] > bottom) p[kPlaceMinY] = -1;
  if (p[kPlaceLeft] > right) p[kPlaceLeft] = -1;
  if (p[kPlaceTop] > bottom) p[kPlaceTop] = -1;
}

void mChildPlacementClamp(ProjectPlacement& p, INT4 right, INT4 bottom, INT4 frame, bool graph) {
  // With a client right of 800 and a frame of 30 the limit is 750: a left of 750 stays and 760
  // becomes -1, which keeps a strip of the window within reach.
  const INT4 limitX = right - (frame + 20);
  const INT4 limitY = bottom - (frame + 20);
  for (auto [word, limit] : {std::pair{kPlaceMinX, limitX}, std::pair{kPlaceMinY, limitY}}) {
    if (p[word] > limit) p[word] = -1;
    // Runs after the test above and spares its -1; only values below -1, such as -5, are brought
    // to 0.
    if (p[word] < -1) p[word] = 0;
  }
  if (p[kPlaceLeft] > limitX) p[kPlaceLeft] = -1;
  if (p[kPlaceTop] > limitY) p[kPlaceTop] = -1;
  if (graph) return;
  // Has to follow the limit tests, as it turns their -1 into 0. In a client 800 wide, a window
  // stored with left 760 and right 900 ends with left 0 and right 800.
  if (p[kPlaceLeft] < 0) p[kPlaceLeft] = 0;
  if (p[kPlaceRight] > right) p[kPlaceRight] = right;
  if (p[kPlaceTop] < 0) p[kPlaceTop] = 0;
  if (p[kPlaceBottom] > bottom) p[kPlaceBottom] = bottom;
}

// ---------------------------------------------------------------------- the base

WorkSpaceItem::WorkSpaceItem(INT4 kind) { entry.kind = kind; }

// Builds an item from an index record. The position is cleared here, and ChildWindowItem puts it
// back for its own records; the placement is clamped again because the desktop may be smaller than
// when the project was saved.
WorkSpaceItem::WorkSpaceItem(const WorkSpaceEntry& record) {
  entry = record;
  entry.position = 0;
  ProjectPlacement placement = PlacementOf(record);
  StoreClamped(entry, placement);
}

// Items with no contents of their own, such as the main window, keep this version; its 0 lets
// their index record be written.
INT4 WorkSpaceItem::Save(IStorage*, INT4) { return 0; }
INT4 WorkSpaceItem::Load(IStorage*) { return 0; }

// ------------------------------------------------------------------- main window

MainWindowItem::MainWindowItem(MHWND window) : WorkSpaceItem(kProjectMainWindow), window_(window) {
  ProjectWindows& windows = mProjectWindows();
  entry.name = windows.windowText(window);
  ProjectPlacement placement{};
  // If the window gives no placement, the entry keeps its initial one and only the title is
  // captured.
  if (windows.getPlacement(window, placement)) StoreClamped(entry, placement);
}

MainWindowItem::MainWindowItem(MHWND window, const WorkSpaceEntry& record) : WorkSpaceItem(record), window_(window) {}

INT4 MainWindowItem::Restore() {
  // Needs no clamp here, since the constructor that takes a record has already run the stored
  // placement through the desktop clamp.
  mProjectWindows().setPlacement(window_, PlacementOf(entry));
  mProjectWindows().setWindowText(window_, entry.name.c_str());
  return 0;
}

// ----------------------------------------------------------------- child windows

ChildWindowItem::ChildWindowItem(MHWND window, INT4 position, INT4 kind) : WorkSpaceItem(kind), window_(window) {
  entry.position = static_cast<UINT4>(position);
}

ChildWindowItem::ChildWindowItem(MHWND window, const WorkSpaceEntry& record)
    : WorkSpaceItem(record), window_(window) {
  // The base constructor has just set the position to 0, so it is taken from the record again.
  entry.position = record.position;
}

// Copies the window's text and placement into the entry. The answer is 1 even when no placement
// could be had; the title is then fresh and the placement stays as it was.
INT4 ChildWindowItem::CapturePlacement() {
  ProjectWindows& windows = mProjectWindows();
  entry.name = windows.windowText(window_);
  ProjectPlacement placement{};
  if (!windows.getPlacement(window_, placement)) return 1;
  // Windows uses the stored minimized position only when this flag is set, so without it a
  // minimized window would not come back where its icon stood.
  if (placement[kPlaceShow] == SW_SHOWMINIMIZED) placement[kPlaceFlags] = WPF_SETMINPOSITION;
  StoreClamped(entry, placement);
  return 1;
}

INT4 ChildWindowItem::ApplyPlacement() {
  ProjectWindows& windows = mProjectWindows();
  ProjectPlacement placement = PlacementOf(entry);
  INT4 right = 0, bottom = 0, frame = 0;
  // The clamp against the MDI client is made at this moment, on a local copy, because the client's
  // size matters when the window is placed; the entry keeps the stored values.
  if (windows.clientLimits(right, bottom, frame)) mChildPlacementClamp(placement, right, bottom, frame, graph_);
  windows.setPlacement(window_, placement);
  windows.setWindowText(window_, entry.name.c_str());
  return 1;
}

INT4 ChildWindowItem::Prepare() {
  mProjectWindows().prepare(window_);
  return 1;
}

INT4 ChildWindowItem::Restore() {
  // A virtual call: a worksheet item runs its own version, which sets the worksheet's title too.
  // The window is activated once it is in place.
  ApplyPlacement();
  mProjectWindows().activate(window_);
  return 0;
}

// -------------------------------------------------------------------- worksheets

WorksheetItem::WorksheetItem(MHWND window, INT4 position) : ChildWindowItem(window, position, kProjectWorksheet) {
  // Within a constructor the call reaches WorksheetItem's own version, not an override in a class
  // derived from it.
  CapturePlacement();
  if (const Worksheet* worksheet = mCFindWorksheet(window_)) entry.file = worksheet->fileName;
}

WorksheetItem::WorksheetItem(MHWND window, const WorkSpaceEntry& record) : ChildWindowItem(window, record) {}

INT4 WorksheetItem::CapturePlacement() {
  ChildWindowItem::CapturePlacement();
  const Worksheet* worksheet = mCFindWorksheet(window_);
  // Replaces the window text that the base version has just stored, so the index record and the
  // element name are built from the worksheet's title.
  entry.name = worksheet ? worksheet->title : kUntitled;
  return 1;
}

// Like the base version, but always clamps as a non-graph window, and gives the name to the
// worksheet instead of to the window. Without a worksheet only the placement is applied.
INT4 WorksheetItem::ApplyPlacement() {
  const std::string name = entry.name;
  ProjectWindows& windows = mProjectWindows();
  ProjectPlacement placement = PlacementOf(entry);
  INT4 right = 0, bottom = 0, frame = 0;
  if (windows.clientLimits(right, bottom, frame)) mChildPlacementClamp(placement, right, bottom, frame, false);
  windows.setPlacement(window_, placement);
  if (Worksheet* worksheet = mCFindWorksheet(window_)) worksheet->mSetWorksheetTitle(name.c_str());
  return 1;
}

// Stores the worksheet in an element of its own under "Worksheets" and notes that element in the
// entry for Load to find. A failure adds a project message and returns a value other than 0, which
// keeps the index record from being written.
INT4 WorksheetItem::Save(IStorage* root, INT4 level) {
  Held<IStorage> worksheets, storage;
  HRESULT hr = mOpenOrCreateStorage(root, "Worksheets", worksheets.out());
  if (SUCCEEDED(hr)) {
    // Positions count from 0 and element numbers from 1, so position 0 asks for number 1. Without
    // a names object there is no check against names already used.
    entry.element = names ? names->take("Worksheets", entry.name, static_cast<INT4>(entry.position) + 1)
                          : mMakeElementName(entry.name, static_cast<INT4>(entry.position) + 1);
    hr = mOpenOrCreateStorage(worksheets.get(), entry.element, storage.out());
  }
  Worksheet* worksheet = mCFindWorksheet(window_);
  if (FAILED(hr) || !worksheet) {
    if (workspace) workspace->mAddProjectMessage(kProjectWorksheetWrite, entry.name.c_str());
    // Two causes share this branch: a storage error returns its own code, a window without a
    // worksheet the invalid-function code.
    return FAILED(hr) ? hr : STG_E_INVALIDFUNCTION;
  }
  // Paired with the MFALSE call at the end. There must be no return between the two, or the
  // temporary current worksheet would stay in force.
  mCSetTempCurrentWorksheet(window_, MTRUE);
  // Worksheets are stored plainly whatever the project's level.
  const INT4 status = worksheet->mSaveWorksheet(storage.get(), 0);
  if (status != 0) {
    if (workspace) workspace->mAddProjectMessage(kProjectWorksheetWrite, entry.name.c_str());
  } else {
    // Records the project's level although the worksheet itself is written at level 0, so this
    // field does not tell how the worksheet is stored. It is set only after a successful save.
    entry.level = static_cast<UINT4>(level);
    entry.fileType = worksheet->fileType;
  }
  mCSetTempCurrentWorksheet(window_, MFALSE);
  return status;
}

// Opens the element named in the index record, makes sure there is a Data window, and loads into
// it as the current worksheet. A missing storage returns before a window is created and without a
// project message; a failed load adds one.
INT4 WorksheetItem::Load(IStorage* root) {
  Held<IStorage> worksheets, storage;
  HRESULT hr = mOpenStorageRead(root, "Worksheets", worksheets.out());
  if (SUCCEEDED(hr)) hr = mOpenStorageRead(worksheets.get(), entry.element, storage.out());
  if (FAILED(hr)) return hr;
  ProjectWindows& windows = mProjectWindows();
  if (!window_) window_ = windows.createDataWindow();
  windows.setWindowText(window_, entry.name.c_str());
  windows.flushMessages();
  // Begins as a failure, so a missing window, a missing worksheet or a refusal to make it current
  // is reported like a failed load.
  INT4 status = 1;
  if (window_ && mCFindWorksheet(window_) && mCMakeWorksheetCurrent(window_)) {
    // Lives only in this block, so it is destroyed as soon as the load has finished.
    WorkAreaPagesKept keep;
    status = mLoadWorksheetStorage(storage.get());
  }
  if (status != 0) {
    if (workspace) workspace->mAddProjectMessage(LoadFailureCode(status));
    return status;
  }
  Worksheet* worksheet = mCFindWorksheet(window_);
  // Only the last part of the recorded path is used, so the project cannot direct the worksheet to
  // another folder. Name, title and type are set after the load so that they prevail over what it
  // put there.
  worksheet->mSetWorksheetFileName(mLastPathPart(entry.file).c_str());
  worksheet->mSetWorksheetTitle(entry.name.c_str());
  windows.setWindowText(window_, entry.name.c_str());
  // A record with file type 0 is taken as type 1.
  worksheet->mSetWorksheetFileType(static_cast<UINT2>(entry.fileType != 0 ? entry.fileType : 1));
  return 0;
}

// ------------------------------------------------------------------- description

DescriptionItem::DescriptionItem() : WorkSpaceItem(kProjectDescription) { entry.name = "Description"; }

// Starts from the default constructor for the kind and name; null texts become empty ones.
DescriptionItem::DescriptionItem(const char* c, const char* d, const char* m) : DescriptionItem() {
  creator = c ? c : "";
  dates = d ? d : "";
  comments = m ? m : "";
}

INT4 DescriptionItem::Save(IStorage* root, INT4) {
  Held<IStorage> ui;
  Held<IStream> stream;
  HRESULT hr = OpenUiStream(root, "Description", ui, stream);
  // Writes the texts in a fixed order with no labels, so the order is part of the format. After
  // the first failure the rest are skipped and that error is returned.
  for (const std::string* text : {&creator, &dates, &comments})
    if (SUCCEEDED(hr)) hr = mWriteCountedText(stream.get(), *text);
  entry.level = 0;
  return hr;
}

INT4 DescriptionItem::Load(IStorage* root) {
  ProjectDescription read;
  // Reads into a local object first, so a failed read leaves the item's three texts as they were.
  const INT4 result = mReadProjectDescriptionTexts(root, read);
  if (result != 0) return result;
  creator = read.creator;
  dates = read.dates;
  comments = read.comments;
  return 0;
}

// --------------------------------------------------------- dialog settings file

DialogsItem::DialogsItem() : WorkSpaceItem(kProjectDialogs) { entry.name = "Dialogs"; }

INT4 DialogsItem::Save(IStorage* root, INT4) {
  const std::string path = mProjectWindows().dialogSettingsPath();
  // With no settings file there is nothing to store, and the 1 keeps an index record from being
  // written.
  if (path.empty()) return 1;
  Held<IStorage> ui;
  Held<IStream> stream;
  if (FAILED(OpenUiStream(root, "Dialogs", ui, stream))) return 0;
  std::vector<uint8_t> bytes;
  if (mSaveProjectDialogs(path, bytes) && SUCCEEDED(WriteBytes(stream.get(), bytes.data(), bytes.size()))) {
    // Goes into the index record with the entry; Load hands it to mOpenProjectDialogs together
    // with the stored bytes.
    entry.file = path;
    entry.level = 0;
  }
  return 0;
}

INT4 DialogsItem::Load(IStorage* root) {
  Held<IStorage> ui;
  Held<IStream> stream;
  const HRESULT hr = ReadUiStream(root, "Dialogs", ui, stream);
  if (FAILED(hr)) return hr;
  ProjectWindows& windows = mProjectWindows();
  const std::vector<uint8_t> bytes = StreamBytes(stream.get());
  // The path in use, the recorded path and the stored bytes go in; the path that comes back
  // becomes the one in use.
  windows.setDialogSettingsPath(mOpenProjectDialogs(windows.dialogSettingsPath(), entry.file, bytes));
  return 0;
}

// ------------------------------------------------------------------ session state

StateVariablesItem::StateVariablesItem() : WorkSpaceItem(kProjectStateVariables) { entry.name = "StateVariables"; }

INT4 StateVariablesItem::Save(IStorage* root, INT4) {
  Held<IStorage> ui;
  Held<IStream> stream;
  HRESULT hr = OpenUiStream(root, "StateVariables", ui, stream);
  if (FAILED(hr)) return hr;
  INT4 words[kSessionSettingCount] = {};
  double values[kSessionDoubleCount] = {};
  INT4 count = kSessionDoubleCount;
  SESSAV(words);
  SESDSV(values, count);
  std::vector<uint8_t> bytes;
  for (INT4 word : words)
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<UINT4>(word) >> (8 * i)));
  for (double value : values) {
    UINT64 bits = 0;
    static_assert(sizeof bits == sizeof value);
    // Copies the bit pattern, so each value comes back exactly, with no rounding through text.
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  }
  entry.level = 0;
  return WriteBytes(stream.get(), bytes.data(), bytes.size());
}

INT4 StateVariablesItem::Load(IStorage* root) {
  Held<IStorage> ui;
  Held<IStream> stream;
  HRESULT hr = ReadUiStream(root, "StateVariables", ui, stream);
  if (FAILED(hr)) return hr;
  // The size must match what Save writes: with 20 words and 8 doubles it is 80 + 64 = 144 bytes. A
  // change to either count changes the format and makes older, shorter streams fail to load.
  uint8_t bytes[4 * kSessionSettingCount + 8 * kSessionDoubleCount] = {};
  if (FAILED(hr = ReadBytes(stream.get(), bytes, sizeof bytes))) return hr;  // a short stream changes nothing
  INT4 words[kSessionSettingCount] = {};
  double values[kSessionDoubleCount] = {};
  for (INT4 i = 0; i < kSessionSettingCount; ++i) {
    UINT4 word = 0;
    // Each byte is widened before the shift: as a plain int, a high byte shifted by 24 could run
    // into the sign bit.
    for (int b = 0; b < 4; ++b) word |= static_cast<UINT4>(bytes[4 * i + b]) << (8 * b);
    words[i] = static_cast<INT4>(word);
  }
  for (INT4 i = 0; i < kSessionDoubleCount; ++i) {
    UINT64 bits = 0;
    // The doubles start right after the words: with 20 words, the second one is read from byte 80
    // + 8 = 88.
    for (int b = 0; b < 8; ++b) bits |= static_cast<UINT64>(bytes[4 * kSessionSettingCount + 8 * i + b]) << (8 * b);
    std::memcpy(&values[i], &bits, sizeof bits);
  }
  INT4 count = kSessionDoubleCount;
  // The session is changed only here, after everything has been read and decoded.
  SESRST(words);
  SESDRS(values, count);
  return 0;
}

// -------------------------------------------------------------- worksheet counter

GlobalAttributesItem::GlobalAttributesItem() : WorkSpaceItem(kProjectGlobalAttributes) {
  entry.name = "GlobalAttributes";
}

INT4 GlobalAttributesItem::Save(IStorage* root, INT4) {
  Held<IStorage> ui;
  Held<IStream> stream;
  HRESULT hr = OpenUiStream(root, "GlobalAttributes", ui, stream);
  if (FAILED(hr)) return hr;
  // The first word is the length in bytes of what follows, here the one four-byte counter.
  if (FAILED(hr = mWriteWord(stream.get(), 4))) return hr;
  entry.level = 0;
  return mWriteWord(stream.get(), static_cast<UINT4>(mCGetWorksheetCounter()));
}

INT4 GlobalAttributesItem::Load(IStorage* root) {
  Held<IStorage> ui;
  Held<IStream> stream;
  HRESULT hr = ReadUiStream(root, "GlobalAttributes", ui, stream);
  if (FAILED(hr)) return hr;
  UINT4 length = 0, counter = 0;
  if (FAILED(hr = mReadWord(stream.get(), length))) return hr;
  // A block too short to hold a counter is no error: the present counter stays. With a longer one
  // the first word is used and the rest is ignored.
  if (length < 4) return 0;
  if (FAILED(hr = mReadWord(stream.get(), counter))) return hr;
  mCSetWorksheetCounter(static_cast<INT4>(counter));
  return 0;
}
