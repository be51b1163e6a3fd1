// The graph editor's books in a host that exports the brushing call-backs: what a
// new book holds, the editor's segments it builds in the graph's tree, and the
// activation, temporary switch and destruction that the host's brushing follows.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GraphLibraryState.h"
#include "editor/EditorBook.h"
#include "qvxdraw.h"
#include "qvxgraf.h"
#include "shared/graph/DrawWrappers.h"
#include "test_support.h"

namespace {
// These globals record what the library calls in the host, and the tests read them afterwards.
// SetUp clears them before each test except g_brushingStarts, which counts over the whole run.
std::vector<const void*> g_books;  // every address the library handed the host
int g_brushingStarts = 0, g_idDisplays = 0;
std::vector<INT4> g_brushingEnds;
std::vector<std::pair<INT4, INT4>> g_errors;
}  // namespace

// The call-backs are exported from the test program under their plain C names, so the library
// finds them as it would in the real host. A null book is recorded like any other and tells the
// host that none is active.
extern "C" __declspec(dllexport) INT4 mGEChangeBook(const void* book) {
  g_books.push_back(book);
  return 1;
}
extern "C" __declspec(dllexport) void mInitializeBrushing(void) { ++g_brushingStarts; }
extern "C" __declspec(dllexport) void mGBDisplayIDs(void) { ++g_idDisplays; }
extern "C" __declspec(dllexport) void mEndBrushing(INT4 intoEditMode) { g_brushingEnds.push_back(intoEditMode); }
// The two numbers are copied at once, so the record does not depend on the pointers after the
// call. Any entry fails the running test in TearDown.
extern "C" __declspec(dllexport) void mQvxError(const INT4* number, const INT4* severity) {
  g_errors.emplace_back(*number, *severity);
}

namespace {

// Turns a show function that fills a buffer into one that returns a string. The buffer starts
// zeroed, so a call that writes nothing gives an empty string.
std::string Shown(int (*show)(const char*, char*, int), const char* what) {
  char text[256] = {};
  show(what, text, sizeof text);
  return text;
}

// Gives each test a fresh "/test/graph" and keeps a list of the books it makes, so that they are
// destroyed even when a check fails halfway.
class EditorBook : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    INT4 flag = 0;
    HM_INITIALIZE_HOOPS(&flag);
    ASSERT_EQ(flag, 1);
  }
  void SetUp() override {
    if (mDLShowExistenceOf("/test", "self") == 1) mDLDeleteSegment("/test");
    mDLCreateSegment("/test/graph");
    // mGECreateBook is given only a window, yet its segments appear under "/test/graph", so the
    // alias has to stand before a test makes its first book.
    mDLDefineAlias("?Current", "/test/graph");
    g_books.clear();
    g_brushingEnds.clear();
    g_errors.clear();
    g_idDisplays = 0;
  }
  void TearDown() override {
    // The active book is released before the books are destroyed, so no book is destroyed while
    // active unless a test does so itself.
    if (MHANDLE active = mGetActiveBook()) mGEActivateBook(active, 0);
    for (MHANDLE book : books_) mGEDestroyBook(book);
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(g_errors.empty()) << "the drawing library reported error " << g_errors.front().first;
  }
  MHANDLE NewBook(MHWND window = nullptr) {
    MHANDLE book = mGECreateBook(window);
    EXPECT_NE(book, nullptr);
    books_.push_back(book);
    return book;
  }
  // Destroys a book the test made, so that TearDown does not.
  void Destroy(MHANDLE book) {
    std::erase(books_, book);
    mGEDestroyBook(book);
  }
  // Gives the record behind a handle. The host and the editor state hold this address and not the
  // handle, so tests compare against &Book(handle). The reference ends with the book.
  static GEBOOK& Book(MHANDLE book) {
    auto* b = static_cast<GEBOOK*>(mLock(book));
    mUnlock(book);  // a movable block of this platform stays where it is
    return *b;
  }
  std::vector<MHANDLE> books_;
};

