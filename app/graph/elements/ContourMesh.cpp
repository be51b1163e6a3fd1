// The mesh of contour and surface data (see ContourMesh.h).
#include "graph/elements/ContourMesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <utility>

#include "compute/ErrorRecorder.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/readers/ContourChartReaders.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/RequestLookup.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "qvxmessages.h"

namespace {

constexpr INT4 kDefaultMeshCount = 15;
constexpr INT4 kMostMeshValues = 101;
constexpr double kNarrowest = 1e-12;

graphopt::GraphOptionState& O() { return mGraphOptions(); }

// The distinct values of v in increasing order.
std::vector<double> Distinct(std::vector<double> v) {
  // Sorting comes first because unique only drops equal neighbours. Values count as equal only
  // when they match exactly.
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

// The regular mesh of one direction; false after an error.
bool RegularDirection(const std::vector<double>& values, std::vector<double>& mesh) {
  // The distinct values go through a local vector, so mesh is written only on success and keeps
  // its old content after either error.
  std::vector<double> d = Distinct(values);
  const auto n = static_cast<INT4>(d.size());
  if (n == 1) return REPERR(msg::kCollinearPoints, sev::kSevere), false;
  if (n < 2 || n > kMostMeshValues) return REPERR(msg::kMeshValueCount, sev::kSevere), false;
  mesh = std::move(d);
  return true;
}

// Widens [lo, hi] by the present values of the column at data place p.
void Widen(INT4 p, INT4 rows, double& lo, double& hi, const WorkArea& WORK) {
  // Place 0 stands for no column and leaves the range as it is.
  if (p == 0) return;
  for (INT4 i = 1; i <= rows; ++i) {
    const double v = WORK.Word(p + i);
    if (v == kMissingValue) continue;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
}

// The data range of direction d (0 x, 1 y): the panel's points, or with OVERLAY
// every panel's column of that axis.
std::pair<double, double> DataRange(INT4 d, const ContourPoints& points, WorkArea& WORK) {
  // The points must not be empty, since the smallest and largest elements are dereferenced
  // unchecked.
  const std::vector<double>& v = d == 0 ? points.x : points.y;
  double lo = *std::min_element(v.begin(), v.end()), hi = *std::max_element(v.begin(), v.end());
  graphopt::GraphOptionState& o = O();
  const INT4 panels = mGraphCore().panelCount;
  // With OVERLAY every panel gets the same range, so meshes spaced evenly over it coincide from
  // panel to panel.
  if (o.switches.overlay == 1 && panels >= 2) {
    for (INT4 p = 1; p <= panels && !Failed(); ++p) {
      PanelAxis x, y, z;
      GETPANEL(p, x, y, z, WORK);
      const PanelAxis& a = d == 0 ? x : y;
      Widen(a.data, a.rows, lo, hi, WORK);
    }
    PanelAxis x, y, z;
    // The axes fetched here are not used; the call makes the current panel, rather than the loop's
    // last one, the latest fetched.
    GETPANEL(o.panel, x, y, z, WORK);
  }
  return {lo, hi};
}

}  // namespace

// Works in one pass with a map from (x, y) to the kept point, summing z there, then divides the
// sums. Three points at one place with z 2, 4 and 9 become one point with z 15 / 3 = 5.
INT4 GCDUPXY(ContourPoints& points) {
  std::map<std::pair<double, double>, size_t> first;  // (x, y) -> index of its kept point
  std::vector<INT4> count;
  ContourPoints kept;
  for (size_t i = 0; i < points.x.size(); ++i) {
    // The size of kept.x before the push is the index a new point will get. For a duplicate,
    // try_emplace leaves the stored index unchanged.
    const auto [at, fresh] = first.try_emplace({points.x[i], points.y[i]}, kept.x.size());
    if (fresh) {
      kept.x.push_back(points.x[i]);
      kept.y.push_back(points.y[i]);
      kept.z.push_back(points.z[i]);
      kept.rows.push_back(points.rows[i]);
      count.push_back(1);
    } else {
      kept.z[at->second] += points.z[i];
      ++count[at->second];
    }
  }
  for (size_t k = 0; k < kept.z.size(); ++k)
    if (count[k] > 1) kept.z[k] /= count[k];
  points = std::move(kept);
  return static_cast<INT4>(points.x.size());
}

// Needs GCDUPXY to have run: a duplicate left in could make up the count for an empty node. With 3
// distinct x and 2 distinct y values, 6 points pass and 5 bring the note.
void GCCHKGRD(const ContourPoints& points) {
  const size_t nx = Distinct(points.x).size(), ny = Distinct(points.y).size();
  // Distinct points fill every combination exactly when there are nx ny of them.
  if (points.x.size() == nx * ny) return;
  PUTTITLE();
  constexpr std::string_view note = "* NOTE * Grid is irregular. ";
  mPutText(note);
  OUTFLUSH();
  O().contour.flag = 0;
}

// An error leaves the flag at 1, so callers must also test Failed().
void GCREGMSH(const ContourPoints& points, ContourMeshXY& mesh) {
  GCCHKGRD(points);
  if (O().contour.flag != 1) return;
  if (!RegularDirection(points.x, mesh.x)) return;
  RegularDirection(points.y, mesh.y);
}

std::vector<double> ContourEvenMesh(INT4 n, double lo, double hi) {
  std::vector<double> v(static_cast<size_t>(n));
  // n must be at least 2 because of the divisor. For n = 5 from 0 to 10 the values are 0, 2.5, 5,
  // 7.5 and 10.
  for (INT4 k = 1; k <= n; ++k) v[static_cast<size_t>(k - 1)] = lo + (k - 1) * (hi - lo) / (n - 1);
  return v;
}

bool mMeshOptionsGiven() {
  const graphopt::ContourOptions& c = mGraphOptions().contour;
  return c.block[0][0] != 0 || c.block[0][1] != 0 || c.block[1][0] != 0 || c.block[1][1] != 0;
}

void mReadMeshSubcommand(MeshSubcommand which, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  graphopt::ContourOptions& c = mGraphOptions().contour;
  switch (which) {
    case MeshSubcommand::kValues:
    case MeshSubcommand::kCount:
      if (which == MeshSubcommand::kValues)
        GRDMESHVALS(errflag, endflag, WORK);
      else
        GRDMESH(errflag, endflag, WORK);
      // A rejected subcommand leaves the flag as it was.
      if (errflag == 0 && !Failed()) c.flag = 0;
      return;
    // Together with the clearing above, mesh options win over REGULAR whichever of them is read
    // first.
    case MeshSubcommand::kRegular: c.flag = mMeshOptionsGiven() ? 0 : 1; return;
    case MeshSubcommand::kIrregular: {
      // The number is read before either option changes, so a bad argument alters nothing. Without
      // a number the earlier fill value stays.
      double fill = c.value;
      if (mArgCount() >= 1) {
        fill = ARGREAL(1, WORK);
        if (Failed()) return;
      }
      c.flag = 0;
      c.value = fill;
      return;
    }
  }
}

ContourPoints mCompletePanelPoints(const PanelAxis& x, const PanelAxis& y, const PanelAxis& z, const WorkArea& WORK) {
  ContourPoints p;
  const INT4 rows = std::min({x.rows, y.rows, z.rows});
  for (INT4 i = 1; i <= rows; ++i) {
    const double a = WORK.Word(x.data + i), b = WORK.Word(y.data + i), c = WORK.Word(z.data + i);
    if (a == kMissingValue || b == kMissingValue || c == kMissingValue) continue;
    p.x.push_back(a);
    p.y.push_back(b);
    p.z.push_back(c);
    // Once a row has been skipped, a point's position no longer equals its worksheet row, so the
    // row is kept beside it.
    p.rows.push_back(i);
  }
  return p;
}

void GCMESH(const ContourPoints& points, ContourMeshXY& mesh, WorkArea& WORK) {
  graphopt::GraphOptionState& o = O();
  if (o.contour.flag == 1) {
    GCREGMSH(points, mesh);
    // The flag is tested again because GCREGMSH clears it for irregular data, which then continues
    // to the evenly spaced or given mesh below.
    if (o.contour.flag == 1 || Failed()) return;
  }
  for (INT4 d = 0; d < 2 && !Failed(); ++d) {
    std::vector<double>& out = d == 0 ? mesh.x : mesh.y;
    const INT4 given = o.contour.block[d][0], place = o.contour.block[d][1];
    const INT4 n = given == 0 ? kDefaultMeshCount : given;
    // Given values are copied unchanged and skip both the data range and the check for a narrow
    // range.
    if (place != 0) {
      out.resize(static_cast<size_t>(n));
      for (INT4 k = 1; k <= n; ++k) out[static_cast<size_t>(k - 1)] = WORK.Word(place + k);
      continue;
    }
    auto [lo, hi] = DataRange(d, points, WORK);
    // Each end is replaced on its own, and the width is checked afterwards, so fixed limits that
    // coincide are reported too.
    if (o.regions.rangeMin[d] != kMissingValue) lo = o.regions.rangeMin[d];
    if (o.regions.rangeMax[d] != kMissingValue) hi = o.regions.rangeMax[d];
    if (std::abs(hi - lo) < kNarrowest) return REPERR(msg::kCollinearPoints, sev::kSevere);
    out = ContourEvenMesh(n, lo, hi);
  }
}

// Tries the two usual row orders before searching all rows. For node (2, 2) of a 3 by 2 grid these
// are row 2 + 1 * 3 = 5 and row 1 * 2 + 2 = 4. The result is a position in the given columns, not
// a worksheet row.
INT4 GCLOCROW(INT4 i, std::span<const double> meshX, INT4 j, std::span<const double> meshY, INT4 nx, INT4 ny,
              std::span<const double> x, std::span<const double> y) {
  const double mx = meshX[static_cast<size_t>(i - 1)], my = meshY[static_cast<size_t>(j - 1)];
  const INT4 rows = static_cast<INT4>(x.size());
  const auto at = [&](INT4 row) {
    // The bounds are tested before the columns are read. Exact comparison suffices for a regular
    // mesh, whose values are copies of the points' own.
    return row >= 1 && row <= rows && x[static_cast<size_t>(row - 1)] == mx && y[static_cast<size_t>(row - 1)] == my;
  };
  if (const INT4 row = i + (j - 1) * nx; at(row)) return row;
  if (const INT4 row = (i - 1) * ny + j; at(row)) return row;
  for (INT4 row = 1; row <= rows; ++row)
    if (at(row)) return row;
  mGraphAssert("GCONTOUR", "162800");
  // mMeshZValues takes 0 as failure and stops before using it as an index.
  return 0;
}
