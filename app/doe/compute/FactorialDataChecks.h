// The checks of a factorial analysis's data before it fits anything: the levels of
// every factor and of the blocks against INUN and LEVE (FFLEVELCHECK), the units
// the factor data are in and the level tables that describe them (FFUNITS), and
// the centre-point rows (FFCENTER). Between them they decide whether the design is
// "botched" (analysed as a plain regression, without an alias table).
//
// The columns come prepared by the execution routine (their values over all rows);
// messages go through the caller's printer.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "doe/compute/DesignStorage.h"
#include "qvxtypes.h"

struct CheckColumn {
  bool text = false;
  std::vector<double> values;       // a numeric column (the factorial analysis moves it into its runs)
  std::vector<std::string> texts;   // a text column
  std::string label;                // its name, or C and its number
};

// A column's levels over the usable rows, ascending.
struct ColumnLevels {
  std::vector<double> values;
  std::vector<std::string> texts;
  INT4 Count() const { return static_cast<INT4>(values.size() + texts.size()); }
};

struct FactorialDataCheck {
  // In.
  std::vector<CheckColumn> factors;
  bool hasBlocks = false;
  CheckColumn blocks;
  std::vector<double> weights;   // per row: 0 usable, missing unusable; -1 marks a centre row
  INT4 inunit = -1;              // -1 not given, 0 coded, 1 uncoded
  LevelTable levels;             // LEVE: low then high per factor (empty: not given)
  bool hasCtpt = false;
  std::vector<double> ctpt;
  INT4 fitc = 0;                 // 1 given; becomes -1 when centre points stay in the residual
  std::function<void(std::string_view)> line;   // an output line
  std::function<void(std::string_view)> error;  // an error line ("* ERROR * " + text), recorded
  // Out.
  std::vector<ColumnLevels> factorLevels;
  INT4 blockLevels = 0;
  bool notCoded = false, botched = false, mayHoldCentre = false;
  std::vector<std::pair<double, double>> levelTable;    // low, high per factor
  std::vector<std::pair<double, double>> uncodedTable;  // empty: none
  bool unitsNote = false;
  INT4 centreRows = 0;
  bool centreNote = false;
  bool failed = false;
};

bool FFLEVELCHECK(FactorialDataCheck& c);
bool FFUNITS(FactorialDataCheck& c);
bool FFCENTER(FactorialDataCheck& c);
