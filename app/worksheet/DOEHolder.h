// DOEHolder: the design-of-experiments state a worksheet keeps and its worksheet
// file carries: the standard design or the custom design with its definition, the
// analysis settings of each, the settings blocks of the design plot dialogs, the
// response-optimizer settings (MROptSettings.h), the two stored-model lists and
// the term-name table.
//
// Each block is held as the design dialogs hold it, byte for byte; an empty block
// is an absent entry. What the design dialogs must do when a design is read from a
// file goes through DOEDesignNotices.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qvxtypes.h"
#include "worksheet/MROptSettings.h"

class Worksheet;

constexpr size_t kDOEDesignSize = 12928;      // a DOEDesign record
constexpr size_t kDOEDefinitionSize = 2824;   // a custom design's definition
constexpr size_t kDOEAnalysisSize = 4320;     // analysis dialog settings of a design
constexpr size_t kDOEFactPlotSize = 1376;     // a factorial plots dialog's settings block
constexpr size_t kDOERSPlotSize = 1384;       // a response-surface or optimize plot block
constexpr size_t kDOEPlotHoldTail = 43 * 8;   // its hold settings of factors 8 to 50 after it
constexpr size_t kDOEDesignTermCountAt = 11672;  // the design's term count (i32)
constexpr size_t kDOEDesignKindAt = 11612;       // the design kind (u32)
constexpr size_t kDOEDesignCenterPtAt = 12864;   // 1: the design keeps its CenterPt column (u32)
constexpr size_t kDOEMaxTerms = 255;          // MAXIMUM_TERMS, names in the term-name table
constexpr size_t kDOETermNameSize = 11;       // a term name and its terminator
constexpr size_t kDOEMaxStoredModels = 100;   // entries of a stored-model list
constexpr size_t kDOEModelNameLength = 511;   // characters of a stored model's name
constexpr size_t kDOEPlotBlocks = 6;          // FactPlot 1 to 3, RSPlot 1 and 2, RSPlotOptimize

typedef std::vector<unsigned char> DOEBlock;  // empty when the entry is absent

// One stored model of an analysis dialog.
struct DOEStoredModel {
  UINT4 responseColumn = 0;
  UINT4 firstOption = 0;
  std::string name;
  std::vector<UINT4> termWords;  // one selection word per term of the design
  UINT4 secondOption = 0;
  std::vector<std::string> texts;
};

struct DOEStoredModelList {
  std::vector<DOEStoredModel> entries;
};
// Appends a copy of the entry, the name cut to 511 characters; a full list (100
// entries) keeps what it has. 1 when appended.
MBOOL mDOEAppendStoredModel(DOEStoredModelList& list, const DOEStoredModel& entry);

typedef std::array<std::array<char, kDOETermNameSize>, kDOEMaxTerms> DOETermNames;

struct DOEHolder {
  DOEBlock design;             // standard design (kDOEDesignSize)
  DOEBlock analysis;           // its analysis settings (kDOEAnalysisSize)
  DOEBlock customDefinition;   // custom design: its definition (kDOEDefinitionSize)
  DOEBlock customDesign;       // and its design record (kDOEDesignSize)
  DOEBlock customAnalysis;     // the custom design's analysis settings
  std::array<DOEBlock, kDOEPlotBlocks> plots;  // FactPlot 1-3, RSPlot 1-2, RSPlotOptimize
  std::unique_ptr<MROptSettings> optimizer;
  std::unique_ptr<DOEStoredModelList> surfaceModels;    // response-surface analyses
  std::unique_ptr<DOEStoredModelList> factorialModels;  // factorial analyses
  std::unique_ptr<DOETermNames> termNames;
  // Not written to files: the custom array set (its definition, design record and
  // analysis settings).
  DOEBlock arrayDefinition;
  DOEBlock arrayDesign;
  DOEBlock arrayAnalysis;
  // The response-surface analysis settings of a two-level design, and whether such
  // an analysis has been accepted: written with the analysis settings, so that a
  // saved worksheet keeps its response-surface view (and the optimizer its
  // responses).
  DOEBlock twoLevelRSAnalysis;
  bool rsAnalyzed = false;
  // Not written to files: the remembered yes of "can be analysed as a response
  // surface", which the design record gives again.
  bool twoLevelRS = false;
  // The created design keeps a CenterPt column although its kind has none of its
  // own (a response-surface design made by adding axial points to a two-level
  // one). Saved as the design record's word at kDOEDesignCenterPtAt, and set from
  // it when the record is read, so the Blocks and factor columns of a reopened
  // design are found where they are.
  bool bCenterPtColumn = false;

  bool HasDesign() const { return !design.empty(); }
  bool HasCustomDesign() const { return !customDesign.empty(); }
};

void mDOEHolderInit(DOEHolder* holder);  // empties the holder
void mDOEHolderFree(DOEHolder* holder);  // frees every entry it holds
// Drops the created design with everything that belongs to it (its analysis
// settings, the plot and optimizer settings, both stored-model lists, the
// response-surface settings of a two-level design, the term-name table, the two
// remembered response-surface flags and the CenterPt flag); the custom design and
// array stay.
void mDOEHolderReset(DOEHolder* holder);
// The holder's term-name table, created empty on first use; none when it cannot
// be allocated (the holder then stays without a table).
DOETermNames* mDOEGetTermNames(DOEHolder& holder);
// Frees the term-name table.
void mDOEFreeTermNames(DOEHolder& holder);
// The CenterPt flag from the created design record's word (1 sets it).
void mDOEReadCenterPtFlag(DOEHolder& holder);
// The term count a design record holds, kept within 0 to 255.
size_t mDOEDesignTermCount(const DOEBlock& design);
// Size of the plot settings block of record type 10 to 15 (index 0 to 5).
constexpr size_t mDOEPlotBlockSize(size_t index) { return index < 3 ? kDOEFactPlotSize : kDOERSPlotSize; }

// What the design side does after a design record was read into a worksheet.
// The default makes the stored-model list of the design's kind empty again
// (kinds 3 and 4 keep response-surface models, the others factorial ones); the
// design dialogs also put their default analysis settings in place.
class DOEDesignNotices {
 public:
  virtual ~DOEDesignNotices() = default;
  virtual void rebuildDesignSettings(Worksheet& worksheet);
};
DOEDesignNotices& mDOEDesignNotices();
void mSetDOEDesignNotices(DOEDesignNotices* notices);  // nullptr restores the default
void mDOERebuildDesignSettings(Worksheet& worksheet);
