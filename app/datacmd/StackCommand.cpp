// STACK: blocks of columns (and single values) stacked on top of each other into
// one block of output columns, with an optional subscript column holding the
// number of the block each row came from. Every input is located and every check
// made before the first output is prepared.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ColumnValueLists.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkText.h"
#include "datacmd/DataCommands.h"
#include "datacmd/StackGroups.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "qvxmessages.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"

namespace {

// Stacks blocks in two phases. STACKPARSE has Analyse split the arguments into input blocks and
// outputs, locate the columns and settle one type and width per position, and then reads the
// subscript option. STACKEXEC checks the room for everything, decides on value orders, and fills
// the outputs one position at a time, walking the blocks in order. Both phases share StackOptions,
// where index j means the same position in each block, in the positions and in the outputs.
const SubcommandLimit kLimit{.lines = 400};
constexpr INT4 kConstant = 2, kColumn = 3, kMatrix = 4;

constexpr char kKeywords[] = "SUBS";
constexpr INT4 kPatterns[] = {1120};  // one column

// kNone stays on a position whose sources are all empty columns; STACKEXEC then allocates its
// output as a numeric one.
enum class Type { kNone, kNumeric, kDateTime, kText };

// What the entries at one place of all the blocks have in common. Combine builds it up block by
// block, and width ends as the widest text met, so every text row fits the output.
struct Position {
  Type type = Type::kNone;
  INT4 width = 0;
  INT4 dateSource = 0;  // the first non-empty date/time column
};

// The column part is filled in just for column arguments; for a constant it keeps its defaults, so
// test arg.kind before using it.
struct Source {
  CopyArgument arg;
  LocatedColumn column;  // for a column
};

struct StackOptions : CommandOptions {
  std::vector<std::vector<Source>> blocks;
  std::vector<INT4> outputs;
  std::vector<INT4> lengths;  // of each block
  std::vector<Position> positions;
  INT4 subscript = 0;
};

// Combines entry e with the type held for its position.
bool Combine(Position& p, const Source& e) {
  Type t = Type::kNumeric;
  INT4 width = 0;
  if (e.arg.kind == kColumn) {
    // An empty column fits any position: it sets no type, width or date source, and so cannot
    // cause a type conflict.
    if (e.column.rows <= 0) return true;  // no type
    if (e.column.width > 0) {
      t = Type::kText;
      width = e.column.width;
    } else if (mIsRCDateTime(VT_COL, e.arg.ref)) {
      t = Type::kDateTime;
    }
  } else if (e.arg.isText) {
    t = Type::kText;
    // An empty text constant still counts as one character wide, which keeps the width of a text
    // position above zero.
    width = std::max<INT4>(1, static_cast<INT4>(e.arg.text.size()));
  }
  const bool dateColumn = t == Type::kDateTime;
  switch (p.type) {
    case Type::kNone:
      p.type = t;
      break;
    case Type::kText:
      if (t == Type::kNumeric) return REPERR(msg::kStackTextWithNumbers, sev::kSevere), false;
      if (t == Type::kDateTime) return REPERR(msg::kStackTextWithDates, sev::kSevere), false;
      break;
    case Type::kNumeric:
      if (t == Type::kText) return REPERR(msg::kStackTextWithNumbers, sev::kSevere), false;
      if (dateColumn) return mPutError("Date/time and numeric data cannot be stacked together."), false;
      break;
    case Type::kDateTime:
      if (t == Type::kText) return REPERR(msg::kStackTextWithDates, sev::kSevere), false;
      // Only a numeric column is refused here; a numeric constant may join a date/time position
      // and leaves its type unchanged.
      if (t == Type::kNumeric && e.arg.kind == kColumn)
        return mPutError("Numeric and date/time data cannot be stacked together."), false;
      break;
  }
  p.width = std::max(p.width, width);
  if (dateColumn && p.dateSource == 0) p.dateSource = e.arg.ref;
  return true;
}

// Turns the argument groups into blocks, lengths and positions, and stops at the first fault. The
// size of the first group is used to index every group, so this relies on STACKGROUPS delivering
// groups of equal size.
bool Analyse(StackOptions& s, WorkArea& WORK) {
  std::vector<std::vector<CopyArgument>> groups;
  if (!STACKGROUPS(groups, WORK)) return false;
  const size_t size = groups.front().size();
  s.positions.assign(size, Position{});
  for (const CopyArgument& a : groups.back()) {
    if (a.kind != kColumn) return REPERR(msg::kColumnExpected, sev::kSevere), false;
    s.outputs.push_back(a.ref);
  }
  // The last group held the outputs; removing it leaves just input blocks for the loop below.
  groups.pop_back();
  for (const std::vector<CopyArgument>& group : groups) {
    std::vector<Source> block;
    // -1 marks a block whose length is not known yet. Zero could not serve, since it is the real
    // length of a block of empty columns.
    INT4 length = -1;
    for (size_t j = 0; j < size; ++j) {
      Source e{group[j], {}};
      if (e.arg.kind == kMatrix) return REPERR(msg::kIllegalArgument, sev::kSevere), false;
      if (e.arg.kind == kConstant && !e.arg.defined) return REPERR(msg::kUndefinedConstant, sev::kSevere), false;
      // A constant supplies exactly one row, so it can share a block only with other constants and
      // one-row columns. A 3-row column beside the constant 7 is refused.
      INT4 rows = 1;
      if (e.arg.kind == kColumn) {
        // The location is taken now, and STACKEXEC reads the values through this stored address
        // even after outputs have been allocated.
        e.column = mLocateColumn(e.arg.ref);
        rows = std::max(e.column.rows, 0);
      }
      if (length >= 0 && rows != length) return REPERR(msg::kColumnLengthsNotEqual, sev::kSevere), false;
      length = rows;
      if (!Combine(s.positions[j], e)) return false;
      block.push_back(std::move(e));
    }
    s.blocks.push_back(std::move(block));
    s.lengths.push_back(length);
  }
  return true;
}

// A subscript column that is also an input or output ends the command.
SubcommandVerdict OnKeyword(StackOptions& s) {
  const INT4 c = mArgRef(1);
  bool clash = std::find(s.outputs.begin(), s.outputs.end(), c) != s.outputs.end();
  for (const auto& block : s.blocks)
    for (const Source& e : block) clash = clash || (e.arg.kind == kColumn && e.arg.ref == c);
  if (clash) {
    mPutError("Subscript column same as input or output column");
    return SubcommandVerdict::kStop;
  }
  s.subscript = c;
  return SubcommandVerdict::kAccepted;
}

void ValueOrderNote() {
  const char* lines[] = {" * NOTE *  Since the source column(s) and/or constant(s) for stacking contain different ",
                         "           value orderings, no value ordering has been copied to the ",
                         "           destination column(s)."};
  for (const char* line : lines) {
    mPutText(line);
    OUTLINE();
  }
}

}  // namespace