TEST_F(EditorBook, ANewBookHoldsTheInitialValuesAndIsNotActive) {
  // The window handle is a made-up number: the book only has to store it, and no window exists
  // behind it.
  HWND window = reinterpret_cast<HWND>(0x1234);
  MHANDLE handle = NewBook(window);
  EXPECT_EQ(mGetActiveBook(), nullptr);
  // Mode -1 means that no book is active, while a book's own mode starts at 0.
  EXPECT_EQ(mGEGetMode(), -1);
  EXPECT_TRUE(g_books.empty()) << "a book that is only being built is not the host's";
  NewBook();
  // The counter is never cleared, so 1 covers the books of earlier tests in the same run too.
  EXPECT_EQ(g_brushingStarts, 1) << "brushing is initialised with the first book only";

  const GEBOOK& b = Book(handle);
  EXPECT_EQ(b.hWnd, window);
  EXPECT_EQ(b.nMode, 0);
  EXPECT_EQ(b.nTool, 0);
  EXPECT_EQ(b.nObjectCt, -1);
  EXPECT_EQ(b.bEditable, 0);
  EXPECT_EQ(b.bToolPalette, 1);  // the preferences' defaults: both palettes visible
  EXPECT_EQ(b.bAttrPalette, 1);
  EXPECT_EQ(b.nSelCt, 0);

  const MARKERATTR& m = b.markerDefaults;
  EXPECT_EQ(m.nSymbol, 0);
  EXPECT_EQ(m.nColor, 1);
  EXPECT_FLOAT_EQ(m.fSize, 0.421875F);
  EXPECT_TRUE(m.bSymbolSet && m.bSizeSet && m.bVisible && m.bVisibilitySet);
  const LINEATTR& l = b.lineDefaults;
  EXPECT_EQ(l.nPattern, 1);
  EXPECT_EQ(l.nColor, 1);
  EXPECT_FLOAT_EQ(l.fWeight, 1.0F);
  EXPECT_EQ(l.nArrowDir, 0);
  EXPECT_EQ(l.nArrowStyle, 1);
  EXPECT_TRUE(l.bPatternSet && l.bWeightSet && l.bVisible);
  const FILLATTR& f = b.fillDefaults;
  EXPECT_EQ(f.edge.nPattern, l.nPattern);  // the edge is a copy of the line defaults
  EXPECT_EQ(f.edge.nArrowStyle, l.nArrowStyle);
  EXPECT_FLOAT_EQ(f.edge.fWeight, l.fWeight);
  EXPECT_EQ(f.nFacePattern, 1);
  EXPECT_EQ(f.nFaceColor, 0);
  EXPECT_EQ(f.nPolygon, 0);
  EXPECT_EQ(f.nSolidFill, 1);
  EXPECT_TRUE(f.bFacePatternSet && f.bFacesVisible);
  const TEXTATTR& t = b.textDefaults;
  EXPECT_EQ(t.nFont, 1);
  EXPECT_EQ(t.nColor, 1);
  EXPECT_FLOAT_EQ(t.fSize, 0.041175004F);
  EXPECT_TRUE(t.bFontSet && t.bSizeSet);

  EXPECT_EQ(b.align.nPage, 0);
  EXPECT_EQ(b.align.nHorizontal, 1);
  EXPECT_EQ(b.align.nVertical, 1);
  EXPECT_EQ(b.align.bHorizontal, 1);
  EXPECT_EQ(b.align.bVertical, 0);
  EXPECT_EQ(b.grid.bShow, 0);
  EXPECT_EQ(b.grid.bSnapX + b.grid.bSnapY, 0);
  EXPECT_EQ(b.grid.nLines, 8);
  EXPECT_EQ(b.grid.nUnits, 0);
  EXPECT_EQ(b.grid.nMarkEvery, 4);
  EXPECT_EQ(b.nUndoString, 8045);
  EXPECT_EQ(b.nUndoCode, 0);
  EXPECT_EQ(b.bSharedIDs, 1);
  EXPECT_EQ(b.bIDRows, 1);
  EXPECT_EQ(b.bIDVars, 0);
  EXPECT_EQ(b.hDEwnd, nullptr);
}

