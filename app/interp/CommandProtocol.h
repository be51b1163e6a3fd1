// The shapes of the routines that run a command (see the README, "Writing a
// command").
//
// A command that reads its line and then acts has two routines. The parse routine
// reads the arguments and subcommands and returns the command's options: an object
// of the command's own type, derived from CommandOptions, that holds everything the
// execution needs. It returns no object when the command is not to be carried out
// (an error was recorded, ABORT was typed, a question was answered No). The
// dispatcher hands the options to the execution routine and destroys them when the
// command ends: they live exactly as long as the command, and nothing passes from
// parse to execution through file-scope state.
//
// A command with a single routine takes the work area alone (CommandRoutine).
#pragma once
#include <memory>

#include "compute/WorkArea.h"

// The base of every command's options.
struct CommandOptions {
  virtual ~CommandOptions() = default;
};

// A command's only routine.
using CommandRoutine = void (*)(WorkArea& WORK);
// A parse routine: the command's options, or none when it is not carried out.
using ParseRoutine = std::unique_ptr<CommandOptions> (*)(WorkArea& WORK);
// An execution routine: runs the command with the options its parse returned.
using ExecRoutine = void (*)(WorkArea& WORK, CommandOptions& options);

// The options an execution routine was handed, as the type its parse routine made.
template <class Options>
Options& mOptionsOf(CommandOptions& options) {
  return dynamic_cast<Options&>(options);
}
