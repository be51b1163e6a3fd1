// The options of one correspondence analysis: what CAPARSE (simple analysis) or
// MCAPARSE (multiple analysis) read from the command line and the subcommands. The
// two commands share one option type; each reads the fields it has and leaves the
// others at their defaults. Column lists are held here rather than in the work
// area, so that storing results (which may compact it) never moves them.
#pragma once
#include <vector>

#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

struct CaOptions : CommandOptions {
  std::vector<INT4> inputs;      // the columns of the command line
  bool table = false;            // CONT: the input columns are the table's columns
  bool indicator = false;        // INDI (MCA): the input columns are indicator columns
  INT4 rowNames = 0;             // RNAM text column, 0 none
  INT4 columnNames = 0;          // CNAM text column, 0 none
  INT4 rowClassifiers = 1;       // RCRO sets 2
  INT4 columnClassifiers = 1;    // CCRO sets 2
  INT4 components = 2;           // NCOM
  // Print flags: CTAB, RPRO, CPRO, EXPE, DIFF, CHIS, INER; ITAB and BURT (MCA).
  bool printTable = false, rowProfiles = false, columnProfiles = false, expected = false;
  bool differences = false, chiSquare = false, inertias = false;
  bool indicatorTable = false, burt = false;
  // Storage lists: RPCO, RSCO, CPCO, CSCO, SVTB; COOR (MCA).
  std::vector<INT4> rowPrincipal, rowStandard, columnPrincipal, columnStandard, saveTable, coordinates;
  std::vector<INT4> supRows, supColumns;  // RSUP, CSUP
  INT4 supRowNames = 0;                   // SRNA
  INT4 supColumnNames = 0;                // SCNA
  std::vector<INT4> axes = {2, 1};        // AXES: pairs, the vertical component first
  bool supp = false;                      // SUPP
  // Plots: RPLO, CPLO, SPLO, ARPL, ACPL.
  bool rowPlot = false, columnPlot = false, symmetricPlot = false, asymRowPlot = false, asymColumnPlot = false;
};
