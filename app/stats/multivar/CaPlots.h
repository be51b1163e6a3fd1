// The correspondence-analysis maps: the row, column, symmetric, asymmetric row and
// asymmetric column plots of CA and the column plot of MCA, one graph for each pair
// of the axes list.
//
// The maps are drawn through the graph request of the graph engine, which is still
// to come for them: until it does, each plot routine is a seam that records
// message 49 ("Command not implemented in this version.") with severity 4, so no
// plot is reported drawn. The commands call them after their tables and storage.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// What the plots show: I rows and J columns with q components, their principal
// (F, G) and standard (Rs, Cs) coordinates by columns, the supplementary rows' and
// columns' principal and standard coordinates, the name columns (0 none), the
// axes list and whether the supplementary points are shown.
struct CaPlotData {
  INT4 I = 0, J = 0, q = 0, supRows = 0, supColumns = 0;
  const std::vector<INT4>* axes = nullptr;
  bool supp = false;
  INT4 rowNames = 0, columnNames = 0, supRowNames = 0, supColumnNames = 0;
  const double *F = nullptr, *G = nullptr, *Rs = nullptr, *Cs = nullptr;
  const double *supRowPrincipal = nullptr, *supColumnPrincipal = nullptr;
  const double *supRowStandard = nullptr, *supColumnStandard = nullptr;
};

void CAROWPLOT(const CaPlotData& data, WorkArea& WORK);
void CACOLPLOT(const CaPlotData& data, WorkArea& WORK);
void CASYMPLOT(const CaPlotData& data, WorkArea& WORK);
void CAAROWPLOT(const CaPlotData& data, WorkArea& WORK);
void CAACOLPLOT(const CaPlotData& data, WorkArea& WORK);
