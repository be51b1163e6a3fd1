// Texts of the program's string table (see ResourceText.h).
#include "shell/ResourceText.h"

#include <windows.h>

#include "qvxbase.h"

std::string mResourceText(UINT4 id) {
  char text[512] = {};
  if (!mGetString(GetModuleHandleA(nullptr), id, text, sizeof text)) return {};
  return text;
}
