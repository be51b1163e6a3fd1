// Project queries (see ProjectQueries.h).
#include "files/store/ProjectQueries.h"

#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstring>

#include "files/store/CompoundFileSave.h"
#include "files/store/CompoundFiles.h"
#include "files/store/ProjectIndex.h"
#include "files/store/WorkSpace.h"
#include "files/store/WorksheetFileQueries.h"

namespace {

constexpr char kWorksheetWord[] = "Worksheet";

HRESULT OpenFile(const char* path, Held<IStorage>& root) {
  // The check must come before the path is converted, because a std::string cannot be built from a
  // null pointer.
  if (!path) return STG_E_INVALIDNAME;
  return mOpenCompoundFile(mWidePath(path), root.out());
}

// The room does not include the terminator: a call with 256 needs a buffer of at least 257 bytes.
// Longer text is cut, and a null buffer is ignored.
void CopyInto(char* buffer, size_t room, const std::string& text) {
  if (!buffer) return;
  const size_t n = std::min(text.size(), room);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

bool TitleIn(const std::string& title, const char* item) {
  // The empty title is ruled out because strstr finds an empty text in every item, so an unnamed
  // record would match everything.
  return item && !title.empty() && std::strstr(item, title.c_str()) != nullptr;
}

// The item names exactly this title: the title alone, or a list line ending in
// ": '" and the title and "'". "Graph: 'Graph 11'" names Graph 11, not Graph 1,
// whose title it also contains.
bool TitleIs(const std::string& title, const char* item) {
  if (!item || title.empty()) return false;
  const std::string text = item, quoted = ": '" + title + "'";
  return text == title ||
         (text.size() >= quoted.size() && text.compare(text.size() - quoted.size(), quoted.size(), quoted) == 0);
}

INT4 KindListed(INT4 kind) {
  // Kind 0 means whatever the workspace is listing at the moment, worksheets being asked about
  // before graphs. Without a workspace or a list the answer stays 0, and FirstMatch then finds
  // nothing.
  if (kind != 0) return kind;
  const WorkSpace* workspace = mGetWorkSpace();
  if (!workspace) return 0;
  if (workspace->listingWorksheets) return kProjectWorksheet;
  if (workspace->listingGraphs) return kProjectGraph;
  return 0;
}

// The record of the kind the item names exactly, else the first whose title occurs
// in the item text.
bool FirstMatch(const char* path, const char* item, INT4 kind, WorkSpaceEntry& found) {
  kind = KindListed(kind);
  if (kind == 0) return false;
  // The index is declared after the root and so is released before it when the function returns.
  Held<IStorage> root;
  Held<IStream> index;
  if (FAILED(OpenFile(path, root)) || FAILED(mOpenStreamRead(root.get(), "Index", index.out()))) return false;
  WorkSpaceEntry entry;
  bool any = false;
  while (mReadProjectEntry(index.get(), entry) == S_OK) {
    if (entry.kind != kind) continue;
    // An exact title ends the search at once, while a title merely contained in the item is kept
    // as a fallback and the reading goes on. For "Graph: 'Graph 11'" the record Graph 1 is noted
    // first, then Graph 11 matches exactly and replaces it.
    if (TitleIs(entry.name, item)) {
      found = entry;
      return true;
    }
    if (!any && TitleIn(entry.name, item)) {
      found = entry;
      any = true;
    }
  }
  return any;
}

}  // namespace

// Having a readable "Index" stream is the whole test; the records in it are not looked at. Both
// holders release the file before the caller goes on.
INT4 mIsProjectFile(const char* path) {
  Held<IStorage> root;
  Held<IStream> index;
  return SUCCEEDED(OpenFile(path, root)) && SUCCEEDED(mOpenStreamRead(root.get(), "Index", index.out())) ? 1 : 0;
}

// Returns 0, or the failing HRESULT when the storage or the stream cannot be opened, in which case
// the caller's description is left as it was.
INT4 mReadProjectDescriptionTexts(IStorage* root, ProjectDescription& description) {
  Held<IStorage> ui;
  Held<IStream> stream;
  HRESULT hr = mOpenStorageRead(root, "UI", ui.out());
  if (SUCCEEDED(hr)) hr = mOpenStreamRead(ui.get(), "Description", stream.out());
  if (FAILED(hr)) return hr;
  // The texts have no names in the stream and must be read in the order creator, dates, comments.
  // Reading stops at the first failure, and the texts not reached stay empty.
  ProjectDescription read;
  // A stream cut short keeps the texts read before the cut.
  if (SUCCEEDED(mReadCountedText(stream.get(), read.creator)) && SUCCEEDED(mReadCountedText(stream.get(), read.dates)))
    mReadCountedText(stream.get(), read.comments);
  description = read;
  return 0;
}

INT4 mReadProjectDescription(IStorage* root, DESCRIPTIONINFO* description) {
  ProjectDescription texts;
  const INT4 result = mReadProjectDescriptionTexts(root, texts);
  // A null description is allowed and turns the call into a test of whether the texts can be
  // opened.
  if (result != 0 || !description) return result;
  CopyInto(description->tCreator, 256, texts.creator);
  CopyInto(description->tDate, 256, texts.dates);
  CopyInto(description->tComment, 1024, texts.comments);
  return 0;
}

// For a kind other than these three the result is 0 and the titles are not touched.
INT4 mListProjectItemsIn(IStorage* root, std::vector<std::string>& titles, INT4 kind) {
  if (kind != kProjectWorksheet && kind != kProjectGraph && kind != kProjectOptiPlot) return 0;
  Held<IStorage> container;
  // The container is opened merely to see that it exists, and a project without it returns the
  // error. Graphs and the kProjectOptiPlot items share the "Graphs" storage.
  HRESULT hr = mOpenStorageRead(root, kind == kProjectWorksheet ? "Worksheets" : "Graphs", container.out());
  if (FAILED(hr)) return hr;
  container.reset();
  Held<IStream> index;
  if (FAILED(hr = mOpenStreamRead(root, "Index", index.out()))) return hr;
  std::vector<std::string> found;
  WorkSpaceEntry entry;
  while (mReadProjectEntry(index.get(), entry) == S_OK)
    if (entry.kind == kind) found.push_back(entry.name);
  // The caller's list is replaced only when something was found, so after a result of 0 it may
  // still hold what it held before the call.
  if (!found.empty()) titles = found;
  return 0;
}

INT4 mListProjectItems(const char* path, std::vector<std::string>& titles, INT4 kind) {
  Held<IStorage> root;
  const HRESULT hr = OpenFile(path, root);
  return FAILED(hr) ? hr : mListProjectItemsIn(root.get(), titles, kind);
}

// Three kinds of result: a failing HRESULT, 1 when no worksheet matches the item, otherwise the
// result of reading the description.
INT4 mOpenProjectWorksheet(const char* path, DESCRIPTIONINFO* description, const char* item) {
  Held<IStorage> root;
  Held<IStream> index;
  HRESULT hr = OpenFile(path, root);
  if (SUCCEEDED(hr)) hr = mOpenStreamRead(root.get(), "Index", index.out());
  if (FAILED(hr)) return hr;
  // The worksheet the item names exactly, else the last whose title occurs in it.
  std::string element;
  bool exact = false;
  WorkSpaceEntry entry;
  while ((hr = mReadProjectEntry(index.get(), entry)) == S_OK) {
    // After an exact match the loop still runs to the end of the index, but no later record can
    // change the choice. Among titles merely contained in the item, the last one wins, whereas
    // FirstMatch keeps the first.
    if (entry.kind != kProjectWorksheet || exact) continue;
    if (TitleIs(entry.name, item)) {
      element = entry.element;
      exact = true;
    } else if (TitleIn(entry.name, item)) {
      element = entry.element;
    }
  }
  // A read error in the index matters only when no element was found; a match made before the
  // damage is still used.
  if (element.empty()) return FAILED(hr) ? hr : 1;
  Held<IStorage> worksheets, storage;
  if (FAILED(hr = mOpenStorageRead(root.get(), "Worksheets", worksheets.out()))) return hr;
  if (FAILED(mOpenStorageRead(worksheets.get(), element, storage.out()))) return 0;
  WorkRecordFinder finder;
  return mReadWorksheetDescription(finder, storage.get(), description);
}

// The failures found here, from a null item to a worksheet storage that does not open, return 0
// before the callback is handed on. The file stays open until the cells have been read, since the
// holders release it on return.
INT4 mReadProjectWorksheetCells(const char* path, const char* item, EFCELLPROC callback, _EFILEOPTIONS* options,
                                INT4 sizingPass) {
  Held<IStorage> root;
  Held<IStream> index;
  if (!item || FAILED(OpenFile(path, root)) || FAILED(mOpenStreamRead(root.get(), "Index", index.out()))) return 0;
  std::string element;
  WorkSpaceEntry entry;
  while (mReadProjectEntry(index.get(), entry) == S_OK)
    if (entry.kind == kProjectWorksheet && std::string(kWorksheetWord) + ": '" + entry.name + "'" == item)
      element = entry.element;
  Held<IStorage> worksheets, storage;
  if (element.empty() || FAILED(mOpenStorageRead(root.get(), "Worksheets", worksheets.out())) ||
      FAILED(mOpenStorageRead(worksheets.get(), element, storage.out())))
    return 0;
  WorkRecordFinder finder;
  return mReadWorksheetCells(finder, storage.get(), callback, 0, options, sizingPass);
}

// The empty text means that nothing matched, that the file could not be read, or that the record
// itself has no element name.
std::string mGetProjectElementName(const char* path, const char* item, INT4 kind) {
  WorkSpaceEntry entry;
  return FirstMatch(path, item, kind, entry) ? entry.element : std::string();
}

std::string mGetProjectItemFileName(const char* path, const char* item, INT4 kind) {
  WorkSpaceEntry entry;
  if (!FirstMatch(path, item, kind, entry)) return {};
  // An item saved without a file name is known by its title instead.
  return entry.file.empty() ? entry.name : entry.file;
}
