// Exports whose work is not part of this build yet. The readers of the portable and
// older native worksheets claim no file and describe none, so that callers take
// their usual "not this format" path.
#include "FileLibrary.h"

INT4 IsQuorvexPortableWks(const char*) { return 0; }
INT2 IsQuorvexWks(const char*) { return 0; }
INT2 mGetWksDescription(const char*, DESCRIPTIONINFO*) { return EFERR_INVALID_FILE_TYPE; }
INT2 mGetQXTDescription(const char*, DESCRIPTIONINFO*) { return EFERR_INVALID_FILE_TYPE; }
