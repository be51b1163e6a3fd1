// The request item loader (see ItemLoader.h): a table, one row per item code,
// names the routine that resets the kind's blocks and reads its fixed values, the
// routine that takes one of its options and where a refused option is reported.
#include "graph/engine/request/ItemLoader.h"

#include <algorithm>
#include <iterator>

#include "graph/engine/EngineAssert.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/options/LightOptions.h"

using namespace graphopt;

namespace {

INT4 Int(double w) { return static_cast<INT4>(w); }

// The running reader of one item: j the word of the next fixed value or option.
struct Reader {
  const double* W;
  INT4 j;
  INT4 Next() { return Int(W[j++]); }
  double Real() { return W[j++]; }
  void Skip(INT4 n) { j += n; }
  // The option at j: its code and the words after it.
  INT4 Code() const { return Int(W[j]); }
  INT4 IntAt(INT4 k) const { return Int(W[j + k]); }
  double RealAt(INT4 k) const { return W[j + k]; }
  AttrList ListAt(INT4 k) const { return {IntAt(k), IntAt(k + 1)}; }
  TextRef TextAt(INT4 k) const { return {IntAt(k), IntAt(k + 1), IntAt(k + 2)}; }
  // An applier steps from one word after the code.
  void Apply(void (*applier)(INT4&, const double*)) {
    INT4 pos = j + 1;
    applier(pos, W);
    j = pos - 1;
  }
};

// What an option handler did: the words it took, or not accepted.
constexpr INT4 kRejected = -1;

bool In(INT4 code, INT4 low, INT4 high) { return code >= low && code <= high; }

// The options shared by the axis, tick and reference kinds.
INT4 FrameOption(Reader& r, INT4& side, INT4& labelOff, INT4* noLine) {
  GraphOptionState& s = mGraphOptions();
  const INT4 c = r.Code();
  if (c == 260) return side = r.IntAt(1), 2;
  if (In(c, 103, 105)) return r.Apply(GOPTLINE), 0;
  if (c == 106 && noLine) return *noLine = 1, 1;
  if (c == 107) return s.label.text = r.TextAt(1), 4;
  if (In(c, 1070, 1079)) return r.Apply(GOPTTEXT), 0;
  if (c == 108) return labelOff = 1, 1;
  return kRejected;
}

// Options 520 to 523 of the connect and area kinds: the fit value and the step.
INT4 FitOption(Reader& r, double& fit, INT4& step) {
  switch (r.Code()) {
    case 520: return fit = r.RealAt(1), step = -9, 2;
    case 521: return step = r.IntAt(1), fit = kMissing, 2;
    case 523: return fit = kMissing, step = -9, 1;
    default: return kRejected;
  }
}

// The current panel's data into an element's block.
template <typename Block>
void PanelCopy(Block& b) {
  const ItemLoaderContext& c = mItemLoaderContext();
  b.xData = c.xData;
  b.yData = c.yData;
  b.rows = std::min(c.xRows, c.yRows);
}
template <typename Block>
void PanelCopyZ(Block& b) {
  PanelCopy(b);
  if (mGraphOptions().switches.graphFamily == 3) b.zData = mItemLoaderContext().zData;
}

bool MatrixUpperRight() {
  const ItemLoaderContext& c = mItemLoaderContext();
  return c.matrixPlot != 0 && c.matrixForm == 3;
}

// Four region values in request order (x-min, x-max, y-min, y-max) into a region.
void Region(Reader& r, double* region) {
  region[0] = r.Real();
  region[3] = r.Real();
  region[1] = r.Real();
  region[4] = r.Real();
}

// An option handler that hands every option of the item to one attribute applier.
template <void (*applier)(INT4&, const double*)>
INT4 ApplyEach(Reader& q) {
  return q.Apply(applier), 0;
}

// An option handler that hands the options from low to high to one applier and
// refuses the rest.
template <void (*applier)(INT4&, const double*), INT4 low, INT4 high>
INT4 ApplyRange(Reader& q) {
  return In(q.Code(), low, high) ? (q.Apply(applier), 0) : kRejected;
}

// Item 60 is known but loads nothing: no block is reset and no word read.
void Nothing(INT4, Reader&) {}

// Axis (26), tick (28), grid (30) and reference (32) items.

void StartAxis(INT4, Reader& r) {
  GraphOptionState& s = mGraphOptions();
  GRSTFRAMEO(), GRSTLABEL(), GRSTCONN();
  if (MatrixUpperRight()) s.axis.side = mItemLoaderContext().matrixAxisSide;
  s.axis.axis = r.Next();
  s.axis.start = r.Real();
  s.axis.end = r.Real();
}

INT4 AxisOption(Reader& q) {
  AxisOptions& a = mGraphOptions().axis;
  return FrameOption(q, a.side, a.labelOff, &a.noLine);
}

void StartTick(INT4, Reader& r) {
  GraphOptionState& s = mGraphOptions();
  GRSTSCALE(), GRSTLABEL(), GRSTCONN();
  if (MatrixUpperRight()) s.tick.side = mItemLoaderContext().matrixAxisSide;
  s.tick.axis = r.Next();
  s.tick.positionCount = r.Next();
  s.tick.positionIndex = r.Next();
}

INT4 TickOption(Reader& q) {
  TickOptions& t = mGraphOptions().tick;
  switch (q.Code()) {
    case 286: return t.majorCount = q.IntAt(1), t.minorCount = q.IntAt(2), 3;
    case 288: return t.majorOrientation = q.IntAt(1), t.minorOrientation = q.IntAt(2), 3;
    case 281: return t.majorLength = q.RealAt(1), t.minorLength = q.RealAt(2), 3;
    default: return FrameOption(q, t.side, t.labelsOff, nullptr);
  }
}

void StartGrid(INT4, Reader& r) {
  GraphOptionState& s = mGraphOptions();
  GRSTGRID(), GRSTLABEL(), GRSTCONN();
  if (MatrixUpperRight()) s.grid.side = mItemLoaderContext().matrixAxisSide;
  s.grid.axis = r.Next();
}

INT4 GridOption(Reader& q) {
  const INT4 c = q.Code();
  if (c == 260) return mGraphOptions().grid.side = q.IntAt(1), 2;
  if (c == 286 || c == 288) return 2;
  if (c == 287 || c == 289) return 1;
  if (In(c, 103, 105)) return q.Apply(GOPTLINE), 0;
  return kRejected;
}

void StartReference(INT4, Reader& r) {
  GraphOptionState& s = mGraphOptions();
  GRSTREFE(), GRSTCONN(), GRSTLABEL();
  if (MatrixUpperRight()) s.reference.side = 1;
  s.reference.axis = r.Next();
  s.reference.valueCount = r.Next();
  s.reference.valuePosition = r.Next();
}

INT4 ReferenceOption(Reader& q) {
  ReferenceOptions& o = mGraphOptions().reference;
  return FrameOption(q, o.side, o.labelOff, &o.noLine);
}

// Title (34) and footnote (36) items: the text, then its alignment and text options.

template <TitleOptions GraphOptionState::*title, void (*reset)()>
void StartTitle(INT4, Reader& r) {
  GRSTLABEL();
  reset();
  TitleOptions& t = mGraphOptions().*title;
  t.text = r.TextAt(0);
  r.Skip(3);
}

template <TitleOptions GraphOptionState::*title>
INT4 TitleOption(Reader& q) {
  const INT4 c = q.Code();
  if (In(c, 1080, 1082)) return (mGraphOptions().*title).alignment = c - 1081, 1;
  return q.Apply(GOPTTEXT), 0;
}

// Annotation items: symbols (42), lines (43) and polygons (44), each with its own
// attribute block.
template <void (*reset)()>
void StartAnnotation(INT4, Reader& r) {
  GraphOptionState& s = mGraphOptions();
  reset();
  s.annotation.count = r.Next();
  s.annotation.xBlock = r.Next();
  s.annotation.yBlock = r.Next();
}

void StartText(INT4, Reader& r) {
  GraphOptionState& s = mGraphOptions();
  GRSTTEXT(), GRSTLABEL();
  s.text.x = r.Real();
  s.text.y = r.Real();
  s.text.text = r.TextAt(0);
  r.Skip(3);
}

// Region items: figure (17), data (18), legend (19) and margins (20).
void StartRegion(INT4 code, Reader& r) {
  GraphOptionState& s = mGraphOptions();
  const ItemLoaderContext& ctx = mItemLoaderContext();
  GRSTFILL();
  if (code == 19) GRSTLABEL(), GRSTTEXT();
  RegionDefaults& g = s.regions;
  if (code == 18 && ctx.matrixPlot != 0) {
    r.Skip(4);  // the matrix plot places its data regions itself
  } else {
    Region(r, code == 17 ? g.figure : code == 18 ? g.data : code == 19 ? g.legend : g.margins);
  }
  if (code == 18 && ctx.matrixPlot == 0 && s.switches.graphFamily != 3) {
    // The inner area: the data region less the margins.
    g.six[0] = g.data[0] + g.margins[0];
    g.six[1] = g.data[1] + g.margins[1];
    g.six[3] = g.data[3] - g.margins[3];
    g.six[4] = g.data[4] - g.margins[4];
  }
}

INT4 LegendRegionOption(Reader& q) {
  return q.Apply(In(q.Code(), 1070, 1079) ? GOPTTEXT : GOPTFILL), 0;
}

// Symbol items (50).

void StartSymbol(INT4, Reader& r) {
  GraphOptionState& s = mGraphOptions();
  GRSTSYMB(), GRSTBOX(), GRSTLABEL();
  PanelCopyZ(s.symbol);
  s.symbol.itemValue[0] = r.Next();
  s.symbol.itemValue[1] = r.Next();
}

INT4 SymbolOption(Reader& q) {
  SymbolOptions& o = mGraphOptions().symbol;
  INT4* choice = o.choice;  // options 501, 500, 503, 504
  const auto first = [&q](INT4 k) { return q.W[q.IntAt(k + 1) + 1]; };
  switch (q.Code()) {
    case 500: return choice[1] = 1, choice[0] = choice[2] = choice[3] = 0, 1;
    case 501: return choice[0] = 1, choice[1] = 0, 1;
    case 503: return choice[2] = 1, choice[3] = choice[1] = 0, 1;
    case 504: return choice[3] = 1, choice[2] = choice[1] = 0, 1;
    case 505:
      o.typeKind = q.IntAt(1);
      if (o.typeKind == 0) return o.type = q.ListAt(2), 4;
      return o.typeTexts = q.TextAt(2), 5;
    case 506: return o.colour = q.ListAt(1), 3;
    case 507: return o.size = q.ListAt(1), 3;
    case 508: return o.font = q.ListAt(1), 3;
    case 107: return o.noDataLabels = 0, o.labelText = q.TextAt(1), 4;
    case 1070: return o.labelFont = Int(first(1)), 3;
    case 1071: return o.labelColour = Int(first(1)), 3;
    case 1072: return o.labelSize = first(1), 3;
    case 1073: return o.labelAngle[0] = q.RealAt(1), o.labelAngle[1] = q.RealAt(2), 3;
    case 1074: return o.labelPrecision = q.IntAt(1), 2;
    case 1075: return o.labelPlacement[0] = q.IntAt(1), o.labelPlacement[1] = q.IntAt(2), 3;
    case 1076: return o.labelOffset[0] = q.RealAt(1), o.labelOffset[1] = q.RealAt(2), 3;
    case 108: return o.noDataLabels = 1, 1;
    default: return kRejected;
  }
}

// Connect (52, 53), projection (55) and area (57) items.

void StartConnect(INT4, Reader& r) {
  GraphOptionState& s = mGraphOptions();
  GRSTLINE(), GRSTCONN(), GRSTLABEL();
  PanelCopy(s.connect);
  s.connect.itemValue1 = r.Next();
  s.connect.itemValue2 = r.Next();
}

INT4 ConnectOption(Reader& q) {
  ConnectOptions& o = mGraphOptions().connect;
  switch (q.Code()) {
    case 502: return o.flag502 = 1, o.median = 0, 1;
    case 503: return o.median = 1, o.flag502 = 0, 1;
    case 522: return o.order = q.IntAt(1), 2;
    default:
      if (In(q.Code(), 103, 105)) return q.Apply(GOPTLINE), 0;
      return FitOption(q, o.fit, o.step);
  }
}

void StartProjection(INT4, Reader& r) {
  GraphOptionState& s = mGraphOptions();
  GRSTPROJ(), GRSTCONN(), GRSTLABEL();
  PanelCopyZ(s.project);
  s.project.itemValue1 = r.Next();
  s.project.itemValue2 = r.Next();
}

INT4 ProjectionOption(Reader& q) {
  ProjectOptions& o = mGraphOptions().project;
  if (q.Code() == 550) return o.direction = q.IntAt(1), 2;
  if (q.Code() == 551) return o.base = q.ListAt(1), 3;
  if (In(q.Code(), 103, 105)) return q.Apply(GOPTLINE), 0;
  return kRejected;
}

void StartArea(INT4, Reader& r) {
  GraphOptionState& s = mGraphOptions();
  GRSTAREA(), GRSTFILL(), GRSTLABEL();
  PanelCopy(s.area);
  s.area.itemValue1 = r.Next();
  s.area.itemValue2 = r.Next();
}

INT4 AreaOption(Reader& q) {
  AreaOptions& o = mGraphOptions().area;
  switch (q.Code()) {
    case 550: {
      const INT4 a = o.direction = q.IntAt(1);
      if (o.baseMode == -9 && (a == 1 || a == 2)) o.baseMode = a == 2 ? 1 : 2;
      return 2;
    }
    case 551: return o.base = q.ListAt(1), 3;
    case 522: return o.baseMode = q.IntAt(1), 2;
    default:
      if (In(q.Code(), 110, 114)) return q.Apply(GOPTFILL), 0;
      return FitOption(q, o.fit, o.step);
  }
}

// Bar (70) and box (72) items.

void StartBar(INT4, Reader& r) {
  GraphOptionState& s = mGraphOptions();
  GRSTBAR(), GRSTFILL(), GRSTLABEL();
  s.bar.itemValue[0] = r.Next();
  s.bar.itemValue[1] = r.Next();
}

INT4 BarOption(Reader& q) {
  GraphOptionState& g = mGraphOptions();
  const INT4 c = q.Code();
  if (c == 700) return g.bar.width = q.ListAt(1), 3;
  if (c == 551) return g.bar.base = q.ListAt(1), 3;
  if (c == 107) return g.label.text = q.TextAt(1), 4;
  if (In(c, 1070, 1079)) return q.Apply(GOPTTEXT), 0;
  if (c == 108) return g.symbol.noDataLabels = 1, 1;
  if (In(c, 110, 114)) return q.Apply(GOPTFILL), 0;
  return kRejected;
}

void StartBox(INT4, Reader& r) {
  GraphOptionState& s = mGraphOptions();
  GRSTBOXP(), GRSTFILL(), GRSTLABEL();
  s.box.itemValue[0] = r.Next();
  s.box.itemValue[1] = r.Next();
}

INT4 BoxOption(Reader& q) {
  BoxOptions& o = mGraphOptions().box;
  switch (q.Code()) {
    case 720: return o.kindOne = 1, o.kindTwo = o.kindThree = 0, o.kindOneValue = q.RealAt(1), 2;
    case 721: return o.kindTwo = 1, o.kindOne = o.kindThree = 0, 1;
    case 722: return o.kindThree = 1, o.kindOne = o.kindTwo = 0, 1;
    case 700: return o.width[0] = q.IntAt(1), o.width[1] = q.IntAt(2), o.widthValue = kMissing, 3;
    case 723: return o.width[0] = o.width[1] = 0, o.widthValue = q.RealAt(1), 2;
    case 724: return o.whiskers = 1, 1;
    case 725: return o.whiskers = 0, 1;
    default:
      if (In(q.Code(), 110, 114)) return q.Apply(GOPTFILL), 0;
      return kRejected;
  }
}

// The whiskers a box's kind implies when no option named them; the third kind has none.
void SettleBoxWhiskers() {
  BoxOptions& o = mGraphOptions().box;
  if (o.whiskers == -9) o.whiskers = o.kindTwo == 1 ? 1 : 0;
  if (o.whiskers == 1 && o.kindThree == 1) o.whiskers = 0;
}

// Smoother (39), line (40) and fill (58) items.

void StartSmoother(INT4, Reader& r) {
  GraphOptionState& s = mGraphOptions();
  GRSTSMOOTH(), GRSTCONN(), GRSTLABEL();
  PanelCopy(s.smoother);
  s.smoother.itemValue1 = r.Next();
  s.smoother.itemValue2 = r.Next();
}

INT4 SmootherOption(Reader& q) {
  SmootherOptions& o = mGraphOptions().smoother;
  switch (q.Code()) {
    case 391: return o.fraction = q.RealAt(1), 2;
    case 392: return o.steps = q.IntAt(1), 2;
    case 393: return o.store[0] = 1, o.storeTarget[0] = q.IntAt(2), 3;
    case 394: return o.store[1] = 1, o.storeTarget[1] = q.IntAt(2), 3;
    default:
      if (In(q.Code(), 103, 105)) return q.Apply(GOPTLINE), 0;
      return kRejected;
  }
}

void StartLine(INT4, Reader& r) {
  GRSTCONN();
  r.Skip(2);
}

void StartFill(INT4, Reader&) { GRSTFILL(); }

// Light (59) and label element (54) items.

void StartLight(INT4, Reader& r) {
  G3LRESET();
  for (double& d : mLightOptions().direction) d = r.Real();
}

INT4 LightOption(Reader& q) {
  LightOptions& o = mLightOptions();
  switch (q.Code()) {
    case 591: return o.colour = q.IntAt(1), 2;
    case 592: return o.system = q.IntAt(1), 2;
    case 593: return o.visible = q.IntAt(1), 2;
    default: return kRejected;
  }
}

void StartLabelElement(INT4, Reader& r) {
  GraphOptionState& s = mGraphOptions();
  GRSTLABEL();
  s.labelElement.itemValue1 = r.Next();
  s.labelElement.textR = s.labelElement.textL = 0;
}

INT4 LabelElementOption(Reader& q) {
  GraphOptionState& g = mGraphOptions();
  switch (q.Code()) {
    case 107: return g.labelElement.textR = q.IntAt(1), g.labelElement.textL = q.IntAt(3), 4;
    case 506: return g.label.colour = q.ListAt(1), 3;
    case 507: return g.label.size = q.ListAt(1), 3;
    case 508: return g.label.font = q.ListAt(1), 3;
    default: return kRejected;
  }
}

// Items without options: the time element (75), the time start (71), the
// histogram's cut points (90), midpoints (91) and interval counts (92), and the
// time units.

void StartTimeElement(INT4, Reader& r) {
  ItemLoaderContext& ctx = mItemLoaderContext();
  ctx.timeElement[0] = r.Next();
  ctx.timeElement[1] = r.Next();
}

void StartTimeStart(INT4, Reader& r) {
  ItemLoaderContext& ctx = mItemLoaderContext();
  ctx.timeStart[0] = r.Next();
  ctx.timeStart[1] = r.Next();
}

void StartHistogram(INT4 code, Reader& r) {
  r.Skip(1);
  const AttrList pair{r.Next(), r.Next()};
  HistogramOptions& h = mGraphOptions().histogram;
  if (code == 90) h.cutPoints = pair;
  if (code == 91) h.midpoints = pair;
  if (code == 92) h.intervalCounts = pair, h.cutPoints.count = h.midpoints.count = 0;
}

// The codes of the time units in the order of ItemLoaderContext::units.
constexpr INT4 kUnitCodes[] = {61, 62, 63, 64, 67, 68, 69, 73, 74};

void StartTimeUnit(INT4 code, Reader& r) {
  const auto at = std::find(std::begin(kUnitCodes), std::end(kUnitCodes), code);
  ItemLoaderContext::Unit& u = mItemLoaderContext().units[at - std::begin(kUnitCodes)];
  r.Skip(1);
  u.count = r.Next();
  u.position = r.Next();
  u.state = 0;
}

// One kind of item: start resets its blocks and reads its fixed values; option
// takes the option at the reader (the words taken, 0 when an applier stepped
// itself, kRejected for a code the kind does not accept; none for an item without
// options), refusals are reported at location, and after settles what the options
// leave open.
struct ItemKind {
  INT4 code;
  void (*start)(INT4 code, Reader& r);
  INT4 (*option)(Reader& q);
  const char* location;
  void (*after)();
};

using GS = GraphOptionState;

// The codes the loader knows, in the order of its documented table.
constexpr ItemKind kKinds[] = {
    {26, StartAxis, AxisOption, "068000", nullptr},
    {28, StartTick, TickOption, "097000", nullptr},
    {30, StartGrid, GridOption, "119500", nullptr},
    {32, StartReference, ReferenceOption, "144500", nullptr},
    {34, StartTitle<&GS::title, GRSTCLAB>, TitleOption<&GS::title>, nullptr, nullptr},
    {36, StartTitle<&GS::footnote, GRSTFOOT>, TitleOption<&GS::footnote>, nullptr, nullptr},
    {42, StartAnnotation<GRSTBOX>, ApplyEach<GOPTSYMB>, nullptr, nullptr},
    {43, StartAnnotation<GRSTCONN>, ApplyEach<GOPTLINE>, nullptr, nullptr},
    {44, StartAnnotation<GRSTFILL>, ApplyEach<GOPTFILL>, nullptr, nullptr},
    {45, StartText, ApplyEach<GOPTTEXT>, nullptr, nullptr},
    {17, StartRegion, ApplyEach<GOPTFILL>, nullptr, nullptr},
    {18, StartRegion, ApplyEach<GOPTFILL>, nullptr, nullptr},
    {19, StartRegion, LegendRegionOption, nullptr, nullptr},
    {20, StartRegion, ApplyEach<GOPTFILL>, nullptr, nullptr},
    {50, StartSymbol, SymbolOption, "311000", nullptr},
    {52, StartConnect, ConnectOption, "339500", nullptr},
    {55, StartProjection, ProjectionOption, "358500", nullptr},
    {57, StartArea, AreaOption, "387500", nullptr},
    {60, Nothing, nullptr, nullptr, nullptr},
    {70, StartBar, BarOption, "416000", nullptr},
    {72, StartBox, BoxOption, "445000", SettleBoxWhiskers},
    {61, StartTimeUnit, nullptr, nullptr, nullptr},
    {73, StartTimeUnit, nullptr, nullptr, nullptr},
    {62, StartTimeUnit, nullptr, nullptr, nullptr},
    {63, StartTimeUnit, nullptr, nullptr, nullptr},
    {71, StartTimeStart, nullptr, nullptr, nullptr},
    {64, StartTimeUnit, nullptr, nullptr, nullptr},
    {53, StartConnect, ConnectOption, "339500", nullptr},
    {67, StartTimeUnit, nullptr, nullptr, nullptr},
    {68, StartTimeUnit, nullptr, nullptr, nullptr},
    {69, StartTimeUnit, nullptr, nullptr, nullptr},
    {90, StartHistogram, nullptr, nullptr, nullptr},
    {91, StartHistogram, nullptr, nullptr, nullptr},
    {92, StartHistogram, nullptr, nullptr, nullptr},
    {54, StartLabelElement, LabelElementOption, "529500", nullptr},
    {75, StartTimeElement, nullptr, nullptr, nullptr},
    {39, StartSmoother, SmootherOption, "562000", nullptr},
    {40, StartLine, ApplyRange<GOPTLINE, 103, 105>, "574000", nullptr},
    {58, StartFill, ApplyRange<GOPTFILL, 110, 114>, "582000", nullptr},
    {59, StartLight, LightOption, "597500", nullptr},
    {74, StartTimeUnit, nullptr, nullptr, nullptr},
};

const ItemKind* FindKind(INT4 code) {
  const auto row =
      std::find_if(std::begin(kKinds), std::end(kKinds), [code](const ItemKind& k) { return k.code == code; });
  return row == std::end(kKinds) ? nullptr : row;
}

}  // namespace

ItemLoaderContext& mItemLoaderContext() {
  static ItemLoaderContext context;
  return context;
}

void GITEMLOAD(INT4 code, INT4 p, const double* W) {
  const ItemKind* kind = FindKind(code);
  if (!kind) return mGraphAssert("GGETDAT", "039500");
  const INT4 n = Int(W[p + 3]);
  Reader r{W, p + 5};
  kind->start(code, r);
  if (!kind->option) return;
  for (INT4 i = 0; i < n; ++i) {
    const INT4 words = kind->option(r);
    if (words == kRejected) {
      // Not accepted: reported, and the next option is read at the same word.
      mGraphAssert("GGETDAT", kind->location);
      continue;
    }
    r.Skip(words);
  }
  if (kind->after) kind->after();
}
