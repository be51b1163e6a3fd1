// The command text of an accepted create-design dialog: the current design record
// becomes a Name command for the design columns (when the design is stored) and
// one design command (FFDesign, PBDesign, BBDesign, CCDesign, SCDesign, SLDesign or
// FDesign) with its subcommands, queued in generated-command slot 2 to run as if
// typed. Building also resets the analysis settings, sets the design-command
// marks the design command takes, and prepares the term list and the fitted model
// lists of the new design.
#pragma once
#include <string>

#include "qvxtypes.h"

struct DOEHolder;

struct DOECreateText {
  std::string name;     // the Name command, empty when the design is not stored
  std::string command;  // the design command with its subcommands
};

// The Name command of the current design's columns (empty when not stored).
std::string mDOENameDesignColumns(DOEHolder& holder);
// Builds the texts from the current records and makes the record changes that go
// with them (fresh analysis settings, marks, term list, model lists, the cube
// levels of an inscribed central composite design). Nothing is queued.
DOECreateText mDOECreateCommandText(DOEHolder& holder);
// Builds the texts for the current worksheet's holder and queues them (the Name
// command first) as generated text; 1 when queued, 0 when there is no worksheet.
// The caller makes the queued text pending in the Session.
MBOOL mDOEBuildCreateCommands();
