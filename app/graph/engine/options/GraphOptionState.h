// The graph option state: the layout engine's named option blocks. The item
// loader resets the block of an item's kind and fills it from the item's values
// and options; the drawers read the blocks. The graph-wide switches come from the
// common subcommands; the default attributes and limits hold what an attribute
// falls back to. GRESETOPT resets them at the start of every graph and panel.
//
// Conventions of every block: integers are 32-bit, reals doubles, fields in their
// order. A real field holding the missing value was not given; -9 in a choice
// field means not given; -99 is the unset marker of the contour and smoother
// option pairs. An attribute list is (count, position): count values given (0 =
// none, the default applies) at request words position + 1 onward.
//
// Fields marked "not reset" keep their value through their block's reset.
#pragma once
#include "qvxconsts.h"
#include "qvxtypes.h"

namespace graphopt {

// The single-precision values the engine keeps in double fields.
inline constexpr double F(float v) { return static_cast<double>(v); }

struct AttrList {
  INT4 count = 0, position = 0;
};
// A text reference (r, m, L): r > 0 a text list, r < 0 minus a column, r = 0 none.
struct TextRef {
  INT4 r = 0, m = 0, L = 0;
};

// Graph-wide switches of the common subcommands; reset only for the first panel.
struct GraphSwitches {
  double aspectX = kMissingValue, aspectY = kMissingValue;  // ASPECT; reset only with no layout page open
  INT4 overlay = 0;
  INT4 sameAxes = 0;         // SAME: bit 1 first axis, 2 second; OVERLAY sets 3
  INT4 noDefaultFrame = 0;   // NOFRAME
  INT4 noFrame = 0;          // NOFRAME 1
  INT4 layoutPageOpen = 0;   // not reset
  INT4 controlChart = 0;
  INT4 dataClipping = 1;     // 0 for graph family 3
  INT4 figureClipping = 1;   // also "ViewInFigureCoord" of the legend and data segments
  INT4 transpose = 0;
  INT4 otherSubcommandSeen = 0;
  INT4 graphFamily = 2;      // not reset: 2 two-dimensional, 3 three-dimensional
  INT4 brushing = 0;
  INT4 elementSwitch = 0;
};

// What an attribute falls back to; set on every GRESETOPT.
struct DefaultAttributes {
  double markerSize = 1.0;
  INT4 markerType = 6;
  INT4 markerColour = 1;
  double edgeSize = 1.0;
  INT4 fillDefault1 = 4;  // hatch index for an invalid fill type; initial current fill type
  INT4 fillDefault2 = 1;  // interior style for an invalid fill type
  INT4 fillColour = 0;
  INT4 edgeType = 1;
  INT4 edgeColour = 1;
  double lineWidth = 1.0;
  INT4 lineType = 1;
  INT4 lineColour = 1;
  double labelSizeFactor = 0.04117500260174278;  // every label size is multiplied by it
  double textStyleSize = 1.0;
  double textStyleSecond = 0.0;
  double labelSize = 1.0;
  double labelOffset[2] = {0.0, 0.0};
  INT4 labelFont = 2;
  INT4 labelColour = 1;
  INT4 labelPrecision = 3;
  INT4 labelPlacement[2] = {-9, -9};
};

// The graph tools' fixed limits (GSTYLELIMITS) and the three table counts.
struct AttributeLimits {
  INT4 lowestMarkerType = 1, highestMarkerType = 30;
  INT4 markerTableCount = 5;
  INT4 lowestLineType = 1, highestLineType = 7;
  INT4 lineCount = 4;
  INT4 fillLimits[3] = {1, 4, 2};
  INT4 highestFillType = 9;
  INT4 fillCount = 7;
  INT4 highestColour = 15;
  INT4 highestFont = 100000;
};

// The attribute bits of the setters: bit n is 2^n (n = 0 .. 13), then the mask.
struct AttributeBits {
  INT4 bit[15] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16383};
};

