// Compound files through our own engine: the IStorage and IStream objects the
// worksheet records and the file commands use, over a file this program reads
// (versions 3 and 4, as any writer makes them) or a new file it writes (version 4,
// 4096-byte sectors, each large stream in one contiguous run).
//
// Storages and streams open exclusively, as the records ask; elements cannot be
// renamed, copied, moved or destroyed, and a read document is never written to.
#pragma once
#include <windows.h>
#include <objbase.h>

#include <string>
#include <vector>

#include "qvxtypes.h"

// Opens an existing compound file for reading. S_OK and the root storage, or a
// status: the file's own error when it cannot be opened, STG_E_FILEALREADYEXISTS for
// a file that is no compound file, STG_E_INVALIDHEADER or STG_E_DOCFILECORRUPT for a
// damaged one.
HRESULT mOpenCompoundFile(const std::wstring& path, IStorage** storage);

// The same over bytes in memory.
HRESULT mOpenCompoundBytes(std::vector<unsigned char> bytes, IStorage** storage);

// A new compound file in the open, empty file (the handle stays the caller's): the
// root storage, written through the FileWriter. Nothing of the file is valid until
// the root storage's Commit succeeds. sectorShift 12 gives version 4, 9 version 3.
HRESULT mCreateCompoundFile(HANDLE file, IStorage** storage, unsigned sectorShift = 12);

// 1 when the file at path opens as a compound file whose root storage holds a
// worksheet stream starting with the program's header (mIsWorksheetStorage); else 0.
MBOOL mIsWorksheetFile(const char* path);
