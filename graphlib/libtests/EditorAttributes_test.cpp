// The editor's colour table and the attribute records it reads from and writes
// to segments, without windows.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "GraphPreferences.h"
#include "editor/EditorAttributes.h"
#include "editor/EditorBook.h"
#include "editor/EditorColors.h"
#include "qvxdraw.h"
#include "qvxgraf.h"
#include "shared/graph/DrawWrappers.h"
#include "test_support.h"

namespace editor_attributes_test {

// The lookup has two stages: an entry whose channels are all within 1/255 wins at once, and
// otherwise the smallest sum of channel differences wins with white left out. The blue step case
// falls just past the first stage: 1 - 0.996 = 0.004 is more than 1/255 = 0.00392, so even a
// colour that close to white ends at 15.
TEST(EditorColors, LookupFindsTheEntryWithinOneStepOrTheNearestOtherThanWhite) {
  struct Case {
    const char* what;
    float r, g, b;
    INT2 want;
  } cases[] = {
      {"white", 1, 1, 1, 0},
      {"black", 0, 0, 0, 1},
      {"pure red", 1, 0, 0, 2},
      // 128/255 is within 1/255 of 0.5: grey 14 is the first entry that close.
      {"128/255 grey", 128 / 255.0F, 128 / 255.0F, 128 / 255.0F, 14},
      // Nearest by sum of differences: 15 (0.753) is 3 x 0.237 = 0.711 away, the
      // next (cyan, magenta, yellow) 1.01; white is never chosen.
      {"almost white", 0.99F, 0.99F, 0.99F, 15},
      {"white but one blue step short", 1, 1, 0.996F, 15},
      // 0.25 from black (1) and from dark red (8): the lower index wins.
      {"a tie", 0.25F, 0, 0, 1},
      {"near red", 0.9F, 0.1F, 0.1F, 2},
      {"near teal", 0.1F, 0.45F, 0.55F, 11},
  };
  for (const Case& c : cases) EXPECT_EQ(mGEGetColorIndexFromRGB(c.r, c.g, c.b), c.want) << c.what;
}

TEST(EditorColors, CustomColoursReplaceTheLastSixteenEntries) {
  // The colour table belongs to the editor state that every test in the process shares, so it is
  // copied here and put back in the last line. The checks between are EXPECTs, which go on after a
  // failure; an ASSERT would return early and leave the changed colours to later tests.
  const GEColorTable saved = mEditorState().colors;
  float triples[16][3];
  // Fifteen triples stay the same grey, so only triple 3 can show which entry it landed in.
  for (int i = 0; i < 16; ++i) triples[i][0] = triples[i][1] = triples[i][2] = 0.5F;
  triples[3][0] = 0.2F;
  triples[3][1] = 0.4F;
  triples[3][2] = 0.6F;
  mGEUpdateCustomColors(triples, 0);
  float r = 0, g = 0, b = 0;
  // The custom colours take entries 16 to 31, so triple 3 is entry 16 + 3 = 19.
  mGEGetColorRGB(19, &r, &g, &b);
  EXPECT_FLOAT_EQ(r, 0.2F);
  EXPECT_FLOAT_EQ(g, 0.4F);
  EXPECT_FLOAT_EQ(b, 0.6F);
  // The lookup by colour searches the custom entries too and finds the new one by its exact match.
  EXPECT_EQ(mGEGetColorIndexFromRGB(0.2F, 0.4F, 0.6F), 19);
  // Entry 15 is the last fixed one, right below the replaced range, so a start one entry too low
  // would show here.
  mGEGetColorRGB(15, &r, &g, &b);
  EXPECT_FLOAT_EQ(r, 0.753F) << "the fixed entries stay";
  mEditorState().colors = saved;
}

TEST(EditorColors, CustomColoursDefaultToTheGreyOfTheColourValue0x808080) {
  const GEColorTable saved = mEditorState().colors;
  mGELoadCustomColors();  // no preference set: every custom colour is the default
  for (INT2 i = 16; i < 32; ++i) {
    float r = 0, g = 0, b = 0;
    mGEGetColorRGB(i, &r, &g, &b);
    // Each byte of 0x808080 is 0x80 = 128, and a channel is its byte divided by 255, about 0.502.
    EXPECT_FLOAT_EQ(r, 128 / 255.0F) << i;
    EXPECT_FLOAT_EQ(b, 128 / 255.0F) << i;
  }
  // The table also keeps the custom colours as packed values, beside the red, green and blue that
  // mGEGetColorRGB gives.
  EXPECT_EQ(mEditorState().colors.custom[0], 0x808080u);
  float rgb[3];
  // The low byte is red: 0x99 = 153 gives 0.6, then 0x66 = 102 gives green 0.4 and 0x33 = 51 gives
  // blue 0.2.
  mGEColorValueToRGB(0x00336699, rgb);  // 0x00BBGGRR
  EXPECT_FLOAT_EQ(rgb[0], 0x99 / 255.0F);
  EXPECT_FLOAT_EQ(rgb[1], 0x66 / 255.0F);
  EXPECT_FLOAT_EQ(rgb[2], 0x33 / 255.0F);
  mEditorState().colors = saved;
}

TEST(EditorColors, AColourPreferenceIsRedGreenBlueAndABadOneGivesTheDefault) {
  struct Case {
    const char* text;
    UINT4 want;
  } cases[] = {
      {"128,128,128", 0x808080},
      {"255,0,16", 0x1000FF},  // red in the low byte
      {"0,0,0", 0},
      {"256,0,0", 0x808080},
      {"1,2", 0x808080},
      {"1,2,3,4", 0x808080},
      {"-1,2,3", 0x808080},
      {"", 0x808080},
      {"red", 0x808080},
  };
  // The text must hold exactly three numbers from 0 to 255; otherwise the second argument comes
  // back whole, with no part of the text used. "255,0,16" packs as 255 + 0 x 256 + 16 x 65536 =
  // 0x1000FF. Black packs as 0, so a result of 0 is a colour and no sign of failure.
  for (const Case& c : cases) EXPECT_EQ(mGraphParseColor(c.text, 0x808080), c.want) << c.text;
}

TEST(EditorColors, AnIndexOutsideTheTableFiresTheAssertion) {
  // The two indexes lie directly outside the valid range 0 to 31, one on each side.
  for (INT2 index : {static_cast<INT2>(-1), static_cast<INT2>(32)}) {
    // The recorder is made anew for each index, so the count below belongs to this index alone.
    qvxtest::PromptRecorder prompts;
    float r = 9, g = 9, b = 9;
    mGEGetColorRGB(index, &r, &g, &b);
    // This has to be an ASSERT, because the next line reads the last prompt and needs one to
    // exist.
    ASSERT_EQ(prompts.count(), 1u) << index;
    EXPECT_NE(prompts.last().text.find("(0 <= i2Index) && (i2Index < MAX_COLOR_INDEX )"), std::string::npos);
    // The flag and the colour start at values that a write would change, so an untouched record
    // can be told from a written one.
    INT4 set = 0;
    INT2 colour = 7;
    mGESetColorRecord(index, &set, &colour);
    EXPECT_EQ(set, 0);
    EXPECT_EQ(colour, 7) << "the record is left alone";
  }
  INT4 set = 0;
  INT2 colour = 0;
  // The highest valid index stores itself as the colour and raises the set flag.
  mGESetColorRecord(31, &set, &colour);
  EXPECT_EQ(set, 1);
  EXPECT_EQ(colour, 31);
}

// The two directions report a miss differently: an index past the end of a table gives a null
// text, and an unknown text gives index -1. Font names differ again, with an empty string for -1,
// so a caller may use that result without a null check.
TEST(EditorTypeTables, IndexesAndTextsMatchBothWays) {
  EXPECT_STREQ(mGEMarkerSymbolText(9), "(())");
  EXPECT_STREQ(mGEMarkerSymbolText(18), "/\\");
  EXPECT_STREQ(mGEMarkerSymbolText(29), "\\./");
  EXPECT_EQ(mGEMarkerSymbolText(30), nullptr);
  EXPECT_STREQ(mGEFacePatternText(9), "[]");
  EXPECT_STREQ(mGELinePatternText(7), "-- --");
  EXPECT_EQ(mGELinePatternText(8), nullptr);
  EXPECT_EQ(mGELinePatternIndex("-..."), 6);
  EXPECT_EQ(mGEFacePatternIndex("#"), 7);
  EXPECT_EQ(mGEMarkerSymbolIndex("<*|"), 25);
  EXPECT_EQ(mGEMarkerSymbolIndex("?"), -1);
  EXPECT_STREQ(mGEFontName(2), "courier new");
  EXPECT_STREQ(mGEFontName(-1), "");
}

// Records on segments of "/test/attributes": "own" sets everything, its child
// "inherits" nothing.
class EditorRecords : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    INT4 flag = 0;
    HM_INITIALIZE_HOOPS(&flag);
    ASSERT_EQ(flag, 1);
  }
  // A tree left behind by an earlier run goes first, since attributes still on it would read back
  // as set.
  void SetUp() override {
    if (mDLShowExistenceOf("/test/attributes", "self") == 1) mDLDeleteSegment("/test/attributes");
    mDLCreateSegment("/test/attributes/own/inherits");
  }
  void TearDown() override { mDLDeleteSegment("/test/attributes"); }
};

