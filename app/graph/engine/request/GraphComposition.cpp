// The programmatic graph composition (see GraphComposition.h).
#include "graph/engine/request/GraphComposition.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/ScratchColumns.h"
#include "compute/VariableAccess.h"
#include "graph/engine/DataElements.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/GraphEngineServices.h"
#include "graph/engine/layout/CommandWords.h"
#include "graph/engine/layout/LayoutPage.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/plot/MatrixPlotCommand.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/symbol/Categories.h"
#include "interp/CommandCycle.h"
#include "interp/InterpreterAccess.h"
#include "interp/InterpreterSizes.h"
#include "interp/ParsedCommand.h"
#include "macro/MacroNames.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"
#include "interp/CommandKit.h"

// Builds and draws a graph from code instead of subcommand lines. Opening marks the work area,
// takes the request block and resets the options; scratch columns and linked panel records are
// added next, the drawers run over the panels, and closing gives the space back. The shared
// composition holds the mark and the columns to empty, while the panel count and first record live
// in the graph core state. Errors do not unwind: making columns or panels returns early once the
// error count is above 0, but CACLOSE does not test it, so it still clears up after a failure.
GraphComposition& mGraphComposition() {
  static GraphComposition composition;
  return composition;
}

namespace {

constexpr INT4 kRequestBlock = 400, kLargestRequestBlock = 3200;
constexpr INT4 kUsualList = 250, kListSlack = 50;
constexpr INT4 kFirstScratch = 500, kLastScratch = 1000;
constexpr INT4 kFirstScratchMatrix = 50, kLastScratchMatrix = 100;

bool Failing() { return mErrorCount() > 0; }

// The highest number of the kind in use (0 when none is).
INT4 HighestInUse(INT4 kind) {
  for (INT4 k = mGetLastVarID(kind); k >= 1; --k)
    if (mIsRCInUse(kind, k)) return k;
  return 0;
}

// The first number from first to last not in use, else the highest in use + 1
// (at least 1); above last: -1.
INT4 FreeNumber(INT4 kind, INT4 first, INT4 last) {
  // Callers must test for a negative number before they allocate.
  for (INT4 k = first; k <= last; ++k)
    if (!mIsRCInUse(kind, k)) return k;
  const INT4 next = std::max(HighestInUse(kind) + 1, INT4{1});
  return next > last ? -1 : next;
}

// Empties a scratch variable and blanks its name.
void Empty(INT4 kind, INT4 number) {
  if (kind == VT_COL) mEraseScratchColumn(number);
  else VARERA(kind, number, 0, mWorkArea());
  MVARCHKF(kind, number);
}

void Open(INT4 n, INT4 blockWords, WorkArea& WORK) {
  GraphComposition& c = mGraphComposition();
  // Starting afresh forgets the earlier list without emptying its columns, so an earlier
  // composition has to be closed first.
  c = GraphComposition{};
  mCategoryPositions() = CategoryPositions{};
  // Taken before the request block, so that going back to the mark releases the block too.
  c.mark = WRKTOP(WORK);
  c.freeAtOpening = WRKFRE(WORK);
  // Room for 10 columns makes a list of 60; 0 or less gives 250.
  c.capacity = n > 0 ? n + kListSlack : kUsualList;
  c.scratch.reserve(static_cast<size_t>(c.capacity));
  if (Failing()) return;
  INT4 h = 0;
  WRKGET(blockWords, kWorkDoubles, h, WORK);
  if (Failing()) return;
  GraphCoreState& core = mGraphCore();
  core.header = h;
  core.itemCount = 0;
  // One past the block's last word: the block runs from h to h + blockWords - 1.
  mRequestBuilder().fixedEnd = h + blockWords;
  CARESET();
  // Set after CARESET, so that the option reset cannot undo it.
  mGraphOptions().switches.graphFamily = 2;
}

// Runs draw(k) for every panel k, the panel current.
template <typename Draw>
void EachPanel(const char* word, Draw draw) {
  // Named so that it lives until the function returns and the command word covers the whole loop.
  const GraphCommandWordScope scope(word);
  const INT4 panels = mGraphCore().panelCount;
  // The count is read once before drawing, and the first panel that fails stops the rest.
  for (INT4 k = 1; k <= panels && !Failing(); ++k) {
    mGraphOptions().panel = k;
    draw(k);
  }
}

}  // namespace

