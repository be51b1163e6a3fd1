// Doubles for project files that carry graphs: a graph window library whose
// graphs are byte strings kept in the storage's "CONTENTS" stream, and project
// windows that list the library's graph windows below the worksheets and record
// the busy state around each layout step.
#pragma once
#include <windows.h>
#include <objbase.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "files/store/ProjectIndex.h"
#include "files/ui/ProjectWindows.h"
#include "graphlib/GraphLibraryServices.h"

namespace projectgraphs {

// A fresh name for a project file in the temporary folder (nothing is created).
inline std::string TempProjectName(const char* prefix) {
  char folder[MAX_PATH], path[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  GetTempFileNameA(folder, prefix, 0, path);
  DeleteFileA(path);
  return std::string(path) + ".QXJ";
}

// The bytes of an "Index" stream holding the records.
inline std::vector<unsigned char> IndexBytes(const std::vector<WorkSpaceEntry>& entries) {
  std::vector<unsigned char> bytes;
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream))) return bytes;
  for (const WorkSpaceEntry& e : entries) mWriteProjectEntry(stream, e);
  STATSTG stat = {};
  stream->Stat(&stat, STATFLAG_NONAME);
  bytes.resize(static_cast<size_t>(stat.cbSize.QuadPart));
  LARGE_INTEGER zero = {};
  stream->Seek(zero, STREAM_SEEK_SET, nullptr);
  ULONG got = 0;
  if (!bytes.empty()) stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &got);
  stream->Release();
  return bytes;
}

struct FakeGraph {
  std::string title;
  std::string contents;  // what the library writes into "CONTENTS"
  MHWND worksheet = nullptr;  // the associated Data window
  void* optiRecord = nullptr;  // the optimization plot's record
  INT4 dirty = 0;
  bool associateSet = false;
  bool optiPlot = false;  // an optimization plot window
};

class FakeGraphLibrary final : public GraphWindows {
 public:
  std::map<MHWND, FakeGraph> graphs;
  std::vector<MHWND> order;  // in the order made
  INT4 maximum = 15;
  bool writeFails = false;
  bool createFails = false;
  MHWND current = nullptr;

  MHWND Add(const std::string& title, const std::string& contents, void* optiRecord = nullptr) {
    const MHWND window = reinterpret_cast<MHWND>(static_cast<intptr_t>(0x7000 + order.size() * 16));
    graphs[window] = {title, contents, nullptr, optiRecord, 0, false, optiRecord != nullptr};
    order.push_back(window);
    current = window;
    return window;
  }
  INT4 writeToStorage(IStorage* storage, MHWND graph, INT4 level) override {
    if (writeFails || !graphs.count(graph)) return 0;
    Held<IStream> stream;
    if (FAILED(mOpenOrCreateStream(storage, "CONTENTS", stream.out()))) return 0;
    levels.push_back(level);
    return SUCCEEDED(mWriteCountedText(stream.get(), graphs[graph].contents)) ? 1 : 0;
  }
  INT4 readFromStorage(IStorage* storage, MHANDLE& block) override {
    block = nullptr;
    Held<IStream> stream;
    std::string text;
    if (FAILED(mOpenStreamRead(storage, "CONTENTS", stream.out())) || FAILED(mReadCountedText(stream.get(), text)))
      return 0;
    block = new std::string(text);
    ++reads;
    return 1;
  }
  MHWND createFromBlock(MHANDLE block) override {
    if (createFails || !block) return nullptr;
    return Add("", *static_cast<std::string*>(block));
  }
  void freeBlock(MHANDLE block) override {
    if (!block) return;
    delete static_cast<std::string*>(block);
    ++freed;
  }
  void setDirty(MHWND graph, INT4 dirty) override { graphs[graph].dirty = dirty; }
  INT4 isOptiPlot(MHWND graph) override { return graphs.count(graph) && graphs[graph].optiPlot ? 1 : 0; }
  void* optiPlotRecord(MHWND graph) override { return graphs.count(graph) ? graphs[graph].optiRecord : nullptr; }
  INT4 maximumGraphCount() override { return maximum; }
  MHWND currentGraph() override { return current; }
  MHWND associatedWorksheet(MHWND graph) override { return graphs.count(graph) ? graphs[graph].worksheet : nullptr; }
  INT4 setAssociate(MHWND graph, MHWND worksheet) override {
    graphs[graph].worksheet = worksheet;
    graphs[graph].associateSet = true;
    return graph ? 1 : 0;
  }

  std::vector<INT4> levels;
  INT4 reads = 0;  // blocks handed out by readFromStorage
  INT4 freed = 0;
};

// The worksheets as the default lists them, then the library's graph windows in
// the order made (class "GraphChild"), each with its title as window text.
class GraphProjectWindows : public ProjectWindows {
 public:
  GraphProjectWindows(FakeGraphLibrary& library, std::function<MHWND()> newDataWindow)
      : library_(library), newDataWindow_(std::move(newDataWindow)) {}
  std::vector<ProjectChild> children() override {
    std::vector<ProjectChild> list = ProjectWindows::children();
    for (MHWND graph : library_.order) list.push_back({graph, "GraphChild"});
    return list;
  }
  std::string windowText(MHWND window) override {
    return library_.graphs.count(window) ? library_.graphs[window].title : std::string();
  }
  void setWindowText(MHWND window, const char* text) override {
    if (library_.graphs.count(window)) library_.graphs[window].title = text;
  }
  MHWND createDataWindow() override { return newDataWindow_(); }
  void beginBusy() override { events.push_back("disable"); }
  void endBusy() override { events.push_back("enable"); }
  void beginWaitCursor() override { events.push_back("wait"); }
  void endWaitCursor() override { events.push_back("end wait"); }
  void prepare(MHWND) override { events.push_back(disabled() ? "prepare while disabled" : "prepare"); }
  void activate(MHWND window) override {
    events.push_back(disabled() ? "restore while disabled" : "restore");
    ProjectWindows::activate(window);
  }
  std::vector<UINT2> graphDialogFiles() override { return dialogFiles; }
  bool setGraphDialogFile(INT4 dialogId, UINT2 number) override {
    if (dialogFiles.empty()) dialogFiles.assign(400, 0);
    dialogFiles.at(static_cast<size_t>(dialogId)) = number;
    return true;
  }

  std::vector<std::string> events;
  std::vector<UINT2> dialogFiles;

 private:
  // Whether the last busy event left the main window disabled.
  bool disabled() const {
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
      if (*it == "disable") return true;
      if (*it == "enable") return false;
    }
    return false;
  }
  FakeGraphLibrary& library_;
  std::function<MHWND()> newDataWindow_;
};

}  // namespace projectgraphs
