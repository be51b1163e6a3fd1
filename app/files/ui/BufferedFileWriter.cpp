// The gathered writing of a session file (see BufferedFileWriter.h).
#include "files/ui/BufferedFileWriter.h"

#include "interp/FileErrors.h"
#include "interp/SessionUnits.h"

void BufferedFileWriter::flush() {
  if (!failed && !bytes.empty()) {
    if (const INT4 status = mUnitWriteBytes(unit, bytes.data(), static_cast<INT4>(bytes.size()))) {
      failed = true;
      FILERR(status, 2);
    }
  }
  bytes.clear();
}
