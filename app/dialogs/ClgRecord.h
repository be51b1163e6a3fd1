// One dialog definition record of the dialog-definition data file (QXS12.DLG) and
// the index that finds it (QXS12.INX): the layout, little-endian word access, and
// the one check of a record that both the definition compiler (tools/dlgc, built
// for the build machine) and the program's loader run, so that the program never
// works on a record it could not run.
//
// Free of the program's headers: the compiler on the build machine compiles it too.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace clg {

// Header words of a record.
enum HeaderWord : int {
  kHdrLength = 0,
  kHdrBoxTable = 2,
  kHdrDefaults = 3,
  kHdrProgram = 4,
  kHdrPool = 5,
  kHdrPoolLength = 6,
  kHdrRules = 7,
  kHdrRuleCount = 8,
  kHdrDialogTable = 9,
  kHdrDialogCount = 10,
  kHdrFlags = 11,
  kHdrPickList = 13,
  kHdrColumnValue = 14,
  kHeaderWords = 15,
};

// Header flags (word 11).
inline constexpr int kFlagNoTerminator = 1;
inline constexpr int kFlagNoWindow = 2;
inline constexpr int kFlagNoWrap = 4;
inline constexpr int kFlagTimeScale = 8;

// Words of a dialog descriptor.
enum DescWord : int {
  kDescWidth = 2,
  kDescHeight = 3,
  kDescFirst = 4,
  kDescLast = 5,
  kDescTitle = 9,
  kDescGroups = 10,
  kDescGroupCount = 11,
  kDescFlags = 12,
  kDescHelp = 13,
  kDescWords = 14,
};

// Box kinds.
enum BoxKind : int {
  CLG_CHECK = 0,
  CLG_RADIO = 1,
  CLG_EDIT = 2,
  CLG_LIST = 3,
  CLG_BUTTON = 4,
  CLG_COMBO = 5,
  CLG_TEXT = 6,
  CLG_TOKEN = 8,
  CLG_DROPLIST = 10,
  CLG_TABLE = 21,
};

// Check-box sub-kinds.
enum CheckSubKind : int {
  CLG_CHECK_TEXT = 0,
  CLG_CHECK_STORECOLUMNS = 1,
  CLG_CHECK_STORECONSTANTS = 2,
  CLG_CHECK_STOREMATRICES = 3,
  CLG_CHECK_ANY = 4,
};

// Push-button actions.
enum ButtonAction : int {
  CLG_BTN_OK = 0,
  CLG_BTN_CANCEL = 1,
  CLG_BTN_HELP = 2,
  CLG_BTN_DIALOG = 3,
  CLG_BTN_SELECT = 4,
  CLG_BTN_ROWDIALOG = 5,
  CLG_BTN_TABLEACTION = 6,
  CLG_BTN_SCALEDIALOG = 7,
};

// Token sub-kinds.
enum TokenSubKind : int {
  CLG_TOK_ITEMCOUNT = 0,
  CLG_TOK_BOXCONTENTS = 1,
  CLG_TOK_LITERAL = 2,
  CLG_TOK_AND = 3,
  CLG_TOK_FILENAME = 4,
  CLG_TOK_NOT = 5,
  CLG_TOK_OR = 6,
  CLG_TOK_SAVEWORKSHEET = 7,
  CLG_TOK_SEQUENCE = 8,
  CLG_TOK_HIRESGRAPHS = 9,
  CLG_TOK_CHARGRAPHS = 10,
  CLG_TOK_CHANGED = 11,
  CLG_TOK_NOTABLE = 12,
};

// Common box words.
enum BoxWord : int { kBoxKind = 0, kBoxSubKind = 1, kBoxX = 2, kBoxY = 3, kBoxW = 4, kBoxH = 5, kBoxControl = 6, kBoxExtra = 7 };

