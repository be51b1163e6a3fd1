// What brushing asks of the program's upper layers: the dialog engine's reader of
// column lists and its unused-column finder, the data editor's indicator settings
// of the brushing worksheet, running command text as session commands, and help.
// The program installs its own at start-up (shell/BrushingHostCalls.h); without it
// no text reads as columns, the settings are the current worksheet's, commands are
// not run and there is no help.
#pragma once
#include <string>
#include <vector>

#include "qvxtypes.h"

// The data editor's brushing-indicator settings.
struct BrushIndicatorSettings {
  MBOOL on = MFALSE;
  std::string column;
  INT4 rowCount = 0;
  MBOOL autoUpdate = MTRUE;
  MBOOL codeReversed = MFALSE;
  std::string commands;  // "" none
};

// How a text is to be read as columns.
enum class BrushColumnText {
  kIdList,         // one or more existing columns ("ID variables")
  kStorageColumn,  // one column to store into; a new name is allowed
};

class BrushingHost {
 public:
  virtual ~BrushingHost() = default;
  // Reads the text with the dialog engine's variable-list reader: 0 with the column
  // numbers (a new name: number 0 with the name in newName), else an error code with
  // the wrong part of the text; the reader has shown its message.
  virtual INT4 readColumns(const std::string& text, BrushColumnText how, std::vector<INT4>& columns,
                           std::string& newName, INT4& start, INT4& length);
  // The first unused column of the current worksheet: 1 and its number, or 0.
  virtual INT4 findUnusedColumn(INT4& column);
  virtual BrushIndicatorSettings indicatorSettings();
  virtual void setIndicatorSettings(const BrushIndicatorSettings& settings);
  // Runs the text as session commands, as if typed.
  virtual void submitCommands(const std::string& text);
  virtual void openHelp(INT4 topic);
};
BrushingHost& mBrushingHost();
void mSetBrushingHost(BrushingHost* host);  // nullptr restores the default

// The command text as a movable block with its terminator (0 for ""), and back.
MHANDLE mBrushCommandBlock(const std::string& text);
std::string mBrushBlockText(MHANDLE block);