struct SymbolAttrOptions {  // GRSTBOX
  AttrList colour, type;    // options 101, 100
  INT4 currentMarkerType = 6;  // 0: symbols off
  AttrList size;            // option 102
};
struct LineAttrOptions {  // GRSTCONN
  AttrList colour, type;  // options 104, 103
  INT4 currentLineType = 1;  // 0: lines off
  AttrList size;          // option 105
};
struct FillAttrOptions {  // GRSTFILL
  AttrList fillType;      // option 110
  INT4 currentFillType = 4;  // 0: no fill
  AttrList fillColour, edgeType;  // options 111, 112
  INT4 currentEdgeType = 1;  // 0: no edge
  AttrList edgeColour, edgeSize;  // options 113, 114
};
struct LabelOptions {  // GRSTLABEL
  double angle[2] = {kMissingValue, kMissingValue};   // option 1073: baseline direction
  double offset[2] = {kMissingValue, kMissingValue};  // option 1076
  TextRef text;                             // option 107
  AttrList font;                            // option 1070
  INT4 currentFont = 2;                     // 0: labels off
  AttrList colour, size;                    // options 1071, 1072
  INT4 precision = 2;                       // option 1074
  INT4 placement[2] = {-9, -9};             // option 1075
};

struct SymbolOptions {  // GRSTSYMB; item 50
  INT4 xData = 0, yData = 0;
  INT4 zData = 0;  // not reset
  INT4 rows = 0;
  INT4 itemValue[2] = {0, 0};
  AttrList font, type;    // options 508, 505 with first value 0
  TextRef typeTexts;      // option 505 with first value 1
  AttrList colour, size;  // options 506, 507
  INT4 typeKind = 0;
  INT4 choice[4] = {0, 0, 0, 0};  // options 501, 500, 503, 504
  INT4 noDataLabels = 1;
  INT4 words[4] = {0, 0, 0, 0};
  double labelAngle[2] = {1.0, 0.0};
  double labelOffset[2] = {0.0, F(0.0125f)};
  double labelSize = kMissingValue;
  TextRef labelText;
  INT4 labelFont = 2, labelColour = 1, labelPrecision = 3;
  INT4 labelPlacement[2] = {-9, -9};
};
struct ConnectOptions {  // GRSTLINE; items 52, 53
  double fit = kMissingValue;
  INT4 xData = 0, yData = 0, rows = 0;
  INT4 itemValue1 = 0;  // not reset
  INT4 itemValue2 = 0;
  INT4 order = -9, step = -9;
  INT4 flag502 = 0, median = 0;
  INT4 words[4] = {0, 0, 0, 0};
};
struct ProjectOptions {  // GRSTPROJ; item 55
  INT4 xData = 0, yData = 0;
  INT4 zData = 0;       // not reset
  INT4 rows = 0;
  INT4 itemValue1 = 0;  // not reset
  INT4 itemValue2 = 0;
  INT4 direction = -9;
  AttrList base;
  INT4 words[4] = {0, 0, 0, 0};
};
struct AreaOptions {  // GRSTAREA; item 57
  double fit = kMissingValue;
  INT4 xData = 0, yData = 0, rows = 0;
  INT4 itemValue1 = 0;  // not reset
  INT4 itemValue2 = 0;
  INT4 direction = -9;
  AttrList base;
  INT4 baseMode = -9, step = -9;
  INT4 words[4] = {0, 0, 0, 0};
};
struct BarOptions {  // GRSTBAR; item 70: fifteen integers
  INT4 lead[5] = {0, 0, 0, 0, 0};
  AttrList width, base;  // options 700, 551
  INT4 itemValue[2] = {0, 0};
  INT4 words[4] = {0, 0, 0, 0};
};
struct BoxOptions {  // GRSTBOXP; item 72
  INT4 lead[4] = {0, 0, 0, 0};
  INT4 kindOne = 0;
  double kindOneValue = 0.0;
  INT4 kindTwo = 1, kindThree = 0;
  INT4 width[2] = {0, 0};
  double widthValue = kMissingValue;
  INT4 whiskers = -9;
  INT4 itemValue[2] = {0, 0};
  INT4 words[4] = {0, 0, 0, 0};
};
struct BoxAuxOptions {  // GRSTBOXAUX
  INT4 words[3] = {0, 0, 0};
};
struct SmootherOptions {  // GRSTSMOOTH; item 39
  INT4 xData = 0, yData = 0, rows = 0;
  INT4 itemValue1 = 0;  // not reset
  INT4 itemValue2 = 0;
  INT4 store[3] = {-99, -99, -99};
  double fraction = 0.5;
  INT4 steps = 2;
  INT4 two[2] = {0, 0};
  INT4 storeTarget[2] = {0, 0};  // not reset
  INT4 flag = -9;
  INT4 words[4] = {0, 0, 0, 0};
};
struct HistogramOptions {  // GRSTHIST
  INT4 frequency = 1, percent = 0, cumulative = 0, density = 0;
  INT4 cutMode = 0;
  AttrList cutPoints;  // item 90
  INT4 midpointMode = 1;
  AttrList midpoints;  // item 91
  INT4 intervalWidths[2] = {0, 0};
  INT4 two[2] = {0, 0};  // not reset
  AttrList intervalCounts;  // item 92
};
// The per-point group data a histogram or boxplot hands to its data elements (the
// element group service reads it) when they draw the command's own points rather
// than worksheet rows: for each grouping column of the element being drawn the
// work-area place of its point codes (doubles, equal for the points of one value),
// the number of points, then one further value, the place of the legend's row maps
// (LegendGrouping::rowMaps). Reset by GRSTHIST.
struct PointGroupLists {
  INT4 count = 0;
  INT4 places[3] = {0, 0, 0};
  INT4 points = 0;
  INT4 extra = 0;
};
struct TitleOptions {  // GRSTCLAB (item 34) and GRSTFOOT (item 36)
  double size = F(0.01f);
  TextRef text;
  INT4 alignment = 0;  // -1 left, 0 centre, 1 right
};
struct TextOptions {  // GRSTTEXT; item 45
  double x = 0.0, y = 0.0;
  TextRef text;
};
struct AnnotationPoints {  // items 42, 43, 44; never reset by a block reset
  INT4 xBlock = 0, yBlock = 0, count = 0;
};
struct LabelElementFields {  // item 54; never reset by a block reset
  INT4 itemValue1 = 0, textR = 0, textL = 0;
};
struct AxisOptions {  // GRSTFRAMEO; item 26
  INT4 axis = 0;
  double start = kMissingValue, end = kMissingValue;
  INT4 side = 1;
  INT4 noLine = 0, labelOff = 0;
  double labelOffset = F(0.015f);
};
struct TickOptions {  // GRSTSCALE; item 28
  double majorLength = kMissingValue, minorLength = kMissingValue;
  double labelGap = F(0.015f);
  double labelDepth[2][4] = {};  // x, y; cleared by GRESETOPT only
  INT4 majorCount = 0, minorCount = 0;  // 0: automatic
  INT4 axis = 0, positionCount = 0, positionIndex = 0;
  INT4 side = 1;
  INT4 labelsOff = 0;
  INT4 majorOrientation = 1, minorOrientation = 1;
  double currentLabelSize = 0.0;  // set by GLABELATTR; not reset
  INT4 logScale[2] = {0, 0};      // reset with the first panel only
  INT4 lastNumber[2] = {0, 0};
};
struct GridOptions {  // GRSTGRID; item 30
  INT4 axis = 1, side = 1;
};
struct ReferenceOptions {  // GRSTREFE; item 32
  INT4 axis = 0, valueCount = 0, valuePosition = 0;
  INT4 side = 2;
  INT4 noLine = 0, labelOff = 0;
};
struct ContourOrder {  // GRSTCONT
  INT4 pair[2] = {-99, -99};
};
struct ContourOptions {  // GRSTCONTOUR
  INT4 two[2] = {0, 0};
  INT4 block[2][2] = {};
  INT4 flag = 1;
  double value = kMissingValue;
};
struct View3DOptions {  // GRST3D; the 3-D view, hidden surfaces and lighting
  INT4 words[6] = {0, 0, 0, 0, 0, 0};
  INT4 boxFaceMode = 2;  // VBOX: 0 no faces, 1 the faces away from the viewer, 2 all
  INT4 faces[6] = {1, 1, 1, 1, 1, 1};  // x-min, y-min, z-min, x-max, y-max, z-max
  double boxLow[3] = {-1.0, -1.0, -1.0}, boxHigh[3] = {1.0, 1.0, 1.0};  // the data box
  double aspect[3] = {3.0, 3.0, 2.0};  // VASP, then scaled by G3ASPECT
  double position[3] = {-3.5, 1.75, 1.0};  // VPOS
  double target[3] = {0.0, 0.0, 0.0};      // VTAR
  double up[3] = {0.0, 0.0, 1.0};          // VUP
  double field[2] = {4.0, 4.0};            // VFIE
  INT4 projection = 0;  // VPRO: 0 orthographic, 1 perspective
  INT4 lightsOn = 0;    // lights switched on (G3LIGHTS)
  INT4 spare[2] = {0, 0};
  INT4 hiddenSurface = 2, displacement = 0;  // HSRE
  INT4 faceLighting = 1, edgeLighting = 0;   // LSHA
  double brightness = 1.0;                   // LBRI
};
struct ChartAuxOptions {  // GRSTAUX: eleven integers
  INT4 cumulative = 0, cpercent = 0;  // CUMULATIVE, CPERCENT of the chart command
  INT4 words[9] = {};
};
struct LegendOptions {  // first panel only
  double region[2] = {kMissingValue, kMissingValue};  // the left edge x0 and the running position y
  double gap = F(0.005f), keyWidth = F(0.04f);
  // The extents collected while the legend is laid out: right, left, top, bottom.
  double five[5] = {kMissingValue, kMissingValue, kMissingValue, kMissingValue, kMissingValue};
  double labelOffset[2] = {0.0, 0.0};  // the default label offset
  double labelSize = 1.0;              // the default label size
  double scale = 1.0;
  INT4 four[4] = {0, 0, 0, 0};
  INT4 font = 2, colour = 1;           // the default label font and colour
  INT4 minusOne = -1, zero = 0;
  INT4 clipping = 0;                   // LEGEND with CLIP
  INT4 second[5] = {0, -9, 0, 0, 0};   // [1]: NOLEGEND (-9 not given)
  double direction[2] = {1.0, 0.0};    // the legend texts' direction (dx, dy)
};
// Regions in figure units: x-min, y-min, z-min, x-max, y-max, z-max.
struct RegionDefaults {  // first panel only
  double figure[6] = {0, 0, 0, 1, 1, 1};                          // item 17
  double legend[6] = {kMissingValue, kMissingValue, 0, kMissingValue, kMissingValue, 0};  // item 19 (z untouched)
  double data[6] = {F(0.2f), F(0.2f), F(0.2f), F(0.8f), F(0.8f), F(0.8f)};  // item 18
  double margins[6] = {F(0.01f), F(0.01f), F(0.01f), F(0.01f), F(0.01f), F(0.01f)};  // item 20
  double six[6] = {};
  // The data range of the graph: the user MIN and MAX of each axis.
  double rangeMin[3] = {kMissingValue, kMissingValue, kMissingValue};
  double rangeMax[3] = {kMissingValue, kMissingValue, kMissingValue};
  INT4 scan = 0;
  // XYSAME, and whether XYMIN and XYMAX were given, with their values.
  INT4 xySame = 0, xyMinGiven = 0, xyMaxGiven = 0;
  double xyMin = kMissingValue, xyMax = kMissingValue;
  INT4 scframe = 0;
};

