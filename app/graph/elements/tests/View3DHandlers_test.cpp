// The 3-D view, light and rendering subcommands typed at the SUBC> prompt: the
// settings each accepted line leaves in the view block, and the messages of a
// refused line, which leaves the settings as they were.
#include "graph/elements/View3DHandlers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/engine/layout/RequestItems.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/options/LightOptions.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/tests/typed_lines_test_support.h"
#include "interp/Subcommands.h"
#include "interp/TranscriptHost.h"
#include "interp/tests/grammar_test_support.h"

namespace view3d_handlers_test {

using grammartest::Error;
using grammartest::Lines;

// Types subcommand lines at the handlers and then inspects the state they leave. The fixture's
// Read serves the view settings, which land in mGraphOptions().view3d and are compared field by
// field. Lights go into the request in the work area instead, so their test has its own reader and
// loads the items back to check them. Both readers reset the session, clear the queue and run
// SUBCINIT before reading a line, so the order of cases does not matter to the messages. This
// string is the second line expected after each refusal's error.
const std::string kIgnored = "        * Subcommand ignored.";

class View3DHandlers : public typedlinestest::TypedLinesTest {
 protected:
  // The lines read against the 3-D keywords; the error lines and refusals printed,
  // trailing blanks dropped.
  static Lines Read(const Lines& typed) {
    Reset();
    mTranscriptHost().ClearQueue();
    SUBCINIT();
    // One pattern for each of the ten keywords in the string below; a new keyword needs an entry
    // here, four characters there and a handler in kHandlers.
    static constexpr INT4 kPatterns[10] = {958, 958, 958, 958, 958, 958, 958, 958, 958, 958};
    // Keywords are packed four characters apiece, so VUP carries a trailing blank; without it each
    // later keyword would be cut one character off.
    typedlinestest::ReadTyped(typed, "VPOSVTARVUP VFIEVPROHSRELSHALBRIVBOXVASP", kPatterns,
                              [](INT4 k, INT4& errflag, INT4& endflag) {
                                using Handler = void (*)(INT4&, INT4&, WorkArea&);
                                // Same order as the packed keywords, since the position alone
                                // links a keyword to its handler.
                                static constexpr Handler kHandlers[] = {G3RDVPOS, G3RDVTAR, G3RDVUP,  G3RDVFIE,
                                                                        G3RDVPRO, G3RDHSRE, G3RDLSHA, G3RDLBRI,
                                                                        G3RDVBOX, G3RDVASP};
                                // k counts from 1: VPOS arrives as 1 and runs kHandlers[0], VASP
                                // as 10 and runs kHandlers[9].
                                kHandlers[k - 1](errflag, endflag, Work());
                              },
                              Work());
    return typedlinestest::PrintedMessages(Printed());
  }
};

// Each subcommand from a fresh view block: the fields it sets, or its refusal with
// the block unchanged.
TEST_F(View3DHandlers, AcceptedValuesAreStoredAndRefusedOnesChangeNothing) {
  using View = graphopt::View3DOptions;
  struct Case {
    std::string typed;
    Lines messages;
    // A plain function pointer, so only lambdas without captures fit; the typed line is passed in
    // to label a failure.
    void (*expect)(const View&, const std::string&);
  };
  // Compares with a default-constructed block, so the expectation follows the defaults if they are
  // changed.
  const auto unchanged = [](const View& v, const std::string& typed) {
    const View fresh;
    EXPECT_EQ(v.hiddenSurface, fresh.hiddenSurface) << typed;
    EXPECT_EQ(v.displacement, fresh.displacement) << typed;
    EXPECT_EQ(v.faceLighting, fresh.faceLighting) << typed;
    EXPECT_EQ(v.edgeLighting, fresh.edgeLighting) << typed;
    EXPECT_EQ(v.projection, fresh.projection) << typed;
    EXPECT_EQ(v.boxFaceMode, fresh.boxFaceMode) << typed;
    EXPECT_EQ(v.brightness, fresh.brightness) << typed;
    // All three components are compared because a refusal may come after a good value: VASP 1 -2 3
    // must not leave the 1 in aspect[0].
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(v.up[i], fresh.up[i]) << typed;
      EXPECT_EQ(v.aspect[i], fresh.aspect[i]) << typed;
    }
  };
  // Shared by the exact zero vector and by one whose y is 0.0000000000001: a direction that short
  // counts as zero too.
  const Lines upZero = {Error("View up direction is equal to (0, 0, 0)."), kIgnored};
  const Case cases[] = {
      {"VPOS 0 0 1.", {}, [](const View& v, const std::string& t) {
         EXPECT_EQ(v.position[0], 0.0) << t;
         EXPECT_EQ(v.position[2], 1.0) << t;
       }},
      {"VTAR 1 2 3.", {}, [](const View& v, const std::string& t) { EXPECT_EQ(v.target[1], 2.0) << t; }},
      {"VUP 0 0 0;", upZero, unchanged},
      {"VUP 0 0.0000000000001 0;", upZero, unchanged},
      {"VUP 0 1 0.", {}, [](const View& v, const std::string& t) {
         EXPECT_EQ(v.up[1], 1.0) << t;
         EXPECT_EQ(v.up[2], 0.0) << t;
       }},
      {"VFIE 2 3.", {}, [](const View& v, const std::string& t) { EXPECT_EQ(v.field[1], 3.0) << t; }},
      // 0.7 lies in 0..1 and its integer part is 0: orthographic.
      {"VPRO 0.7.", {}, [](const View& v, const std::string& t) { EXPECT_EQ(v.projection, 0) << t; }},
      {"VPRO 1.", {}, [](const View& v, const std::string& t) { EXPECT_EQ(v.projection, 1) << t; }},
      {"VPRO 2;", {Error("Specify an integer value between 0 and 1 inclusive."), kIgnored}, unchanged},
      {"HSRE 5 100.", {}, [](const View& v, const std::string& t) {
         EXPECT_EQ(v.hiddenSurface, 5) << t;
         EXPECT_EQ(v.displacement, 100) << t;
       }},
      {"HSRE 0.", {}, [](const View& v, const std::string& t) {
         // The second value may be left out; the displacement is then 0.
         EXPECT_EQ(v.hiddenSurface, 0) << t;
         EXPECT_EQ(v.displacement, 0) << t;
       }},
      // Both values are checked before either is stored.
      {"HSRE 3 20000;", {Error("Specify an integer value between 0 and 10000 inclusive."), kIgnored}, unchanged},
      {"LSHA 3 2.", {}, [](const View& v, const std::string& t) {
         // The first value goes to the faces and the second to the edges. In the refused LSHA 2 4
         // only the second is out of range, yet the face setting must stay as well.
         EXPECT_EQ(v.faceLighting, 3) << t;
         EXPECT_EQ(v.edgeLighting, 2) << t;
       }},
      {"LSHA 2 4;", {Error("Specify an integer value between 0 and 3 inclusive."), kIgnored}, unchanged},
      {"LBRI 2.", {}, [](const View& v, const std::string& t) { EXPECT_EQ(v.brightness, 2.0) << t; }},
      {"LBRI 0.0005;", {Error("Specify a value between 0.001000000 and 1000 inclusive."), kIgnored}, unchanged},
      {"VBOX 1.", {}, [](const View& v, const std::string& t) { EXPECT_EQ(v.boxFaceMode, 1) << t; }},
      {"VBOX 3;", {Error("Specify an integer value between 0 and 2 inclusive."), kIgnored}, unchanged},
      {"VASP.", {}, [](const View& v, const std::string& t) {
         // VASP takes either no values, which gives zeros, or three; two are refused below.
         EXPECT_EQ(v.aspect[0], 0.0) << t;
         EXPECT_EQ(v.aspect[2], 0.0) << t;
       }},
      {"VASP 1 2 3.", {}, [](const View& v, const std::string& t) {
         EXPECT_EQ(v.aspect[0], 1.0) << t;
         EXPECT_EQ(v.aspect[2], 3.0) << t;
       }},
      {"VASP 1 2;", {Error("Invalid number of arguments."), kIgnored}, unchanged},
      // A negative aspect would mirror an axis of the box.
      {"VASP 1 -2 3;", {Error("One or more arguments too small."), kIgnored}, unchanged},
  };
  for (const Case& c : cases) {
    // A fresh block for each case; otherwise the up vector stored by VUP 0 1 0 could still be
    // there when a later refusal is compared with the defaults.
    mGraphOptions().view3d = graphopt::View3DOptions{};
    // END gives the reader a further line after a refused one, which ends in a semicolon rather
    // than a period.
    EXPECT_EQ(Read({c.typed, "END"}), c.messages) << c.typed;
    c.expect(mGraphOptions().view3d, c.typed);
  }
}

