// Project files opened after random damage, in rounds bounded by a count and a time
// budget (a program of their own, labelled fuzz): the index and the settings streams
// of a project, and the graph records of one, damaged by the shared mutator
// (byte_damage_test_support.h).
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <fstream>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "files/store/CompoundFileSave.h"
#include "files/store/CompoundFiles.h"
#include "files/store/ProjectIndex.h"
#include "files/store/ProjectServices.h"
#include "files/ui/ProjectGraphItems.h"
#include "files/ui/ProjectWorkSpace.h"
#include "files/ui/tests/byte_damage_test_support.h"
#include "files/ui/tests/project_files_test_support.h"
#include "files/ui/tests/project_graph_test_support.h"
#include "files/ui/tests/project_graphs_fixture_test_support.h"
#include "test_support.h"
#include "worksheet/WorkBook.h"

namespace projectfiles_test {

using projectgraphs::TempProjectName;

// Mutated projects: index records with changed kinds, lengths, names and words,
// description and settings streams cut or changed. Every open ends with its
// messages (or none), crashes nothing, and writes no file in the current folder.
TEST_F(ProjectFilesTest, MutatedProjectsOpenWithoutHarm) {
  std::vector<WorkSpaceEntry> entries(5);
  entries[0].kind = kProjectWorksheet;
  entries[0].name = "Worksheet 1";
  entries[0].element = "Worksheet_11";
  entries[1].kind = kProjectDescription;
  entries[1].name = "Description";
  entries[2].kind = kProjectDialogs;
  entries[2].name = "Dialogs";
  entries[2].file = "MDLG1.TMP";
  entries[3].kind = kProjectStateVariables;
  entries[4].kind = kProjectGlobalAttributes;
  const std::vector<unsigned char> index = projectgraphs::IndexBytes(entries);
  ASSERT_FALSE(index.empty());
  std::vector<unsigned char> description = {3, 0, 0, 0, 'a', 'b', 'c', 0, 0, 0, 0, 2, 0, 0, 0, 'x', 'y'};
  std::vector<unsigned char> state(144, 0), counter = {4, 0, 0, 0, 3, 0, 0, 0};
  // A current folder of the test's own, so that files other test programs write
  // beside it at the same time are not counted.
  struct OwnCurrentFolder {
    char previous[MAX_PATH] = {};
    std::string folder;
    OwnCurrentFolder() {
      GetCurrentDirectoryA(MAX_PATH, previous);
      char temp[MAX_PATH] = {};
      GetTempPathA(MAX_PATH, temp);
      folder = std::string(temp) + "qvxfuzz" + std::to_string(GetCurrentProcessId());
      CreateDirectoryA(folder.c_str(), nullptr);
      SetCurrentDirectoryA(folder.c_str());
    }
    ~OwnCurrentFolder() {
      SetCurrentDirectoryA(previous);
      RemoveDirectoryA(folder.c_str());
    }
  } own;
  char here[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, here);
  auto filesHere = [&here] {
    INT4 n = 0;
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((std::string(here) + "\\*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return n;
    do ++n;
    while (FindNextFileA(h, &found));
    FindClose(h);
    return n;
  };
  const INT4 before = filesHere();
  const std::string path = TempProjectName("fuz");
  bytedamage::Mutator mutator(12345);
  qvxtest::PromptRecorder boxes;
  for (bytedamage::Rounds rounds(2000, bytedamage::kBudget); rounds.More();) {
    rounds.Begin();
    std::vector<unsigned char> i2 = index, d2 = description, s2 = state, c2 = counter;
    mutator.DamageSome({&i2, &i2, &i2, &d2, &s2, &c2}, 4);  // the index three times as often
    ASSERT_EQ(mSaveCompoundFile(path, path, [&](IStorage* root) {
                Held<IStream> ix, ds, st, ct;
                Held<IStorage> ui;
                ULONG w = 0;
                mCreateNewStream(root, "Index", ix.out());
                ix->Write(i2.data(), static_cast<ULONG>(i2.size()), &w);
                mCreateNewStorage(root, "UI", ui.out());
                mCreateNewStream(ui.get(), "Description", ds.out());
                ds->Write(d2.data(), static_cast<ULONG>(d2.size()), &w);
                mCreateNewStream(ui.get(), "StateVariables", st.out());
                st->Write(s2.data(), static_cast<ULONG>(s2.size()), &w);
                mCreateNewStream(ui.get(), "GlobalAttributes", ct.out());
                ct->Write(c2.data(), static_cast<ULONG>(c2.size()), &w);
                return 0;
              }).status,
              0);
    IStorage* root = nullptr;
    ASSERT_EQ(mOpenCompoundFile(mWidePath(path), &root), S_OK);
    mGetWorkSpace()->mOpenProject(root);
    root->Release();
    mGetWorkSpace()->mResetWorkSpace();
    if (mCGetWorksheetCount() > 1) FreshWorkBook();
  }
  EXPECT_EQ(filesHere(), before);
  DeleteFileA(path.c_str());
}

}  // namespace projectfiles_test

namespace project_graphs_test {

// One stream of a project file, by its path of element names ("Graphs/Graph_12/
// CONTENTS"), and its bytes.
struct StreamBytes {
  std::string path;
  std::vector<unsigned char> bytes;
};

// The storages of a path opened one below the other in root with `open`; the
// innermost is last (root itself for a path of one name).
template <class Open>
IStorage* OpenParent(IStorage* root, const std::string& path, std::list<Held<IStorage>>& held, Open open) {
  IStorage* at = root;
  size_t from = 0;
  for (size_t slash; (slash = path.find('/', from)) != std::string::npos; from = slash + 1) {
    held.emplace_back();
    if (FAILED(open(at, path.substr(from, slash - from), held.back().out()))) return nullptr;
    at = held.back().get();
  }
  return at;
}

std::string LastName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

std::vector<unsigned char> StreamAt(IStorage* root, const std::string& path) {
  std::list<Held<IStorage>> held;
  IStorage* parent = OpenParent(root, path, held, mOpenStorageRead);
  Held<IStream> stream;
  std::vector<unsigned char> bytes;
  if (!parent || FAILED(mOpenStreamRead(parent, LastName(path), stream.out()))) return bytes;
  unsigned char piece[4096];
  for (ULONG got = 0; SUCCEEDED(stream->Read(piece, sizeof piece, &got)) && got > 0;)
    bytes.insert(bytes.end(), piece, piece + got);
  return bytes;
}

// Writes the streams under root, each storage of their paths made once.
INT4 WriteStreams(IStorage* root, const std::vector<StreamBytes>& streams) {
  std::map<std::string, Held<IStorage>> made;
  for (const StreamBytes& stream : streams) {
    IStorage* parent = root;
    size_t from = 0;
    for (size_t slash; (slash = stream.path.find('/', from)) != std::string::npos; from = slash + 1) {
      const std::string path = stream.path.substr(0, slash);
      if (!made.count(path) && FAILED(mCreateNewStorage(parent, stream.path.substr(from, slash - from), made[path].out())))
        return 1;
      parent = made[path].get();
    }
    Held<IStream> s;
    ULONG written = 0;
    if (FAILED(mCreateNewStream(parent, LastName(stream.path), s.out()))) return 1;
    if (!stream.bytes.empty()) s->Write(stream.bytes.data(), static_cast<ULONG>(stream.bytes.size()), &written);
  }
  return 0;
}

// A temporary folder of the test's own while it lives: other test programs run beside
// this one in the same Wine prefix and make "qvx*.tmp" files of their own, which a
// check of the shared temporary folder would count as the open's.
class OwnTempFolder {
 public:
  OwnTempFolder() {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    old_ = folder;
    own_ = old_ + "qvxown" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(own_.c_str(), nullptr);
    SetEnvironmentVariableA("TMP", own_.c_str());
    SetEnvironmentVariableA("TEMP", own_.c_str());
  }
  ~OwnTempFolder() {
    SetEnvironmentVariableA("TMP", old_.c_str());
    SetEnvironmentVariableA("TEMP", old_.c_str());
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((own_ + "*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
      do
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA((own_ + found.cFileName).c_str());
      while (FindNextFileA(h, &found));
      FindClose(h);
    }
    RemoveDirectoryA(own_.c_str());
  }
  OwnTempFolder(const OwnTempFolder&) = delete;
  OwnTempFolder& operator=(const OwnTempFolder&) = delete;

 private:
  std::string old_, own_;
};

// The names of the graph dialog files ("qvx*.tmp") in the temporary folder.
std::set<std::string> TempDialogFiles() {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  std::set<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((std::string(folder) + "qvx*.tmp").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return names;
  do names.insert(found.cFileName);
  while (FindNextFileA(h, &found));
  FindClose(h);
  return names;
}


// Projects whose graph records are damaged: the index, the graph storages' streams
// (the library's contents, the worksheet link, the optimizer's plot) and the graph
// dialog tables are changed, cut, filled with 0xFF and grown, up to 2,000 times.
// Every open ends (within a few seconds) without a crash; no graph beyond the maximum is
// made; every block the library read is freed; the file itself is left as it was;
// and no file is written but the graph dialog tables in the temporary folder.
TEST_F(ProjectGraphsTest, DamagedGraphRecordsOpenWithoutHarm) {
  const OwnTempFolder temp;
  NorthSouthAndALinkedGraph();
  library_.Add("Graph with a longer title. 2", std::string(300, 'g'));
  library_.Add("MRGraph 1", "", &plotText_);
  char folder[MAX_PATH] = {}, table[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  const UINT number = GetTempFileNameA(folder, "qvx", 0, table);
  ASSERT_NE(number, 0u);
  paths_.push_back(table);
  std::ofstream(table, std::ios::binary) << std::string(1500, 'T');  // two pieces of 1024 bytes
  windows_.dialogFiles.assign(400, 0);
  windows_.dialogFiles[7] = static_cast<UINT2>(number);
  library_.maximum = 2;  // below the count: the maximum is checked too
  const std::string saved = Save("fzg");
  library_.maximum = 15;

  // The streams that are damaged: the index of the graph records and the streams
  // they name (the library's contents, the worksheet link, the optimizer's plot,
  // the graph dialog table). The worksheets are left out of the index and the file,
  // so that each round reads graphs only.
  std::vector<std::string> names;
  std::vector<WorkSpaceEntry> graphRecords;
  for (const WorkSpaceEntry& e : IndexOf(saved))
    if (e.kind != kProjectWorksheet) graphRecords.push_back(e);
  const std::vector<unsigned char> index = projectgraphs::IndexBytes(graphRecords);
  ASSERT_FALSE(index.empty());
  for (const WorkSpaceEntry& e : IndexOf(saved)) {
    if (e.kind == kProjectGraph) names.push_back("Graphs/" + e.element + "/CONTENTS");
    if (e.kind == kProjectOptiPlot) names.push_back("Graphs/" + e.element + "/MROptPlot");
    if (e.kind == kProjectGfxDialogs) names.push_back("UI/GfxDialogs/" + e.element);
    if (e.kind == kProjectGraph && e.name == "Graph 1") names.push_back("Graphs/" + e.element + "/LinkedWorksheet");
  }
  ASSERT_EQ(names.size(), 5u);
  std::vector<StreamBytes> streams = {{"Index", index}};
  {
    IStorage* root = nullptr;
    ASSERT_EQ(mOpenCompoundFile(mWidePath(saved), &root), S_OK);
    for (const std::string& name : names) streams.push_back({name, StreamAt(root, name)});
    root->Release();
  }
  for (const StreamBytes& stream : streams) ASSERT_FALSE(stream.bytes.empty()) << stream.path;

  const std::set<std::string> tempBefore = TempDialogFiles();
  const std::string path = TempProjectName("fzh");
  paths_.push_back(path);
  bytedamage::Mutator mutator(20261216);
  qvxtest::PromptRecorder boxes;
  bytedamage::Rounds rounds(2000, bytedamage::kBudget);
  while (rounds.More()) {
    const int round = rounds.Begin();
    std::vector<StreamBytes> mutated = streams;
    std::vector<std::vector<unsigned char>*> buffers;
    for (StreamBytes& stream : mutated) buffers.push_back(&stream.bytes);
    mutator.DamageSome(buffers, 4);
    ASSERT_EQ(mSaveCompoundFile(path, path, [&mutated](IStorage* root) { return WriteStreams(root, mutated); }).status,
              0);
    const std::string before = FileText(path);
    const INT4 readsBefore = library_.reads;
    const INT4 freedBefore = library_.freed;
    // The file holds no worksheets: the session's worksheet stays as it is, and only
    // the graphs are made afresh.
    library_.graphs.clear();
    library_.order.clear();
    library_.current = nullptr;
    mGetWorkSpace()->mResetWorkSpace();
    IStorage* root = nullptr;
    ASSERT_EQ(mOpenCompoundFile(mWidePath(path), &root), S_OK);
    mGetWorkSpace()->mOpenProject(root);
    root->Release();
    ASSERT_LE(library_.order.size(), 15u) << "round " << round;
    ASSERT_EQ(library_.freed - freedBefore, library_.reads - readsBefore) << "round " << round;
    ASSERT_EQ(FileText(path), before) << "round " << round;
    // The tables the open wrote are the program's to delete at its end; here after
    // each round.
    for (UINT2 fresh : windows_.dialogFiles)
      if (fresh != 0 && fresh != number) DeleteFileA(mGraphDialogFilePath(fresh).c_str());
    windows_.dialogFiles.assign(400, 0);
  }
  EXPECT_LT(rounds.Longest(), 5.0);
  EXPECT_EQ(TempDialogFiles(), tempBefore);
}

}  // namespace project_graphs_test
