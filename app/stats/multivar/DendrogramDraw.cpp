// Drawing the dendrogram (see Dendrogram.h): the geometry of the joins from the
// sorted order matrix, the parts of the final clusters, and the graphs with
// their lines, tick labels, axis titles and cluster labels.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "compute/ErrorRecorder.h"
#include "compute/VariableLabels.h"
#include "graph/engine/GraphUtilities.h"
#include "graph/engine/GroupAttributes.h"
#include "graph/engine/Views.h"
#include "graph/engine/annotation/AnnotationDrawer.h"
#include "graph/engine/frame/TickDrawing.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/TextTools.h"
#include "interp/PackedText.h"
#include "kernels/NumberFields.h"
#include "stats/multivar/Dendrogram.h"
#include "worksheet/VariableRef.h"

namespace {

using graphopt::F;

constexpr INT4 kDendrogramItem = 40;
constexpr double kLeft = 0.125, kRight = 0.95, kBottom = 0.2, kTop = 0.8;

INT4 Abs(INT4 v) { return v < 0 ? -v : v; }

// The latest step t < c - 1 in which the item at p took part; 0 for none.
INT4 LatestStep(INT4 p, INT4 c, const DendrogramWork& w) {
  for (INT4 t = c - 2; t >= 1; --t)
    if (w.at(p, t + 1) != 0) return t;
  return 0;
}

// The scales of the graph being drawn, in (position, level) units.
struct Frame {
  double xlo = 0.5, xhi = 1.5, top = 1.0;
  double X(double x) const { return GRATIO(x, xlo, xhi, kLeft, kRight); }
  double Y(double y) const { return GRATIO(y, 0.0, top, kBottom, kTop); }
};

void Polyline(double x1, double y1, double x2, double y2) {
  const double x[2] = {x1, x2}, y[2] = {y1, y2};
  GPOLYLINE(2, x, y);
}

// The base text size as the text tools take it: the default label size times
// the factor that every label size is multiplied by.
double BaseTextSize() {
  const auto& d = mGraphOptions().defaults;
  return d.labelSize * d.labelSizeFactor;
}

// For its lifetime texts start at their point and are centred on it
// vertically; the alignment asked for before comes back at its end.
class LeftAligned {
 public:
  LeftAligned() : saved_{mTextState().requested[0], mTextState().requested[1]} { GSETTFONT(-1, 0); }
  ~LeftAligned() { GSETTFONT(saved_[0], saved_[1]); }
  LeftAligned(const LeftAligned&) = delete;
  LeftAligned& operator=(const LeftAligned&) = delete;