TEST_F(EditorBook, TheBookBuildsTheEditorsSegmentsInTheGraph) {
  const GEBOOK& b = Book(NewBook());
  ASSERT_EQ(mDLShowExistenceOf("/test/graph/handle", "self"), 1);
  ASSERT_EQ(mDLShowExistenceOf("/test/graph/ghost", "self"), 1);
  ASSERT_EQ(mDLShowExistenceOf("/test/graph/grid", "self"), 1);
  // mDLOpenSegmentKey opens the segment as well as giving its key, hence the close after each
  // comparison.
  EXPECT_EQ(b.kGhostSeg, mDLOpenSegmentKey("/test/graph/ghost"));
  mDLCloseSegment();
  EXPECT_EQ(b.kHandleDefault, mDLOpenSegmentKey("/test/graph/handle"));
  mDLCloseSegment();

  mDLOpenSegment("/test/graph");
  for (const char* name : {"Angle", "ArrowDir", "ArrowStyle", "Polygon", "IsData"}) {
    char text[64] = {};
    // The option is asked for directly, because mShowUserInteger also gives 0 for an option that
    // is missing; the value alone would not prove that it was set.
    EXPECT_NE(mDLShowOneUserOption(name, text, sizeof text), 0) << name << " is set";
    EXPECT_EQ(mShowUserInteger(name), 0) << name;
  }
  EXPECT_EQ(Shown(qd_show_one_selectability, "geometry"), "on");
  EXPECT_EQ(Shown(qd_show_one_selectability, "edges"), "on!");
  EXPECT_EQ(Shown(qd_show_one_selectability, "lines"), "on!");
  mDLCloseSegment();

  mDLOpenSegment("?driver");  // picks come within the preference's proximity, 0.1 by default
  EXPECT_EQ(std::stod(Shown(qd_show_one_driver_option, "selection proximity")), 0.1);
  mDLCloseSegment();

  mDLOpenSegment("/test/graph/grid");
  // With everything unselectable, the grid cannot be picked in place of an object of the graph.
  EXPECT_EQ(Shown(qd_show_one_selectability, "everything"), "off");
  char symbol[16] = {};
  qd_show_marker_symbol(symbol, sizeof symbol);
  EXPECT_STREQ(symbol, ".");
  mDLCloseSegment();
}

TEST_F(EditorBook, TheStyleSegmentsDrawHandlesAndTheDashedOutline) {
  // This test makes no book, so it builds the styles itself before looking at them.
  mGEInitEditorStyles();
  mDLOpenSegment("?Style Library/quorvex/handle");
  char text[32] = {};
  qd_show_marker_symbol(text, sizeof text);
  EXPECT_STREQ(text, "[*]");
  EXPECT_FLOAT_EQ(static_cast<float>(qd_show_marker_size()), 0.4F);
  EXPECT_FLOAT_EQ(static_cast<float>(qd_show_edge_weight()), 1.0F);
  qd_show_face_pattern(text, sizeof text);
  EXPECT_STREQ(text, "solid");
  mDLCloseSegment();
  mDLOpenSegment("?Style Library/quorvex/ghost");
  qd_show_line_pattern(text, sizeof text);
  EXPECT_STREQ(text, "-- --");
  qd_show_edge_pattern(text, sizeof text);
  EXPECT_STREQ(text, "-- --");
  mDLCloseSegment();
  // A handle segment of an object takes the handle style.
  mDLOpenSegment("/test/graph/object");
  // The handle segment is made below whichever segment is open, so the object must be open for
  // this call. The returned key is compared with the full path after closing.
  const INT4 key = mInitializeHandleSegment();
  mDLCloseSegment();
  EXPECT_EQ(key, mDLOpenSegmentKey("/test/graph/object/handle"));
  mDLCloseSegment();
}

TEST_F(EditorBook, ActivationHandsTheHostTheBookAndItsMode) {
  MHANDLE first = NewBook(), second = NewBook();
  // The mode is written into the record while the book is inactive; activation then makes it the
  // editor's current mode.
  Book(second).nMode = 2;
  mGEActivateBook(second, 1);
  EXPECT_EQ(mGetActiveBook(), second);
  EXPECT_EQ(mGEGetMode(), 2);
  ASSERT_EQ(g_books.size(), 1u);
  // The host receives the address of the locked record, not the handle.
  EXPECT_EQ(g_books.back(), &Book(second));
  EXPECT_EQ(g_idDisplays, 1);
  {
    qvxtest::PromptRecorder prompts;  // a second activation is refused
    // Only one book can be active, so the active one must be released first. The assertion's text
    // names pgeb, the editor's pointer to the current book, and the refused call leaves it
    // unchanged.
    mGEActivateBook(first, 1);
    ASSERT_EQ(prompts.count(), 1u);
    EXPECT_NE(prompts.last().text.find("!pgeb"), std::string::npos) << prompts.last().text;
  }
  EXPECT_EQ(mGetActiveBook(), second);
  mGEActivateBook(second, 0);
  EXPECT_EQ(mGetActiveBook(), nullptr);
  EXPECT_EQ(mGEGetMode(), -1);
  // Releasing a book is reported to the host as well, as a null address.
  EXPECT_EQ(g_books.back(), nullptr);
}

