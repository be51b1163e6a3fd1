// The LET evaluator: runs the postfix code on the operand stack, turns operands
// into views of rows, and manages the temporary arrays of intermediate results.
#include <cmath>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "datacmd/LetLanguage.h"
#include "worksheet/VariableRef.h"
#include "interp/CommandKit.h"

namespace {

LetState& St() { return mLetState(); }

constexpr INT4 kWorksheet = 0;

// Text is packed eight characters to a word and each row is padded to whole words, so width 8
// takes (8 - 1) / 8 + 1 = 1 word and width 9 takes 2. Width 0 marks numbers, one word a row.
INT4 WordsPerRow(INT4 width) { return width > 0 ? (width - 1) / 8 + 1 : 1; }

// Gives back the free slots whose words lie at the top of the work area, topmost
// first, so the work area shrinks as far as the slots in use allow.
void PopFreeBlocks(WorkArea& WORK) {
  // Popping one block can uncover a free one that sits earlier in the slot table, so the table is
  // scanned again until a whole pass pops nothing.
  for (bool popped = true; popped;) {
    popped = false;
    for (LetTempSlot& slot : St().temps) {
      // A block got with its top at 100 for 10 words has index 101 and leaves the top at 111,
      // which is index + words. A free slot below a busy one fails this test and keeps its words
      // until the busy one goes.
      if (slot.busy || !slot.onStack || slot.index + slot.words != WORK.top) continue;
      WRKSTP(slot.index - 1, WORK);
      // Only now can LETTEMP hand the slot out again; it passes over slots that are merely not
      // busy.
      slot.onStack = false;
      popped = true;
    }
  }
}

bool Fatal() { return St().fatalErrors > 0; }

// An empty operand: error 9 at its own position.
bool CheckEmpty(const LetView& view) {
  if (view.length > 0) return true;
  LETERRAT(9, sev::kSevere, view.position, view.line);
  return false;
}

// The number of rows of a binary operation: equal lengths, or the other length when
// one is 1; otherwise the shorter, with warning 4.
INT4 CombinedLength(INT4 a, INT4 b) {
  if (a == b) return a;
  if (a == 1) return b;
  if (b == 1) return a;
  LETERR(4, sev::kNote);
  return a < b ? a : b;
}

// A binary operation (mode 2): arithmetic, MOD, IGAM, logic and comparisons.
void Binary(INT4 code, INT4 operation, LetOperandStack& stack, WorkArea& WORK) {
  if (stack.count < 2) {
    LetCheck("071500");
    return;
  }
  LetView views[2];  // left, right
  // The right operand was pushed last, so it lies on top of the stack.
  if (!LETOPND(stack.entries[stack.count - 1], false, views[1], WORK)) return;
  if (!LETOPND(stack.entries[stack.count - 2], false, views[0], WORK)) return;
  // Both checks run before the return, so two empty operands are both reported, each at its own
  // position.
  const bool rightFilled = CheckEmpty(views[1]);
  const bool leftFilled = CheckEmpty(views[0]);
  if (!rightFilled || !leftFilled) return;
  const bool logic = code == LT_OR || code == LT_AND || code == LT_CMP;
  const bool leftText = views[0].IsText();
  const bool rightText = views[1].IsText();
  // LETEVAL passes 1 for OR and 2 for AND, so this refuses two texts joined by a logical operator,
  // while a comparison of two texts goes on to LETTXCMP.
  if (logic && leftText && rightText && operation <= 2) {
    LETERR(31, sev::kSevere);
    return;
  }
  // What remains with a text here is arithmetic on text, or a text paired with a number; neither
  // has a value.
  if ((leftText || rightText) && !(logic && leftText && rightText)) {
    LETERR(32, sev::kSevere);
    return;
  }
  const INT4 n = CombinedLength(views[0].length, views[1].length);
  LetView result;
  // This may already give up the operands' slots so that the result can take over their words. The
  // views still hold the old addresses, and the kernels below read from them while they write the
  // result.
  if (!LetTakeResult(views, 2, n, 0, false, result, WORK)) return;
  if (!logic) LETBINOP(operation, views[0], views[1], result, WORK);
  else if (leftText) LETTXCMP(operation, views[0], views[1], result, WORK);
  else LETLOGIC(operation, views[0], views[1], result, WORK);
  LetFinishOperands(views, 2, WORK);
  LetReplaceOperands(stack, 2, result, St().position, St().line);
  // Zero says that the last step was no function of one argument; OneArgument and ColumnFunction
  // leave their function number here instead.
  St().lastOperation = 0;
}

// A one-argument function, NOT or negation (mode 1).
void OneArgument(INT4 function, bool unary, LetOperandStack& stack, WorkArea& WORK) {
  if (stack.count < 1) {
    LetCheck("074200");
    return;
  }
  LetView operand;
  if (!LETOPND(stack.entries[stack.count - 1], false, operand, WORK)) return;
  if (!CheckEmpty(operand)) return;
  if (unary && operand.IsText()) {
    LETERR(32, sev::kSevere);
    return;
  }
  if (function == 23 && !operand.IsText()) {
    LETERR(34, sev::kSevere);
    return;
  }
  INT4 n = operand.length;
  INT4 width = 0;
  bool alwaysTemporary = false;
  // Function 24 yields text, so the row width must be known before room is taken: LETNUMW works it
  // out from the numbers, and a text operand gets width 1.
  if (function == 24) {
    INT4 decimals = 0;
    if (operand.IsText()) width = 1;
    else LETNUMW(operand, width, decimals, WORK);
    alwaysTemporary = true;
  } else if (function == 49 || function == 50) {
    width = 1;
    alwaysTemporary = true;
  }
  // The functions left by this test are 25 to 27, 42 to 44, 49 and 50. They give a single row
  // whatever the operand's length; the others give one row for each operand row.
  if ((function >= 25 && function <= 27) || (function >= 42 && function <= 50 && function != 45 && function != 46 &&
                                              function != 47 && function != 48))
    n = 1;
  LetView result;
  if (!LetTakeResult(&operand, 1, n, width, alwaysTemporary, result, WORK)) return;
  LETFUNC(function, operand, result, WORK);
  LetFinishOperands(&operand, 1, WORK);
  LetReplaceOperands(stack, 1, result, St().position, St().line);
  St().lastOperation = function;
}

// A column function (mode 4): one number from all rows.
void ColumnFunction(INT4 function, LetOperandStack& stack, WorkArea& WORK) {
  if (stack.count < 1) {
    LetCheck("076800");
    return;
  }
  const LetOperand& top = stack.entries[stack.count - 1];
  LetView operand;
  if (!LETOPND(top, false, operand, WORK)) return;
  const bool dtyp = function == 41;
  // Function 41 may take an empty operand, because it can classify a column or constant by the
  // variable rather than by its rows.
  if (!dtyp && !CheckEmpty(operand)) return;
  const bool textAllowed = function == 31 || function == 39 || function == 40 || dtyp;
  if (operand.IsText() && !textAllowed) {
    LETERR(32, sev::kSevere);
    return;
  }
  // DTYP classifies a single variable reference by the variable itself.
  INT4 argumentKind = 0;
  INT4 argumentNumber = 0;
  // This reads the stack entry itself, so it must come before LetReplaceOperands, which overwrites
  // that entry with the result.
  if (top.kind == kOperandColumn) {
    argumentKind = VT_COL;
    argumentNumber = static_cast<INT4>(top.value);
  } else if (top.kind == kOperandConstant && top.value >= 1) {
    argumentKind = VT_CONST;
    argumentNumber = static_cast<INT4>(top.value);
  } else if (top.kind == kOperandConstant) {
    argumentKind = 1;  // a text literal
    argumentNumber = -1;
  }
  LetView result;
  // The result has no slot, so LetReplaceOperands pushes its scalar as a plain number and no work
  // area is taken.
  result.length = 1;
  result.scalar = LETCOLFN(function, operand, argumentKind, argumentNumber, WORK);
  LetFinishOperands(&operand, 1, WORK);
  LetReplaceOperands(stack, 1, result, St().position, St().line);
  St().lastOperation = function;
}

// A subscript: the top operand (a number or a stored constant) selects one row of
// the column below it. A subscript that is not a positive whole number is refused
// with error 12, which shows its value (-1 for a missing or unset value).
void Subscript(LetOperandStack& stack) {
  if (stack.count < 2 || stack.entries[stack.count - 2].kind != kOperandColumn) {
    LetCheck("079900");
    return;
  }
  const LetOperand& top = stack.entries[stack.count - 1];
  double value = 0.0;
  if (top.kind == kOperandNumber) {
    value = top.value;
  } else if (top.kind == kOperandConstant && top.value >= 1) {
    mFGetConstValue(static_cast<INT4>(top.value), value);
  } else {
    LETERR(25, sev::kSevere);
    return;
  }
  const double row = LetRound(value);
  // The upper limit keeps the cast to INT4 in range, and the tolerance accepts a computed
  // subscript that is a hair off a whole number. Whether the column has that row is not asked
  // here; LETOPND decides it when the entry is read or stored to.
  if (std::isfinite(value) && row >= 1.0 && row <= 2147000000.0 && std::fabs(row - value) <= kLetTolerance) {
    LetOperand& column = stack.entries[stack.count - 2];
    // The column's entry is rewritten in place as a single entry with its row in `extra`, and
    // dropping the subscript then leaves it on top.
    column.kind = kOperandEntry;
    column.extra = static_cast<INT4>(row);
    --stack.count;
    return;
  }
  const INT4 position = top.position;
  const INT4 line = top.line;
  LETERRAT(12, sev::kSevere, position, line);
  const bool missing = value == LetMissing() || value == LetUnset() || !std::isfinite(value);
  // LETERRAT takes no value, so the record it made is looked up by code and position and given the
  // refused subscript afterwards.
  for (LetErrorRecord& record : St().records)
    if (record.code == 12 && record.position == position && record.line == line) record.value = missing ? -1.0 : value;
}

}  // namespace

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
double LetRound(double x) { return std::round(x); }

