// The checks of single items of an edit box against its filter (column, stored
// constant, number, matrix), each giving a code, and the warning that explains a
// refused box: "Invalid" and the box's name, a sentence about the item, and a usage
// sentence built from the filter.
#pragma once
#include <string>

#include "dialogs/TextBoxItems.h"
#include "qvxtypes.h"

// The checks of the current scanner token; 0 or a code.
INT4 mClgCheckColumn(const ClgTextFilter& filter, bool bSkipLengthCheck);
INT4 mClgCheckConstant(const ClgTextFilter& filter);
INT4 mClgCheckNumber(const ClgTextFilter& filter);
INT4 mClgCheckMatrix(const ClgTextFilter& filter);
// 1 when the value counts as a whole number; else code 19 or 23.
bool mClgIsInteger(double value, INT4& code);

// The sentence for a code about the current token (its text in `text`).
std::string mClgItemErrorText(const ClgTextFilter& filter, INT4 code, const std::string& text);
// What the box accepts, ended with ".".
std::string mClgUsageText(const ClgTextFilter& filter);
// Shows the warning of a refused box.
void mClgReportTextError(INT4 code, const ClgTextFilter& filter, const std::string& text);
