// String numbers of the design plot dialogs (DesignPlotDialogs.rc): their
// refusals, the captions they set while they run, and the colour list of the
// wireframe dialog. The block 27200 to 27247 belongs to these dialogs alone.
#pragma once
#include "qvxtypes.h"

constexpr UINT4 IDS_DOEPLOT_MAIN_NOT_SET = 27200;  // then the interaction and cube plots
constexpr UINT4 IDS_DOEPLOT_MAIN_INVALID = 27203;  // then the interaction and cube plots
constexpr UINT4 IDS_DOEPLOT_FACTOR_COUNT = 27207;  // the least and the greatest number of factors
constexpr UINT4 IDS_DOEPLOT_MODELS_DIFFER = 27208;
constexpr UINT4 IDS_DOEPLOT_FACTOR_NOT_IN_MODEL = 27209;  // the factor's item text
constexpr UINT4 IDS_DOEPLOT_Y_SCALE_ORDER = 27210;
constexpr UINT4 IDS_DOEPLOT_X_SCALE_ORDER = 27211;
constexpr UINT4 IDS_DOEPLOT_CONTOUR_NOT_SET = 27212;
constexpr UINT4 IDS_DOEPLOT_SURFACE_NOT_SET = 27213;
constexpr UINT4 IDS_DOEPLOT_TWO_FACTORS = 27214;
constexpr UINT4 IDS_DOEPLOT_SAME_AXES = 27215;
constexpr UINT4 IDS_DOEPLOT_NO_X_FACTOR = 27216;
constexpr UINT4 IDS_DOEPLOT_NO_Y_FACTOR = 27217;
constexpr UINT4 IDS_DOEPLOT_NOT_NUMERIC_VALUE = 27218;  // the token
constexpr UINT4 IDS_DOEPLOT_VALUE_COUNT = 27219;
constexpr UINT4 IDS_DOEPLOT_RESPONSE_COUNT = 27220;
constexpr UINT4 IDS_DOEPLOT_CONTOURS_NEEDED = 27221;
constexpr UINT4 IDS_DOEPLOT_HIGH_NOT_ABOVE_LOW = 27222;
constexpr UINT4 IDS_DOEPLOT_SURFACE_CAPTION = 27223;
constexpr UINT4 IDS_DOEPLOT_WIREFRAME_BUTTON = 27224;
constexpr UINT4 IDS_DOEPLOT_CONTOUR_OPTIONS_CAPTION = 27225;
constexpr UINT4 IDS_DOEPLOT_SURFACE_OPTIONS_CAPTION = 27226;
constexpr UINT4 IDS_DOEPLOT_FIRST_COLOUR = 27232;  // 16 colours, White to Light Gray
constexpr UINT4 kDOEPlotColours = 16;
