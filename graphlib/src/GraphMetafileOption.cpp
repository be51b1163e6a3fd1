// Whether graphs are offered as metafile pictures besides the other pictures.
#include "GraphLibraryState.h"
#include "qvxgraf.h"

INT4 mWriteMetafileFormat(void) { return mGraphLibraryState().writeMetafileFormat ? 1 : 0; }