// Strictly less: a request for exactly the free words gives -1.
INT4 CAROOM(INT4 n, WorkArea& WORK) { return n < WRKFRE(WORK) ? 1 : -1; }

void CAOPEN(INT4 n, WorkArea& WORK) { Open(n, kRequestBlock, WORK); }

// For m = 10 this is (50 + 150) x 8 = 1600 words; from m = 50 on the limit of 3200 applies.
void CAOPENN(INT4 n, INT4 m, WorkArea& WORK) { Open(n, std::min((5 * m + 150) * 8, kLargestRequestBlock), WORK); }

void CARESET() {
  mGraphCore().panelCount = 0;
  mGraphOptions().panel = 1;
  GRESETOPT();
  graphopt::RegionDefaults& regions = mGraphOptions().regions;
  for (INT4 a = 0; a < 3; ++a) regions.rangeMin[a] = regions.rangeMax[a] = kMissingValue;
}

void CARESET0() {
  mGraphOptions().panel = 0;
  GRESETOPT();
  ItemLoaderContext& context = mItemLoaderContext();
  context.xData = context.yData = context.xRows = context.yRows = 0;
}

void CACLOSE(WorkArea& WORK) {
  GraphComposition& composition = mGraphComposition();
  // Emptied before the work area is cut back, while the columns' data is still in place.
  for (const INT4 c : composition.scratch) Empty(VT_COL, c);
  composition.scratch.clear();
  // The request, its blocks, the panel records and the columns' data go with the mark.
  if (composition.mark > 0 && WRKTOP(WORK) > composition.mark) WRKSTP(composition.mark, WORK);
  // With the mark at 0 and the list empty, a second close does nothing.
  composition.mark = 0;
}

void CANEWCOL(INT4 n, INT4& c, INT4& d, WorkArea& WORK) {
  // Zeroed first, so that the caller gets 0 for both after any early return.
  c = d = 0;
  if (Failing()) return;
  GraphComposition& composition = mGraphComposition();
  // Checked before allocating, so that no column is made that the list could not take.
  if (static_cast<INT4>(composition.scratch.size()) >= composition.capacity)
    return mGraphAssert("CAUTL", "109400");
  const INT4 number = FreeNumber(VT_COL, kFirstScratch, kLastScratch);
  if (number < 0) return mGraphAssert("CAUTL", "114000");
  COLALC(n, number, 0, 1, WORK);
  if (Failing()) return;
  MVARCHK(VT_COL, number);
  // Listed only after the allocation succeeded; CACLOSE empties just what is listed.
  composition.scratch.push_back(number);
  c = number;
  d = mGetRCAddress(VT_COL, number);
}

void CANEWCOLD(INT4 n, INT4 w, INT4& c, INT4& d, WorkArea& WORK) {
  c = d = 0;
  if (Failing()) return;
  GraphComposition& composition = mGraphComposition();
  if (static_cast<INT4>(composition.scratch.size()) >= composition.capacity)
    return mGraphAssert("CAUTL", "124200");
  const INT4 highest = HighestInUse(VT_COL);
  INT4 number = 0;
  // Searches downward from below the highest in use. With 12 the highest and 5 and 9 free, 9 is
  // taken; with no gap it becomes 13, and with no columns at all 1.
  for (INT4 k = highest - 1; k >= 1 && number == 0; --k)
    if (!mIsRCInUse(VT_COL, k)) number = k;
  if (number == 0) number = std::max(highest + 1, INT4{1});
  if (number > kLastScratch) return mGraphAssert("CAUTL", "128000");
  TXTALC(n, w, number, WORK);
  if (Failing()) return;
  // Every cell starts blank to the end of its last word, as the worksheet's own text
  // cells are: the level lists compare texts word by word, so padding left as it was
  // would make equal texts of a width below a whole word different levels.
  if (n > 0) {
    // Rows times words per cell times 8 bytes: 5 rows of 2 words are 80 bytes. The factors are
    // widened first, so the product is not formed in INT4.
    const size_t bytes = static_cast<size_t>(n) * static_cast<size_t>(mGetWordsPerRow(VT_COL, number, nullptr)) * 8;
    std::memset(mGetColCellAddr(number, 1, nullptr), ' ', bytes);
  }
  composition.scratch.push_back(number);
  c = number;
  d = mGetRCAddress(VT_COL, number);
}

