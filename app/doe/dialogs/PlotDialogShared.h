// What the design plot dialogs share: the worksheet's design holder they edit,
// a refusal of their OK shown in its box, and the texts of a record's fields as
// their edits show them.
#pragma once
#include <cstring>
#include <string>

#include "doe/dialogs/DOEDialog.h"
#include "doe/dialogs/GeneratorEntry.h"
#include "qvxtypes.h"

struct DOEHolder;

// The current worksheet's design holder; nullptr without a worksheet.
DOEHolder* mDOEPlotHolder();
// Shows the message of a refused OK over the dialog; whether it was refused.
bool mDOEPlotRefused(DOEDialog& dialog, const DOEEntryResult& result);
// A given value with the decimals it needs; empty when not given.
std::string mDOEPlotShownNumber(UINT4 given, double value);
// A record's text field up to its end or its first zero.
template <size_t N>
std::string mDOEPlotText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}