TEST_F(EditorBook, UseSwitchesABookInForOneOperationAndDoesNotNest) {
  MHANDLE active = NewBook(), other = NewBook();
  mGEActivateBook(active, 1);
  Book(other).nMode = 1;
  // The switch replaces the editor's current book and mode until the matching call with 0 brings
  // back the book that was active before.
  mGEUseBook(other, 1);
  EXPECT_EQ(mEditorState().pgeb, &Book(other));
  EXPECT_EQ(mGEGetMode(), 1);
  {
    qvxtest::PromptRecorder prompts;
    // A second switch would need a second book to return to, so it is refused even for the book
    // that was active, and the first switch stays in force.
    mGEUseBook(active, 1);
    ASSERT_EQ(prompts.count(), 1u);
    EXPECT_NE(prompts.last().text.find("!bWasSet"), std::string::npos) << prompts.last().text;
  }
  EXPECT_EQ(mEditorState().pgeb, &Book(other));
  mGEUseBook(other, 0);
  EXPECT_EQ(mGetActiveBook(), active);
  EXPECT_EQ(mEditorState().pgeb, &Book(active));
  {
    qvxtest::PromptRecorder prompts;
    // A switch back without an open switch also asserts and leaves the active book in place.
    mGEUseBook(other, 0);
    ASSERT_EQ(prompts.count(), 1u);
    EXPECT_NE(prompts.last().text.find("bWasSet"), std::string::npos) << prompts.last().text;
  }
  EXPECT_EQ(mGetActiveBook(), active);

  // With no book active the switch back leaves none active.
  mGEActivateBook(active, 0);
  mGEUseBook(other, 1);
  mGEUseBook(other, 0);
  EXPECT_EQ(mGetActiveBook(), nullptr);
  EXPECT_EQ(mGEGetMode(), -1);
}

TEST_F(EditorBook, DestroyingABookKeepsAnotherActiveBookActive) {
  MHANDLE kept = NewBook(), going = NewBook();
  Book(going).nMode = 2;
  mGEActivateBook(kept, 1);
  // Drops the entry made by activating the kept book, so that what follows comes from the
  // destruction alone.
  g_books.clear();
  // The address is taken now because the handle can no longer be locked once the book is gone.
  // Afterwards it is only compared, never read through.
  const void* goingAddress = &Book(going);
  Destroy(going);
  EXPECT_EQ(mGetActiveBook(), kept);
  EXPECT_EQ(mEditorState().pgeb, &Book(kept));
  ASSERT_FALSE(g_books.empty());
  EXPECT_NE(std::find(g_books.begin(), g_books.end(), goingAddress), g_books.end())
      << "the host sees the book while it goes";
  // The kept book is announced again at the end, so the host is not left holding the address of
  // the destroyed one.
  EXPECT_EQ(g_books.back(), &Book(kept));
  EXPECT_EQ(g_brushingEnds, std::vector<INT4>{0}) << "a book in brush mode ends brushing";
}

TEST_F(EditorBook, DestroyingTheActiveBookLeavesNoneActive) {
  MHANDLE going = NewBook();
  mGEActivateBook(going, 1);
  // The book is destroyed while still active: the destruction itself clears the editor's pointer
  // and passes null to the host. Its mode is still 0, so brushing is not ended, unlike for the
  // book of mode 2 above.
  Destroy(going);
  EXPECT_EQ(mGetActiveBook(), nullptr);
  EXPECT_EQ(mEditorState().pgeb, nullptr);
  EXPECT_EQ(g_books.back(), nullptr);
  EXPECT_TRUE(g_brushingEnds.empty());
}

TEST_F(EditorBook, UserOptionsOfTheOpenSegment) {
  mDLOpenSegment("/test/graph/object");
  mSetUserInteger("LineCt", 3);
  mSetUserInteger("Polygon", -2);
  // 70000 is above 65535 and does not fit in 16 bits, so this value checks that the long pair
  // keeps the full number.
  mSetUserLong("CharCt", 70000);
  mSetUserFloat("Angle", 37.5F);
  EXPECT_EQ(mShowUserInteger("LineCt"), 3);
  EXPECT_EQ(mShowUserInteger("Polygon"), -2);
  EXPECT_EQ(mShowUserLong("CharCt"), 70000);
  EXPECT_FLOAT_EQ(mShowUserFloat("Angle"), 37.5F);
  // Options the segment does not carry read as 0.
  EXPECT_EQ(mShowUserInteger("TopLayer"), 0);
  EXPECT_EQ(mShowUserLong("forward arrow"), 0);
  EXPECT_EQ(mShowUserFloat("backward arrow"), 0.0F);
  mDLCloseSegment();
}

}  // namespace
