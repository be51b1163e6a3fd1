// The system constants as plain functions, for the window side and for other
// programs: each returns its value from the one constant block (qvxconsts.h). The
// missing value and the big-value limit are exported by the program.
#pragma once

extern "C" __declspec(dllexport) double mGetConstsXMiss();  // the missing value 1.23456E+30
extern "C" __declspec(dllexport) double mGetConstsXBig();   // the big-value limit 1.001E+18
double mGetConstsXUnset();      // the unset marker, -1.234E+30
double mGetConstsXE();          // e
double mGetConstsXPi();         // pi
double mGetConstsXEps();        // the relative tolerance 1.0E-12
double mGetConstsXExpMax();     // the guarded exponential's largest argument, 86.0
double mGetConstsXExpLimit();   // its second copy
double mGetConstsXIntMax();     // the largest value converted to a 32-bit integer
double mGetConstsXTrigMax();    // the guarded sine's and cosine's largest argument
double mGetConstsXLim();        // the distribution commands' largest exponent, 86.0