bool LetPush(LetOperandStack& stack, const LetOperand& operand) {
  if (stack.count >= kLetOperandDepth) {
    LETERR(26, sev::kSevere);
    return false;
  }
  stack.entries[stack.count++] = operand;
  return true;
}

// Describes an operand as rows without copying a column or temporary: `first` is the word of row 1
// and `step` the distance between rows. True with length 0 means an empty operand, which the
// caller must check; false means that an error was raised. `target` is set for the destination of
// a store, where a missing row or an unset constant is no error.
bool LETOPND(const LetOperand& operand, bool target, LetView& view, WorkArea& WORK) {
  view = LetView{};
  view.position = operand.position;
  view.line = operand.line;
  switch (operand.kind) {
    case kOperandTemporary: {
      const INT4 slot = static_cast<INT4>(operand.value);
      const LetTempSlot& temp = St().temps[slot];
      view.width = operand.extra;
      // The slot records only words, so the rows follow from the width: 10 words of width 9 take 2
      // words a row and make 5 rows.
      view.length = temp.words / view.WordsPerRow();
      view.first = temp.index;
      // With step 0 the index i * step stays at the first row, so a single value is repeated
      // against every row of a longer operand.
      view.step = view.length == 1 ? 0 : 1;
      view.slot = slot;
      return true;
    }
    case kOperandColumn:
    case kOperandEntry: {
      const INT4 c = static_cast<INT4>(operand.value);
      if (c < 1 || c > MAXCOL) {
        LETERRAT(14, sev::kSevere, operand.position, operand.line);
        return false;
      }
      const INT4 kind = VT_COL;
      const INT4 rows = mFGetRCRowCt(kind, c, kWorksheet);
      view.width = mFGetRCTextWidth(kind, c, kWorksheet);
      const INT4 address = mFGetRCAddress(kind, c, kWorksheet);
      if (operand.kind == kOperandColumn) {
        view.length = rows;
        view.first = address + 1;
        view.step = rows == 1 ? 0 : 1;
        return true;
      }
      const INT4 r = operand.extra;
      if (r >= 1 && r <= rows) {
        view.length = 1;
        // With width 12 a row takes 2 words, so row 3 starts at address + 1 + 4.
        view.first = address + 1 + (r - 1) * WordsPerRow(view.width);
        return true;
      }
      if (target || rows == 0) return true;  // a store's own case; an empty column is empty
      // Beyond the last row a number can be read as missing, but a text entry has no such value
      // and is an error.
      if (view.width > 0) {
        LETERRAT(5, sev::kSevere, operand.position, operand.line);
        return false;
      }
      view.width = 0;
      view.length = 1;
      view.scalar = LetMissing();
      return true;
    }
    case kOperandConstant: {
      // A text literal is coded as the negative of its work area index. The word at that index
      // holds the width, and the characters start in the next word.
      if (operand.value < -kLetTextIndexBase) {
        const INT4 index = static_cast<INT4>(-operand.value);
        view.width = static_cast<INT4>(WORK.Word(index));
        view.first = index + 1;
        view.length = 1;
        return true;
      }
      const INT4 k = static_cast<INT4>(operand.value);
      if (k < 1 || k > MAXCON) {
        LETERRAT(14, sev::kSevere, operand.position, operand.line);
        return false;
      }
      if (target) {
        view.constant = k;
        view.length = 1;
        return true;
      }
      double value = 0.0;
      mFGetConstValue(k, value);
      // An unset constant becomes an empty operand, which the callers report as error 9.
      view.length = value == LetUnset() ? 0 : 1;
      view.scalar = value;
      return true;
    }
    case kOperandNumber:
      view.length = 1;
      view.scalar = operand.value;
      return true;
    default:
      LetCheck("083000");
      return false;
  }
}