TEST_F(EditorRecords, AMarkerRecordWrittenIsReadBackWithItsSetFlags) {
  const MARKERATTR written{.fAngle = 30, .nSymbol = 9, .bSymbolSet = 1, .bColorSet = 1, .nColor = 4, .fSize = 0.5F,
                           .bSizeSet = 1, .bVisible = 0, .bVisibilitySet = 1};
  mDLOpenSegment("/test/attributes/own");
  mGEWriteMarkerAttr(&written);
  // The record starts zeroed, so the values and set flags checked below come from the read.
  MARKERATTR own{};
  mGEReadMarkerAttr(&own);
  // The name is relative to the open segment, so this opens the child inside "own" and two closes
  // are needed afterwards.
  mDLOpenSegment("inherits");
  MARKERATTR inherited{};
  mGEReadMarkerAttr(&inherited);
  mDLCloseSegment();
  mDLCloseSegment();
  EXPECT_EQ(own.nSymbol, 9);
  EXPECT_EQ(own.bSymbolSet, 1);
  EXPECT_EQ(own.bColorSet, 1);
  EXPECT_EQ(own.nColor, 4);
  EXPECT_FLOAT_EQ(own.fSize, 0.5F);
  EXPECT_EQ(own.bSizeSet, 1);
  EXPECT_EQ(own.bVisible, 0);
  EXPECT_EQ(own.bVisibilitySet, 1);
  EXPECT_FLOAT_EQ(own.fAngle, 30);
  // The child shows the same values, none of them its own.
  EXPECT_EQ(inherited.nSymbol, 9);
  EXPECT_EQ(inherited.nColor, 4);
  EXPECT_EQ(inherited.bVisible, 0);
  // Inherited values arrive without their set flags, which is how a reader tells a segment's own
  // attribute from its parent's.
  EXPECT_EQ(inherited.bSymbolSet + inherited.bColorSet + inherited.bSizeSet + inherited.bVisibilitySet, 0);
}

