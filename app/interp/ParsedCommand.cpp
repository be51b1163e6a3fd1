// The one parsed command record.
#include "interp/ParsedCommand.h"

namespace {
ParsedCommand g_command;
}  // namespace

ParsedCommand& mParsedCommand() { return g_command; }
