// Exports whose work is not part of this build yet. The reader of the older native
// worksheets claims no file, and neither description reader describes one, so that
// callers take their usual "not this format" path.
#include "FileLibrary.h"

INT2 IsQuorvexWks(const char*) { return 0; }
INT2 mGetWksDescription(const char*, DESCRIPTIONINFO*) { return EFERR_INVALID_FILE_TYPE; }
INT2 mGetQXTDescription(const char*, DESCRIPTIONINFO*) { return EFERR_INVALID_FILE_TYPE; }