TEST_F(EditorRecords, ALineOrEdgeRecordKeepsItsPatternWeightAndArrows) {
  struct Case {
    const char* what;
    INT4 edge;
    INT2 pattern;
    INT4 visible;
    INT2 wantPattern;
  } cases[] = {
      {"a dotted line", 0, 3, 1, 3},
      {"an edge of pattern \"-- --\"", 1, 7, 1, 7},
      {"an invisible line reads pattern 0", 0, 2, 0, 0},
  };
  for (const Case& c : cases) {
    // The cases write to the same segment in turn, and what the last one leaves is what the checks
    // after the loop look at.
    mDLOpenSegment("/test/attributes/own");
    // The set flags of pattern and weight stay 0 in this record, yet both read back as set: the
    // writer stores them regardless of the flags. An invisible line loses its pattern number, so 2
    // comes back as 0, but its pattern still counts as set.
    LINEATTR written{};
    written.nPattern = c.pattern;
    written.bColorSet = 1;
    written.nColor = 9;
    written.fWeight = 2.5F;
    written.bVisible = c.visible;
    written.nArrowDir = 3;
    written.nArrowStyle = 2;
    // The first argument chooses the target, 0 for lines and 1 for edges, and the read must name
    // the same one.
    mGEWriteLineAttr(c.edge, &written);
    LINEATTR read{};
    mGEReadLineAttr(c.edge, &read);
    mDLCloseSegment();
    EXPECT_EQ(read.nPattern, c.wantPattern) << c.what;
    EXPECT_EQ(read.bPatternSet, 1) << c.what;
    EXPECT_EQ(read.nColor, 9) << c.what;
    EXPECT_EQ(read.bColorSet, 1) << c.what;
    EXPECT_FLOAT_EQ(read.fWeight, 2.5F) << c.what;
    EXPECT_EQ(read.bWeightSet, 1) << c.what;
    EXPECT_EQ(read.bVisible, c.visible) << c.what;
    EXPECT_EQ(read.nArrowDir, 3) << c.what;
    EXPECT_EQ(read.nArrowStyle, 2) << c.what;
  }
  // A line gives its heads their look: filled in its colour and never picked.
  mDLOpenSegment("/test/attributes/own");
  // Nothing here wrote a face colour: 9 is the line colour of the records above, passed on to the
  // faces.
  EXPECT_EQ(mDLShowOneColorByIndex("faces"), 9);
  char text[64] = {};
  mDLShowFacePattern(text, sizeof text);
  EXPECT_STREQ(text, "solid");
  qd_show_one_selectability("polygons", text, sizeof text);
  EXPECT_STREQ(text, "off");
  mDLCloseSegment();
}

