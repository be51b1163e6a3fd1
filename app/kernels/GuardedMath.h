// The guarded elementary functions: exponential, ten to a power, power, natural
// and common logarithm, square root, sine and cosine, as command code calls them
// on user data. Each checks its argument against fixed limits first: a value
// outside the domain, or a result beyond e^86, gives the missing value in place of
// a result (never an infinity or a NaN) and records message 26 (value out of
// bounds) or 28 (negative value for a square root, power or logarithm) in the error
// recorder; results below e^-86 are exactly 0. The logarithms record with severity
// 4 (the command is cancelled), the others with severity 2 (a note); EXPMIS and
// PWR10M record nothing and leave the test for the missing value to their callers.
//
// None of them treats the missing value specially: callers skip missing inputs.
// Every argument is passed by reference.
#pragma once

double SAFEEXP(const double& x);                   // e^x
double EXPMIS(const double& x);                    // e^x, quiet
double PWR10M(const double& x);                    // 10^x, quiet; limit log10(e^86)
double SAFEPOW(const double& x, const double& y);  // x^y, whole y for negative x
double SAFELOG(const double& x);                   // ln x
double SAFELOG10(const double& x);                 // log10 x
double SAFESQRT(const double& x);                  // square root
double SAFESIN(const double& x);                   // sin x, abs(x) <= 823549
double SAFECOS(const double& x);                   // cos x, abs(x) <= 823549
