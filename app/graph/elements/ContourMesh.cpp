// The mesh of regular contour and surface data (see ContourMesh.h).
#include "graph/elements/ContourMesh.h"

#include "graph/engine/EngineAssert.h"

INT4 GCLOCROW(INT4 i, std::span<const double> meshX, INT4 j, std::span<const double> meshY, INT4 nx, INT4 ny,
              std::span<const double> x, std::span<const double> y) {
  const double mx = meshX[static_cast<size_t>(i - 1)], my = meshY[static_cast<size_t>(j - 1)];
  const INT4 rows = static_cast<INT4>(x.size());
  const auto at = [&](INT4 row) {
    return row >= 1 && row <= rows && x[static_cast<size_t>(row - 1)] == mx && y[static_cast<size_t>(row - 1)] == my;
  };
  if (const INT4 row = i + (j - 1) * nx; at(row)) return row;
  if (const INT4 row = (i - 1) * ny + j; at(row)) return row;
  for (INT4 row = 1; row <= rows; ++row)
    if (at(row)) return row;
  mGraphAssert("GCONTOUR", "162800");
  return 0;
}