// The tick records of the frame and tick drawers, per axis (x, y) and side (1, 2).
struct TickRecord {
  INT4 axisDrawn = 0, ticksDrawn = 0;
  INT4 majorStart = 0, minorStart = 0;  // 0: none recorded
  INT4 majorCount = 4, minorCount = 1;
  double record[3] = {kMissingValue, kMissingValue, kMissingValue};  // the major step first
  double outwardTickLength = F(0.02f);
  INT4 labelsDrawn = 0;
};
struct FrameState {
  TickRecord side[2][2];
};

// The chart block (first panel only): the CLUSTER and STACK columns (0 or -1:
// none), the cluster offset (missing when not given) and, for each of the two,
// the two words the chart drawer fills with the place and number of its per-bar
// values.
struct ChartGrouping {
  double clusterOffset = kMissingValue;
  INT4 clusterColumn = 0, stackColumn = 0;
  INT4 clusterValues[2] = {0, 0}, stackValues[2] = {0, 0};
  INT4 words[8] = {};
};

// The words reset beside the blocks.
struct OtherWords {
  // first panel only
  double plot[3] = {kMissingValue, kMissingValue, kMissingValue};  // the plot and 3-D commands
  ChartGrouping chart;
  INT4 titleInteger = 0;
  // The row list of a composed plot: the work-area index of one double per plotted
  // point holding the point's worksheet row (0: none, point i stands for row i).
  // Read by the scatter-plot drawer for the symbols' brushing rows.
  INT4 pointRows = 0;
  INT4 layoutCounters[2] = {0, 0};  // only with no layout page open
  INT4 graphFileFirst = -1, view = 0;
  INT4 page = 0;            // cleared unless a layout page is pending
  INT4 pageAnnotation = 0;
  // every call
  INT4 windowRequest[3] = {1, 3, 1};  // handed to GOPENGRAPHWIN
  double titleScale = 1.0;
  INT4 titleStyle = 0;
  double titleDrawer = kMissingValue;
  INT4 plotCommand = 0;  // read by the plot command and the application shell
  INT4 graphFile = 0;
  INT4 graphFinish = 0;
  INT4 viewMode[2] = {2, 0};  // GRSTVIEWMODE; not reset while a layout page is open
};

