// The current worksheet's title for a static text (see WorksheetTitleText.h).
#include "files/ui/WorksheetTitleText.h"

#include "worksheet/CurrentWorksheet.h"

// Edits a copy of the title, cutting the extension before doubling ampersands; a null title counts
// as empty.
std::string mGetWorksheetTitleForText() {
  const char* title = mGetCurrentWorksheetTitle();
  std::string name = title ? title : "";
  const size_t dot = name.find_last_of('.');
  const size_t separator = name.find_last_of("\\/");
  // A dot before the last separator belongs to a folder: "a.b\c" stays whole, "a.b\c.d" becomes
  // "a.b\c".
  if (dot != std::string::npos && (separator == std::string::npos || separator < dot)) name.erase(dot);
  std::string text;
  for (const char c : name) {
    text += c;
    if (c == '&') text += '&';
  }
  return text;
}
