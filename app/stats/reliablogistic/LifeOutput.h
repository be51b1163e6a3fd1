// Small output routines shared by the reliability analysis: its internal checks,
// the decimals of its table values, and an error of two lines.
#pragma once
#include <string>
#include <string_view>

#include "qvxtypes.h"

// The internal error of module LUTILITY at a six-character location (the command
// is abandoned); mLifeTestAssert the same for module LTEST.
void mLifeAssert(const char* location);
void mLifeTestAssert(const char* location);
// The same for module LREGRESS (the regression with life data).
void mLifeRegAssert(const char* location);
// The same for module PROBIT (the probit analysis).
void mLifeProbitAssert(const char* location);

// LIFEDEC: the decimals for printing x in the reliability tables (width 10) with
// `digits` significant digits: OUTDIGITS' decimals d0, then min(d0, 4) when
// |x| > 1; otherwise, with t = d0 - digits, min(t + 4, 6) when t <= 5, else d0.
void LIFEDEC(const double& x, const INT4& digits, INT4& decimals);
// x written with OUTREAL in width 10 with the decimals LIFEDEC gives for 7 digits.
void mLifeValue(double x);

// Two forced lines (an error's "* ERROR * " line and its continuation), then
// error 0 with severity 4.
void mLifeError2(std::string_view first, std::string_view second);

// LNUMTXT: a numeric value as text, for comparing a numeric factor level with a
// text value: the shortest decimal form that reads back as the value ("5",
// "2.5", "1e-07"); the missing value gives the blank text and blank = 1.
void LNUMTXT(double value, std::string& text, INT4& blank);
