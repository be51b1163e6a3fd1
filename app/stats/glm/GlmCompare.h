// The comparison subcommands of the general linear model: PAIRWISE (all pairs of
// levels of the named terms) and CONTROL (every level against a control level).
// Each names model terms and may be followed by lines of its own that choose the
// methods (TUKEY, BONFERRONI, SIDAK, DUNNETT) and the options (NOTEST, NOCI,
// CONFIDENCE, ALTERNATIVE, LEVELS). The options are read here; the comparisons
// run with the fit.
#pragma once
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// One value given on LEVELS: a number, or a text (text and date/time factors).
// The values are turned into level numbers against the fit's own levels.
struct GlmControlLevel {
  bool text = false;
  double value = 0.0;
  std::string textValue;
};

struct GlmCompareOptions {
  struct Pairwise {
    bool requested = false, tukey = false, bonferroni = false, sidak = false;
    bool tests = true, intervals = true;
    double rate = 0.05;        // family error rate
    std::vector<INT4> terms;   // model term numbers
  } pairwise;
  struct WithControl {
    bool requested = false, bonferroni = false, sidak = false, dunnett = false;
    bool tests = true, intervals = true;
    INT4 alternative = 0;  // -1 less than the control, 0 two-sided, 1 greater
    double rate = 0.05;
    std::vector<INT4> terms;
    // The factors as written in the terms, term after term.
    std::vector<INT4> factorColumns, factorsPerTerm;
    std::vector<GlmControlLevel> levels;  // LEVELS (none: every control is the first level)
  } control;
};

// How the lines of a comparison subcommand ended.
enum class GlmNestedEnd {
  kHeld,   // a line of the command's own subcommands came: it waits to be read again
  kEnd,    // the command's lines ended (".", END)
  kAbort,  // ABORT or the end of the input
  kError,  // an error ended the lines (from a file or macro)
};

// The lines after PAIRWISE and after CONTROL; the current line's nested level is
// opened and closed here.
GlmNestedEnd GLMPAIRRD(GlmCompareOptions::Pairwise& o, WorkArea& WORK);
GlmNestedEnd GLMCTRLRD(GlmCompareOptions::WithControl& o, WorkArea& WORK);
// CONFIDENCE: the family error rate from a confidence level (95 or 0.95); false
// after an error, with the rate unchanged.
bool GLMCONFRD(double& rate, WorkArea& WORK);
// The family error rate of a confidence level given as a fraction or, from 1 on,
// a percentage; false (rate unchanged) outside 0.001 to 1 (exclusive).
bool mGlmFamilyRate(double confidence, double& rate);
