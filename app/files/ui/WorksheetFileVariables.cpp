// The variables of the portable and legacy worksheet files (see WorksheetFileVariables.h).
#include "files/ui/WorksheetFileVariables.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "qvxconsts.h"
#include "worksheet/VariableRef.h"

// Chooses which constants go into a worksheet file and maps variables to labels and back; a name
// equal to its own reference is skipped on reading.
std::string mWorksheetFileLabel(INT4 kind, INT4 number) {
  char text[40] = {};
  mGetRCNameBuf(kind, number, 31, text, 0, 0);
  return text;
}

bool mWorksheetFileConstantWritten(INT4 k, double& value) {
  // Fetched before the name check, so a named constant returns true even when this call reports it
  // unset.
  const MBOOL set = mGetConstValue(k, value);
  if (mIsRCNamed(VT_CONST, k)) return true;
  if (!set || value == kSystemConstants.UNSET) return false;
  if ((k == 998 && value == kMissingValue) || (k == 999 && value == kSystemConstants.E) ||
      (k == 1000 && value == kSystemConstants.PI))
    return false;
  return true;
}

void mWorksheetFileStoreName(INT4 kind, INT4 number, const std::string& name) {
  const char letter = kind == VT_COL ? 'C' : kind == VT_CONST ? 'K' : 'M';
  if (name.empty() || name == letter + std::to_string(number)) return;
  char text[32] = {};
  // At most 31 bytes are copied, so the zeroed last byte still ends the text: a 40-byte name keeps
  // its first 31.
  std::memcpy(text, name.data(), std::min<size_t>(name.size(), 31));
  const INT4 unused = 0, flags = 0;
  NAMSTO(kind, number, 0, FSTRING{text, 32}, unused, static_cast<INT4>(std::strlen(text)) + 1, flags);
}
