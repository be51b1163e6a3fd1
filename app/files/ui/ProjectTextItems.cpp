// The Session and History windows' items of a project (see ProjectItems.h): their
// texts in streams under "UI", reached through the windows' own services.
#include <windows.h>
#include <objbase.h>

#include <cstring>
#include <limits>
#include <string>

#include "files/store/WorkSpace.h"
#include "files/ui/ProjectItems.h"
#include "qvxbase.h"

namespace {

constexpr UINT4 kHighestLevel = 4;
// A window's whole text is bounded by the stream that holds it, not by the limit
// of the short counted texts.
constexpr UINT4 kAnyLength = std::numeric_limits<UINT4>::max();

// The element of a window item under "UI": its title and position + 1, made free
// of the names this save has used.
std::string UiElementName(WorkSpaceItem& item) {
  const INT4 number = static_cast<INT4>(item.entry.position) + 1;
  return item.names ? item.names->take("UI", item.entry.name, number) : mMakeElementName(item.entry.name, number);
}

void Report(WorkSpaceItem& item, INT4 code) {
  if (item.workspace) item.workspace->mAddProjectMessage(code);
}

// The expanded History block: its text by the expanded length, without the
// terminating zero the writer compressed with it. False when it cannot be expanded.
bool ExpandHistory(const std::string& block, UINT4 level, std::string& text) {
  void* expanded = nullptr;
  size_t length = 0;
  if (mUncompress(block.data(), block.size(), &expanded, &length, static_cast<INT4>(level)) != 1) return false;
  const char* bytes = static_cast<const char*>(expanded);
  if (length > 0 && bytes[length - 1] == '\0') --length;
  text.assign(bytes, length);
  mvtDeAlloc(expanded);
  return true;
}

}  // namespace

// ---------------------------------------------------------------- Session window

SessionItem::SessionItem(MHWND window, INT4 position) : ChildWindowItem(window, position, kProjectSession) {
  CapturePlacement();
}

INT4 SessionItem::Save(IStorage* root, INT4 level) {
  Held<IStorage> ui;
  Held<IStream> stream;
  entry.element = UiElementName(*this);
  HRESULT hr = OpenUiStream(root, entry.element, ui, stream);
  if (FAILED(hr)) return hr;
  ProjectWindows& windows = mProjectWindows();
  windows.writeSessionText(stream.get(), level);  // its own result does not decide the item's
  stream.reset();
  Held<IStream> attributes;
  hr = mOpenOrCreateStream(ui.get(), "SessionAttributes", attributes.out());
  if (FAILED(hr)) return hr;
  commandsOn = windows.sessionCommandsOn() ? 1 : 0;
  outputEditable = windows.sessionOutputReadOnly() ? 0 : 1;
  hr = mWriteWord(attributes.get(), commandsOn);
  if (SUCCEEDED(hr)) hr = mWriteWord(attributes.get(), outputEditable);
  entry.level = static_cast<UINT4>(level);
  return hr;
}

INT4 SessionItem::Load(IStorage* root) {
  Held<IStorage> ui;
  Held<IStream> stream;
  HRESULT hr = ReadUiStream(root, entry.element, ui, stream);
  if (FAILED(hr)) return hr;
  UINT4 level = 0;
  if (FAILED(hr = mReadWord(stream.get(), level))) {
    Report(*this, kProjectSessionCompression);
    return hr;
  }
  if (level > kHighestLevel) {
    Report(*this, kProjectSessionCompression);
    return 1;
  }
  LARGE_INTEGER back{};
  back.QuadPart = -4;
  stream->Seek(back, STREAM_SEEK_CUR, nullptr);
  // A block that cannot be read or expanded leaves the Session text as it is; the
  // user is told it was not restored rather than finding it silently missing.
  if (mProjectWindows().readSessionText(stream.get()) != 0) Report(*this, kProjectSessionCompression);
  stream.reset();
  Held<IStream> attributes;
  hr = mOpenStreamRead(ui.get(), "SessionAttributes", attributes.out());
  if (FAILED(hr)) return hr;
  UINT4 commands = 1, editable = 1;
  if (SUCCEEDED(mReadWord(attributes.get(), commands)) && SUCCEEDED(mReadWord(attributes.get(), editable))) {
    commandsOn = commands;
    outputEditable = editable;
  }
  return 0;
}

INT4 SessionItem::Restore() {
  const INT4 result = ChildWindowItem::Restore();
  mProjectWindows().setSessionSwitches(commandsOn != 0, outputEditable == 0);
  return result;
}

// ---------------------------------------------------------------- History window

HistoryItem::HistoryItem(MHWND window, INT4 position) : ChildWindowItem(window, position, kProjectHistory) {
  CapturePlacement();
}

INT4 HistoryItem::Save(IStorage* root, INT4 level) {
  Held<IStorage> ui;
  Held<IStream> stream;
  entry.element = UiElementName(*this);
  const HRESULT opened = OpenUiStream(root, entry.element, ui, stream);
  if (FAILED(opened)) return opened;
  const std::string text = mProjectWindows().historyText(window_);
  UINT4 used = 0;
  HRESULT hr = S_OK;
  void* packed = nullptr;
  size_t packedLength = 0;
  if (level > 0 && static_cast<UINT4>(level) <= kHighestLevel &&
      mCompress(text.c_str(), text.size() + 1, &packed, &packedLength, level) == 1) {
    used = static_cast<UINT4>(level);
    hr = mWriteWord(stream.get(), used);
    if (SUCCEEDED(hr)) hr = mWriteCountedText(stream.get(), std::string(static_cast<const char*>(packed), packedLength));
    mvtDeAlloc(packed);
  } else {
    hr = mWriteWord(stream.get(), 0);
    if (SUCCEEDED(hr)) hr = mWriteCountedText(stream.get(), text);
  }
  entry.level = used;
  // A stream that could not be written whole is not listed: its text would be lost
  // on open, and a record pointing at it would claim it was saved.
  return FAILED(hr) ? hr : opened;
}

INT4 HistoryItem::Load(IStorage* root) {
  Held<IStorage> ui;
  Held<IStream> stream;
  const HRESULT opened = ReadUiStream(root, entry.element, ui, stream);
  if (FAILED(opened)) return opened;
  UINT4 level = 0;
  std::string stored, text;
  const bool read = SUCCEEDED(mReadWord(stream.get(), level)) && level <= kHighestLevel &&
                    SUCCEEDED(mReadCountedBlock(stream.get(), stored, kAnyLength));
  const bool restored = read && (level == 0 ? (text = std::move(stored), true) : ExpandHistory(stored, level, text));
  if (!restored) {
    Report(*this, kProjectHistoryCompression);
    return opened;
  }
  if (!text.empty()) mProjectWindows().appendHistory(text.c_str(), static_cast<INT4>(text.size()));
  return opened;
}