// Everything together, with the current panel of the graph (1 for the first).
struct GraphOptionState {
  INT4 panel = 1;
  GraphSwitches switches;
  DefaultAttributes defaults;
  AttributeLimits limits;
  AttributeBits bits;
  SymbolAttrOptions symbolAttr;
  LineAttrOptions lineAttr;
  FillAttrOptions fillAttr;
  LabelOptions label;
  SymbolOptions symbol;
  ConnectOptions connect;
  ProjectOptions project;
  AreaOptions area;
  BarOptions bar;
  BoxOptions box;
  BoxAuxOptions boxAux;
  SmootherOptions smoother;
  HistogramOptions histogram;
  PointGroupLists pointGroups;
  TitleOptions title;
  TitleOptions footnote{F(0.01f), {}, -1};
  TextOptions text;
  AnnotationPoints annotation;
  LabelElementFields labelElement;
  AxisOptions axis;
  TickOptions tick;
  GridOptions grid;
  ReferenceOptions reference;
  ContourOrder contourOrder;
  ContourOptions contour;
  View3DOptions view3d;
  ChartAuxOptions chartAux;
  LegendOptions legend;
  RegionDefaults regions;
  FrameState frame;
  OtherWords other;
};

}  // namespace graphopt

// The one option state of the program.
graphopt::GraphOptionState& mGraphOptions();

