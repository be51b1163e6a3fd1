// The dialogs of the define-custom, modify, plot and optimizer commands that the
// design menu's entry points run: the entry points ask this interface for the dialog
// object of a template, and for the optimizer's command text. The default makes the
// program's own dialogs; a test installs stand-in dialogs in its place.
#pragma once
#include <memory>

#include "doe/dialogs/DOEDialog.h"
#include "qvxtypes.h"

struct MROptSettings;

class DOELaterDialogs {
 public:
  virtual ~DOELaterDialogs() = default;
  // The dialog of the template ("UserDesignFactors", "ModifyFFDesign", "FactPlot",
  // "RSPlot", "MROPT2", ...); the optimizer's dialog edits the settings given.
  virtual std::unique_ptr<DOEDialog> Make(const char* templateName, MROptSettings* optimizer);
  // Queues the optimizer's command text for its settings (mMROptBuildCommands).
  virtual MBOOL BuildOptimizerCommands(const MROptSettings& settings, bool custom);
};
DOELaterDialogs& mDOELaterDialogs();
void mSetDOELaterDialogs(DOELaterDialogs* dialogs);  // nullptr restores the default
