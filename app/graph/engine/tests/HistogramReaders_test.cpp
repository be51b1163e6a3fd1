// The histogram's interval subcommands typed at the SUBC> prompt: the request
// item each accepted line writes (code, count, values), the histogram modes, and
// the messages of the lines refused (a refused line writes nothing).
#include "graph/engine/readers/HistogramReaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/tests/request_test_support.h"
#include "graph/engine/tests/typed_lines_test_support.h"
#include "interp/Subcommands.h"
#include "interp/TranscriptHost.h"
#include "interp/tests/grammar_test_support.h"

namespace histogram_readers_test {

using grammartest::Error;
using grammartest::Lines;

constexpr const char* kIgnored = "        * Subcommand ignored.";

class HistogramReaders : public typedlinestest::TypedLinesTest {
 protected:

  // HISTOGRAM's CUTPOINT, MIDPOINT and NINTERVAL lines read as the command reads
  // its subcommands; the messages printed (echoed SUBC> lines left out).
  static Lines Read(const Lines& typed) {
    Reset();
    mTranscriptHost().ClearQueue();
    SUBCINIT();
    mGraphOptions() = graphopt::GraphOptionState{};
    mGraphCore() = GraphCoreState{};
    std::copy_n("HIST", 4, mParsedCommand().MainCommandWord.begin());
    GRQINIT(Work());
    static constexpr INT4 kPatterns[3] = {958, 958, 1216};
    typedlinestest::ReadTyped(typed, "CUTPMIDPNINT", kPatterns, [](INT4 k, INT4& errflag, INT4& endflag) {
      if (k == 1) GRDCUTPTS(errflag, endflag, Work());
      if (k == 2) GRDMIDPTS(errflag, endflag, Work());
      if (k == 3) HNINTRD(errflag, endflag, Work());
    }, Work());
    Lines lines;
    for (const std::string& l : Printed())
      if (l.rfind("SUBC>", 0) != 0) lines.push_back(l);
    return lines;
  }

  // The items written: code, count and the values (the count and index of item
  // 92 are its lowest and highest count).
  struct Written {
    INT4 code, count;
    std::vector<double> values;
    bool operator==(const Written&) const = default;
  };
  static std::vector<Written> ItemsWritten() {
    std::vector<Written> out;
    for (const requesttest::Item& item : requesttest::Items(Work())) {
      const INT4 count = static_cast<INT4>(item.words[1]), index = static_cast<INT4>(item.words[2]);
      Written w{item.code, count, {}};
      if (item.code == 92) {
        w.values = {static_cast<double>(count), static_cast<double>(index)};
      } else {
        for (INT4 i = 1; i <= count; ++i) w.values.push_back(Work().Word(index + i));
      }
      out.push_back(w);
    }
    return out;
  }
};

TEST_F(HistogramReaders, AcceptedAndRefusedLines) {
  const std::string single = Error("If you specify values, specify more than one.");
  const std::string increasing = Error("Cutpoint and midpoint values must be increasing.");
  const std::string unequal = Error("Midpoints must be at equal intervals.");
  const std::string count = Error("Number of intervals must be >= 2 and <= 100.");
  const std::string order = Error("Maximum must be >= minimum.");
  struct Case {
    Lines typed;
    Lines messages;
    std::vector<Written> items;
  };
  const Case cases[] = {
      {{"CUTP 1 2 4."}, {}, {{90, 3, {1, 2, 4}}}},  // cut points need not be equally spaced
      {{"MIDP 1 2 3."}, {}, {{91, 3, {1, 2, 3}}}},
      {{"CUTP."}, {}, {{90, 0, {}}}},  // automatic values in cut-point mode
      {{"CUTP 1;", "END"}, {single, kIgnored}, {}},
      {{"CUTP 1 1 2;", "END"}, {increasing, kIgnored}, {}},
      {{"MIDP 1 2 4;", "END"}, {unequal, kIgnored}, {}},
      {{"NINT 8."}, {}, {{92, 8, {8, 8}}}},
      {{"NINT 5 9."}, {}, {{92, 5, {5, 9}}}},
      {{"NINT 1;", "END"}, {count, kIgnored}, {}},
      {{"NINT 2 101;", "END"}, {count, kIgnored}, {}},
      {{"NINT 5 3;", "END"}, {order, kIgnored}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Read(c.typed), c.messages) << c.typed[0];
    EXPECT_EQ(ItemsWritten(), c.items) << c.typed[0];
  }
}

// A column of values serves as the values; the modes follow the last line, and
// NINTERVAL's counts are kept.
TEST_F(HistogramReaders, ColumnsAndModes) {
  MakeColumn(1, {0, 10, 20});
  EXPECT_EQ(Read({"MIDP C1."}), Lines{});
  EXPECT_EQ(ItemsWritten(), (std::vector<Written>{{91, 3, {0, 10, 20}}}));
  const graphopt::HistogramOptions& h = mGraphOptions().histogram;
  EXPECT_EQ(h.midpointMode, 1);
  EXPECT_EQ(h.cutMode, 0);
  EXPECT_EQ(Read({"CUTP 0 10 20;", "NINT 8."}), Lines{});
  EXPECT_EQ(h.cutMode, 1);
  EXPECT_EQ(h.midpointMode, 0);
  EXPECT_EQ(h.intervalCounts.count, 8);
}

}  // namespace histogram_readers_test
