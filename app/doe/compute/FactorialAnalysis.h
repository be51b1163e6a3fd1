// FFactorial, the analysis of a two-level factorial design: the options its parse
// routine reads (the command line's responses and model, and its subcommands) for
// the execution routine.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "doe/compute/DesignStorage.h"
#include "doe/compute/FactorialTerms.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

struct FfacOptions : CommandOptions {
  FfacOptions() = default;
  FfacOptions(const FfacOptions&) = delete;
  FfacOptions& operator=(const FfacOptions&) = delete;
  // Frees the temporary columns still held (TMPFITS, TMPRESI), so that a command
  // refused or given up keeps none.
  ~FfacOptions() override;

  FactorialModel model;          // responses (NRESP), factors (NFACT), terms (NTERM), MAXORD
  INT4 BLKCOL = 0;
  std::vector<INT4> ICOVAR;      // at most 50
  INT4 ALIASORD = 0;             // 0 none, -1 ALIA without an order, k > 0
  INT4 BRIEF = 2;
  std::vector<INT4> MEANT;       // model term numbers, negative for terms not in the model
  std::vector<INT4> CUBET;
  bool EPLOTREQ = false;
  bool GEFFECTS = false;
  double GEFFALPHA = 0.0;
  bool GPARETO = false;
  double GPARALPHA = 0.0;
  std::vector<INT4> IFITS, IRESI, ISRES, ITRES, IDFIT, ICOOK, ICOEF, IEFFE, ISMEAN, ISSTD;
  INT4 HICOL = 0;
  INT4 XMATNUM = 0;
  INT4 CTPTCOL = 0;
  INT4 INUNIT = -1;              // -1 not given, 0 coded, 1 uncoded
  LevelTable levels;             // LEVE: low then high, factor after factor
  bool FITC = false;
  bool GHIST = false, GNORM = false, GFITS = false;
  bool GORDER = false;
  INT4 GORDCOL = 0;
  bool GVARS = false;
  std::vector<INT4> IGVAR;
  bool TMPFITS = false;
  bool TMPRESI = false;
  std::vector<INT4> temporaryResiduals;  // taken for the graphs until they become a storage list
  INT4 RTYPE = 1;                // 1 regular, 2 standardized, 3 deleted residuals
  // Tolerances, in single precision as they are kept.
  double TOLER1 = static_cast<double>(1.0e-4f);
  double TOLER2 = static_cast<double>(2.0e-7f);
  double TOLFIX1 = static_cast<double>(0.01f);
  double TOLFIX2 = static_cast<double>(2.0e-6f);

  // The residual storage list of the current RTYPE.
  std::vector<INT4>& ResidualsOfType() { return RTYPE == 2 ? ISRES : RTYPE == 3 ? ITRES : IRESI; }
};
