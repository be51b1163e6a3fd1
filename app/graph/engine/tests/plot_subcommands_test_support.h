// The fixture of the tests of graph subcommand lines typed at the SUBC> prompt:
// PLOT C2*C1 with the typed lines read as graph 1 reads them, or the lines read by
// given attribute readers into an open item; the messages printed come back, and
// the request items and options written can be read.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "graph/engine/model/ModelParser.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/plot/PlotCommand.h"
#include "graph/engine/readers/AttributeReaders.h"
#include "graph/engine/readers/CommonSubcommands.h"
#include "graph/engine/readers/ReaderSupport.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/tests/request_test_support.h"
#include "graph/engine/tests/typed_lines_test_support.h"
#include "interp/Subcommands.h"
#include "interp/TranscriptHost.h"
#include "interp/tests/grammar_test_support.h"

namespace plotsubtest {

using grammartest::Error;
using grammartest::Lines;

inline constexpr const char* kIgnored = "        * Subcommand ignored.";
inline const std::string kNotImplemented = Error("Command not implemented in this version.");

inline graphopt::GraphOptionState& O() { return mGraphOptions(); }

class PlotSubcommands : public typedlinestest::TypedLinesTest {
 protected:
  // A fresh command: columns C1 to C3 of three rows, the graph state as at start.
  static void Fresh() {
    Reset();
    mTranscriptHost().ClearQueue();
    SUBCINIT();
    O() = graphopt::GraphOptionState{};
    mGraphCore() = GraphCoreState{};
    mItemLoaderContext() = ItemLoaderContext{};
    mPlotState() = PlotState{};
    for (INT4 c = 1; c <= 3; ++c) MakeColumn(c, {1.0 * c, 2.0, 3.0});
  }

  // PLOT C2*C1; with the typed lines, as graph 1 reads them. The messages printed
  // (the echoed SUBC> lines left out) come back.
  static Lines Plot(const Lines& typed) {
    INT4 wordBlank = 0;
    SetLine("PLOT C2*C1;", 0, wordBlank);
    GMODPARSE(Work(), Work());
    for (const std::string& line : typed) mTranscriptHost().QueueLine(line);
    GPLOTSUB(1, Work());
    return Messages();
  }

  static Lines Messages() {
    Lines lines;
    for (const std::string& line : Printed())
      if (line.rfind("SUBC>", 0) != 0) lines.push_back(line);
    return lines;
  }

  // The element readers of the next graph commands (DIRECTION, STEP, ORDER) read
  // into an open item through the sub-subcommand loop.
  // The lines read by the attribute readers into an open item 52 of a PLOT
  // request, the command word `command`, a subcommand word `subcommand` being read;
  // `prepare` sets the graph state that the command's earlier lines would have set.
  static Lines ReadWith(const std::vector<readers::AttributeReader>& attributeReaders, const Lines& typed,
                        bool transposed = false, const char* command = "PLOT", const char* subcommand = "CONN",
                        const std::function<void()>& prepare = {}) {
    Reset();
    mTranscriptHost().ClearQueue();
    SUBCINIT();
    O() = graphopt::GraphOptionState{};
    mGraphCore() = GraphCoreState{};
    O().switches.transpose = transposed ? 1 : 0;
    if (prepare) prepare();
    std::copy(command, command + 4, mParsedCommand().MainCommandWord.begin());
    std::copy(subcommand, subcommand + 4, mParsedCommand().CommandWord.begin());
    WorkArea& W = mWorkArea();
    GRQINIT(W);
    const double fixed[2] = {0.0, 0.0};
    GRQITEM(52, fixed, 2, W);
    for (const std::string& line : typed) mTranscriptHost().QueueLine(line);
    INT4 errflag = 0, endflag = 0;
    readers::ReadNested(attributeReaders, errflag, endflag, W, "TEST", "000000");
    GRQENDITEM(W);
    return Messages();
  }
  static Lines ReadElement(const Lines& typed, bool transposed) {
    return ReadWith({[](INT4 mode, INT4& found, INT4& e, INT4& end) { GRDDIRBASE(mode, 0, found, e, end, Work()); },
                     [](INT4 mode, INT4& found, INT4& e, INT4& end) { GRDSTEP(mode, 1, found, e, end, Work()); }},
                    typed, transposed);
  }

  // The options of the first item with the code, each with its code first.
  static std::vector<std::vector<double>> Options(INT4 code, INT4 fixedWords) {
    for (const requesttest::Item& item : requesttest::Items(Work())) {
      if (item.code != code) continue;
      std::vector<std::vector<double>> options;
      size_t k = static_cast<size_t>(fixedWords);
      while (k < item.words.size()) {
        const INT4 option = static_cast<INT4>(item.words[k]);
        size_t n = 1;
        switch (option) {
          case 505: n = item.words[k + 1] == 1.0 ? 5 : 4; break;
          case 107: n = 4; break;
          case 1073: case 1075: case 1076: n = 3; break;
          case 1074: case 521: case 522: case 550: n = 2; break;
          case 523: case 503: case 504: case 500: case 1080: case 1081: case 1082: case 1083: case 1084: break;
          case 260: n = 2; break;
          default: n = 3;
        }
        options.emplace_back(item.words.begin() + static_cast<long>(k), item.words.begin() + static_cast<long>(k + n));
        k += n;
      }
      return options;
    }
    return {};
  }
};

struct Case {
  Lines typed;
  Lines printed;
  std::function<void()> check;
};

inline void RunCases(const std::vector<Case>& cases, const std::function<Lines(const Lines&)>& run) {
  for (const Case& c : cases) {
    std::string trace;
    for (const std::string& line : c.typed) trace += line + " ";
    SCOPED_TRACE(trace);
    EXPECT_EQ(run(c.typed), c.printed);
    if (c.check) c.check();
  }
}

}  // namespace plotsubtest
