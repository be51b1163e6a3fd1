// What the graph begin, finish and 3-D tests share: a graph request written word
// by word in the request layout (a header, then items chained in order, each code,
// next item, option count, word count, fixed values and options with their codes
// first), panel records without variables, the engine's graph state as a fresh
// program has it, and a drawing that records every request as one line of text and
// keeps the stack of open segments.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "compute/WindowSideState.h"
#include "compute/WorkArea.h"
#include "graph/engine/GraphUtilities.h"
#include "graph/engine/Views.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "graph/engine/tools/TextTools.h"
#include "interp/InterpreterAccess.h"
#include "interp/CommandCycle.h"

namespace grtest {

struct Item {
  INT4 code;
  std::vector<double> fixed;
  std::vector<std::vector<double>> options;  // each with its code first
};

// Writes the request into the work area and points the graph core at it, with
// `panels` panel records of two axes without variables.
inline void WriteRequest(const std::vector<Item>& items, INT4 panels, WorkArea& W) {
  std::vector<double> words = {0, 0, 0, 0};  // the header
  std::vector<size_t> starts;
  for (const Item& item : items) {
    starts.push_back(words.size());
    words.push_back(item.code);
    words.push_back(0);
    words.push_back(static_cast<double>(item.options.size()));
    words.push_back(0);
    words.insert(words.end(), item.fixed.begin(), item.fixed.end());
    for (const auto& o : item.options) words.insert(words.end(), o.begin(), o.end());
    words[starts.back() + 3] = static_cast<double>(words.size() - starts.back());
  }
  std::vector<size_t> panelStarts;
  for (INT4 k = 1; k <= panels; ++k) {
    panelStarts.push_back(words.size());
    words.insert(words.end(), {static_cast<double>(k), 14, 0, 2});
    words.insert(words.end(), 10, 0.0);
  }
  INT4 b = 0;
  WRKGET(static_cast<INT4>(words.size()), kWorkDoubles, b, W);
  // Word i of the vector is work-area word b + 1 + i; an item starting at vector
  // index s has its code at W(p + 1) with p = b + s.
  for (size_t i = 0; i < starts.size(); ++i) {
    if (i + 1 < starts.size()) words[starts[i] + 1] = static_cast<double>(b + static_cast<INT4>(starts[i + 1]));
  }
  if (!starts.empty()) words[1] = static_cast<double>(b + static_cast<INT4>(starts[0]));
  words[3] = static_cast<double>(starts.empty() ? 4 : words.size());
  for (size_t i = 0; i + 1 < panelStarts.size(); ++i)
    words[panelStarts[i] + 2] = static_cast<double>(b + 1 + static_cast<INT4>(panelStarts[i + 1]));
  for (size_t i = 0; i < words.size(); ++i) W.SetWord(b + 1 + static_cast<INT4>(i), words[i]);
  GraphCoreState& core = mGraphCore();
  core.header = b;
  core.itemCount = static_cast<INT4>(items.size());
  core.firstPanel = panelStarts.empty() ? 0 : b + 1 + static_cast<INT4>(panelStarts[0]);
  core.panelCount = panels;
}

// The graph command PLOT as the running command.
inline void PlotCommand() {
  char word[4] = {'P', 'L', 'O', 'T'};
  SETCMDN(FSTRING{word, 4}, 4);
  mSetGraphCommandWord("PLOT");
}

// Between the cases of one test: the option state, the graph core's flags, the
// loader's context, the clipping regions, the view, the text state and no cancel
// request as a graph starts; the graph command PLOT.
inline void ResetGraphBuild() {
  mGraphOptions() = graphopt::GraphOptionState{};
  mGraphBuild() = GraphBuildState{};
  mItemLoaderContext() = ItemLoaderContext{};
  mClipRegionsReset();
  mCurrentView() = CurrentView{};
  mTextState() = TextState{};
  mCommandCycle().CancelLatch = 0;
  mSetCancelRequested(MFALSE);
  PlotCommand();
}

inline std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// Every request as a line; the open segments as a stack.
class RecordedDrawing : public GraphDrawing {
 public:
  std::vector<std::string> calls;
  std::vector<std::string> open;
  std::vector<std::string> existing;  // the paths segmentExists finds
  void Say(std::string line) { calls.push_back(std::move(line)); }
  void openSegment(std::string_view path) override {
    open.emplace_back(path);
    Say("open " + std::string(path));
  }
  void closeSegment() override {
    if (!open.empty()) open.pop_back();
    Say("close");
  }
  INT4 openSegmentCount() override { return static_cast<INT4>(open.size()); }
  INT4 segmentExists(std::string_view path) override {
    for (const std::string& e : existing)
      if (e == path) return 1;
    return 0;
  }
  void setUserOption(std::string_view o) override { Say("option " + std::string(o)); }
  INT4 written = 1;  // what a graph file's write answers
  INT4 writeGraphFile(std::string_view file) override {
    Say("write " + std::string(file));
    return written;
  }
  void setDriverOptions(std::string_view o) override { Say("driver " + std::string(o)); }
  void setVisibility(std::string_view v) override { Say("visibility " + std::string(v)); }
  void setWindowFrame(std::string_view o) override { Say("frame " + std::string(o)); }
  void setHeuristics(std::string_view o) override { Say("heuristics " + std::string(o)); }
  void setRenderingOptions(std::string_view o) override { Say("rendering " + std::string(o)); }
  void setColorByIndex(std::string_view kinds, INT4 index) override {
    Say("colour " + std::string(kinds) + " " + std::to_string(index));
  }
  void setCameraPosition(double x, double y, double z) override {
    Say("position " + Number(x) + " " + Number(y) + " " + Number(z));
  }
  void setCameraTarget(double x, double y, double z) override {
    Say("target " + Number(x) + " " + Number(y) + " " + Number(z));
  }
  void setCameraUpVector(double x, double y, double z) override {
    Say("up " + Number(x) + " " + Number(y) + " " + Number(z));
  }
  void setCameraField(double w, double h) override { Say("field " + Number(w) + " " + Number(h)); }
  void setCameraProjection(std::string_view p) override { Say("projection " + std::string(p)); }
  void insertLight(double x, double y, double z) override {
    Say("light " + Number(x) + " " + Number(y) + " " + Number(z));
  }
  void bringToFront(std::string_view path) override { Say("front " + std::string(path)); }
  INT4 insertPolygon(double x, double y, double) override {
    Say("polygon " + Number(x) + " " + Number(y));
    return 1;
  }
  void appendToPolygon(INT4, double x, double y, double) override { Say("point " + Number(x) + " " + Number(y)); }
};

}  // namespace grtest