// The whole-graph reset at the start of every graph and panel; returns 0.
INT4 GRESETOPT();
// The block resets.
void GRSTBOX();
void GRSTCONN();
void GRSTFILL();  // then GRSTCONN
void GRSTLABEL();
void GRSTSYMB();
void GRSTLINE();
void GRSTPROJ();
void GRSTAREA();
void GRSTBAR();
void GRSTBOXP();
void GRSTBOXAUX();
void GRSTSMOOTH();
void GRSTHIST();
void GRSTCLAB();  // also the footnote alignment
void GRSTFOOT();  // also the title alignment
void GRSTTEXT();
void GRSTFRAMEO();
void GRSTSCALE();  // nothing for the second and later panels of an overlaid graph
void GRSTGRID();
void GRSTREFE();
void GRSTCONT();
void GRSTCONTOUR();
void GRST3D();
void GRSTAUX();
void GRSTVIEWMODE();

// The attribute option appliers of the item loader. W is the request with W[i] the
// work-area word i; pos is the running position, one word after the option code.
// An option of the applier's range fills its block; every option advances pos by
// its size (GOPTTEXT: 2 for 1074 and any code outside its range, else 3).
void GOPTSYMB(INT4& pos, const double* W);
void GOPTLINE(INT4& pos, const double* W);
void GOPTFILL(INT4& pos, const double* W);
void GOPTTEXT(INT4& pos, const double* W);
