// The correspondence-analysis maps: the row, column, symmetric, asymmetric row and
// asymmetric column plots of CA and the column plot of MCA, one graph for each pair
// of the axes list.
//
// Each plot composes its graphs through the programmatic graph request of the
// graph engine, one layout page per pair of the axes list, with the sets of
// points as labelled symbols, reference lines through zero and one scale for
// both axes. The commands call them after their tables and storage.
#pragma once
#include <string>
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

// The symbol type, colour and size of a set of points: 1 active columns, 2
// active rows, 3 supplementary columns, 4 supplementary rows.
void CAPLOTSTYLE(INT4 style, INT4& type, INT4& colour, double& size);
// The axis labels "Component " and the component's number.
void CAAXLABELS(INT4 first, INT4 second, std::string& horizontal, std::string& vertical);
// The labels of n points without a name column: their numbers, each as wide as
// it needs (at least 4 characters for the label column).
std::vector<std::string> mCaPointNumbers(INT4 n);
// One scale for both axes: the range of every coordinate shown, widened by a
// thirtieth of its length at both ends.
void mCaPlotRange(const std::vector<std::vector<double>>& coordinates, double& lo, double& hi);
