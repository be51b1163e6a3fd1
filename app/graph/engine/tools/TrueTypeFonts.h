// The program's table of installed TrueType font names, which the application
// shell owns. The engine asks it through this interface, which the shell installs
// at start-up; until it does, the default object lists the TrueType fonts of the
// screen, sorted by the Windows string comparison (see qvxservice.h for replacing
// it; tests install their own).
#pragma once
#include <string>
#include <string_view>

#include "qvxtypes.h"

class TrueTypeFonts {
 public:
  virtual ~TrueTypeFonts() = default;
  // The position (from 0) of a font name; negative when the font is not installed.
  virtual INT4 mGetTrueTypePosition(std::string_view name);
  // The name at a position; empty past the end.
  virtual std::string mGetTrueTypeName(INT4 position);
};
TrueTypeFonts& mTrueTypeFonts();
void mSetTrueTypeFonts(TrueTypeFonts* fonts);  // nullptr restores the default
