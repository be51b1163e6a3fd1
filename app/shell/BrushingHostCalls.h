// Graph brushing's calls into the program's upper layers: the dialog engine reads
// the brushing dialogs' column fields and finds unused columns, the data editor
// keeps the indicator settings of the brushing worksheet, the Session window runs
// the indicator's commands, and help opens the dialogs' topics.
#pragma once
#include "graph/elements/BrushingHost.h"

class ProgramBrushingHost : public BrushingHost {
 public:
  INT4 readColumns(const std::string& text, BrushColumnText how, std::vector<INT4>& columns, std::string& newName,
                   INT4& start, INT4& length) override;
  INT4 findUnusedColumn(INT4& column) override;
  BrushIndicatorSettings indicatorSettings() override;
  void setIndicatorSettings(const BrushIndicatorSettings& settings) override;
  void submitCommands(const std::string& text) override;
  void openHelp(INT4 topic) override;
};

// Installs the program's calls (start-up).
void mInstallBrushingHost();
