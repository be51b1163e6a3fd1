// The program's exports for the graph window library's optimization-plot window,
// looked up by name in whichever program hosts the library (qvxapp.exe and
// qvxsession.exe). Each acts on the current record (OptiPlot.h) and does nothing
// when there is none.
#pragma once
#include "qvxtypes.h"

#define QVX_OPTI_EXPORT extern "C" __declspec(dllexport)

QVX_OPTI_EXPORT void mUpdateOptiX(INT4 factor, float position);  // move the line and redraw
QVX_OPTI_EXPORT void mSetOptiXVal(INT4 factor, float position);  // record a fresh plot's line position
QVX_OPTI_EXPORT void mSetCurOptiPtr(void* record);
QVX_OPTI_EXPORT void* mGetCurOptiPtr();
QVX_OPTI_EXPORT void mOptiPlotReset();
QVX_OPTI_EXPORT void mOptiPlotDestroy();  // destroys the current record and empties the pointer
QVX_OPTI_EXPORT void mGetOptiPlotInfo(INT4* visibleFactors, INT4* factors, INT4* visibleResponses, INT4* responses);
