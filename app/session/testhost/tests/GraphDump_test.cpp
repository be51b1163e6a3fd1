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

#include "graph/elements/GraphDrawingBridge.h"
#include "graph/elements/HostExports.h"
#include "graph/engine/GraphWindowLibrary.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "qvxbase.h"
#include "qvxdraw.h"
#include "qvxservice.h"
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

// The anonymous and named children of the segment.
INT4 Children(const char* path) {
  INT4 count = 0;
  mDLBeginSegmentSearch((std::string(path) + "/*").c_str());
  mDLShowSegmentCount(&count);
  mDLEndSegmentSearch();
  return count;
}

// Without a display each graph starts on a picture of its own: the graph before
// is gone, and numbered parts count from 1 again; a picture with a segment still
// open (a graph that failed part way) is left as it is.
TEST(NoDisplayGraphs, EachGraphStartsOnAPictureOfItsOwn) {
  qvxtest::InstallLayersForTest();
  mInstallGraphDrawingBridge();
  graphhost::NoDisplayGraphs noDisplay;
  const ServiceOverride<GraphWindowLibrary> installed(mGraphWindowLibrary, mSetGraphWindowLibrary, noDisplay);
  GraphDrawing& d = mGraphDrawing();
  struct Step {
    const char* what;
    bool leaveOpen;        // a segment of the graph stays open when the next starts
    INT4 childrenBefore;   // of "?Picture" when the next graph starts, then after
    INT4 childrenAfter;
    const char* numbered;  // the end of the path of the next numbered text the new graph gets
  };
  const Step steps[] = {
      {"a first graph", false, 2, 0, "/annotation/text1"},
      {"a second graph", false, 2, 0, "/annotation/text1"},
      {"a graph that left a segment open", true, 2, 2, "/annotation/text4"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // The graph: a frame and three numbered texts.
    ASSERT_EQ(noDisplay.createGraphWindow(1.0, 0.75), 1);
    d.openSegment("?Picture");
    d.openSegment("Frame");
    d.closeSegment();
    for (int i = 0; i < 3; ++i) {
      noDisplay.nextNumberedSegment("?Picture/Annotation", "Text");
      d.insertText(0.0, 0.0, 0.0, "label");
      d.closeSegment();
    }
    if (!step.leaveOpen) d.closeSegment();
    EXPECT_EQ(Children("?Picture"), step.childrenBefore);  // Frame and Annotation
    ASSERT_EQ(noDisplay.createGraphWindow(1.0, 0.75), 1);
    EXPECT_EQ(Children("?Picture"), step.childrenAfter);
    noDisplay.nextNumberedSegment("?Picture/Annotation", "Text");
    char path[256] = {};
    EXPECT_GT(qd_show_segment(qd_show_open_key(), path, sizeof path), 0);
    const std::string end = step.numbered, got = path;
    EXPECT_TRUE(got.size() > end.size() && got.compare(got.size() - end.size(), end.size(), end) == 0) << got;
    d.closeSegment();
    if (step.leaveOpen) d.closeSegment();
    d.deleteSegment("?Picture");
  }
  mSetGraphDrawing(nullptr);
}

}  // namespace
