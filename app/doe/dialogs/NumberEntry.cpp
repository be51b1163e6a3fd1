/*
 * Turns the text of a numeric edit field into a DOENumberEntry in two stages, first reading the
 * text as a number and then holding it against the field's range. The first stage that fails fills
 * in the message and returns with ok still false. Range kinds 1 to 6 set limits and every other
 * kind sets none; the check functions test this before they build a range message, because the
 * message tables are indexed by kind minus 1. Bounds decides how many limits a message gets, so it
 * has to agree with the placeholders of the program strings.
 */
#include "doe/dialogs/NumberEntry.h"

#include <cstdio>
#include <string>
#include <vector>

#include "doe/design/NumberText.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"

namespace {

// Integer and number messages of each range kind (kinds 1 to 6).
constexpr UINT4 kIntegerMessages[] = {IDS_DOE_INT_AT_LEAST, IDS_DOE_INT_AT_MOST, IDS_DOE_INT_BETWEEN,
                                      IDS_DOE_INT_ABOVE,    IDS_DOE_INT_BELOW,   IDS_DOE_INT_INSIDE};
// Runs parallel to kIntegerMessages: kind 3 reads index 2, the BETWEEN text, so the order of both
// tables must follow DOERangeKind.
constexpr UINT4 kNumberMessages[] = {IDS_DOE_NUM_AT_LEAST, IDS_DOE_NUM_AT_MOST, IDS_DOE_NUM_BETWEEN,
                                     IDS_DOE_NUM_ABOVE,    IDS_DOE_NUM_BELOW,   IDS_DOE_NUM_INSIDE};

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  // For two blanks, "12" and one blank, first is 2 and the last kept position is 3, which gives a
  // length of 2. The result is a view into the caller's text and lives no longer than that text.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The bounds that the kind names, in the order its message takes them.
std::vector<double> Bounds(const DOERange& r) {
  switch (r.u4RangeKind) {
    case kDOERangeAtLeast:
    case kDOERangeAbove: return {r.dLowBound};
    case kDOERangeAtMost:
    case kDOERangeBelow: return {r.dHighBound};
    default: return {r.dLowBound, r.dHighBound};
  }
}

std::string IntegerMessage(const DOERange& r) {
  const std::vector<double> b = Bounds(r);
  char text[256];
  const char* format = mProgramString(kIntegerMessages[r.u4RangeKind - 1]);
  // One bound or two decides the call, so that the format never asks for an argument that was not
  // passed.
  if (b.size() == 1)
    std::snprintf(text, sizeof text, format, static_cast<int>(b[0]));
  else
    std::snprintf(text, sizeof text, format, static_cast<int>(b[0]), static_cast<int>(b[1]));
  return text;
}

std::string NumberMessage(const DOERange& r) {
  const std::vector<double> b = Bounds(r);
  std::vector<std::string> shown;
  for (const double v : b) shown.push_back(mDOEFormatNumber(v, b));
  char text[256];
  const char* format = mProgramString(kNumberMessages[r.u4RangeKind - 1]);
  if (shown.size() == 1)
    std::snprintf(text, sizeof text, format, shown[0].c_str());
  else
    std::snprintf(text, sizeof text, format, shown[0].c_str(), shown[1].c_str());
  return text;
}

}  // namespace

bool mDOEInRange(double v, const DOERange& r) {
  switch (r.u4RangeKind) {
    case kDOERangeAtLeast: return v >= r.dLowBound;
    case kDOERangeAtMost: return v <= r.dHighBound;
    case kDOERangeBetween: return v >= r.dLowBound && v <= r.dHighBound;
    case kDOERangeAbove: return v > r.dLowBound;
    case kDOERangeBelow: return v < r.dHighBound;
    case kDOERangeInside: return v > r.dLowBound && v < r.dHighBound;
    default: return true;
  }
}

DOENumberEntry mDOECheckUnsignedText(std::string_view text, const DOERange& range) {
  DOENumberEntry entry;
  const std::string_view t = Trimmed(text);
  if (range.bAllowEmpty && text.empty()) {
    entry.ok = entry.empty = true;
    return entry;
  }
  unsigned long long value = 0;
  bool digits = !t.empty();
  for (const char c : t) {
    // Testing the value before the next digit is added keeps it below 43 billion, far inside 64
    // bits, however long the text is. The last digit is added after the final test here, so
    // 4294967296 is caught only by the check behind the loop.
    if (c < '0' || c > '9' || value > 0xFFFFFFFFull) {
      digits = false;
      break;
    }
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (!digits || value > 0xFFFFFFFFull) {
    entry.message = mProgramString(IDS_DOE_ENTER_POSITIVE_INTEGER);
    return entry;
  }
  entry.value = static_cast<double>(value);
  if (range.u4RangeKind != kDOERangeNone && range.u4RangeKind <= kDOERangeInside && !mDOEInRange(entry.value, range)) {
    entry.message = IntegerMessage(range);
    return entry;
  }
  entry.ok = true;
  return entry;
}

DOENumberEntry mDOECheckDoubleText(std::string_view text, const DOERange& range) {
  DOENumberEntry entry;
  // The text is cut before it is judged, so characters after the 18th neither count nor cause a
  // refusal.
  const std::string read(text.substr(0, 18));
  if (range.bAllowEmpty && read.empty()) {
    entry.ok = entry.empty = true;
    return entry;
  }
  double value = 0.0;
  if (read.empty() || !mIsNumeric(read.c_str()) || !mIsNumber(read.c_str(), &value, nullptr, MFALSE)) {
    entry.message = mProgramString(IDS_DOE_ENTER_NUMBER);
    return entry;
  }
  entry.value = value;
  // entry.value is already set here, so a number outside the range comes back with ok false but
  // with its value.
  if (range.u4RangeKind != kDOERangeNone && range.u4RangeKind <= kDOERangeInside && !mDOEInRange(value, range)) {
    entry.message = NumberMessage(range);
    return entry;
  }
  entry.ok = true;
  return entry;
}
