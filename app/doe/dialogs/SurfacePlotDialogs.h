// The Response Surface Plots dialogs on screen: the main dialog ("RSPlot") with a
// check box and a Setup button for the contour and the surface (wireframe) plot;
// the setup dialog of each plot ("RSPlotContour": response, axis factors or all
// pairs, coded or uncoded units); the contour levels and line styles of the
// contour plot, the wireframe and surface colours of the surface plot; the axis
// scales and title ("RSPlotOptions", which the overlaid contour plot uses too) and
// the settings at which the other factors are held (the factor table in its
// settings mode, mDOERunPlotSettingsDialog). They edit the contour and surface
// records of the worksheet's design holder; the rules of their OK are
// PlotAccept.h's.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "doe/design/PlotSettings.h"
#include "doe/dialogs/DOEControls.h"
#include "doe/dialogs/DOEDialog.h"

// Controls of the templates.
inline constexpr int kDOERSContourCheck = 7651, kDOERSSurfaceCheck = 7652;
inline constexpr int kDOERSContourSetup = 7653, kDOERSSurfaceSetup = 7654;
inline constexpr int kDOERSResponseList = 7661, kDOERSSinglePair = 7662, kDOERSAllPairs = 7663;
inline constexpr int kDOERSXAxisLabel = 7664, kDOERSXAxisList = 7665, kDOERSYAxisLabel = 7666, kDOERSYAxisList = 7667;
inline constexpr int kDOERSCodedUnits = 7668, kDOERSUncodedUnits = 7669;
inline constexpr int kDOERSLevelsButton = 7671, kDOERSSettingsButton = 7672, kDOERSOptionsButton = 7673;
inline constexpr int kDOERSDefaultLevels = 7681, kDOERSNumberOfLevels = 7682, kDOERSLevelValues = 7683;
inline constexpr int kDOERSNumberEdit = 7684, kDOERSValuesEdit = 7685;
inline constexpr int kDOERSSolidLines = 7686, kDOERSLineTypes = 7687, kDOERSBlackLines = 7688, kDOERSLineColors = 7689;
inline constexpr int kDOERSWireColor = 7691, kDOERSSurfaceColor = 7692;
inline constexpr int kDOERSXDefaults = 7701, kDOERSXDefine = 7702, kDOERSYDefaults = 7703, kDOERSYDefine = 7704;
inline constexpr int kDOERSXMinLabel = 7705, kDOERSXMin = 7706, kDOERSXMaxLabel = 7707, kDOERSXMax = 7708;
inline constexpr int kDOERSYMinLabel = 7709, kDOERSYMin = 7710, kDOERSYMaxLabel = 7711, kDOERSYMax = 7712;
inline constexpr int kDOERSTitle = 7713;

class DOERSPlotDialog : public DOEDialog {
 public:
  DOERSPlotDialog();
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

  // Contour, surface: the records the dialogs edit and the hold settings of
  // factors 8 and up that go with them.
  std::array<DOERSPlotSettings, 2> plots{};
  std::array<std::vector<double>, 2> extraHold;

 private:
  std::array<std::unique_ptr<DOEButton>, 2> apCheck;
};

class DOERSContourDialog : public DOEDialog {
 public:
  DOERSContourDialog(DOERSPlotSettings& plot, std::vector<double>& extraHold, UINT4 plotKind);
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

 private:
  void EnableAxes();
  DOERSPlotSettings& rPlot;
  std::vector<double>& rExtraHold;
  std::unique_ptr<DOEComboBox> pResponse, pXAxis, pYAxis;
  std::vector<UINT4> responseColumns;  // of the response list's items
};

class DOERSContoursDialog : public DOEDialog {
 public:
  explicit DOERSContoursDialog(DOERSPlotSettings& plot);
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

 private:
  UINT4 Mode() const;
  void EnableEdits(UINT4 mode);
  DOERSPlotSettings& rPlot;
  std::unique_ptr<DOEEdit> pNumber, pValues;
};

class DOERSWireframeDialog : public DOEDialog {
 public:
  explicit DOERSWireframeDialog(DOERSPlotSettings& plot);
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

 private:
  DOERSPlotSettings& rPlot;
  std::unique_ptr<DOEComboBox> pWire, pSurface;
};

class DOERSOptionsDialog : public DOEDialog {
 public:
  explicit DOERSOptionsDialog(DOERSPlotSettings& plot);
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

 private:
  void EnableAxis(bool x, bool on);
  DOERSPlotSettings& rPlot;
  std::unique_ptr<DOEEdit> pXMin, pXMax, pYMin, pYMax, pTitle;
};
