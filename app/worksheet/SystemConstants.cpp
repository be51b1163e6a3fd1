// The system constants as plain functions (see SystemConstants.h).
#include "worksheet/SystemConstants.h"

#include "qvxconsts.h"

// Hands out single numeric constants by value through functions that keep no state and need no
// call order. The missing value comes from kMissingValue, the others from fields of
// kSystemConstants.
extern "C" __declspec(dllexport) double mGetConstsXMiss() { return kMissingValue; }
extern "C" __declspec(dllexport) double mGetConstsXBig() { return kSystemConstants.BIG; }
double mGetConstsXUnset() { return kSystemConstants.UNSET; }
double mGetConstsXE() { return kSystemConstants.E; }
double mGetConstsXPi() { return kSystemConstants.PI; }
double mGetConstsXEps() { return kSystemConstants.EPS; }
double mGetConstsXExpMax() { return kSystemConstants.XLIM2; }
double mGetConstsXExpLimit() { return kSystemConstants.XLIM; }
double mGetConstsXIntMax() { return kSystemConstants.IMAX; }
double mGetConstsXTrigMax() { return kSystemConstants.ARGB; }
// Reads the same field as mGetConstsXExpLimit, so changing XLIM moves both, while
// mGetConstsXExpMax follows XLIM2.
double mGetConstsXLim() { return kSystemConstants.XLIM; }
