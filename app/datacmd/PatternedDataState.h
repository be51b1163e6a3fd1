// The state and the inner steps of the text data-entry command TSET (see
// PatternedDataCommand.h).
//
// Reading keeps everything in the work area:
//   - every text item is packed at the top (a length word, then its characters
//     eight to a word);
//   - the item stack grows downward from the end of the work area: item k (from 1)
//     is the index of its packed text, kept in word StackEnd - k;
//   - the group buffer, 500 words taken at the top when reading starts, holds the
//     packed-text indices of the open group from its last word downward.
// Before anything is written the room between the top and the item stack is
// checked with 64-bit arithmetic, so neither a packed text nor a repeated group
// ever reaches a word of the item stack; a pattern that does not fit is the entry
// error "Too many data items.". Nothing is given back explicitly: the compaction
// before the next command reclaims it all.
#pragma once
#include <array>
#include <cstdint>

#include "compute/WorkArea.h"
#include "interp/InterpreterSizes.h"
#include "qvxtypes.h"

// Item kinds of the scanner.
constexpr INT4 kTsetNone = -1;      // nothing (a STOP line, whose note was written)
constexpr INT4 kTsetValue = 1;      // a value: ValueKind tells which
constexpr INT4 kTsetOpen = 2;       // "(" with its repeat factor
constexpr INT4 kTsetClose = 3;      // ")" with its repeat factor
constexpr INT4 kTsetRange = 4;      // ":"
constexpr INT4 kTsetCommand = 5;    // a line beginning with a session command word (handed back)
constexpr INT4 kTsetEndInput = 6;   // the input ended
constexpr INT4 kTsetHelp = 7;       // a line beginning with HELP
constexpr INT4 kTsetLineEnd = 8;    // the end of the line

// Value kinds of a value item.
constexpr INT4 kTsetWhole = 1;    // a whole number
constexpr INT4 kTsetNumber = 2;   // any other number
constexpr INT4 kTsetMissing = 3;  // the missing value
constexpr INT4 kTsetText = 4;     // a text: ItemValue is the index of its packed form

// Entry error codes (TSETER).
constexpr INT4 kTsetNested = 2;         // "Parentheses cannot be nested."
constexpr INT4 kTsetBadFactor = 3;      // "Invalid repeat factor."
constexpr INT4 kTsetUnmatched = 4;      // "Unmatched parenthesis."
constexpr INT4 kTsetTooMany = 5;        // "Too many data items."
constexpr INT4 kTsetNoData = 6;         // "No data."
constexpr INT4 kTsetUndefined = 7;      // "Undefined stored constant."
constexpr INT4 kTsetBadConstant = 8;    // "Invalid stored constant."
constexpr INT4 kTsetThru = 9;           // "Thru construct illegal in TSET"
constexpr INT4 kTsetNotText = 10;       // "Character string only."
constexpr INT4 kTsetOpenQuote = 11;     // "String is missing the right quote."

// Results of the group reader TSETGP.
constexpr INT4 kGroupGoOn = 1;      // the group closed; reading goes on
constexpr INT4 kGroupFull = 2;      // too many data items
constexpr INT4 kGroupNoData = 3;    // the data ended and no item was entered
constexpr INT4 kGroupAbort = 4;     // an error without re-entry
constexpr INT4 kGroupStore = 5;     // the data ended: store the items

constexpr INT4 kTsetGroupWords = 500;       // items one group holds at most
constexpr INT4 kTsetLongestText = 80;       // characters of a text item at most
constexpr double kTsetFactorLimit = 2147000000.0;  // repeat factors lie below (or up to) this

struct TextEntryState {
  // ---------------------------------------------------------------- the command
  INT4 TargetColumn = 0;
  INT4 FileFlag = 0;  // 1 when a file was named (command line or FILE)
  std::array<char, kFileNameLength> FileName = BlankText<kFileNameLength>();
  INT4 FileNameLength = 0;
  INT4 FileUnit = 0;          // unit of the open file while it is read, 0 none
  INT4 SavedInputUnit = 0;    // the input unit when the execution step began
  INT4 InteractiveEntry = 0;  // interactive and reading from the terminal: errors are typed again
  INT4 ListingFlag = 0;       // 1 when a file is named
  INT4 AbortFlag = 0;         // 1 when the subcommands ended by the abort keyword
  INT4 EntryFailed = 0;       // set when an entry fails with too many items or no data

  // --------------------------------------------------- the item just scanned
  INT4 ScanPosition = 1;  // position (from 1) of the next character to look at
  INT4 LineEnd = 0;       // last significant position of the current data line
  INT4 ItemPosition = -1;  // where the item begins; -1 none (the X marker)
  INT4 ItemKind = kTsetNone;
  INT4 ValueKind = 0;
  double ItemValue = 0.0;  // text: packed index; number: the number; "(" and ")": the repeat factor
  INT4 TextLength = 0;
  INT4 ItemError = 0;
  INT4 NewLineNeeded = 1;
  INT4 CleanScan = 1;      // 0 when a character was skipped as belonging to no item
  INT4 LineHandedBack = 0;  // the current line begins with a command word and goes back to the reader

  // ------------------------------------------------------------------ reading
  INT4 StackEnd = 0;       // item k lies in word StackEnd - k
  INT4 ItemCount = 0;
  INT4 LongestLength = 0;
  INT4 GroupBuffer = 0;    // first of the group buffer's 500 words
};

// The one text data-entry state of the program.
TextEntryState& mTextEntryState();

// ----------------------------------------------------------------- inner steps
// Reads items up to the data end, keeps them on the item stack and stores the column.
void TSETRD(WorkArea& WORK);
// Scans the next item of the current data line, reading a new line when needed.
void TSETIT(WorkArea& WORK);
// Scans what follows the ")" at the scan position.
void TSETCP(WorkArea& WORK);
// Resolves the name that begins at the scan position: sets a value item, an item
// error, or nothing at all (found 0) when the name is no variable.
void TSETNM(INT4& found, WorkArea& WORK);
// Reads the items of the group opened with repeat factor `factor` up to its ")"
// and pushes them repeated; result as the kGroup codes above (unchanged when an
// error was left pending).
void TSETGP(const double& factor, INT4& result, WorkArea& WORK);
// Shows the entry error `code` under the current data line.
void TSETER(const INT4& code);
// Prints the help for text entry.
void TSETHL();

// ----------------------------------------------------------- shared helpers
// Sets the error counts IERROR and NOSTOR to 0.
void mTsetClearCounts();
// The internal check of module TSET at the six-character location.
void mTsetCheck(const char* location);
// Words between the top of the work area and the item stack's next word (its
// lowest item less one), counted in 64 bits; a packed text or a run of items fits
// only within them.
int64_t mTsetFreeWords(WorkArea& WORK);
// Commits the words at the end that the item stack needs for n more items; false
// (with the work area's error pending) when that fails.
bool mTsetCommitEnd(int64_t n, WorkArea& WORK);
// Hands the current line back to the command reader as the next command line (an
// END line is not echoed a second time).
void mTsetHandBack();