INT4 CAGETCOL(INT4& c, WorkArea& WORK) {
  c = FreeNumber(VT_COL, kFirstScratch, kLastScratch);
  // An index of 0 tells the caller that no column was made.
  if (c < 0 || Failing()) return 0;
  COLALC(1, c, 0, 1, WORK);
  if (Failing()) return 0;
  // The address is the index before the first value, hence the 1.
  const INT4 index = mGetRCAddress(VT_COL, c) + 1;
  WORK.SetWord(index, 0.0);
  MVARCHK(VT_COL, c);
  return index;
}

void CAFREECOL(const INT4& c) { Empty(VT_COL, c); }

void CAGETMAT(INT4& m, WorkArea& WORK) {
  m = FreeNumber(VT_MAT, kFirstScratchMatrix, kLastScratchMatrix);
  if (m < 0 || Failing()) return;
  MATALC(1, 1, m, 0, 1, WORK);
  if (Failing()) return;
  MVARCHK(VT_MAT, m);
}

void CAFREEMAT(const INT4& m) { Empty(VT_MAT, m); }

void CAPANEL(INT4& q, INT4 c1, INT4 c2, INT4 d1, INT4 d2, INT4 n, INT4 f1, INT4 f2, WorkArea& WORK) {
  if (Failing()) return;
  constexpr INT4 kTwoVariables = 14;
  INT4 r = 0;
  WRKGET(kTwoVariables, kWorkDoubles, r, WORK);
  if (Failing()) return;
  GraphCoreState& core = mGraphCore();
  // Four leading words hold the panel number, the record length, the link to the next record (0
  // for now) and the number of variables. Five words per variable follow, at 4 to 8 and 9 to 13.
  const double record[kTwoVariables] = {static_cast<double>(core.panelCount + 1), kTwoVariables, 0, 2,
                                        static_cast<double>(c1), static_cast<double>(f1), 0, static_cast<double>(n),
                                        static_cast<double>(d1), static_cast<double>(c2), static_cast<double>(f2), 0,
                                        static_cast<double>(n), static_cast<double>(d2)};
  for (INT4 i = 0; i < kTwoVariables; ++i) WORK.SetWord(r + i, record[i]);
  // The first panel ignores q. For later ones q must still be the record returned by the previous
  // call, since its link word, q + 2, is set to the new record.
  if (core.panelCount == 0)
    core.firstPanel = r;
  else
    WORK.SetWord(q + 2, static_cast<double>(r));
  ++core.panelCount;
  q = r;
}

void CAWTITLE(std::string_view text) {
  auto& title = mCommandCycle().CommandWindowTitle;
  title.fill(' ');
  // Only the part that fits the title is searched. "Plot of Y<x" copies 9 characters; a text that
  // fills the title with no "<" in that part is cut at the title's length.
  const size_t end = text.substr(0, title.size()).find('<');
  if (end == std::string_view::npos && text.size() < title.size()) {
    mGraphAssert("CAUTL", "173000");
    return;
  }
  std::copy_n(text.begin(), std::min(end, title.size()), title.begin());
}

void CARUNPLOT(WorkArea&) {
  EachPanel("PLOT", [](INT4 k) { mGraphLayoutEngine().drawPlot(k); });
}

void CARUNHIST(WorkArea&) {
  EachPanel("HIST", [](INT4 k) { mGraphLayoutEngine().drawHistogram(k); });
}

void CARUNBOXP(WorkArea& WORK) {
  EachPanel("BOXP", [&WORK](INT4 k) { mGraphDataElements().drawBoxplot(k, WORK); });
}

void CARUNCHAR(WorkArea& WORK) {
  EachPanel("CHAR", [&WORK](INT4 k) { mGraphDataElements().drawChart(k, WORK); });
}
void CARUNMATR(INT4 n, WorkArea& WORK) {
  const GraphCommandWordScope scope("MATR");
  // One call draws the whole matrix, so there is no loop over the panels here.
  mDrawMatrixPanels(n, WORK);
}

void CALAYBEG(WorkArea& WORK) {
  // The word covers this call only; each drawer run on the page sets its own.
  const GraphCommandWordScope scope("LAYO");
  mGraphOptions().other.windowRequest[0] = 1;
  mLayoutPageBegin(WORK);
}

void CALAYEND(WorkArea& WORK) {
  const GraphCommandWordScope scope("ENDL");
  mLayoutPageEnd(WORK);
}
