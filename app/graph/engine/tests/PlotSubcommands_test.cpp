// The subcommand lines of PLOT and the common graph subcommands, typed at the
// SUBC> prompt: the switches they set, the request items and options they write,
// and the messages of the lines refused (a refused line changes nothing). The
// expected values are worked by hand from the subcommand rules.
#include "graph/engine/tests/plot_subcommands_test_support.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/layout/GraphFileCommands.h"

namespace plot_subcommands_test {

using namespace plotsubtest;

// sameAxes is a code: 1 or 2 for one shared axis, 3 for both, 0 for none. TRAN exchanges the axes
// before the code is stored, so SAME 2 after it ends as 1. NOOVERLAY also brings the code 3 set by
// OVERLAY back to 0.
TEST_F(PlotSubcommands, CommonSwitchesAndTheirRefusals) {
  // Both refusals depend on what was typed earlier, not on arguments: FRAME before TRAN brings the
  // first, OVER before SAME 1 the second. JITTER before TRAN does not count against it.
  const std::string transposeLate = Error("TRANSPOSE must be specified before all other subcommands.");
  const std::string sameAfterOverlay = Error("SAME, SAME 1, and SAME 2 are not valid following OVERLAY.");
  // The checks read the switches through this reference after a case's lines are typed. A copy
  // would keep the values from before the first case, and the options object must stay at its
  // address between cases.
  const auto& s = O().switches;
  RunCases(
      {
          {{"TRAN;", "SAME 2.", "END"}, {}, [&] { EXPECT_EQ(s.transpose, 1); EXPECT_EQ(s.sameAxes, 1); }},
          {{"SAME 1 2.", "END"}, {}, [&] { EXPECT_EQ(s.sameAxes, 3); }},
          {{"SAME 1;", "SAME.", "END"}, {}, [&] { EXPECT_EQ(s.sameAxes, 0); }},
          {{"SAME 3;", "END"},
           {"* ERROR * Specify an integer value between 1 and 2 inclusive.", kIgnored},
           [&] { EXPECT_EQ(s.sameAxes, 0); }},
          // TITLE does not count as another subcommand.
          {{"TITLE \"a\";", "TRAN;", "END"}, {}, [&] { EXPECT_EQ(s.transpose, 1); }},
          {{"FRAME;", "TRAN;", "END"}, {transposeLate, kIgnored}, [&] { EXPECT_EQ(s.transpose, 0); }},
          {{"JITTER;", "TRAN;", "END"}, {}, [&] { EXPECT_EQ(s.transpose, 1); }},
          // OVERLAY keeps its same-axes code.
          {{"OVER;", "SAME 1;", "END"},
           {sameAfterOverlay, kIgnored},
           [&] { EXPECT_EQ(s.sameAxes, 3); EXPECT_EQ(s.overlay, 1); }},
          {{"OVERLAY;", "NOOVERLAY;", "END"}, {}, [&] { EXPECT_EQ(s.sameAxes, 0); EXPECT_EQ(s.overlay, 0); }},
          {{"NOFR 1;", "END"}, {}, [&] { EXPECT_EQ(s.noDefaultFrame, 1); EXPECT_EQ(s.noFrame, 1); }},
          {{"NOFRAME;", "END"}, {}, [&] { EXPECT_EQ(s.noDefaultFrame, 1); EXPECT_EQ(s.noFrame, 0); }},
          {{"NOFR 2;", "END"},
           {"* ERROR * Specify an integer value between 1 and 1 inclusive.", kIgnored},
           [&] { EXPECT_EQ(s.noDefaultFrame, 0); EXPECT_EQ(s.noFrame, 0); }},
          {{"NOFR 1;", "FRAMEWORK;", "END"}, {}, [&] { EXPECT_EQ(s.noDefaultFrame, 0); EXPECT_EQ(s.noFrame, 0); }},
          {{"NOLEGEND;", "SCAN;", "SCFRAME;", "END"},
           {},
           [&] {
             // Three subcommands share this case, so each switch must also survive the reading of
             // the lines after it.
             EXPECT_EQ(O().legend.second[1], 1);
             EXPECT_EQ(O().regions.scan, 1);
             EXPECT_EQ(O().regions.scframe, 1);
           }},
          // GSAVE names the file and its replace mode for the graph's finish.
          {{"GSAVE \"pic\";", "REPLACE;", "END"},
           {},
           [] {
             // The request to save and the file's name are kept in different places: saveMode
             // belongs to the graph build, the name and replace mode to the file request.
             EXPECT_EQ(mGraphBuild().saveMode, 1);
             EXPECT_EQ(mGraphFileRequest().saveName, "pic");
             EXPECT_EQ(mGraphFileRequest().replaceMode, 2);
           }},
          {{"GSAVE;", "NOREPLACE;", "END"},
           {},
           [] {
             // GSAVE without a name leaves saveNamed at 0, yet the replace mode is still stored:
             // NOREPLACE gives 3 where REPLACE gave 2.
             EXPECT_EQ(mGraphFileRequest().saveNamed, 0);
             EXPECT_EQ(mGraphFileRequest().replaceMode, 3);
           }},
          // A word beginning with FOOT is the footnote subcommand.
          {{"FOOTNOTES \"a\";", "END"}, {}, [] { EXPECT_EQ(requesttest::Items(Work()).at(0).code, 36); }},
      },
      [](const Lines& typed) {
        // The switches are shared state, so every case needs a reset first. The TITLE case leaves
        // transpose at 1, and the FRAME case right after it expects 0 from its refused TRAN.
        Fresh();
        return Plot(typed);
      });
}

// Here the lines are refused because of the kind of graph, not because of what was typed before
// them. Each mode is therefore set after Fresh and before the lines are read; the other way round
// the reset could undo it.
TEST_F(PlotSubcommands, ModeRefusals) {
  // The message shows the word cut to four letters, so NOFRAME is expected as NOFR and SCFRAME as
  // SCFR. A subcommand that is valid elsewhere gets the same text as an unknown one.
  const auto refused = [](const char* word) {
    return Error(std::string("Unknown QUORVEX subcommand:  ") + word + " or subcommand out of sequence.");
  };
  // A matrix plot refuses MINIMUM and OVERLAY.
  Fresh();
  mItemLoaderContext().matrixPlot = 1;
  // SCFR follows two refused lines and must still take effect, which shows that a refusal skips
  // its own line without ending the reading.
  EXPECT_EQ(Plot({"MINI 1 0;", "OVER;", "SCFR;", "END"}), (Lines{refused("MINI"), kIgnored, refused("OVER"), kIgnored}));
  EXPECT_EQ(O().switches.overlay, 0);
  EXPECT_EQ(O().regions.scframe, 1);

  // A graph inside a layout page cannot be saved on its own; it is still drawn.
  Fresh();
  O().switches.layoutPageOpen = 1;
  EXPECT_EQ(Plot({"GSAVE \"pic\";", "END"}),
            (Lines{Error("Cannot save individual graphs while in LAYOUT mode."), kIgnored}));
  // The refusal has to come before anything is stored: a saveMode of 1 left behind would ask for a
  // save when the graph is finished.
  EXPECT_EQ(mGraphBuild().saveMode, 0);
  // Put back by hand so that the parts below do not run as if inside a layout page.
  O().switches.layoutPageOpen = 0;

  // The common subcommands read on their own in a three-dimensional graph and
  // while a control chart reads its subcommands.
  const auto common = [](const Lines& typed) {
    // The whole input is queued before the reader starts, with END as its last line to close the
    // sequence.
    for (const std::string& line : typed) mTranscriptHost().QueueLine(line);
    // GSUBCMDS is the sole reader handed over, so no reader of PLOT's own subcommands can accept a
    // word here. The wrapper supplies the work area and passes the other arguments through.
    const readers::AttributeReader reader[] = {
        [](INT4 mode, INT4& found, INT4& e, INT4& end) { GSUBCMDS(mode, found, e, end, Work()); }};
    // ReadNested needs somewhere to put these flags, but the outcome is judged by the messages
    // alone.
    INT4 errflag = 0, endflag = 0;
    readers::ReadNested(reader, errflag, endflag, Work(), "TEST", "000000");
    return Messages();
  };
  Fresh();
  O().switches.graphFamily = 3;
  // NOOVERLAY prints nothing between the two refusals: family 3 turns away AXIS and SCFRAME but
  // not every common subcommand.
  EXPECT_EQ(common({"AXIS 1;", "NOOVERLAY;", "SCFRAME;", "END"}), (Lines{refused("AXIS"), kIgnored, refused("SCFR"), kIgnored}));
  Fresh();
  O().switches.controlChart = 1;
  // The control chart refuses NOFRAME and accepts SCAN; the two checks below confirm that the
  // first left its switch at 0 and the second was stored.
  EXPECT_EQ(common({"NOFRAME;", "SCAN;", "END"}), (Lines{refused("NOFR"), kIgnored}));
  EXPECT_EQ(O().switches.noDefaultFrame, 0);
  EXPECT_EQ(O().regions.scan, 1);
}

TEST_F(PlotSubcommands, PlotsOwnSubcommands) {
  // The default amount is a float constant widened to double, about 0.02500000037. An exact
  // comparison with the double 0.025 would fail, whereas typed amounts such as 0.1 compare equal
  // as doubles.
  const double jitter = static_cast<double>(0.025f);
  // The two words are the two jitter amounts. kMissingValue stands for no jitter and differs from
  // the 0 that JITTER 0 0 stores. Both arguments are checked before either is kept: JITTER 0.1 1.5
  // after JITTER 0.1 0.2 leaves 0.1 and 0.2.
  const double* amounts = O().other.plot;
  // Axis n is at index n - 1, so LOGSCALE 2 sets log[1] and leaves log[0] at 0.
  const auto& log = O().tick.logScale;
  const std::string realRange = "* ERROR * Specify a value between 0 and 1 inclusive.";
  const std::string integerRange = "* ERROR * Specify an integer value between 1 and 2 inclusive.";
  RunCases(
      {
          {{"JITTER;", "END"}, {}, [&] { EXPECT_EQ(amounts[0], jitter); EXPECT_EQ(amounts[1], jitter); }},
          {{"JITTER 0 0;", "END"}, {}, [&] { EXPECT_EQ(amounts[0], 0.0); EXPECT_EQ(amounts[1], 0.0); }},
          {{"JITTER 1.5 0.1;", "END"},
           {realRange, kIgnored},
           [&] { EXPECT_EQ(amounts[0], kMissingValue); EXPECT_EQ(amounts[1], kMissingValue); }},
          {{"JITTER 0.1 0.2;", "JITTER 0.1 1.5;", "END"},
           {realRange, kIgnored},
           [&] { EXPECT_EQ(amounts[0], 0.1); EXPECT_EQ(amounts[1], 0.2); }},
          {{"JITTER 0.5;", "END"}, {Error("1 is an illegal number of arguments."), kIgnored}, nullptr},
          {{"JITTER;", "NOJITTER;", "END"}, {}, [&] { EXPECT_EQ(amounts[0], kMissingValue); }},
          {{"LOGSCALE 2;", "END"}, {}, [&] { EXPECT_EQ(log[0], 0); EXPECT_EQ(log[1], 1); }},
          {{"LOGSCALE 3;", "LOGSCALE 0;", "END"},
           {integerRange, kIgnored, integerRange, kIgnored},
           [&] { EXPECT_EQ(log[0], 0); EXPECT_EQ(log[1], 0); }},
          {{"NOBRUSH;", "END"}, {}, [&] { EXPECT_EQ(O().switches.brushing, 0); }},
          {{"END"}, {}, [&] { EXPECT_EQ(O().switches.brushing, 1); }},
          // A refused XYMAX leaves both ends as they were.
          {{"XYSAME;", "XYMIN 5;", "XYMAX 3;", "XYMAX 7;", "END"},
           {Error("Minimum must be less than or equal to maximum."), kIgnored},
           [&] {
             // XYMAX 3 is compared with the minimum of 5 already stored and refused, since 5 is
             // greater than 3. XYMAX 7 then passes, and the ends are 5 and 7 with both given flags
             // set.
             const auto& r = O().regions;
             EXPECT_EQ(r.xySame, 1);
             EXPECT_EQ(r.xyMin, 5.0);
             EXPECT_EQ(r.xyMax, 7.0);
             EXPECT_EQ(r.xyMinGiven, 1);
             EXPECT_EQ(r.xyMaxGiven, 1);
           }},
          {{"ABORT"}, {}, [] { EXPECT_EQ(mPlotState().abort, 1); }},
          // ABORT in the lines of a subcommand abandons the command too.
          {{"SYMBOL;", "COLOR 2;", "ABORT"}, {}, [] { EXPECT_EQ(mPlotState().abort, 1); }},
          {{"XYSAME;", "ABORT"}, {}, [] { EXPECT_EQ(mPlotState().abort, 1); }},
          {{"SYMBOL;", "COLOR 2.", "END"}, {}, [] { EXPECT_EQ(mPlotState().abort, 0); }},
      },
      [](const Lines& typed) {
        // The case with END alone expects brushing 1 just after NOBRUSH left it at 0, and the last
        // case expects abort 0 after three cases that set it. Neither holds unless the state is
        // renewed between cases.
        Fresh();
        return Plot(typed);
      });
}

// SYMBOL writes an item with code 50. Its first two words are the count of grouping columns and
// the index of their list, as the SYMBOL C3 case reads them; the attribute lines become options of
// that item.
TEST_F(PlotSubcommands, SymbolItemAndItsAttributes) {
  const std::vector<double> noGroups = {0.0, 0.0};
  RunCases(
      {
          // Texts as symbols: the five-word option with a text list of two texts.
          {{"SYMBOL;", "TYPE \"a\" \"bc\";", "COLOR 2 3;", "END"},
           {},
           [] {
             const auto options = Options(50, 2);
             // The size is asserted before indexing, so a missing option fails here instead of
             // reading past the vector. ASSERT_EQ returns from this lambda alone, so it does not
             // by itself stop the cases that follow.
             ASSERT_EQ(options.size(), 2u);
             EXPECT_EQ(options[0][0], 505.0);
             // The second word of option 505 tells the kinds of symbol apart: 1 for texts, with
             // the text list's index in the third word, and 0 for marker numbers, with the value
             // list's index in the fourth.
             EXPECT_EQ(options[0][1], 1.0);
             EXPECT_EQ(options[0][3], 2.0);  // two texts
             EXPECT_EQ(options[0][4], 2.0);  // the longest is 2 characters
             // Words of an option are held as doubles, indexes included, so an index is converted
             // before it is used to reach the list.
             const INT4 list = static_cast<INT4>(options[0][2]);
             EXPECT_EQ(requesttest::ListText(Work(), list, 1), "a");
             EXPECT_EQ(requesttest::ListText(Work(), list, 2), "bc");
             EXPECT_EQ(options[1][0], 506.0);
             EXPECT_EQ(requesttest::Values(Work(), static_cast<INT4>(options[1][2])), (std::vector<double>{2, 3}));
           }},
          {{"SYMBOL;", "TYPE 1 \"b\";", "END"},
           {Error("Illegal sequence of arguments."), kIgnored},
           [] { EXPECT_TRUE(Options(50, 2).empty()); }},
          // Marker types below 0 are kept with a note (severity 2).
          {{"SYMBOL;", "TYPE 6 -1;", "END"},
           {"* NOTE  * One or more arguments too small."},
           [] {
             const auto options = Options(50, 2);
             ASSERT_EQ(options.size(), 1u);
             EXPECT_EQ(options[0][1], 0.0);
             EXPECT_EQ(requesttest::Values(Work(), static_cast<INT4>(options[0][3])), (std::vector<double>{6, -1}));
           }},
          {{"SYMBOL;", "ANGL 180;", "PLAC 1 1;", "PLAC 0 -1;", "ALIG 1 2;", "OFFS 0.5 -0.25;", "PREC 2;", "END"},
           {},
           [] {
             // ANGL stores a cosine and a sine; 180 degrees gives 1 and 0, the same as no turn.
             // PLAC and ALIG share option 1075: PLAC stores the opposite alignment with the
             // vertical part doubled, so 1 1 becomes -1 -2 and 0 -1 becomes 0 2, while ALIG 1 2 is
             // stored as typed. Repeated lines add options and do not replace earlier ones.
             EXPECT_EQ(Options(50, 2), (std::vector<std::vector<double>>{{1073, 1, 0},
                                                                           {1075, -1, -2},
                                                                           {1075, 0, 2},
                                                                           {1075, 1, 2},
                                                                           {1076, 0.5, -0.25},
                                                                           {1074, 2}}));
           }},
          {{"SYMBOL;", "ANGL 90;", "END"},
           {},
           [] {
             const auto options = Options(50, 2);
             ASSERT_EQ(options.size(), 1u);
             // The cosine of 90 degrees computed in doubles is about 6e-17, not 0, hence the
             // tolerance; the sine comes out as exactly 1.
             EXPECT_NEAR(options[0][1], 0.0, 1e-15);
             EXPECT_EQ(options[0][2], 1.0);
           }},
          {{"SYMBOL;", "PREC 4;", "OFFS 1.5 0;", "ALIG 0 3;", "END"},
           {"* ERROR * Specify an integer value between 1 and 3 inclusive.", kIgnored,
            "* ERROR * Specify a value between -1 and 1 inclusive.", kIgnored,
            "* ERROR * Specify an integer value between -2 and 2 inclusive.", kIgnored},
           [] { EXPECT_TRUE(Options(50, 2).empty()); }},
          // The labels' pattern tests no value: an undefined stored constant is
          // refused by the reader, and the lines after it are read on.
          {{"SYMBOL;", "LABEL K7 \"a\";", "COLOR 2;", "END"},
           {Error("Undefined constant."), kIgnored},
           [] {
             // One option remains because the refused LABEL wrote none, so the colour is first in
             // the list.
             const auto options = Options(50, 2);
             ASSERT_EQ(options.size(), 1u);
             EXPECT_EQ(options[0][0], 506.0);
           }},
          {{"SYMBOL;", "ROWNUMBER;", "END"},
           {},
           [] {
             // ROWNUMBER uses the label option 107 with zeros where LABEL C3 puts its column, and
             // the separate flag records that row numbers are wanted.
             EXPECT_EQ(Options(50, 2), (std::vector<std::vector<double>>{{107, 0, 0, 0}}));
             EXPECT_EQ(mRowNumberLabels(), 1);
           }},
          {{"SYMBOL;", "LABEL C3;", "END"},
           {},
           [] {
             // Column 3 appears negated and then plain. The flag must be 0 here although the case
             // before set it to 1.
             EXPECT_EQ(Options(50, 2), (std::vector<std::vector<double>>{{107, -3, 3, 0}}));
             EXPECT_EQ(mRowNumberLabels(), 0);
           }},
          // The symbol's lines end at a subcommand of PLOT, which is read next.
          {{"SYMBOL C3;", "SIZE 1.5;", "NOBRUSH;", "END"},
           {},
           [] {
             const auto items = requesttest::Items(Work());
             ASSERT_EQ(items.size(), 1u);
             EXPECT_EQ(items[0].code, 50);
             EXPECT_EQ(items[0].words[0], 1.0);  // one grouping column
             // The item's second word is the index of the list of grouping columns, and the first
             // column stands one word past that index: 3 for C3.
             EXPECT_EQ(Work().Int(static_cast<INT4>(items[0].words[1]) + 1), 3);
             // SIZE is the one option of the symbol; NOBRUSH ended its lines and changed PLOT's
             // switch instead of being stored here.
             EXPECT_EQ(Options(50, 2).size(), 1u);
             EXPECT_EQ(O().switches.brushing, 0);
           }},
          {{"SYMBOL.", "END"}, {}, [] { EXPECT_EQ(requesttest::Items(Work()).size(), 1u); }},
      },
      [](const Lines& typed) {
        // Checks such as an empty option list or a single item would also count what earlier cases
        // wrote if the request were not renewed.
        Fresh();
        return Plot(typed);
      });
}

// STEP without an argument is stored as 0. STEP 0 and ORDER 0 exclude each other, and whichever
// comes second is refused, with a message naming it first. STEP 1 is still accepted after STEP 0
// and adds a second option 521.
TEST_F(PlotSubcommands, DirectionStepAndOrder) {
  using Options_ = std::vector<std::vector<double>>;
  // The flag tells whether the axes are transposed. With true, in the last call below, DIRE 1 and
  // ORDER 1 are both stored as 2.
  const auto plain = [](const Lines& typed) { return ReadElement(typed, false); };
  RunCases(
      {
          {{"STEP;", "END"}, {}, [] { EXPECT_EQ(Options(52, 2), (Options_{{521, 0}})); }},
          {{"ORDE 0;", "STEP;", "END"},
           {Error("STEP 0 is not allowed with ORDER 0."), kIgnored},
           [] { EXPECT_EQ(Options(52, 2), (Options_{{522, 0}})); }},
          {{"STEP;", "ORDER 0;", "STEP 1;", "END"},
           {Error("ORDER 0 is not allowed with STEP 0."), kIgnored},
           [] { EXPECT_EQ(Options(52, 2), (Options_{{521, 0}, {521, 1}})); }},
          {{"DIRE 2;", "END"}, {}, [] { EXPECT_EQ(Options(52, 2), (Options_{{550, 2}})); }},
          {{"DIRE C1;", "END"},
           {Error("Argument is a column, but a constant was expected."), kIgnored},
           [] { EXPECT_TRUE(Options(52, 2).empty()); }},
          {{"DIRE 3;", "END"},
           {"* ERROR * Specify an integer value between 1 and 2 inclusive.", kIgnored},
           [] { EXPECT_TRUE(Options(52, 2).empty()); }},
      },
      plain);
  // Under TRANSPOSE the axes 1 and 2 are exchanged.
  RunCases({{{"DIRE 1;", "ORDER 1;", "END"}, {}, [] { EXPECT_EQ(Options(52, 2), (Options_{{550, 2}, {522, 2}})); }}},
           [](const Lines& typed) { return ReadElement(typed, true); });
}

// STEP, ORDER and BASE refused by the graph they are read in: STEP beyond -1..1
// and ORDER above 2 anywhere, ORDER in a time-series plot, both in contour
// graphs, and BASE of an area in a stacked chart (a projection keeps it). A
// refused line stores nothing.
TEST_F(PlotSubcommands, StepOrderAndBaseRefusedByGraph) {
  using Options_ = std::vector<std::vector<double>>;
  const readers::AttributeReader step = [](INT4 mode, INT4& found, INT4& e, INT4& end) {
    GRDSTEP(mode, 1, found, e, end, Work());
  };
  const readers::AttributeReader areaBase = [](INT4 mode, INT4& found, INT4& e, INT4& end) {
    GRDDIRBASE(mode, 0, found, e, end, Work());
  };
  // This differs from areaBase in one argument, 1 in place of 0, and that decides whether a
  // stacked chart refuses BASE or stores option 551.
  const readers::AttributeReader projectBase = [](INT4 mode, INT4& found, INT4& e, INT4& end) {
    GRDDIRBASE(mode, 1, found, e, end, Work());
  };
  // The stack column is what brings the refusal: the last case types the same BASE 2 for an area
  // without this step, and it is stored.
  const auto stacked = [] { O().other.chart.stackColumn = 3; };
  // prepare may be empty, as in the cases that need no setting. Calling an empty std::function
  // throws, so it has to be tested before the call.
  struct RefusalCase {
    const char* command;
    readers::AttributeReader reader;
    std::function<void()> prepare;
    Lines typed, printed;
    Options_ stored;  // codes of the options written, first word only
  };
  // The command word decides the outcome for the same reader: ORDER 2 is stored under PLOT, while
  // ORDER 1 is refused under TSPL, CONT and RSCO. Where a valid line follows a refused one, its
  // code shows that reading went on.
  const RefusalCase cases[] = {
      {"PLOT", step, {}, {"STEP 2;", "STEP -1;", "END"},
       {"* ERROR * Specify an integer value between -1 and 1 inclusive.", kIgnored}, {{521}}},
      {"PLOT", step, {}, {"ORDER 3;", "ORDER 2;", "END"},
       {Error("One or more arguments too large."), kIgnored}, {{522}}},
      {"TSPL", step, {}, {"ORDER 1;", "STEP 1;", "END"}, {Error("ORDER is not allowed for TSPLOT."), kIgnored}, {{521}}},
      {"CONT", step, {}, {"STEP 1;", "END"}, {Error("STEP is not a valid subcommand to CONTOUR"), kIgnored}, {}},
      {"CONT", step, {}, {"ORDER 1;", "END"}, {Error("ORDER is not a valid subcommand to CONTOUR"), kIgnored}, {}},
      {"RSCO", step, {}, {"STEP 1;", "END"}, {Error("STEP is not a valid subcommand to RSContour"), kIgnored}, {}},
      {"RSCO", step, {}, {"ORDER 1;", "END"}, {Error("ORDER is not a valid subcommand to RSContour"), kIgnored}, {}},
      {"CHAR", areaBase, stacked, {"BASE 2;", "DIRE 2;", "END"},
       {Error("BASE subcommand not allowed with STACK."), kIgnored}, {{550}}},
      {"CHAR", projectBase, stacked, {"BASE 2;", "END"}, {}, {{551}}},
      {"CHAR", areaBase, {}, {"BASE 2;", "END"}, {}, {{551}}},
  };
  for (const RefusalCase& c : cases) {
    // Names the command and first typed line in a failure message, since the cases share the same
    // two checks.
    SCOPED_TRACE(std::string(c.command) + " " + c.typed[0]);
    EXPECT_EQ(ReadWith({c.reader}, c.typed, false, c.command, "AREA", c.prepare), c.printed);
    Options_ codes;
    // The codes alone are compared, because an option such as BASE carries the index of its value
    // list, which depends on how the work area was used.
    for (const std::vector<double>& option : Options(52, 2)) codes.push_back({option[0]});
    EXPECT_EQ(codes, c.stored);
  }
}

// The other attribute readers: line and fill lists, justification by family,
// side, base and the box-plot flags.
TEST_F(PlotSubcommands, LineFillJustifySideBaseAndFlags) {
  using Options_ = std::vector<std::vector<double>>;
  const auto unknown = [](const char* word) {
    return Error(std::string("Unknown QUORVEX subcommand:  ") + word + " or subcommand out of sequence.");
  };
  // The same TYPE and SIZE words get other codes for a line than for a symbol: TYPE is 103 here
  // and 505 in SYMBOL.
  const readers::AttributeReader line = [](INT4 mode, INT4& found, INT4& e, INT4& end) {
    GRDSYMATT(mode, 2, found, e, end, Work());
  };
  const readers::AttributeReader fill = [](INT4 mode, INT4& found, INT4& e, INT4& end) {
    GRDFILLATT(mode, 2, found, e, end, Work());
  };
  // The fixed arguments select the horizontal words, so RIGHT is accepted and ABOVE is unknown to
  // this reader.
  const readers::AttributeReader horizontal = [](INT4 mode, INT4& found, INT4& e, INT4& end) {
    GRDJUSTIFY(mode, 1, 0, found, e, end, Work());
  };
  const readers::AttributeReader side = [](INT4 mode, INT4& found, INT4& e, INT4& end) {
    GRDSIDE(mode, found, e, end, Work());
  };
  const readers::AttributeReader base = [](INT4 mode, INT4& found, INT4& e, INT4& end) {
    GRDDIRBASE(mode, 0, found, e, end, Work());
  };
  const readers::AttributeReader median = [](INT4 mode, INT4& found, INT4& e, INT4& end) {
    GRDSYMFLAGS(mode, 0, found, e, end, Work());
  };
  // The third word of these options is the index of the value list. The subscripts are unchecked,
  // so the option must exist before this is called.
  const auto values = [](size_t option) {
    return requesttest::Values(Work(), static_cast<INT4>(Options(52, 2)[option][2]));
  };

  EXPECT_EQ(ReadWith({line}, {"TYPE 2 3;", "SIZE 0.5;", "END"}), Lines{});
  ASSERT_EQ(Options(52, 2).size(), 2u);
  EXPECT_EQ(Options(52, 2)[0][0], 103.0);
  EXPECT_EQ(values(0), (std::vector<double>{2, 3}));
  EXPECT_EQ(Options(52, 2)[1][0], 105.0);
  EXPECT_EQ(values(1), (std::vector<double>{0.5}));
  // A size of 0 is kept with a note.
  EXPECT_EQ(ReadWith({line}, {"SIZE 0;", "END"}), (Lines{"* NOTE  * One or more arguments too small."}));
  // Index 0 is the new SIZE option, not the TYPE of the call before, so each ReadWith must begin
  // with an empty item.
  EXPECT_EQ(values(0), (std::vector<double>{0}));

  EXPECT_EQ(ReadWith({fill}, {"TYPE 1;", "ECOLOR 4;", "ESIZE 2;", "END"}), Lines{});
  // The options follow the order of typing: TYPE 110, ECOLOR 113, ESIZE 114.
  EXPECT_EQ(Options(52, 2)[0][0], 110.0);
  EXPECT_EQ(Options(52, 2)[1][0], 113.0);
  EXPECT_EQ(Options(52, 2)[2][0], 114.0);
  // The AREA of a contour command takes no edge attributes.
  EXPECT_EQ(ReadWith({fill}, {"COLOR 3;", "ETYPE 1;", "END"}, false, "CONT", "AREA"),
            (Lines{Error("Edge attributes are not valid for this command."), kIgnored}));
  // COLOR was read before the refused ETYPE and is kept.
  EXPECT_EQ(Options(52, 2).size(), 1u);

  // Two readers share the input. ABOVE is taken by neither and is reported as unknown; SIDE 3 is
  // recognised by the side reader and fails on its range instead.
  EXPECT_EQ(ReadWith({horizontal, side}, {"RIGHT;", "SIDE 2;", "ABOVE;", "SIDE 3;", "END"}),
            (Lines{unknown("ABOV"), kIgnored, "* ERROR * Specify an integer value between 1 and 2 inclusive.", kIgnored}));
  // A justification is told by its code alone, without a value word, while SIDE keeps its number
  // after the code.
  EXPECT_EQ(Options(52, 2), (Options_{{1082}, {260, 2}}));

  // BASE takes any reals, negative ones without a note.
  EXPECT_EQ(ReadWith({base}, {"BASE -1 2.5;", "END"}), Lines{});
  EXPECT_EQ(Options(52, 2)[0][0], 551.0);
  EXPECT_EQ(values(0), (std::vector<double>{-1, 2.5}));

  // With 0 as its fixed argument the flag reader knows MEDIAN but not OUTLIER, and the flag is
  // stored as a bare code 503.
  EXPECT_EQ(ReadWith({median}, {"MEDIAN;", "OUTLIER;", "END"}), (Lines{unknown("OUTL"), kIgnored}));
  EXPECT_EQ(Options(52, 2), (Options_{{503}}));
}

}  // namespace plot_subcommands_test
