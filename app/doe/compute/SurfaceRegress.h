// RSRegress: the options its parse routine reads (the responses, the model and the
// subcommands) for the execution routine, and the printers of its own tables.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "doe/compute/SurfaceFit.h"
#include "doe/compute/SurfaceModel.h"
#include "interp/CommandProtocol.h"
#include "kernels/LinearModelTolerances.h"
#include "qvxtypes.h"

struct RsreOptions : CommandOptions {
  RsreOptions() = default;
  RsreOptions(const RsreOptions&) = delete;
  RsreOptions& operator=(const RsreOptions&) = delete;
  // Frees the scratch columns still held (SCRFITS, SCRRESID), so that a command
  // refused, given up or finished keeps none.
  ~RsreOptions() override;

  std::vector<INT4> responses;
  SurfaceTerms model;
  INT4 blockColumn = 0;
  INT4 brief = 2;
  // Storage, one column per response.
  std::vector<INT4> fits, residuals, sres, tres, cook, dfits, coefficients, quadratic;
  INT4 hiColumn = 0, xmatrix = 0, rmatrix = 0;
  bool ghist = false, gnorm = false, gfits = false, gorder = false, gvars = false;
  INT4 gordColumn = 0;                // 0 the row order
  std::vector<INT4> gvarColumns;
  INT4 rtype = 1;                     // residuals of the graphs: 1 regular, 2 standardized, 3 deleted
  bool scratchFits = false;           // the fits columns are scratch columns of GFIT
  bool scratchResiduals = false;      // the residual list of rtype holds scratch columns
  std::vector<INT4> graphResiduals;   // scratch columns taken by the first graph subcommand
  LinearModelTolerances tolerances;   // TOLE changes the first and the third

  // The residual storage of the current rtype.
  std::vector<INT4>& ResidualsOfType() { return rtype == 2 ? sres : rtype == 3 ? tres : residuals; }
};

// The note of removed terms.
void RSDROPNOTE(const RsreOptions& s, const SurfaceFitData& d, const SurfaceFit& fit, WorkArea& WORK);
// The lines with which the screening stops the fit, then error 0 with severity 4.
void mSurfaceScreenStop(const RsreOptions& s, const SurfaceFitData& d, const SurfaceFit& fit, WorkArea& WORK);
// The coefficient table of response m.
void RSCOEFPR(const RsreOptions& s, const SurfaceFitData& d, const SurfaceFit& fit, size_t m, WorkArea& WORK);
// The Term column's width (mode 2): the longest factor label, doubled and joined
// by "*" when the model has squares or interactions; one more when above 8, else 9.
INT4 mSurfaceTermWidth(const RsreOptions& s, WorkArea& WORK);