// Edit-box words (the filter).
enum EditWord : int {
  kEditMin = 7,
  kEditMax = 8,
  kEditMustExist = 9,
  kEditNumeric = 10,
  kEditNonInteger = 11,
  kEditMinimum = 12,  // and 13: a 32-bit float, low word first
  kEditMinimumMode = 14,
  kEditMaximum = 15,  // and 16
  kEditMaximumMode = 17,
  kEditMissing = 18,
  kEditUnequal = 19,
  kEditText = 20,
  kEditMaxLength = 21,
  kEditBlanks = 22,
  kEditDuplicates = 24,
  kEditHighFlags = 25,
  kEditLiteralMode = 26,
  kEditPrefix = 27,
  kEditSuffix = 28,
  kEditName = 29,
  kEditWords = 30,
};

// Limits of the engine's tables.
inline constexpr int kMaxDialogs = 50;       // dialogs of one record (main and sub-dialogs)
inline constexpr int kMaxBoxes = 500;        // boxes of one record
inline constexpr int kMaxParsedBoxes = 40;   // edit boxes parsed in one validation
inline constexpr int kMaxStems = 40;         // store check boxes of one record
inline constexpr int kMaxDropItems = 50;     // items of one drop-list button
inline constexpr int kMaxNesting = 4;        // sub-dialogs open above the main dialog
inline constexpr int kMaxDialogIds = 400;    // dialog ids 1 to 399
inline constexpr uint32_t kNoRecord = 0xFFFFFFFFu;