TEST_F(EditorRecords, ASolidFillInItsEdgesColourShowsAsAHatch) {
  struct Case {
    const char* what;
    INT2 edgeColour, faceColour;
    const char* wantPattern;
  } cases[] = {
      {"equal colours", 2, 2, "/"},
      {"different colours", 2, 4, "solid"},
  };
  for (const Case& c : cases) {
    FILLATTR fill{};
    fill.edge.nPattern = 1;
    fill.edge.bColorSet = 1;
    fill.edge.nColor = c.edgeColour;
    fill.edge.fWeight = 1;
    fill.edge.bVisible = 1;
    fill.nFacePattern = 1;
    fill.bFaceColorSet = 1;
    fill.nFaceColor = c.faceColour;
    fill.bFacesVisible = 1;
    fill.nPolygon = 2;
    fill.nSolidFill = 1;
    mDLOpenSegment("/test/attributes/own");
    mGEWriteFillAttr(&fill);
    char pattern[16] = {};
    // The pattern is read straight from the segment, past the editor's record, because the two
    // differ: with edge and face both 2 the segment shows "/", while the record read below still
    // says solid fill. The drawn pattern alone therefore does not tell whether a fill is solid.
    mDLShowFacePattern(pattern, sizeof pattern);
    FILLATTR read{};
    mGEReadFillAttr(&read);
    mDLCloseSegment();
    EXPECT_STREQ(pattern, c.wantPattern) << c.what;
    EXPECT_EQ(read.nSolidFill, 1) << c.what;
    EXPECT_EQ(read.nPolygon, 2) << c.what;
    EXPECT_EQ(read.nFaceColor, c.faceColour) << c.what;
    EXPECT_EQ(read.edge.nColor, c.edgeColour) << c.what;
  }
}

// A hatch the graph layer sets written several times over reads as its single
// form, with no assertion; so does the one written once.
TEST_F(EditorRecords, AHatchWrittenOverReadsAsItsSingleForm) {
  const struct {
    const char* pattern;
    INT2 index;
  } cases[] = {{"//", 2}, {"/", 2}, {"\\\\", 3}, {"<><>", 4}, {"==", 5}, {"||", 6}, {"##", 7}, {"::", 8}, {"[][]", 9}, {"solid", 1}};
  // One recorder spans all the cases, so the zero count at the end covers every pattern.
  qvxtest::PromptRecorder prompts;
  for (const auto& c : cases) {
    mDLOpenSegment("/test/attributes/own");
    // The pattern is set through the drawing wrapper, not the editor's writer, so the reader meets
    // the repeated form. "[][]" has to be recognised as "[]", which is entry 9 of the pattern
    // table.
    mDLSetFacePattern(c.pattern);
    FILLATTR read{};
    mGEReadFillAttr(&read);
    mDLCloseSegment();
    EXPECT_EQ(read.nFacePattern, c.index) << c.pattern;
  }
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(EditorRecords, ATextRecordNamesItsFontAndAMissingFontKeepsItsName) {
  mDLOpenSegment("/test/attributes/own");
  const TEXTATTR written{.fAngle = 0, .nFont = 2, .bFontSet = 1, .bColorSet = 1, .nColor = 3, .fSize = 0.05F,
                         .bSizeSet = 1};
  mGEWriteTextAttr(&written);
  char name[96] = {};
  mDLShowOneTextFont("name", name, sizeof name);
  // Font 2 is "courier new" in the name table, and the writer appends the "-GDI-VECTOR" part. The
  // comparison ignores case.
  EXPECT_STRCASEEQ(name, "courier new-GDI-VECTOR");
  TEXTATTR read{};
  mGEReadTextAttr(&read);
  EXPECT_EQ(read.nFont, 2);
  EXPECT_EQ(read.bFontSet, 1);
  EXPECT_NEAR(read.fSize, 0.05F, 1e-6);
  EXPECT_EQ(read.bSizeSet, 1);
  EXPECT_EQ(read.nColor, 3);

  // A font this machine lacks reads as -1; writing the record back (a colour
  // change) leaves its name as it was.
  mDLSetTextFont("name=No Such Font Anywhere-GDI-VECTOR");
  mGEReadTextAttr(&read);
  EXPECT_EQ(read.nFont, -1);
  // Only the colour changes; the font index stays -1, which names no table entry, so the writer
  // has to leave the segment's font name alone.
  read.nColor = 5;
  mGEWriteTextAttr(&read);
  mDLShowOneTextFont("name", name, sizeof name);
  EXPECT_STRCASEEQ(name, "No Such Font Anywhere-GDI-VECTOR");
  EXPECT_EQ(mDLShowOneColorByIndex("text"), 5);
  mDLCloseSegment();
}

}  // namespace editor_attributes_test
