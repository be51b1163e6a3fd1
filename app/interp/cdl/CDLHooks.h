// The hook routines a command definition may name to run around its parse, in three
// tables searched by name: pre-process (before the arguments are matched),
// validation (in place of the pattern matching) and post-process (after a
// successful parse). The post-process routines belong to the command subsystems
// above the interpreter, which install their table at start-up; the other two
// tables hold only an empty row.
//
// A name missing from its table shows the non-fatal assertion "MFALSE" and then
// fails the parse: a hook that does not run has not checked anything, so the
// handler must not run on its arguments.
#pragma once
#include <span>

#include "qvxtypes.h"

class CDLQVXCommand;
class String;

// (parsed command, name of the definition being parsed): 1 go on, 0 the parse fails.
using CDLPreProcessRoutine = INT4 (*)(CDLQVXCommand& command, const char* definition);
// (parsed subcommand or null, parsed command, out: the argument pattern's name).
using CDLValidationRoutine = INT4 (*)(CDLQVXCommand* subcommand, CDLQVXCommand& command, String& pattern);
// (parsed subcommand or null at command level, parsed command): 1 accepted.
using CDLPostProcessRoutine = INT4 (*)(CDLQVXCommand* subcommand, CDLQVXCommand& command);

template <typename Routine>
struct CDLHookEntry {
  char name[40];  // zero-terminated and zero-filled
  Routine routine;
};
using CDLPostProcessEntry = CDLHookEntry<CDLPostProcessRoutine>;

// Installs the post-process table: its rows sorted by name, outliving the program.
void mInstallCDLPostProcessTable(std::span<const CDLPostProcessEntry> rows);

INT4 mRunPreProcess(const char* hook, CDLQVXCommand& command, const char* definition);
INT4 mRunValidation(const char* hook, CDLQVXCommand* subcommand, CDLQVXCommand& command, String& pattern);
INT4 mRunPostProcess(const char* hook, CDLQVXCommand* subcommand, CDLQVXCommand& command);
