// Integers and numbers that the editor keeps as user options of the open segment.
#include <cstdio>
#include <cstdlib>

#include "editor/EditorBook.h"
#include "shared/graph/DrawWrappers.h"

namespace {
// The format must take the name first and then a double. With "%s = %g", "Angle" and 0.5 give
// "Angle = 0.5"; %g keeps six significant digits.
void SetOption(const char* name, const char* format, double value) {
  char text[320];
  std::snprintf(text, sizeof text, format, name, value);
  mDLSetUserOptions(text);
}
void SetOption(const char* name, long value) {
  char text[320];
  // Text beyond 319 characters is cut off, not overrun.
  std::snprintf(text, sizeof text, "%s = %ld", name, value);
  mDLSetUserOptions(text);
}
// The option's text; empty when the segment does not carry it.
bool ShowOption(const char* name, char (&text)[257]) {
  // Cleared first, so a lookup that writes nothing leaves an empty string.
  text[0] = 0;
  return mDLShowOneUserOption(name, text, sizeof text) != 0 && text[0] != 0;
}
}  // namespace

void mSetUserInteger(const char* name, INT2 value) { SetOption(name, value); }
void mSetUserLong(const char* name, INT4 value) { SetOption(name, value); }
void mSetUserFloat(const char* name, float value) { SetOption(name, "%s = %g", value); }

INT2 mShowUserInteger(const char* name) {
  char text[257];
  int value = 0;
  // A stored 0, a missing option and text that doesn't start with a number all give 0, so callers
  // can't tell them apart.
  if (!ShowOption(name, text) || std::sscanf(text, "%d", &value) != 1) return 0;
  return static_cast<INT2>(value);
}

INT4 mShowUserLong(const char* name) {
  char text[257];
  long value = 0;
  if (!ShowOption(name, text) || std::sscanf(text, "%ld", &value) != 1) return 0;
  return static_cast<INT4>(value);
}

float mShowUserFloat(const char* name) {
  char text[257];
  float value = 0;
  // For scanf, %g reads into a float; a double would need %lg.
  if (!ShowOption(name, text) || std::sscanf(text, "%g", &value) != 1) return 0;
  return value;
}
