// The program's protection against running out of memory: the emergency reserve
// given back a block at a time when an allocation of the base library fails, the
// fatal path when memory cannot be had at all (a box, the emergency save of the
// session as a project, a fatal exit), the allocation of movable blocks that takes
// that path, and the ending of the process through the program's prompts.
#pragma once
#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "qvxtypes.h"

// The exit code of every fatal end: the process did not finish its work.
inline constexpr INT4 kFatalExitCode = -1;
// Ends the process with the code through the program's prompts
// (shell/ProgramPrompts.h), whose default ends it here and which tests replace with
// an end that returns or throws.
void mEndProgram(INT4 code);

// The reserve: five blocks of 16000 bytes, taken at start-up before anything else
// allocates. Taking it also makes this unit the base library's out-of-memory
// handler for the thread (mMemInit): a failed allocation first reaches
// mOutOfMemoryHandler and, when the retried allocation fails too or the user
// cancels, mMemAllocErrorHandler.
void mReserveEmergencyMemory();
// Frees the blocks still held and takes the handler away.
void mReleaseEmergencyMemory();
// Number of blocks still held.
INT4 mEmergencyBlocksHeld();
// A failed allocation of size bytes: gives back the first block still held and
// asks Retry or Cancel; 1 to try again, 0 for Cancel.
INT4 mOutOfMemoryHandler(size_t size);

// The fatal path: the emergency save, then "QUORVEX - FATAL ERROR" with the memory
// message saying what was saved, then a fatal exit.
void mMemAllocErrorHandler();
// The memory message that tells the user what the emergency save did.
std::string mFatalMemoryMessage(bool saved, std::string_view path);
// The emergency save's file: "QVXSAVE.QXJ" in the folder (one backslash between).
std::string mEmergencySavePath(std::string_view folder);
// Saves the session as the project QVXSAVE.QXJ in the current folder, asking first
// when the file exists (only Yes goes on); the project writer's result, 0 when
// nothing was saved.
INT4 mAutoSaveProject();

// Movable global blocks whose failure takes the fatal path after a box that names
// the caller's file and line and the call's arguments.
HGLOBAL qvxAlloc(UINT flags, SIZE_T size, const char* file, UINT4 line);
HGLOBAL qvxReAlloc(HGLOBAL block, SIZE_T size, UINT flags);