INT4 LETTEMP(const INT4& words, WorkArea& WORK) {
  INT4 slot = -1;
  // Both flags must be clear: a slot that is free but still on the stack owns words that
  // PopFreeBlocks has yet to return.
  for (INT4 k = 0; k < kLetTempSlots && slot < 0; ++k)
    if (!St().temps[k].busy && !St().temps[k].onStack) slot = k;
  if (slot < 0) {
    LetCheck("087400");
    St().workAreaFailed = 1;
    return -1;
  }
  const INT4 errorsBefore = mErrorCount();
  INT4 index = 0;
  const INT4 type = kWorkDoubles;
  WRKGET(words, type, index, WORK);
  if (index <= 0 || mErrorCount() > errorsBefore || mErrorCount() > 0) {
    // The work area's message is pending; the statement cannot go on.
    St().workAreaFailed = 1;
    // No LETERR is called here, so the counts are raised by hand; LETEVAL stops on them.
    ++St().fatalErrors;
    ++St().totalErrors;
    return -1;
  }
  LetTempSlot& temp = St().temps[slot];
  temp.index = index;
  temp.words = words;
  temp.busy = true;
  temp.onStack = true;
  // -1 means that the number of missing values is not known; LetNoteMissing may fill it in later.
  temp.missing = -1;
  return slot;
}

