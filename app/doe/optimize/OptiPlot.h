// The record behind one optimization-plot window: the optimizer whose results it
// shows (owned), the shown factor setting with its predictions, desirabilities and
// composite desirability, the labels and the factor lines' positions. One record
// is current at a time (OptiPlotCurrent); the graph window library reaches it
// through the program's exports (OptiPlotExports.h).
//
// The plot is a grid: factor j's column spans j to j+1, response r's row spans m-r
// to m-r+1; a value v of factor j lies at j + 0.05 + 0.9 (v - low) / (high - low).
// A factor range or a response's vertical range that is empty is widened
// symmetrically (by 1 around 0, else by a tenth of the value) before it reaches the
// library, and line positions turn back into values over the same range.
#pragma once
#include <string>
#include <vector>

#include "doe/optimize/MROptimizer.h"
#include "qvxtypes.h"

inline constexpr INT4 kOptiVisibleFactors = 6;
inline constexpr INT4 kOptiVisibleResponses = 4;
inline constexpr INT4 kOptiCurvePoints = 20;

class OptiPlot {
 public:
  // Attaches the optimizer (owned from now on) and makes the record current.
  explicit OptiPlot(MROptimizer* optimizer);
  // Destroys the optimizer; the current pointer is emptied when it was this record.
  ~OptiPlot();
  OptiPlot(const OptiPlot&) = delete;
  OptiPlot& operator=(const OptiPlot&) = delete;

  // Fills the record and shows the plot in a new window: fresh 1 after a search
  // (labels from the worksheet), 0 when rebuilt from storage (labels and line
  // positions from the optimizer, the lines moved to them afterwards). False when
  // the window could not be opened; nothing is drawn then.
  bool Build(MBOOL fresh);
  // 0: the optimum of the search; 1: the optimizer evaluated at m_pdX.
  void LoadState(INT4 which);
  void Draw(MBOOL first);
  void Redraw();
  void Reset();
  void MoveFactor(INT4 j, float position, MBOOL redraw);
  void SetFactorPosition(INT4 j, float position);
  // Destroys and frees the record when one is given.
  static void Destroy(OptiPlot* record);
  // A stored plot reopened: a new optimizer read from the storage (its stream
  // "MROptPlot") and a new current record on it, built as restored. 0 on success;
  // otherwise the read's nonzero status, and nothing is built or kept. The
  // project reader's graph step calls it for each stored optimization plot.
  static INT4 Restore(IStorage* storage);

  // The ends of factor j's range as the plot uses them (widened when empty).
  void FactorRange(INT4 j, double& low, double& high) const;

  MROptimizer* m_pOptimizer;
  INT4 m_i4FactorCt = 0;
  INT4 m_i4RespCt = 0;
  INT4 m_i4TermCt = 0;
  double m_dCompDesir = 0.0;
  std::vector<double> m_pdX;
  std::vector<double> m_pdY;
  std::vector<double> m_pdD;
  std::vector<double> m_pdTerms;
  std::vector<double> m_pdQuad;
  std::vector<std::string> m_ppszFactorLabels;
  MBOOL m_bMoved = 0;
  std::vector<double> m_pdLinePos;
  MBOOL m_bFresh = 0;
  std::vector<std::string> m_ppszGoalLabels;

 private:
  void TakeNamesFromWorksheet();
  void TakeNamesFromOptimizer();
  void DrawDesirabilityLabel();
  void DrawResponseLabels();
  void DrawFactorLabels();
  void DrawSubplots(MBOOL first);
  // Line positions of the shown setting (the optimum after a reset).
  void StorePositions();
};

// The program's current record (null when none).
struct OptiPlotCurrent {
  OptiPlot* record = nullptr;
};
OptiPlotCurrent& mOptiPlotCurrent();

// Number formats of the plot's texts.
// The value in fixed-point form with mDecimalsToShow(value, 4) decimals in a
// width from its digits before the point (8 significant digits); a width above
// limit + 1 becomes limit.
std::string mOptiFormatValue(double value, INT4 limit);
// i + 1 for the first i below limit for which value * 10^i is whole; else limit.
INT4 mDecimalsToShow(double value, INT4 limit);
// Within 0.00005 of its integer part (truncated as a signed 32-bit integer).
bool mIsWholeValue(double value);
// Texts of the labels: "Targ: " and the target; the composite desirability; "y = "
// and the prediction; "d = " and the desirability.
std::string mOptiTargetLabel(double target);
std::string mOptiDesirabilityText(double d);
std::string mOptiPredictionText(double y);

// The optimizer's label tables, made on first use with every entry empty.
const char* mMROptGetFactorLabel(const MROptimizer& o, INT4 i);  // null when none
INT4 mMROptSetFactorLabel(MROptimizer& o, const char* text, INT4 i);
const char* mMROptGetResponseLabel(const MROptimizer& o, INT4 i);
INT4 mMROptSetResponseLabel(MROptimizer& o, const char* text, INT4 i);