std::unique_ptr<CommandOptions> STACKPARSE(WorkArea& WORK) {
  if (mArgCount() < 3) {
    REPERR(msg::kIllegalArgumentCount, sev::kSevere);
    return nullptr;
  }
  auto options = std::make_unique<StackOptions>();
  // Must come before the subcommands are read, because OnKeyword compares the subscript column
  // with the blocks and outputs collected here.
  if (!Analyse(*options, WORK)) return nullptr;
  const auto onKeyword = [&s = *options](INT4) { return OnKeyword(s); };
  if (mSubcommandsFollow() && mReadSubcommands(kKeywords, kPatterns, 1, onKeyword, WORK, SubcommandPreset::kPlain,
                                               kLimit) != SubcommandEnd::kDone)
    return nullptr;
  if (Failed()) return nullptr;
  return options;
}

void STACKEXEC(WorkArea& WORK, CommandOptions& options) {
  const StackOptions& s = mOptionsOf<StackOptions>(options);
  INT4 total = 0;
  // Every output gets this many rows: blocks of 3 rows and 1 row give 4.
  for (const INT4 l : s.lengths) total += l;
  INT4 words = s.subscript > 0 ? total : 0;
  // A text position needs CHRWRD(width) words per row, others one. With 4 rows and 2 words per row
  // it needs 8 words. The sum covers all outputs and the subscript, so a shortage shows before any
  // output is changed.
  for (const Position& p : s.positions) words += p.type == Type::kText ? total * CHRWRD(p.width) : total;
  WRKCHK(words, WORK);
  if (Failed()) return;

  // Whether each text position may keep the first block's value order.
  std::vector<INT4> orderFrom(s.positions.size(), 0);
  bool note = false;
  for (size_t j = 0; j < s.positions.size(); ++j) {
    if (s.positions[j].type != Type::kText) continue;
    // The order is kept only when every block has a text column here and all agree with the first.
    // A text constant or a column without text width sets other, and a different order sets
    // differ; either one beside a text column brings the note. A position holding text constants
    // alone has no order to lose and brings none.
    bool textColumn = false, other = false, differ = false;
    const Source& first = s.blocks.front()[j];
    for (const auto& block : s.blocks) {
      const Source& e = block[j];
      if (e.arg.kind == kColumn && e.column.width > 0) {
        textColumn = true;
        if (first.arg.kind == kColumn && !mFSameColOrder(first.arg.ref, e.arg.ref)) differ = true;
      } else {
        other = true;
      }
    }
    if (textColumn && (other || differ)) note = true;
    else if (textColumn) orderFrom[j] = first.arg.ref;
  }

  bool emptySource = false;
  for (size_t j = 0; j < s.positions.size(); ++j) {
    const Position& p = s.positions[j];
    const INT4 out = s.outputs[j];
    if (p.type == Type::kText) {
      TXTALC(total, p.width, out, WORK);
    } else {
      const INT4 allocOptions = 0, fresh = 1;
      COLALC(total, out, allocOptions, fresh, WORK);
    }
    if (Failed()) return;
    const INT4 target = mGetRCAddress(VT_COL, out);
    const INT4 outWords = p.type == Type::kText ? CHRWRD(p.width) : 1;
    INT4 row = 0;
    for (const auto& block : s.blocks) {
      const Source& e = block[j];
      if (e.arg.kind != kColumn) {
        if (p.type == Type::kText) {
          // The column address is the word before the first value, and row counts from 0. With
          // target 100, 2 words per row and row 3, the text starts at word 107.
          char* to = WORK.WordChars(target + row * outWords + 1);
          // Blanks fill the whole row first, since the text may be shorter than the output width
          // and the copy writes just its own characters.
          std::memset(to, ' ', static_cast<size_t>(outWords) * 8);
          std::memcpy(to, e.arg.text.data(), e.arg.text.size());
        } else {
          WORK.Words(target + 1)[row] = e.arg.value;
        }
        ++row;
        continue;
      }
      // An empty column adds no rows, so row stays put and the next block follows directly. The
      // flag leads to a single note at the end, however many such columns there are.
      if (e.column.rows <= 0) {
        emptySource = true;
        continue;
      }
      if (p.type == Type::kText) {
        // Input and output rows can take different numbers of words, because the output has the
        // widest width of its position. Text is therefore copied row by row, each side with its
        // own stride.
        const INT4 inWords = CHRWRD(e.column.width);
        for (INT4 r = 0; r < e.column.rows; ++r, ++row) {
          char* to = WORK.WordChars(target + row * outWords + 1);
          std::memset(to, ' ', static_cast<size_t>(outWords) * 8);
          std::memcpy(to, WORK.WordChars(e.column.address + r * inWords + 1), static_cast<size_t>(e.column.width));
        }
      } else {
        // Non-text values take one word per row on both sides, so the whole column moves at once.
        WORK.MoveWords(target + row + 1, e.column.address + 1, e.column.rows);
        row += e.column.rows;
      }
    }
    // Both the format type and the date format record come from the first non-empty date/time
    // column; formats of later blocks are not used.
    if (p.type == Type::kDateTime && p.dateSource > 0) {
      mSetRCFormatType(VT_COL, out, mGetRCFormatType(VT_COL, p.dateSource));
      TimeFormatRecord record{};
      mGetRCDateFmt(VT_COL, p.dateSource, &record);
      mSetRCDateFmt(VT_COL, out, &record);
    }
    // Zero means no order to pass on. An output that is itself the first block's column is
    // skipped, as source and destination would be the same.
    if (orderFrom[j] > 0 && orderFrom[j] != out) mFCopyColValueOrder(orderFrom[j], out);
  }
  if (note) ValueOrderNote();
  if (s.subscript > 0) {
    const INT4 allocOptions = 0, fresh = 1;
    COLALC(total, s.subscript, allocOptions, fresh, WORK);
    if (Failed()) return;
    double* to = WORK.Words(mGetRCAddress(VT_COL, s.subscript) + 1);
    // Blocks are numbered from 1 in stacking order: lengths 2 and 3 write 1, 1, 2, 2, 2. An empty
    // block writes nothing but still uses up its number.
    for (size_t b = 0; b < s.lengths.size(); ++b)
      for (INT4 r = 0; r < s.lengths[b]; ++r) *to++ = static_cast<double>(b + 1);
  }
  if (emptySource) REPERR(msg::kNoDataInColumn, sev::kNote);
}