// LIGHT: a light at the origin is refused; otherwise one light item whose
// options are the accepted sub-subcommands (COLOR 16 is out of 0..15).
TEST_F(View3DHandlers, ALightIsOneRequestItemWithItsOptions) {
  const auto read = [](const Lines& typed) {
    Reset();
    mTranscriptHost().ClearQueue();
    SUBCINIT();
    // The light becomes a request item, so the request is set up before the line is read.
    GRQINIT(Work());
    static constexpr INT4 kPatterns[1] = {958};
    // Only LIGH is a keyword here; COLO and VISI are left for G3RDLIGH to read as its options.
    typedlinestest::ReadTyped(typed, "LIGH", kPatterns,
                              [](INT4, INT4& errflag, INT4& endflag) { G3RDLIGH(errflag, endflag, Work()); }, Work());
    return typedlinestest::PrintedMessages(Printed());
  };
  const auto lights = [] {
    static constexpr INT4 kLight[] = {59};
    INT4 count = 0, start = 0;
    GRQFIND(kLight, 1, count, start, Work());
    std::vector<LightOptions> found;
    for (INT4 i = 0; i < count; ++i) {
      // Each item found takes two words from start, and the second is the one passed on: start + 1
      // for the first light, start + 3 for the next.
      GITEMLOAD(59, Work().Int(start + 2 * i + 1), mRequestWords(Work()));
      // Copied at once, because the next load reuses the same options object.
      found.push_back(mLightOptions());
    }
    return found;
  };
  EXPECT_EQ(read({"LIGH 0 0 0;", "END"}), (Lines{Error("Light position is equal to (0, 0, 0)."), kIgnored}));
  EXPECT_TRUE(lights().empty());

  // The refused COLO 16 costs only its own line: the light stays, and COLO 2 and VISI 0 after it
  // still count.
  EXPECT_EQ(read({"LIGH 1 -2 3;", "COLO 16;", "COLO 2;", "VISI 0.", "END"}),
            (Lines{Error("Specify an integer value between 0 and 15 inclusive."), kIgnored}));
  const std::vector<LightOptions> found = lights();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].direction[0], 1.0);
  EXPECT_EQ(found[0].direction[1], -2.0);
  EXPECT_EQ(found[0].direction[2], 3.0);
  EXPECT_EQ(found[0].colour, 2);
  // No typed line sets this, so 1 is what a light has by default.
  EXPECT_EQ(found[0].system, 1);
  EXPECT_EQ(found[0].visible, 0);
}

}  // namespace view3d_handlers_test
