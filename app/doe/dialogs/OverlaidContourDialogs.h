// The Overlaid Contour Plot dialogs on screen: the main dialog ("RSPlotOptimize")
// chooses two to ten responses with fitted response-surface models and the pair of
// factors on the axes; its Contours dialog ("RSPlotOptimizeContours") takes the low
// and high contour value of each chosen response. Settings opens the factor table
// in its hold-settings mode, Options the scale and title dialog of the
// response-surface plots. They edit the overlaid record of the worksheet's design
// holder; the rules of their OK are PlotAccept.h's.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "dialogs/ListWidget.h"
#include "doe/design/PlotSettings.h"
#include "doe/dialogs/DOEControls.h"
#include "doe/dialogs/DOEDialog.h"

// Controls of the templates.
inline constexpr int kDOEOverlaidXAxis = 7701, kDOEOverlaidYAxis = 7702;
inline constexpr int kDOEOverlaidContoursButton = 7703, kDOEOverlaidSettingsButton = 7704, kDOEOverlaidOptionsButton = 7705;
// Row r (from 0) of the contours dialog: its label, low and high edits.
inline constexpr int kDOEOverlaidRowLabel = 7711, kDOEOverlaidLowEdit = 7721, kDOEOverlaidHighEdit = 7731;

class DOEOverlaidContourDialog : public DOEDialog {
 public:
  DOEOverlaidContourDialog();
  ~DOEOverlaidContourDialog() override;
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

  // The record the dialogs edit and the hold settings of factors 8 and up.
  DOERSPlotSettings plot{};
  std::vector<double> extraHold;
  bool bContoursNeeded = false;
  std::array<bool, kDOEOverlaidResponses> bContoursSet{};

 private:
  bool ReadSelection();

  std::unique_ptr<DOEComboBox> pXAxis, pYAxis;
  ListWidget listWidget_;
  std::vector<ListWidgetItem> pItems;
  std::vector<UINT4> candidates;  // the response column of each item
};

class DOEOverlaidContoursDialog : public DOEDialog {
 public:
  DOEOverlaidContoursDialog(DOERSPlotSettings& plot, const std::array<bool, kDOEOverlaidResponses>& contoursSet);
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

 private:
  size_t Rows() const;

  DOERSPlotSettings& rPlot;
  const std::array<bool, kDOEOverlaidResponses>& rContoursSet;
  std::array<std::unique_ptr<DOEEdit>, kDOEOverlaidResponses> apLow, apHigh;
};