void LetNoteMissing(const LetView& result, const LetMissingCount& count) {
  if (result.slot < 0 || result.slot >= kLetTempSlots) return;
  St().temps[result.slot].missing = !count.wanted || count.beyond ? -1 : count.missing;
}

LetMissingCount LetCountedResult() {
  LetMissingCount count;
  count.wanted = St().resultStored;
  return count;
}

void LetFreeTemp(INT4 slot, WorkArea& WORK) {
  // Views of columns, constants and plain numbers carry slot -1, so callers can pass any view's
  // slot without asking.
  if (slot < 0 || slot >= kLetTempSlots) return;
  St().temps[slot].busy = false;
  PopFreeBlocks(WORK);
}

// Prepares the result of n rows and takes its room. Operand slots are released first where the
// result may overwrite them, which keeps a long expression from piling up temporaries.
bool LetTakeResult(LetView* operands, INT4 count, INT4 n, INT4 width, bool alwaysTemporary, LetView& result,
                   WorkArea& WORK) {
  result = LetView{};
  result.length = n;
  result.width = width;
  result.step = n > 1 ? 1 : 0;
  result.position = St().position;
  result.line = St().line;
  if (width == 0 && n == 1 && !alwaysTemporary) return true;  // an immediate number
  const INT4 wordsPerRow = WordsPerRow(width);
  bool shareable = true;
  for (INT4 k = 0; k < count; ++k) {
    const LetView& op = operands[k];
    if (op.slot < 0) continue;
    // Row i of the result must not destroy operand rows still to be read. A one-row temporary used
    // with n = 5 would be overwritten at row 1 while rows 2 to 5 still need it, and a result wider
    // than the operand would run ahead of the reading.
    if (op.length != n || (n > 1 && op.step != 1) || op.WordsPerRow() < wordsPerRow) shareable = false;
  }
  if (shareable) {
    for (INT4 k = 0; k < count; ++k) {
      LetFreeTemp(operands[k].slot, WORK);
      // The result may get this same slot number from LETTEMP, so the operand must forget it, or
      // LetFinishOperands would free the result.
      operands[k].slot = -1;
    }
  }
  const INT4 slot = LETTEMP(n * wordsPerRow, WORK);
  if (slot < 0) return false;
  result.first = St().temps[slot].index;
  result.slot = slot;
  return true;
}

