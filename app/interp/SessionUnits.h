// The session files' units: the table that ties a unit number of the statistical
// side to an open text file. It is plain state kept with the interpreter, whose
// reader, output line and session files use it.
//
// OPNFIL (SessionFiles.h) chooses the files and their units; the output line writes
// its lines through mUnitWriteLine. Each line is written as its characters
// followed by a carriage return and line feed and is flushed at once, so the file
// holds every line sent so far. The worksheet formats of older releases are read
// and written as bytes (mUnitReadBytes, mUnitWriteBytes). The I/O status is 0 for
// success, otherwise the system's error number (EBADF when no file is open on the
// unit; ENOSPC for a write that failed where the file's folder has less room left
// than the write needed, whatever number the run-time library left). Tests may replace the writing of lines by installing a UnitLineWriter of
// their own.
#pragma once
#include <cstdint>
#include <string>

#include "qvxtypes.h"

// Session files are disk files only: a folder is refused with EISDIR, a device
// (COM1, AUX, CON, ... in any folder and with any extension) or a pipe with ENODEV,
// before anything is opened; a file that is already open on a unit cannot be
// opened for writing on another (kUnitFileInUse), so that WRITE can never write
// over the journal or a file being read.
constexpr INT4 kUnitFileInUse = 100001;

// How an output file is shared: other writers refused (the journal, data files),
// or shared with anyone (the scratch files).
enum class UnitSharing { kDenyWrite, kShared };

// Opens the file for writing on the unit (appending when append is 1, else
// starting it afresh), closing what was open there first.
INT4 mUnitOpenOutput(const INT4& unit, const char* path, const MBOOL& append,
                     UnitSharing sharing = UnitSharing::kDenyWrite);
// Writes one line: the first length characters of the text and a line end.
INT4 mUnitWriteLine(const INT4& unit, const char* text, const INT4& length);
// Opens the file for reading on the unit, closing what was open there first. The
// unit keeps the file's name (mUnitFileName). A UTF-8 byte-order mark at the start
// of the file is skipped (here and by mUnitRewind).
INT4 mUnitOpenInput(const INT4& unit, const char* path);
// Reads the next line into text (at most capacity characters; the rest of a longer
// line is skipped), without its line end; length is its character count. Result 0
// for a line, -1 at the end of the file, else the I/O status.
INT4 mUnitReadLine(const INT4& unit, char* text, const INT4& capacity, INT4& length);
// Starts reading the unit's file again from its beginning.
INT4 mUnitRewind(const INT4& unit);
// The name of the file open on the unit; an empty text when none is.
const char* mUnitFileName(const INT4& unit);
// A unit number that no file is open on (from 20 upwards).
INT4 mUnitFree();
// Closes the unit's file; 0 also when nothing was open.
INT4 mUnitClose(const INT4& unit);
// 1 when a file is open on the unit.
MBOOL mUnitIsOpen(const INT4& unit);
// What a file's attributes tell of it without opening it: its name, size,
// creation and last-write times and attributes. Writing the file, replacing it or
// changing its attributes changes its stamp, so a reader that keeps what it read
// may use its copy again while the stamp stays the same (see mFileStampSettled).
struct FileStamp {
  std::string name;  // "" when no file was found
  uint64_t size = 0;
  uint64_t created = 0;  // the system's file times (100 ns steps)
  uint64_t lastWrite = 0;
  uint32_t attributes = 0;
  bool operator==(const FileStamp&) const = default;
};
// True when the stamp's times lie far enough before now that any later change of
// the file changes its stamp. File systems keep times in steps (two seconds on
// FAT, a clock tick elsewhere), so a file written again within a step of its last
// write may keep the same times; a copy of such a file is not to be kept.
bool mFileStampSettled(const FileStamp& stamp);

// Stamps the file at path from one query of its attributes, without opening it.
// False when no file is there (nothing, or a folder).
bool mUnitFileStamp(const char* path, FileStamp& stamp);

// 0 when path names what a session file may be (a disk file, or a name not in use
// yet); else the status that refuses it (EISDIR a folder, ENODEV a device or a
// pipe). Nothing is opened.
INT4 mUnitCheckDiskPath(const char* path);
// 1 when the existing file at path is the file open on one of the units (compared
// by the file's identity, so another spelling of its name counts too).
MBOOL mUnitPathIsOpen(const char* path);

// Reads up to count bytes into the buffer; got receives the number read. Result 0
// when all count bytes were read, -1 when the file ended first, else the status.
INT4 mUnitReadBytes(const INT4& unit, void* buffer, INT4 count, INT4& got);
// Writes count bytes (buffered: they reach the file at the latest when it is closed).
INT4 mUnitWriteBytes(const INT4& unit, const void* buffer, INT4 count);
// Passes over count bytes without reading them into memory. Result 0, -1 when the
// file ends first (it is then at its end), else the status.
INT4 mUnitSkipBytes(const INT4& unit, long long count);
// The bytes from the unit's reading position to the end of its file (0 when no
// file is open there).
long long mUnitBytesLeft(const INT4& unit);

// The writing behind mUnitWriteLine; the default writes to the unit's file as
// described there (see qvxservice.h for replacing it).
class UnitLineWriter {
 public:
  virtual ~UnitLineWriter() = default;
  virtual INT4 writeLine(INT4 unit, const char* text, INT4 length);
};
UnitLineWriter& mUnitLineWriter();
void mSetUnitLineWriter(UnitLineWriter* writer);  // nullptr restores the default