// Little-endian access to a record held in memory.
class RecordView {
 public:
  RecordView() = default;
  explicit RecordView(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  size_t bytes() const { return bytes_.size(); }
  size_t words() const { return bytes_.size() / 2; }
  bool hasWord(long index) const { return index >= 0 && static_cast<size_t>(index) < words(); }
  // Word `index` of the record; 0 outside it (callers check first).
  int16_t word(long index) const {
    if (!hasWord(index)) return 0;
    const size_t at = static_cast<size_t>(index) * 2;
    return static_cast<int16_t>(bytes_[at] | (bytes_[at + 1] << 8));
  }
  uint16_t uword(long index) const { return static_cast<uint16_t>(word(index)); }
  const uint8_t* data() const { return bytes_.data(); }

 private:
  std::span<const uint8_t> bytes_;
};

// How many words a box record of the kind takes, read from its first words; -1 for
// a kind or sub-kind the engine cannot run (an attribute table included, until the
// table book exists). `at` is the box's word offset.
long BoxWords(const RecordView& record, long at);

// Checks a whole record: every offset and count inside it, the limits above, box 1
// the main dialog's OK button and box 2 its Cancel button, each dialog owning the
// boxes after the previous one's, only kinds and sub-kinds the engine runs. Empty
// when it can run; else the reason (one sentence).
std::string CheckRecord(const RecordView& record);

// Checks a value block (defaults, current values, saved settings) of a record with
// `boxes` boxes at bytes [0, size): its length L inside size, L >= 2 + 2N, the texts
// part ends in a NUL, and each listed edit box's offset lies inside the texts.
bool ValueBlockFits(std::span<const uint8_t> block, int boxes, std::span<const int> editBoxes);

// Writes word `index` of a record in place, little-endian; an index outside the
// record changes nothing.
inline void SetRecordWord(std::vector<uint8_t>& record, long index, int32_t value) {
  const size_t at = static_cast<size_t>(index) * 2;
  if (index < 0 || at + 1 >= record.size()) return;
  record[at] = static_cast<uint8_t>(value & 0xFF);
  record[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

}  // namespace clg

// The attribute table box (kind CLG_TABLE): its words after the common box words,
// and the words, classes and flags of its column definitions. Outside the namespace:
// the table book and the table window use them by these names.
// Words of a table box record (after the common box words).
enum ClgTableWord : int {
  kTblVisibleRows = 7,  // rows the table window shows without scrolling
  kTblStyle = 9,
  kTblTokenBefore = 10,
  kTblTokenAfter = 11,
  kTblCompanion = 12,
  kTblCheckCount = 14,
  kTblChecks = 15,
  kTblDefaultCount = 16,
  kTblDefaults = 17,
  kTblCountBoxCount = 18,
  kTblCountBoxes = 19,
  kTblEmissionEntry = 20,
  kTblColumnCount = 21,
  kTblColumnPositions = 22,
};

// Words of a column definition.
enum ClgColumnWord : int {
  kColClass = 0,
  kColFlags = 1,
  kColWidth = 2,
  kColCaption = 3,
  kColMessageName = 5,
  kColKeyword = 6,
  kColNext = 7,         // the column a drop-list choice moves to (-1 stay)
  kColDefaultItem = 8,
  kColFilter = 10,      // the value filter, read like an edit box's words 0 on
  kColListCount = 10,   // class SSFC_LIST: item count
  kColListItems = 11,   // and where the item offsets lie
  kColItemCount = 40,
  kColItems = 41,
  kColFirstItem = 42,
  kColAltItemCount = 43,
  kColAltItems = 44,
};

// Column classes.
enum ClgColumnClass : int {
  SSFC_LIST = 0, SSFC_VALUES = 1, SSFC_TEXT = 2, SSFC_VARIABLE = 3, SSFC_VALUE = 4, SSFC_LABEL = 5, SSFC_HANDLES = 6,
};

// Column flags.
inline constexpr uint16_t kColSkipLeading = 0x1;
inline constexpr uint16_t kColNoMatch = 0x2;
inline constexpr uint16_t kColNumberedRows = 0x8;
inline constexpr uint16_t kColDependsOnRows = 0x20;
inline constexpr uint16_t kColForEach = 0x40;
inline constexpr uint16_t kColElement = 0x80;
inline constexpr uint16_t kColFonts = 0x100;
inline constexpr uint16_t kColAlwaysEmit = 0x200;
inline constexpr uint16_t kColGovernsBackground = 0x400;
inline constexpr uint16_t kColMapFirstFour = 0x800;
inline constexpr uint16_t kColPairedNext = 0x1000;
inline constexpr uint16_t kColPairedPrevious = 0x2000;

// Table styles.
inline constexpr uint16_t TT_GRAPH_VARIABLES = 2;
inline constexpr uint16_t TT_DATA_DISPLAY = 4;
inline constexpr uint16_t TT_FIXED_ATTRIBUTES = 8;
inline constexpr uint16_t TT_ANNOTATION_ELEMENT = 16;
inline constexpr uint16_t TT_TALL_ROWS = 32;
inline constexpr uint16_t TT_NO_DEFAULT_CYCLE = 128;
// The flag bit (in an edit box's sub-kind word) of a box that counts graphs.
inline constexpr int kGraphCountBit = 14;

// Fixed boxes of a time-series main dialog (header flag 8): the scale choices, the
// two unit drop-down lists, and the box a dialog generated without a window takes as
// its time-scale button.
inline constexpr int kTsIndexBox = 14, kTsCalendarBox = 15, kTsClockBox = 16, kTsStampBox = 17;
inline constexpr int kTsCalendarList = 18, kTsClockList = 19;
inline constexpr int kTsWindowlessButton = 11;
// Boxes of the scale sub-dialog counted from its first box: the table, and the last
// of the unit companions (25 + 2); of the stamp sub-dialog: the last shared box.
inline constexpr int kTsScaleTable = 5, kTsScaleLastBox = 27, kTsStampLastShared = 6;
// Boxes of sub-dialogs counted from their first box: the table of an attribute
// sub-dialog, with the box after it; the two choices and two edit boxes of the
// column-value sub-dialog.
inline constexpr int kAttributeTable = 3, kAttributeLastBox = 4;
inline constexpr int kValueColumnsChoice = 6, kValueValuesChoice = 7, kValueColumnsEdit = 8, kValueValuesEdit = 9;
