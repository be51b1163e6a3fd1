// The session host's graph dump, made for real: the graph window library
// qvxgraf.dll makes a graph window in the host's hidden frame on the X display,
// the graph is drawn through the drawing bridge, and finishing it through the
// library's entry writes graph1.qxg, then graph2.qxg, into the dump folder. The
// first dump is compared with an outline written by hand by the test
// graph_dump_outline (graph_dump_tests.graph1.txt beside this file).
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "graph/elements/HostExports.h"
#include "graph/engine/GraphWindowLibrary.h"
#include "qvxbase.h"
#include "session/testhost/GraphDump.h"
#include "session/testhost/GraphHost.h"
#include "shared/graph/DrawWrappers.h"
#include "worksheet/tests/session_state_test_support.h"

namespace {

const char* const kFolder = "graph_dump";

// No box waits for a click here: each is kept and shown when the library does not
// start. (The window's creation asks for the current worksheet, which this test
// has none of; that box says nothing about the dump.)
std::string g_boxes;
INT4 KeepBox(MHWND, const char* text, const char* caption, UINT4) {
  g_boxes += std::string(caption ? caption : "") + ": " + (text ? text : "") + "\n";
  return IDOK;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A graph of two parts (a frame line, a title) with the editor's selection
// handles and drag outline present, as in a graph being edited.
void DrawGraph(const char* title) {
  ASSERT_EQ(mGraphWindowLibrary().createGraphWindow(1.0, 0.75), 1);
  mDLOpenSegment("?Picture");
  mDLOpenSegment("frame");
  const float line[] = {-1.0f, -0.75f, 0.0f, 1.0f, -0.75f, 0.0f};
  mDLInsertPolyline(2, line);
  mDLCloseSegment();
  mDLOpenSegment("title");
  mDLInsertText(0.0f, 0.6f, 0.0f, title);
  mDLCloseSegment();
  mDLCreateSegment("handle");
  mDLCreateSegment("ghost");
  mDLCloseSegment();
  mGraphWindowLibrary().doneCreatingGraph();
}

TEST(GraphDump, EachFinishedGraphIsWrittenWithoutTheEditorsSegments) {
  qvxSetPromptHook(&KeepBox);
  qvxtest::InstallLayersForTest();  // the whole program's start-up installations
  mKeepGraphHostExports();
  graphhost::GraphHost host = graphhost::Start(nullptr, nullptr);
  ASSERT_TRUE(host.started) << "the graph library needs the test display\n" << g_boxes;
  graphdump::SetFolder(kFolder);
  DeleteFileA("graph_dump/graph1.qxg");
  DeleteFileA("graph_dump/graph2.qxg");
  DrawGraph("First");
  DrawGraph("Second");
  const std::string first = Read("graph_dump/graph1.qxg"), second = Read("graph_dump/graph2.qxg");
  EXPECT_NE(first.find("\"First\""), std::string::npos) << first;
  EXPECT_NE(second.find("\"Second\""), std::string::npos) << second;
  for (const std::string* dump : {&first, &second}) {
    EXPECT_EQ(dump->find("handle"), std::string::npos) << *dump;
    EXPECT_EQ(dump->find("ghost"), std::string::npos) << *dump;
  }
  // The editor's segments are back in the graph after the write.
  EXPECT_EQ(mDLShowExistenceOf("?Picture/handle", "self"), 1);
  EXPECT_EQ(mDLShowExistenceOf("?Picture/ghost", "self"), 1);
  graphdump::SetFolder("");
  graphhost::Stop(host);
}

}  // namespace
