// The multiple response optimizer: one object holds the settings the MROP command
// gave (responses, their stored quadratic models, goals, acceptable values,
// targets, weights, importances, an optional starting point and options), the
// arrays of the simplex search and its result (the best vertex).
//
// The object is created by mMROptInit with every list empty and every array none,
// filled through the reserve, append and set operations below, prepared and
// searched by mMROptSearch (MROptSearch.h), and destroyed by mMROptFree. It never
// owns the worksheet variables it refers to.
//
// Arrays are indexed [factor][vertex] for coordinates and [vertex][response] for
// predictions and desirabilities; an empty vector stands for an array not yet
// allocated.
#pragma once
#include <string>
#include <vector>

#include "qvxtypes.h"

class OptiPlot;
class WorkVariable;
struct IStorage;

using MROptMatrix = std::vector<std::vector<double>>;

// Final: the object is destroyed through mMROptFree only, never through a base.
class MROptimizer final {
 public:
  MROptimizer() = default;
  MROptimizer(const MROptimizer&) = delete;
  MROptimizer& operator=(const MROptimizer&) = delete;
  MROptimizer(MROptimizer&&) = default;

  // The stored form of an optimization plot in a storage of a compound file: the
  // stream "MROptPlot" under the user type "Quorvex MROpt Plot" (MROptStorage.h).
  // Writing gives 0 or the failing status; reading, into a fresh object, gives 0 or
  // a nonzero status and leaves the object as it was.
  virtual INT4 mMROptWriteStorage(IStorage* storage);
  virtual INT4 mMROptReadStorage(IStorage* storage);

  std::vector<WorkVariable*> pResponseCols;  // the responses, in command order (m)
  std::vector<WorkVariable*> pQuadCols;      // the quadratic column of each response
  std::vector<double> dMinAccept;
  std::vector<double> dMaxAccept;
  std::vector<double> dTarget;
  std::vector<INT4> i4Goal;  // 1 minimize, 2 target, 3 maximize
  std::vector<double> dWeight;
  std::vector<double> dImportance;
  std::vector<double> dStart;        // START, ascending factor column order
  std::vector<INT4> i4FactorCols;    // distinct factor columns, ascending (k)
  INT4 i4ResponseCt = 0;             // m
  INT4 i4FactorCt = 0;               // k
  INT4 i4TermCt = 0;                 // n = 1 + 2k + k(k-1)/2
  INT4 i4MaxShrinks = 50;
  INT4 i4BestVertex = 0;
  double dCodedSpan = 2.0;
  double dStepDivisor = 10.0;
  double dExpansion = 2.0;
  double dContraction = 0.5;
  double dImportanceSum = 0.0;
  double dTolerance = 1e-5;
  double dBestGridD = -1.0;
  MROptMatrix pVertexX;      // [factor][vertex], k x (k+1)
  MROptMatrix pVertexY;      // [vertex][response], (k+1) x m
  MROptMatrix pVertexDes;    // [vertex][response], (k+1) x m
  MROptMatrix pVertexTerms;  // [vertex][term], (k+1) x n
  MROptMatrix pCoef;         // [response][term], m x n
  std::vector<double> pVertexD;  // k+1
  std::vector<double> pStartX;   // k
  std::vector<double> pScratchX;  // k
  // Without START, the other points the search climbs from after the chosen start:
  // the best point of each segment of the grid and every design run, when above 0.
  MROptMatrix pOtherStarts;  // [point][factor]
  std::vector<double> pFactorMin;  // k
  std::vector<double> pFactorMax;  // k
  WorkVariable* pDStoreCol = nullptr;
  MBOOL bStart = 0;
  MBOOL bDStore = 0;
  MBOOL bOptiPlot = 0;
  MBOOL bArithmetic = 0;
  std::vector<std::string> ppFactorLabels;    // k once made
  std::vector<std::string> ppResponseLabels;  // m once made
  std::vector<double> pPlotX;  // k: the plot's line positions, kept for storage
  OptiPlot* pPlot = nullptr;   // the optimization plot record that owns this object
};

// A new object with the defaults above; null when memory runs out.
MROptimizer* mMROptInit();
// Releases the object and everything it owns; the variables it refers to, the
// worksheet and the plot record are not touched. A null object is ignored.
void mMROptFree(MROptimizer* optimizer);

// Room for m entries in each per-response list and 9 factor columns; sets m.
void mMROptReserveResponses(MROptimizer& o, INT4 m);
// Room for k starting values; sets bStart.
void mMROptReserveStart(MROptimizer& o, INT4 k);

void mMROptAddResponse(MROptimizer& o, WorkVariable* column);
void mMROptAddQuadCol(MROptimizer& o, WorkVariable* column);
void mMROptAddMinAccept(MROptimizer& o, double value);
void mMROptAddMaxAccept(MROptimizer& o, double value);
void mMROptAddTarget(MROptimizer& o, double value);
void mMROptAddGoal(MROptimizer& o, INT4 goal);
void mMROptAddWeight(MROptimizer& o, double value);
void mMROptAddImportance(MROptimizer& o, double value);
void mMROptAddStart(MROptimizer& o, double value);

void mMROptSetDStore(MROptimizer& o, WorkVariable* column);
void mMROptSetOptiPlot(MROptimizer& o, MBOOL flag);
void mMROptSetArithmetic(MROptimizer& o, MBOOL flag);

INT4 mMROptGetResponseCt(const MROptimizer& o);
INT4 mMROptGetFactorCt(const MROptimizer& o);
WorkVariable* mMROptGetResponse(const MROptimizer& o, INT4 i);  // null past the end
WorkVariable* mMROptGetQuadCol(const MROptimizer& o, INT4 i);
