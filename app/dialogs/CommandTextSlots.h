// The generated-command text slots: three texts of command lines that dialogs,
// menus, the DDE server, dropped files and the Session window's own paste queue,
// and that the Session window's line fetch takes line by line as if typed.
//
// The command generator (CommandGenerator.h) writes into them through its emitter.
// A slot holds lines separated by
// line feeds, carriage returns removed; an empty slot has no text.
#pragma once
#include <array>
#include <string>

#include "qvxtypes.h"

inline constexpr INT4 kCommandTextSlots = 3;

// The texts of the three slots, all empty as the program starts.
struct CommandTextSlots {
  std::array<std::string, kCommandTextSlots> texts;
};
CommandTextSlots& mCommandTextSlots();

// Appends text, carriage returns removed, to slot 0, 1 or 2; 0, or 1 for any other
// slot (refused, nothing appended).
INT4 mClgAppendCommandText(INT4 slot, const char* text);
// The text of a slot (empty for an empty slot or a slot outside 0 to 2).
const std::string& mClgCommandText(INT4 slot);
// Empties a slot.
void mClgFreeCommandText(INT4 slot);