void LetFinishOperands(LetView* operands, INT4 count, WorkArea& WORK) {
  for (INT4 k = 0; k < count; ++k) {
    LetFreeTemp(operands[k].slot, WORK);
    operands[k].slot = -1;
  }
}

// Takes `count` entries off the stack and pushes the result in their place. For a temporary,
// `extra` carries the text width, which LETOPND needs to turn words back into rows.
void LetReplaceOperands(LetOperandStack& stack, INT4 count, const LetView& result, INT4 position, INT4 line) {
  stack.count -= count;
  LetOperand operand;
  operand.position = position;
  operand.line = line;
  if (result.slot < 0) {
    operand.kind = kOperandNumber;
    operand.value = result.scalar;
  } else {
    operand.kind = kOperandTemporary;
    operand.value = result.slot;
    operand.extra = result.width;
  }
  stack.entries[stack.count++] = operand;
}

void LETEVAL(WorkArea& WORK, const LetTable& code, LetOperandStack& stack) {
  stack.count = 0;
  for (INT4 k = 0; k < code.count; ++k) {
    const LetEntry& entry = code.entries[k];
    // Looks one entry ahead: when an assignment follows, the result is about to be stored, and
    // LetCountedResult then asks for its missing values to be counted.
    St().resultStored = k + 1 < code.count && code.entries[k + 1].type == LT_ASSIGN;
    St().position = entry.position;
    St().line = entry.line;
    const INT4 value = static_cast<INT4>(entry.value);
    switch (entry.type) {
      case LT_COL:
      case LT_CON:
      case LT_NUM:
      case LT_ARGMARK: {
        LetOperand operand;
        // The entry type is used directly as the operand kind, so the codes of these four types
        // must stay equal to the matching kOperand codes.
        operand.kind = entry.type;
        operand.value = entry.value;
        operand.position = entry.position;
        operand.line = entry.line;
        LetPush(stack, operand);
        break;
      }
      case LT_ADDOP:
      case LT_MULOP:
      case LT_POWER:
        // Each step of one in the type code moves the operation number by two, so neighbouring
        // operator types with two operators each do not share numbers.
        Binary(entry.type, value + 2 * entry.type - 8, stack, WORK);
        break;
      case LT_FUNC2:
        Binary(entry.type, value + 5, stack, WORK);
        break;
      case LT_FUNC:
        if (value >= 31 && value <= 41) ColumnFunction(value, stack, WORK);
        else OneArgument(value, false, stack, WORK);
        break;
      case LT_UNARY:
        // Unary operators share the numbering of the one-argument functions from 20 on; the flag
        // makes OneArgument refuse text for them.
        OneArgument(20 + value, true, stack, WORK);
        break;
      case LT_OR:
        Binary(entry.type, 1, stack, WORK);
        break;
      case LT_AND:
        Binary(entry.type, 2, stack, WORK);
        break;
      case LT_CMP:
        Binary(entry.type, value + 2, stack, WORK);
        break;
      case LT_ROWFUNC:
        LETROWAR(value, stack, WORK);
        break;
      case LT_COMMA:
        // Nothing to do: the arguments already lie on the stack in order, and LETROWAR finds the
        // first by searching down for the argument mark.
        break;
      case LT_LPAREN:
        Subscript(stack);
        break;
      case LT_MAT:
      case LT_TRANSPOSE:
        LETERR(17, sev::kSevere);
        break;
      case LT_ASSIGN:
        LetStore(stack, WORK);
        break;
      case LT_END:
        return;
      default:
        LetCheck("069700");
        return;
    }
    // The handlers return nothing and may leave their operands on the stack after an error, so the
    // next entry must not run on it.
    if (Fatal() || mErrorCount() > 0) return;
  }
}
