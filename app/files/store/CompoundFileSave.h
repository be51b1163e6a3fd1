// Creating a compound file for a save, so that a failed save never destroys the
// file it was to replace.
//
// The new file is written beside the target (same folder, a temporary name),
// committed, flushed to the disk and closed, and only then renamed over the target.
// Any failure on the way removes the temporary file and leaves the target byte for
// byte as it was. Before anything is written the target is checked as a direct
// creation would find it, and a refusal is shown in an information box:
//   - it exists and is read-only:
//     "* ERROR * The file '%s' is Read-Only.  Please use another name."
//   - it exists and cannot be opened for writing (another process holds it):
//     "* ERROR * Could not access file '%s'.  File may be open by another process."
//   - its folder does not exist (the box names the folder as the path gives it):
//     "* ERROR * The folder '%s' does not exist."
//   - no file can be created in its folder:
//     "* ERROR * Access denied. Check access privileges for target location."
//
// The bytes reach the disk through a FileWriter, which tests replace to make a
// write fail part way.
#pragma once
#include <functional>
#include <string>

#include "qvxtypes.h"

struct IStorage;

// What a save reports: the status (0 success, else the storage or system error as
// an HRESULT) and whether an existing file was replaced.
struct CompoundSaveResult {
  INT4 status = 0;
  bool replaced = false;
  bool refused = false;  // the target was refused before anything was written (a box was shown)
};

// Writes a new compound file at path (a full path): write fills the root storage
// and returns 0 or a status. shownName is the name the refusal boxes show.
CompoundSaveResult mSaveCompoundFile(const std::string& path, const std::string& shownName,
                                     const std::function<INT4(IStorage*)>& write);

// A path in wide characters (the system's code page); empty when it cannot be converted.
std::wstring mWidePath(const std::string& path);

// Where the bytes of a save go. write is WriteFile's contract: true when all count
// bytes were written at the file's current position.
class FileWriter {
 public:
  virtual ~FileWriter() = default;
  virtual bool write(void* file, const void* bytes, UINT4 count);
};
FileWriter& mFileWriter();
void mSetFileWriter(FileWriter* writer);  // nullptr restores the default
