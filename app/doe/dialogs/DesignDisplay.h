// The "Display Available Designs..." windows of the create dialogs: the table of
// two-level designs (with the Plackett-Burman sizes in the template's text), the
// general full factorial's note, and the tables of response surface and mixture
// designs. Read-only; OK closes them.
#pragma once
#include "doe/dialogs/DOEDialog.h"
#include "tablecontrol/TableControl.h"

// The common frame: a read-only table filled by the derived window.
class DOEDisplayTableDialog : public DOEDialog {
 public:
  using DOEDialog::DOEDialog;
  void Command(UINT4, UINT4) override {}
  INT4 Accept() override { return 1; }
  void ResetToDefaults() override {}
  TableControlBinding table;
};

// Kind 0: the two-level designs table; kind 7: the general full factorial note.
class DOEDesignDisplayDialog : public DOEDisplayTableDialog {
 public:
  explicit DOEDesignDisplayDialog(bool general)
      : DOEDisplayTableDialog(general ? "FactorialGenDesignDisplay" : "FactorialDesignDisplay", general ? 1612 : 1611),
        bGeneral(general) {}
  INT4 Initialize() override;
  bool bGeneral;
};

class DOERSDisplayDialog : public DOEDisplayTableDialog {
 public:
  DOERSDisplayDialog() : DOEDisplayTableDialog("RSDesignDisplay", 1711) {}
  INT4 Initialize() override;
};

class DOEMixDisplayDialog : public DOEDisplayTableDialog {
 public:
  DOEMixDisplayDialog() : DOEDisplayTableDialog("MixDesignDisplay", 1511) {}
  INT4 Initialize() override;
};

// Runs the display window over the parent, its table class registered for the run.
INT4 mDOERunDisplayDialog(DOEDisplayTableDialog& dialog, MHWND parent);
