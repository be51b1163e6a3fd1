// The sub-dialogs of the analyse dialogs that need no column list: "Storage...",
// the response-surface and mixture "Results...", the mixture "Terms...", and the
// term-list dialog (response-surface "Terms..." and the factorial "Results..."
// dialogs with their least-squares means) on the list widget. Each reads and
// writes the current analysis settings record.
#pragma once
#include <memory>
#include <vector>

#include "dialogs/ListWidget.h"
#include "doe/design/FactorLevels.h"
#include "doe/dialogs/DOEControls.h"
#include "doe/dialogs/DOEDialog.h"
#include "doe/dialogs/TermListItems.h"

// Control identifiers of these templates.
inline constexpr int kDOEStoreFirst = 7156, kDOEStoreEffects = 7160, kDOEStoreLast = 7165, kDOEStoreQuadratic = 7179;
inline constexpr int kDOEResultsNone = 7105, kDOEResultsTables = 7106, kDOEResultsFits = 7107;
inline constexpr int kDOEMixLinear = 7113, kDOEMixQuadratic = 7114, kDOEMixSpecialCubic = 7115, kDOEMixFullCubic = 7116;
inline constexpr int kDOEAvailableTerms = 7076, kDOESelectedTerms = 7077, kDOEMoveOne = 7009, kDOEMoveAll = 7010,
                     kDOEBackOne = 7011, kDOEBackAll = 7012, kDOETermsCombo = 7062, kDOEAliasCombo = 7065;
inline constexpr int kDOEFactResultsNone = 7108, kDOEFactResultsTables = 7109, kDOEFactResultsFits = 7110;
inline constexpr int kDOEAliasNone = 7105, kDOEAliasDefault = 7106, kDOEAliasOrder = 7107, kDOEGenResultsAll = 7108;

// Help context of a sub-dialog by the design kind (response-surface, mixture, factorial).
UINT4 mDOEKindHelp(UINT4 kind, UINT4 surface, UINT4 mixture, UINT4 factorial);
bool mDOEIsSurfaceKind(UINT4 kind);

class DOEStorageDialog : public DOEDialog {
 public:
  DOEStorageDialog(const char* templateName, UINT4 helpId) : DOEDialog(templateName, helpId) {}
  INT4 Initialize() override;
  void Command(UINT4, UINT4) override {}
  INT4 Accept() override;
  void ResetToDefaults() override;
};

class DOEAnalyzeRSResultsDialog : public DOEDialog {
 public:
  DOEAnalyzeRSResultsDialog() : DOEDialog("AnalyzeRSDsgnResults", 1753) {}
  INT4 Initialize() override;
  void Command(UINT4, UINT4) override {}
  INT4 Accept() override;
  void ResetToDefaults() override;
};

class DOEMixTermsDialog : public DOEDialog {
 public:
  DOEMixTermsDialog() : DOEDialog("MixDesignTerms", 1551) {}
  INT4 Initialize() override;
  void Command(UINT4, UINT4) override {}
  INT4 Accept() override;
  void ResetToDefaults() override;
};

// The chooser's buttons and double clicks: ">" and a double click in the
// available list move the selected items forward, "<" and a double click in the
// selected list back, ">>" and "<<" all of them; true when the command was one.
bool mDOEListWidgetCommand(ListWidget& widget, UINT4 id, UINT4 notification);

// The response-surface terms dialog ("AnalyzeRSDsgnTerms") and the factorial
// results dialogs ("AnalyzeFactDsgnResults", "AnalyzeFactDsgnPBResults",
// "AnalyzeFactDsgnGenResults").
class DOETermListDialog : public DOEDialog {
 public:
  DOETermListDialog(const char* templateName, UINT4 helpId);
  ~DOETermListDialog() override;
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

  UINT4 bPBResults = 0;
  UINT4 bResults = 0;
  INT4 i4OrderIndex = 0;

 private:
  void Load(const std::vector<DOETermItem>& items);
  std::vector<DOETermItem> Items() const;
  bool General() const;
  bool TwoLevel() const;

  std::unique_ptr<DOEComboBox> pOrderCombo;
  ListWidget listWidget_;
  std::vector<ListWidgetItem> pItems;
  std::vector<INT4> positions_;  // the term position of each item
};
