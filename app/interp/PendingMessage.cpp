// Printing the window side's numbered messages.
#include "interp/PendingMessage.h"

#include <string>
#include <string_view>

#include "interp/OutputLine.h"
#include "resources/ProgramStrings.h"

namespace {

// Puts the text on the output line and ends it as a forced line.
void ForcedLine(std::string_view text) {
  OUTTEXT(static_cast<INT4>(text.size()), text.data());
  OUTFLUSH();
}

const char* KindPrefix(INT4 kind) {
  if (kind == 0) return "* NOTE *";
  if (kind == 1) return "* WARNING *";
  return "* ERROR *";
}

// Sends the text, line by line, the first line behind the prefix.
void PrintMessage(const char* prefix, std::string_view text) {
  bool first = true;
  while (true) {
    size_t end = text.find('\n');
    std::string_view part = text.substr(0, end);
    if (first)
      ForcedLine(std::string(prefix) + " " + std::string(part));
    else
      ForcedLine(part);
    first = false;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

void PendingMessage::Report(INT4 newCode, INT4 newValue, INT4 kind, MBOOL now) {
  code = newCode;
  value = newValue;
  severity = kind;
  if (!now) {
    pending = MTRUE;
    return;
  }
  pending = MFALSE;
  std::string_view text = mProgramString(static_cast<UINT4>(code));
  if (!text.empty()) PrintMessage(KindPrefix(kind), text);
}