 private:
  INT4 saved_[2];
};

void OpenFigure(const char* path) {
  GOPENNUM(path, "Dend");
  GSETVIEW(mClipRegions().current);
}

// DENDLINES: the joins of the part in the group's line attributes.
void DENDLINES(INT4 group, INT4 c1, INT4 c2, INT4 f, INT4 l, const Frame& frame, const DendrogramWork& w,
               DendrogramPicture& d, WorkArea& WORK) {
  const std::vector<DendrogramSegment> lines = mDendrogramLines(group, c1, c2, f, l, w, d);
  OpenFigure("Object/Data");
  GLINEATTR(1);
  if (group > 0) GCONNATTR(group, 1, WORK.Words(1) - 1);
  for (const DendrogramSegment& s : lines) Polyline(frame.X(s.x1), frame.Y(s.y1), frame.X(s.x2), frame.Y(s.y2));
  GCLOSESEG();
}

// The DEND item's line options (TYPE, COLOR, SIZE), loaded.
void LoadLineOptions(WorkArea& WORK) {
  const INT4 code = kDendrogramItem;
  INT4 count = 0, start = 0;
  GRQFIND(&code, 1, count, start, WORK);
  for (INT4 i = 0; i < count && !Failed(); ++i) GITEMLOAD(code, WORK.Int(start + 2 * i + 1), WORK.Words(1) - 1);
}

std::string ItemLabel(INT4 item, INT4 kind, const std::vector<INT4>& columns, WorkArea& WORK) {
  if (kind == 2 && item >= 1 && item <= static_cast<INT4>(columns.size())) {
    char text[8];
    VARLBL(VT_COL, columns[static_cast<size_t>(item - 1)], FSTRING{text, 8}, 8, 8, 1, -1, WORK, WORK);
    std::string s(text, 8);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
  return std::to_string(item);
}

// How the tick labels of an axis look: their size as a multiple of the base
// text size, their direction, alignment and offset across the axis (each left
// to the tick drawer when not given).
struct TickLook {
  double size = 1.0;
  double direction[2] = {kMissingValue, kMissingValue};
  INT4 alignment[2] = {-9, -9};
  double across = kMissingValue;
};

// The ticks of one axis at the data positions, labelled with the texts, drawn by
// the engine's tick drawer; the base text size comes back at the end.
void AxisTicks(INT4 axis, const std::vector<double>& positions, const std::vector<std::string>& labels,
               const TickLook& look, WorkArea& WORK) {
  if (Failed() || positions.empty()) return;
  graphopt::GraphOptionState& g = mGraphOptions();
  const INT4 n = static_cast<INT4>(positions.size());
  const INT4 mark = WRKTOP(WORK);
  INT4 at = 0, list = 0;
  WRKGET(n, kWorkDoubles, at, WORK);
  WRKGET(n + 1, kWorkIntegers, list, WORK);
  if (Failed()) return;
  WORK.SetInt(list, n);
  for (INT4 k = 0; k < n && !Failed(); ++k) {
    WORK.SetWord(at + k, positions[static_cast<size_t>(k)]);
    std::string text = labels[static_cast<size_t>(k)];
    const INT4 length = static_cast<INT4>(text.size());
    INT4 index = 0;
    PACKTXT(FSTRING{text.data(), length}, 0, length, '\'', index, WORK);
    WORK.SetInt(list + 1 + k, index);
  }
  if (Failed()) return WRKSTP(mark, WORK);
  GRSTSCALE();
  GRSTCONN();
  GRSTLABEL();
  graphopt::TickOptions& t = g.tick;
  t.axis = axis, t.side = 1;
  t.positionCount = n, t.positionIndex = at - 1;
  graphopt::LabelOptions& label = g.label;
  label.text = {list, 0, 0};
  label.angle[0] = look.direction[0], label.angle[1] = look.direction[1];
  label.placement[0] = look.alignment[0], label.placement[1] = look.alignment[1];
  if (look.across != kMissingValue) label.offset[axis == 1 ? 1 : 0] = look.across;
  const double base = g.defaults.labelSize;
  g.defaults.labelSize = base * look.size;
  // The graph count stands where the tick drawer looks for panel records, and a
  // dendrogram has none: for the drawer's look-up there are no panels.
  INT4& panels = mGraphCore().panelCount;
  const INT4 graphs = panels;
  panels = 0;
  GTICKDR(WORK);
  panels = graphs;
  g.defaults.labelSize = base;
  GRSTSCALE();
  GRSTLABEL();
  mSetTextDirection(1.0, 0.0);
  WRKSTP(mark, WORK);
}

// DENDXLAB: the items' ticks and labels under the axis; the axis title's height.
double DENDXLAB(INT4 graphs, INT4 f, INT4 l, INT4 itemKind, INT4 n, const std::vector<INT4>& columns,
                const DendrogramWork& w, WorkArea& WORK) {
  const INT4 c = graphs == 1 ? n : l - f + 1;
  const DendrogramXLabels labels = mDendrogramXLabels(c, itemKind, !columns.empty());
  if (labels.kind == 0) return labels.titleHeight;
  std::vector<double> positions;
  std::vector<std::string> texts;
  for (INT4 p = f; p <= l; ++p) {
    positions.push_back(p);
    texts.push_back(ItemLabel(Abs(w.at(p, 1)), labels.kind == 2 ? itemKind : 1, columns, WORK));
  }
  TickLook look;
  look.size = labels.size;
  if (labels.direction[0] != 0.0 || labels.direction[1] != 0.0)
    look.direction[0] = labels.direction[0], look.direction[1] = labels.direction[1];
  look.alignment[0] = labels.alignment[0], look.alignment[1] = labels.alignment[1];
  // The offset counts in text sizes, below the axis.
  if (labels.offset != 0.0) look.across = labels.offset * labels.size * BaseTextSize();
  AxisTicks(1, positions, texts, look, WORK);
  return labels.titleHeight;
}

// DENDYLAB: the vertical axis line and four labelled ticks at 0, 0.33 M, 0.67 M
// and M; every label of seven or eight characters makes the labels' size 0.9
// times smaller.
void DENDYLAB(INT4 axisKind, double M, double dmax, WorkArea& WORK) {
  const std::vector<std::string> labels = mDendrogramYLabels(axisKind, M, dmax);
  static constexpr float kAt[4] = {0.0f, 0.33f, 0.67f, 1.0f};
  OpenFigure("Object/Frame/Axis");
  GLINEATTR(1);
  Polyline(kLeft, kBottom, kLeft, kTop);
  GCLOSESEG();
  TickLook look;
  std::vector<double> positions;
  for (INT4 i = 0; i < 4; ++i) {
    if (labels[static_cast<size_t>(i)].size() >= 7) look.size *= 0.9;
    positions.push_back(static_cast<double>(kAt[i]) * M);
  }
  AxisTicks(2, positions, labels, look, WORK);
}

// DENDAXES: the TITLE, and the axis titles.
void DENDAXES(double h, INT4 itemKind, const DendrogramSettings& settings, WorkArea& WORK) {
  graphopt::GraphOptionState& g = mGraphOptions();
  if (settings.title[0] != 0.0) {
    GRSTLABEL();
    GRSTCLAB();
    g.title.text = {static_cast<INT4>(settings.title[0]), static_cast<INT4>(settings.title[1]),
                    static_cast<INT4>(settings.title[2])};
    mAnnotationPlacement().title = F(0.941941f);
    GTITLEDR(2, WORK);
  }
  GRSTLABEL();
  OpenFigure("Object/Frame/Axis");
  GTEXTATTR(1);
  double size = 1.25 * BaseTextSize();
  GSETTSIZE(size);
  const std::string x = itemKind == 1 ? "Observations" : "Variables";
  double widths[2] = {0.0, 0.0}, heights[2] = {0.0, 0.0}, w = 0.0, negated = 0.0;
  const LeftAligned aligned;
  GTEXTEXT(x, widths, heights, w, negated);
  GTEXTAT(0.5375 - w / 2.0, h, x);
  GTEXTAT(0.01, 0.85, settings.axisKind == 1 ? "Similarity" : "Distance");
  GCLOSESEG();
}

void ClusterLabel(INT4 cluster) {
  GRSTLABEL();
  OpenFigure("Object/Frame/Clustnum");
  GTEXTATTR(1);
  double size = 0.9 * BaseTextSize();
  GSETTSIZE(size);
  const LeftAligned aligned;
  GTEXTAT(0.03, 0.03, mDendrogramClusterLabel(cluster));
  GCLOSESEG();
}

}  // namespace

double DENDXPOS(INT4 size, INT4 p, INT4 c, const DendrogramWork& w, const DendrogramPicture& d) {
  if (Abs(size) == 1 || c <= 2) return p;
  const INT4 t = LatestStep(p, c, w);
  return t == 0 ? p : d.X[static_cast<size_t>(t + 1)];
}

double mDendrogramBase(INT4 p, INT4 c, const DendrogramWork& w, const DendrogramPicture& d) {
  const INT4 t = LatestStep(p, c, w);
  return t == 0 ? 0.0 : d.steps->levels[static_cast<size_t>(t)];
}

INT4 DENDFIRST(INT4 s, INT4 p, const DendrogramWork& w) {
  if (Abs(w.at(p, s + 1)) == 1 || p == 1) return p;
  INT4 first = p;
  for (INT4 t = 1; t < s; ++t) {
    if (w.at(p, t + 1) == 0) continue;
    for (INT4 q = 1; q < p; ++q) {
      if (w.at(q, t + 1) == 0) continue;
      first -= Abs(w.at(q, t + 1));
      break;
    }
  }
  return first;
}

void DENDMARK(INT4 first, INT4 last, INT4 c, DendrogramWork& w) {
  for (INT4 p = first; p <= last; ++p)
    for (INT4 k = c; k <= w.n; ++k) w.at(p, k) = -w.at(p, k);
}

bool mDendrogramPart(INT4 K, DendrogramWork& w, DendrogramPart& part) {
  const INT4 n = w.n;
  if (K <= 1) {
    part = {1, n, n};
    return true;
  }
  for (INT4 c = n - K + 2; c <= n; ++c)
    for (INT4 p = 1; p <= n; ++p) {
      if (w.at(p, c) <= 0) continue;
      part.first = DENDFIRST(c - 1, p, w);
      part.last = part.first + w.at(p, c) - 1;
      part.column = c;
      return true;
    }
  return false;
}

std::vector<DendrogramSegment> mDendrogramLines(INT4 group, INT4 c1, INT4 c2, INT4 f, INT4 l, const DendrogramWork& w,
                                                DendrogramPicture& d) {
  std::vector<DendrogramSegment> lines;
  for (INT4 c = c1; c <= c2; ++c) {
    INT4 p1 = 0, p2 = 0, last = 0;
    double x1 = 0.0, x2 = 0.0;
    for (INT4 p = f; p <= l; ++p) {
      last = p;
      if (w.at(p, c) == 0) continue;
      if (p1 == 0) {
        p1 = p2 = p;
        x1 = x2 = DENDXPOS(w.at(p, c), p, c, w, d);
        continue;
      }
      p2 = p;
      x2 = DENDXPOS(w.at(p, c), p, c, w, d);
      d.X[static_cast<size_t>(c)] = (x1 + x2) * 0.5;
      break;
    }
    if (p1 == 0 || w.at(last, c) == 0) continue;
    const double y = d.steps->levels[static_cast<size_t>(c - 1)];
    lines.push_back({x1, y, x2, y});
    const INT4 ends[2] = {p1, p2};
    const double xs[2] = {x1, x2};
    for (INT4 k = 0; k < (p1 == p2 ? 1 : 2); ++k) {
      const double b = mDendrogramBase(ends[k], c, w, d);
      if (group > 0 || b > 0.0) lines.push_back({xs[k], b, xs[k], y});
    }
  }
  return lines;
}

DendrogramXLabels mDendrogramXLabels(INT4 c, INT4 itemKind, bool haveColumns) {
  DendrogramXLabels l;
  const bool names = itemKind == 2 && haveColumns;
  if (c > 80) return l.kind = 0, l.titleHeight = 0.15, l;
  if (c >= 40) {
    l.kind = 1, l.size = (80 - c) * F(0.025f) * F(0.33f) + F(0.42f);
    l.direction[0] = 0.0, l.direction[1] = 1.0, l.offset = -F(0.3f), l.titleHeight = 0.08;
    return l;
  }
  l.kind = names ? 2 : 1;
  if (itemKind == 1) return l.size = c > 15 ? 0.75 : 1.0, l;
  l.alignment[0] = 1, l.alignment[1] = 0;
  if (c > 25) return l.size = F(0.6f), l.direction[0] = 1.0, l.direction[1] = F(0.85f), l.titleHeight = 0.03, l;
  if (c >= 9) return l.size = 0.75, l.direction[0] = 1.0, l.direction[1] = F(0.8f), l.titleHeight = 0.03, l;
  l.alignment[0] = l.alignment[1] = -9;
  l.size = c >= 6 ? 0.75 : 1.0;
  return l;
}

std::vector<std::string> mDendrogramYLabels(INT4 axisKind, double M, double dmax) {
  std::vector<std::string> labels;
  for (INT4 i = 0; i <= 3; ++i) {
    double v = axisKind == 2 ? i * M / 3.0 : (1.0 - i * (M / 3.0) / dmax) * 100.0;
    // The top similarity of a last join at dmax is 0 up to rounding: not "-0.00".
    if (std::fabs(v) < 0.005) v = 0.0;
    char field[9];
    OUTNUMBER(v, 8, 2, field);
    std::string s(field, 8);
    s.erase(0, s.find_first_not_of(' '));
    labels.push_back(s);
  }
  return labels;
}

std::string mDendrogramClusterLabel(INT4 cluster) {
  // "Cluster", a blank, and the number from the ninth character on: a one-digit
  // number leaves the tenth blank; a longer one takes as many as it needs.
  const std::string number = std::to_string(cluster);
  return "Cluster " + number + (number.size() == 1 ? " " : "");
}

void DENDDRAW(INT4 itemKind, INT4 K, double dmax, const std::vector<INT4>& columns, const DendrogramSettings& settings,
              DendrogramWork& w, DendrogramPicture& d, WorkArea& WORK) {
  const INT4 n = w.n;
  K = std::clamp(K, 1, n);
  graphopt::GraphOptionState& g = mGraphOptions();
  const bool multiple = settings.panelMode == 2 && K >= 2;
  const INT4 graphs = multiple ? K : 1, parts = multiple ? 1 : K;
  const INT4 cut = n - K + 2;
  Frame frame;
  frame.top = w.top * (1.0 + F(0.05f));
  if (!(frame.top > 0.0)) frame.top = 1.0;
  GraphBuildState& build = mGraphBuild();
  build.skipPanelScales = 1;
  mGraphCore().panelCount = graphs;
  for (INT4 k = 1; k <= graphs && !Failed(); ++k) {
    g.panel = k;
    double* r = g.regions.data;
    r[0] = kLeft, r[1] = kBottom, r[3] = kRight, r[4] = kTop;
    std::fill(std::begin(g.regions.margins), std::end(g.regions.margins), 0.0);
    GBEGIN(WORK);
    if (Failed()) break;
    if (!multiple) frame.xlo = 0.5, frame.xhi = n + 0.5;
    PanelScales& s = mPanelScales();
    double h = 0.1;
    INT4 cluster = 0;
    for (INT4 part = 1; part <= parts && !Failed(); ++part) {
      LoadLineOptions(WORK);
      DendrogramPart block;
      if (!mDendrogramPart(K, w, block)) break;
      if (multiple) frame.xlo = block.first - 0.5, frame.xhi = block.last + 0.5;
      s.scaleMin[0] = frame.xlo, s.scaleMax[0] = frame.xhi, s.scaleMin[1] = 0.0, s.scaleMax[1] = frame.top;
      // The tick drawer maps the scales onto the data region (no margins).
      s.regionStart[0] = kLeft, s.regionEnd[0] = kRight, s.regionStart[1] = kBottom, s.regionEnd[1] = kTop;
      const INT4 item = Abs(w.at(block.first, 1));
      cluster = d.steps->membership.empty() ? 1 : d.steps->membership[static_cast<size_t>(item - 1)];
      DENDLINES(K == 1 ? 1 : cluster, 2, block.column, block.first, block.last, frame, w, d, WORK);
      if (!(graphs == 1 && parts == 1)) DENDMARK(block.first, block.last, cut, w);
      h = DENDXLAB(graphs, block.first, block.last, itemKind, n, columns, w, WORK);
    }
    if (!multiple && K >= 2 && !Failed()) {
      DENDMARK(1, n, cut, w);
      DENDLINES(0, cut, n, 1, n, frame, w, d, WORK);
    }
    if (!Failed()) DENDYLAB(settings.axisKind, w.top, dmax, WORK);
    if (!Failed()) DENDAXES(h, itemKind, settings, WORK);
    if (multiple && !Failed()) ClusterLabel(cluster);
    GFINISH(WORK);
  }
  build.skipPanelScales = 0;
  // The graph count stood in for panels that have no records: the next graph
  // command starts, as after any other graph, with no panel of the dendrogram's
  // to look up and its first panel current.
  mGraphCore().panelCount = 0;
  g.panel = 1;
}
