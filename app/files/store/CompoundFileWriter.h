// The write document of the compound file container (shared/compound/): a new
// compound file, laid out as it is committed.
#pragma once
#include <windows.h>

#include <memory>

#include "shared/compound/CompoundDocument.h"

namespace cfb {

// A new, empty compound file in the open (empty) file: sectors of 1 << sectorShift
// bytes, 9 (version 3) or 12 (version 4). Its bytes go through the FileWriter.
std::shared_ptr<Document> CreateDocument(HANDLE file, unsigned sectorShift);

}  // namespace cfb
