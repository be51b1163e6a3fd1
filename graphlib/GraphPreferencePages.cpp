// The graph library's preference pages (see GraphPreferencePages.h).
#include "GraphPreferencePages.h"

INT4 mDLLGraphicsDriverProc(INT4 operation, MHANDLE, void*) { return operation == 5 ? 0 : 1; }
INT4 mDLLGraphEdDriverProc(INT4 operation, MHANDLE, void*) { return operation == 5 ? 0 : 1; }
