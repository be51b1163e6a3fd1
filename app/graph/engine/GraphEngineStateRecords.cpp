// The graph engine's state records; RESTART keeps them all and closes a layout page left open.
#include "graph/engine/GraphEngineStateRecords.h"

#include "graph/engine/GraphRequest.h"
#include "graph/engine/GraphUtilities.h"
#include "graph/engine/GroupPlots.h"
#include "graph/engine/MultivariatePlots.h"
#include "graph/engine/ResidualPlots.h"
#include "graph/engine/SamplePlots.h"
#include "graph/engine/Views.h"
#include "graph/engine/annotation/AnnotationDrawer.h"
#include "graph/engine/frame/TickDrawing.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/layout/GraphFileCommands.h"
#include "graph/engine/layout/LayoutPage.h"
#include "graph/engine/legend/Legend.h"
#include "graph/engine/model/ModelParser.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/options/LightOptions.h"
#include "graph/engine/plot/MatrixPlotCommand.h"
#include "graph/engine/plot/PlotCommand.h"
#include "graph/engine/plot/TimeSeriesCommand.h"
#include "graph/engine/readers/ReaderSupport.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/scale/DateTimeScale.h"
#include "graph/engine/scale/PanelRanges.h"
#include "graph/engine/symbol/Categories.h"
#include "graph/engine/symbol/SymbolElement.h"
#include "graph/engine/scale/TimeScales.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "graph/engine/tools/StyleTable.h"
#include "graph/engine/tools/TextTools.h"
#include "graph/engine/view3d/View3D.h"

namespace {

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    // RESTART abandons a layout page left open.
    {"GraphOptionState", FreshRecord<graphopt::GraphOptionState, mGraphOptions>, mCloseLayoutPage},
    {"GraphCoreState", FreshRecord<GraphCoreState, mGraphCore>, nullptr},
    {"RequestBuilderState", FreshRecord<RequestBuilderState, mRequestBuilder>, nullptr},
    {"ItemLoaderContext", FreshRecord<ItemLoaderContext, mItemLoaderContext>, nullptr},
    {"GraphBuildState", FreshRecord<GraphBuildState, mGraphBuild>, nullptr},
    {"GraphFileRequest", FreshRecord<GraphFileRequest, mGraphFileRequest>, nullptr},
    {"PlotState", FreshRecord<PlotState, mPlotState>, nullptr},
    {"MatrixPlotState", FreshRecord<MatrixPlotState, mMatrixPlot>, nullptr},
    {"ModelGrid", FreshRecord<ModelGrid, mModelGrid>, nullptr},
    {"LightOptions", FreshRecord<LightOptions, mLightOptions>, nullptr},
    {"PanelScales", FreshRecord<PanelScales, mPanelScales>, nullptr},
    {"HistogramRange", FreshRecord<HistogramRange, mHistogramRange>, nullptr},
    {"TickLabelState", FreshRecord<TickLabelState, mTickLabelState>, nullptr},
    {"ChartCategoryOrder", FreshRecord<ChartCategoryOrder, mChartCategoryOrder>, nullptr},
    {"CurrentView", FreshRecord<CurrentView, mCurrentView>, nullptr},
    {"AxisMapping", FreshRecord<AxisMapping, mAxisMapping>, nullptr},
    {"StyleTable", FreshRecord<gtools::StyleTable, gtools::mStyleTable>, nullptr},
    {"TextState", FreshRecord<TextState, mTextState>, nullptr},
    {"ClipRegionTable", FreshRecord<ClipRegionTable, mClipRegions>, nullptr},
    {"AttributeCaches", FreshRecord<AttributeCaches, mAttributeCaches>, nullptr},
    {"GraphReaderState", FreshRecord<GraphReaderState, mGraphReaderState>, nullptr},
    {"DateTimeAxes", FreshRecord<DateTimeAxes, mDateTimeAxes>, nullptr},
    {"TimeScaleState", FreshRecord<TimeScaleState, mTimeScale>, nullptr},
    {"TimeSeriesState", FreshRecord<TimeSeriesState, mTimeSeries>, nullptr},
    {"AxisCategories", FreshRecord<CategoryList, mAxisCategories>, nullptr},
    {"CategoryPositions", FreshRecord<CategoryPositions, mCategoryPositions>, nullptr},
    {"DataLabelFormat", FreshRecord<DataLabelFormat, mDataLabelFormat>, nullptr},
    {"LegendSavedLabel", FreshRecord<LegendSavedLabel, mLegendSavedLabel>, nullptr},
    {"AnnotationPlacement", FreshRecord<AnnotationPlacement, mAnnotationPlacement>, nullptr},
    {"GraphComposition", FreshRecord<GraphComposition, mGraphComposition>, nullptr},
    {"SamplePlotRecord", FreshRecord<std::vector<SamplePlotRequest>, mSamplePlotRecord>, nullptr},
    {"GroupPlotRecord", FreshRecord<std::vector<GroupPlotRequest>, mGroupPlotRecord>, nullptr},
    {"ResidualPlotRecord", FreshRecord<std::vector<ResidualPlotRequest>, mResidualPlotRecord>, nullptr},
    {"MultivariatePlotRecord", FreshRecord<std::vector<MultivariatePlotRequest>, mMultivariatePlotRecord>, nullptr},
};

}  // namespace

// Hands out a view of the constant table above, not a copy, so the span stays valid for the whole
// run and callers cannot change the rows through it. A row ties a name to a reset built at compile
// time from a state's type and its accessor, so the two template arguments must belong together.
// Only the GraphOptionState row has a RESTART step, which closes a layout page left open; the
// nullptr in the other rows means RESTART leaves those states as they are. A state added to the
// engine takes part only once it has its own row here.
std::span<const StateRecord> mGraphEngineStateRecords() { return kRecords; }
