// The request item loader (see ItemLoader.h).
#include "graph/engine/request/ItemLoader.h"

#include <algorithm>
#include <array>

#include "graph/engine/EngineAssert.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/options/LightOptions.h"

using namespace graphopt;

namespace {

// The codes the loader knows, in its table's order.
constexpr std::array<INT4, 41> kCodes = {26, 28, 30, 32, 34, 36, 42, 43, 44, 45, 17, 18, 19, 20,
                                         50, 52, 55, 57, 60, 70, 72, 61, 73, 62, 63, 71, 64, 53,
                                         67, 68, 69, 90, 91, 92, 54, 75, 39, 40, 58, 59, 74};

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
    case 521: return step = r.IntAt(1), fit = kMissingValue, 2;
    case 523: return fit = kMissingValue, step = -9, 1;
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

INT4 TimeUnit(INT4 code) {
  switch (code) {
    case 61: return 0;
    case 62: return 1;
    case 63: return 2;
    case 64: return 3;
    case 67: return 4;
    case 68: return 5;
    case 69: return 6;
    case 73: return 7;
    case 74: return 8;
    default: return -1;
  }
}

}  // namespace

ItemLoaderContext& mItemLoaderContext() {
  static ItemLoaderContext context;
  return context;
}

void GITEMLOAD(INT4 code, INT4 p, const double* W) {
  if (std::find(kCodes.begin(), kCodes.end(), code) == kCodes.end()) return mGraphAssert("GGETDAT", "039500");
  GraphOptionState& s = mGraphOptions();
  ItemLoaderContext& ctx = mItemLoaderContext();
  const INT4 n = Int(W[p + 3]);
  Reader r{W, p + 5};
  // The kind's option handler (the words taken, 0 when an applier stepped itself,
  // kRejected for a code it does not accept) and its assertion location.
  INT4 (*option)(Reader&) = nullptr;
  const char* location = nullptr;
  void (*after)() = nullptr;

  switch (code) {
    case 26:
      GRSTFRAMEO(), GRSTLABEL(), GRSTCONN();
      if (MatrixUpperRight()) s.axis.side = ctx.matrixAxisSide;
      s.axis.axis = r.Next();
      s.axis.start = r.Real();
      s.axis.end = r.Real();
      option = [](Reader& q) {
        AxisOptions& a = mGraphOptions().axis;
        return FrameOption(q, a.side, a.labelOff, &a.noLine);
      };
      location = "068000";
      break;
    case 28:
      GRSTSCALE(), GRSTLABEL(), GRSTCONN();
      if (MatrixUpperRight()) s.tick.side = ctx.matrixAxisSide;
      s.tick.axis = r.Next();
      s.tick.positionCount = r.Next();
      s.tick.positionIndex = r.Next();
      option = [](Reader& q) {
        TickOptions& t = mGraphOptions().tick;
        switch (q.Code()) {
          case 286: return t.majorCount = q.IntAt(1), t.minorCount = q.IntAt(2), 3;
          case 288: return t.majorOrientation = q.IntAt(1), t.minorOrientation = q.IntAt(2), 3;
          case 281: return t.majorLength = q.RealAt(1), t.minorLength = q.RealAt(2), 3;
          default: return FrameOption(q, t.side, t.labelsOff, nullptr);
        }
      };
      location = "097000";
      break;
    case 30:
      GRSTGRID(), GRSTLABEL(), GRSTCONN();
      if (MatrixUpperRight()) s.grid.side = ctx.matrixAxisSide;
      s.grid.axis = r.Next();
      option = [](Reader& q) {
        const INT4 c = q.Code();
        if (c == 260) return mGraphOptions().grid.side = q.IntAt(1), 2;
        if (c == 286 || c == 288) return 2;
        if (c == 287 || c == 289) return 1;
        if (In(c, 103, 105)) return q.Apply(GOPTLINE), 0;
        return kRejected;
      };
      location = "119500";
      break;
    case 32:
      GRSTREFE(), GRSTCONN(), GRSTLABEL();
      if (MatrixUpperRight()) s.reference.side = 1;
      s.reference.axis = r.Next();
      s.reference.valueCount = r.Next();
      s.reference.valuePosition = r.Next();
      option = [](Reader& q) {
        ReferenceOptions& o = mGraphOptions().reference;
        return FrameOption(q, o.side, o.labelOff, &o.noLine);
      };
      location = "144500";
      break;
    case 34:
    case 36: {
      GRSTLABEL();
      code == 34 ? GRSTCLAB() : GRSTFOOT();
      TitleOptions& t = code == 34 ? s.title : s.footnote;
      t.text = r.TextAt(0);
      r.Skip(3);
      option = code == 34 ? +[](Reader& q) {
        const INT4 c = q.Code();
        if (In(c, 1080, 1082)) return mGraphOptions().title.alignment = c - 1081, 1;
        return q.Apply(GOPTTEXT), 0;
      }
                          : +[](Reader& q) {
                              const INT4 c = q.Code();
                              if (In(c, 1080, 1082)) return mGraphOptions().footnote.alignment = c - 1081, 1;
                              return q.Apply(GOPTTEXT), 0;
                            };
      break;
    }
    case 42:
    case 43:
    case 44:
      code == 42 ? GRSTBOX() : code == 43 ? GRSTCONN() : GRSTFILL();
      s.annotation.count = r.Next();
      s.annotation.xBlock = r.Next();
      s.annotation.yBlock = r.Next();
      option = code == 42   ? +[](Reader& q) { return q.Apply(GOPTSYMB), 0; }
               : code == 43 ? +[](Reader& q) { return q.Apply(GOPTLINE), 0; }
                            : +[](Reader& q) { return q.Apply(GOPTFILL), 0; };
      break;
    case 45:
      GRSTTEXT(), GRSTLABEL();
      s.text.x = r.Real();
      s.text.y = r.Real();
      s.text.text = r.TextAt(0);
      r.Skip(3);
      option = [](Reader& q) { return q.Apply(GOPTTEXT), 0; };
      break;
    case 17:
    case 18:
    case 19:
    case 20: {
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
      option = code == 19 ? +[](Reader& q) { return q.Apply(In(q.Code(), 1070, 1079) ? GOPTTEXT : GOPTFILL), 0; }
                          : +[](Reader& q) { return q.Apply(GOPTFILL), 0; };
      break;
    }
    case 50:
      GRSTSYMB(), GRSTBOX(), GRSTLABEL();
      PanelCopyZ(s.symbol);
      s.symbol.itemValue[0] = r.Next();
      s.symbol.itemValue[1] = r.Next();
      option = [](Reader& q) {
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
      };
      location = "311000";
      break;
    case 52:
    case 53:
      GRSTLINE(), GRSTCONN(), GRSTLABEL();
      PanelCopy(s.connect);
      s.connect.itemValue1 = r.Next();
      s.connect.itemValue2 = r.Next();
      option = [](Reader& q) {
        ConnectOptions& o = mGraphOptions().connect;
        switch (q.Code()) {
          case 502: return o.flag502 = 1, o.median = 0, 1;
          case 503: return o.median = 1, o.flag502 = 0, 1;
          case 522: return o.order = q.IntAt(1), 2;
          default:
            if (In(q.Code(), 103, 105)) return q.Apply(GOPTLINE), 0;
            return FitOption(q, o.fit, o.step);
        }
      };
      location = "339500";
      break;
    case 55:
      GRSTPROJ(), GRSTCONN(), GRSTLABEL();
      PanelCopyZ(s.project);
      s.project.itemValue1 = r.Next();
      s.project.itemValue2 = r.Next();
      option = [](Reader& q) {
        ProjectOptions& o = mGraphOptions().project;
        if (q.Code() == 550) return o.direction = q.IntAt(1), 2;
        if (q.Code() == 551) return o.base = q.ListAt(1), 3;
        if (In(q.Code(), 103, 105)) return q.Apply(GOPTLINE), 0;
        return kRejected;
      };
      location = "358500";
      break;
    case 57:
      GRSTAREA(), GRSTFILL(), GRSTLABEL();
      PanelCopy(s.area);
      s.area.itemValue1 = r.Next();
      s.area.itemValue2 = r.Next();
      option = [](Reader& q) {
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
      };
      location = "387500";
      break;
    case 60:
      return;
    case 70:
      GRSTBAR(), GRSTFILL(), GRSTLABEL();
      s.bar.itemValue[0] = r.Next();
      s.bar.itemValue[1] = r.Next();
      option = [](Reader& q) {
        GraphOptionState& g = mGraphOptions();
        const INT4 c = q.Code();
        if (c == 700) return g.bar.width = q.ListAt(1), 3;
        if (c == 551) return g.bar.base = q.ListAt(1), 3;
        if (c == 107) return g.label.text = q.TextAt(1), 4;
        if (In(c, 1070, 1079)) return q.Apply(GOPTTEXT), 0;
        if (c == 108) return g.symbol.noDataLabels = 1, 1;
        if (In(c, 110, 114)) return q.Apply(GOPTFILL), 0;
        return kRejected;
      };
      location = "416000";
      break;
    case 72:
      GRSTBOXP(), GRSTFILL(), GRSTLABEL();
      s.box.itemValue[0] = r.Next();
      s.box.itemValue[1] = r.Next();
      option = [](Reader& q) {
        BoxOptions& o = mGraphOptions().box;
        switch (q.Code()) {
          case 720: return o.kindOne = 1, o.kindTwo = o.kindThree = 0, o.kindOneValue = q.RealAt(1), 2;
          case 721: return o.kindTwo = 1, o.kindOne = o.kindThree = 0, 1;
          case 722: return o.kindThree = 1, o.kindOne = o.kindTwo = 0, 1;
          case 700: return o.width[0] = q.IntAt(1), o.width[1] = q.IntAt(2), o.widthValue = kMissingValue, 3;
          case 723: return o.width[0] = o.width[1] = 0, o.widthValue = q.RealAt(1), 2;
          case 724: return o.whiskers = 1, 1;
          case 725: return o.whiskers = 0, 1;
          default:
            if (In(q.Code(), 110, 114)) return q.Apply(GOPTFILL), 0;
            return kRejected;
        }
      };
      after = [] {
        BoxOptions& o = mGraphOptions().box;
        if (o.whiskers == -9) o.whiskers = o.kindTwo == 1 ? 1 : 0;
        if (o.whiskers == 1 && o.kindThree == 1) o.whiskers = 0;
      };
      location = "445000";
      break;
    case 39:
      GRSTSMOOTH(), GRSTCONN(), GRSTLABEL();
      PanelCopy(s.smoother);
      s.smoother.itemValue1 = r.Next();
      s.smoother.itemValue2 = r.Next();
      option = [](Reader& q) {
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
      };
      location = "562000";
      break;
    case 40:
      GRSTCONN();
      r.Skip(2);
      option = [](Reader& q) { return In(q.Code(), 103, 105) ? (q.Apply(GOPTLINE), 0) : kRejected; };
      location = "574000";
      break;
    case 58:
      GRSTFILL();
      option = [](Reader& q) { return In(q.Code(), 110, 114) ? (q.Apply(GOPTFILL), 0) : kRejected; };
      location = "582000";
      break;
    case 59:
      G3LRESET();
      for (double& d : mLightOptions().direction) d = r.Real();
      option = [](Reader& q) {
        LightOptions& o = mLightOptions();
        switch (q.Code()) {
          case 591: return o.colour = q.IntAt(1), 2;
          case 592: return o.system = q.IntAt(1), 2;
          case 593: return o.visible = q.IntAt(1), 2;
          default: return kRejected;
        }
      };
      location = "597500";
      break;
    case 54:
      GRSTLABEL();
      s.labelElement.itemValue1 = r.Next();
      s.labelElement.textR = s.labelElement.textL = 0;
      option = [](Reader& q) {
        GraphOptionState& g = mGraphOptions();
        switch (q.Code()) {
          case 107: return g.labelElement.textR = q.IntAt(1), g.labelElement.textL = q.IntAt(3), 4;
          case 506: return g.label.colour = q.ListAt(1), 3;
          case 507: return g.label.size = q.ListAt(1), 3;
          case 508: return g.label.font = q.ListAt(1), 3;
          default: return kRejected;
        }
      };
      location = "529500";
      break;
    case 75:
      ctx.timeElement[0] = r.Next();
      ctx.timeElement[1] = r.Next();
      return;
    case 71:
      ctx.timeStart[0] = r.Next();
      ctx.timeStart[1] = r.Next();
      return;
    case 90:
    case 91:
    case 92: {
      r.Skip(1);
      const AttrList pair{r.Next(), r.Next()};
      HistogramOptions& h = s.histogram;
      if (code == 90) h.cutPoints = pair;
      if (code == 91) h.midpoints = pair;
      if (code == 92) h.intervalCounts = pair, h.cutPoints.count = h.midpoints.count = 0;
      return;
    }
    default: {  // the time units
      ItemLoaderContext::Unit& u = ctx.units[TimeUnit(code)];
      r.Skip(1);
      u.count = r.Next();
      u.position = r.Next();
      u.state = 0;
      return;
    }
  }

  for (INT4 i = 0; i < n; ++i) {
    const INT4 words = option(r);
    if (words == kRejected) {
      // Not accepted: reported, and the next option is read at the same word.
      mGraphAssert("GGETDAT", location);
      continue;
    }
    r.Skip(words);
  }
  if (after) after();
}
