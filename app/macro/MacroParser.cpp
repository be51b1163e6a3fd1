// The block-structure compiler and GOTO label resolution (see MacroParser.h).
#include "macro/MacroParser.h"

#include <array>
#include <string>

#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/OutputLine.h"
#include "macro/MacroErrors.h"
#include "macro/MacroLines.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroText.h"

namespace {

// Compiles parsed statements into a flat table whose jump links are word positions in that table.
// Run chooses a rule by statement kind and top of stack, pushes its symbols and hands the actions
// among them to Act, which appends records and patches links left open earlier. IF jumps wait in a
// block stack, while BREAK links hold a loop depth until the loop closes. MCGOTO needs the
// finished table, since a label may follow its GOTO.
constexpr INT4 kStackCapacity = 100;
constexpr INT4 kBlockCapacity = 400;

// Productions: symbol count, then the symbols from the bottom of the stack to the
// top (nonterminals 101-107, actions 1-19).
struct Production {
  INT4 count;
  std::array<INT4, 4> symbols;
};
// The last symbol of a rule ends on top and acts first. For an IF in the routine body, {102, 103,
// 5, 4} copies the IF (4), writes its false jump (5) and leaves 103 for the statements inside,
// with 102 beneath it for those after the ENDIF.
constexpr std::array<Production, 65> kProductions = {{
    {0, {}},
    {3, {101, 102, 15}}, {1, {8}}, {0, {}},                                       // 1-3
    {2, {102, 1}}, {2, {102, 2}}, {2, {102, 16}}, {2, {102, 3}},                  // 4-7
    {4, {102, 103, 5, 4}}, {3, {102, 106, 9}}, {3, {102, 107, 11}},               // 8-10
    {2, {103, 1}}, {2, {103, 2}}, {2, {103, 16}}, {2, {103, 3}}, {2, {103, 13}}, {2, {103, 14}},  // 11-16
    {4, {103, 103, 5, 4}}, {4, {104, 5, 19, 7}}, {2, {105, 7}}, {1, {6}},         // 17-20
    {3, {103, 106, 9}}, {3, {103, 107, 11}},                                      // 21-22
    {2, {104, 1}}, {2, {104, 2}}, {2, {104, 16}}, {2, {104, 3}}, {2, {104, 13}}, {2, {104, 14}},  // 23-28
    {4, {104, 103, 5, 4}}, {4, {104, 5, 19, 7}}, {2, {105, 7}}, {1, {6}},         // 29-32
    {3, {104, 106, 9}}, {3, {104, 107, 11}},                                      // 33-34
    {2, {105, 1}}, {2, {105, 2}}, {2, {105, 16}}, {2, {105, 3}}, {2, {105, 13}}, {2, {105, 14}},  // 35-40
    {4, {105, 103, 5, 4}}, {1, {6}}, {3, {105, 106, 9}}, {3, {105, 107, 11}},     // 41-44
    {2, {106, 1}}, {2, {106, 2}}, {2, {106, 16}}, {2, {106, 3}}, {2, {106, 13}}, {2, {106, 14}},  // 45-50
    {4, {106, 103, 5, 4}}, {3, {106, 106, 9}}, {3, {106, 107, 11}}, {1, {10}},   // 51-54
    {2, {107, 1}}, {2, {107, 2}}, {2, {107, 16}}, {2, {107, 3}}, {2, {107, 13}}, {2, {107, 14}},  // 55-60
    {4, {107, 103, 5, 4}}, {3, {107, 106, 9}}, {3, {107, 107, 11}}, {1, {12}},   // 61-64
}};

// The production for a statement's source kind (1-16) under a nonterminal
// (101-107); -1 for none.
constexpr INT4 kNone = -1;
// ELSE leads to 105, which has no rule for another ELSE or ELSEIF. The IF nonterminals 103 to 105
// accept NEXT and BREAK because the IF may stand inside a loop.
constexpr std::array<std::array<INT4, 7>, 16> kSelect = {{
    //  101   102   103   104   105   106   107
    {kNone, 4, 11, 23, 35, 45, 55},            // 1 call
    {kNone, 5, 12, 24, 36, 46, 56},            // 2 simple
    {kNone, 7, 14, 26, 38, 48, 58},            // 3 GOTO
    {kNone, 8, 17, 29, 41, 51, 61},            // 4 IF
    {kNone, kNone, 18, 30, kNone, kNone, kNone},  // 5 ELSEIF
    {kNone, kNone, 19, 31, kNone, kNone, kNone},  // 6 ELSE
    {kNone, kNone, 20, 32, 42, kNone, kNone},     // 7 ENDIF
    {kNone, 9, 21, 33, 43, 52, 62},            // 8 WHILE
    {kNone, kNone, kNone, kNone, kNone, 54, kNone},  // 9 ENDWHILE
    {1, kNone, kNone, kNone, kNone, kNone, kNone},   // 10 header
    {2, 3, kNone, kNone, kNone, kNone, kNone},       // 11 ENDMACRO
    {kNone, 10, 22, 34, 44, 53, 63},           // 12 DO
    {kNone, kNone, kNone, kNone, kNone, kNone, 64},  // 13 ENDDO
    {kNone, kNone, 15, 27, 39, 49, 59},        // 14 NEXT
    {kNone, kNone, 16, 28, 40, 50, 60},        // 15 BREAK
    {kNone, 6, 13, 25, 37, 47, 57},            // 16 MLABEL
}};

void Assert(const char* module, const char* location) {
  OUTASSERT(FSTRING{const_cast<char*>(module), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

struct Parser {
  Parser(const std::vector<INT4>& p, std::vector<INT4>& t, INT4 c, const MacroTextStore& x)
      : parsed(p), table(t), capacity(c), text(x) {}
  const std::vector<INT4>& parsed;
  std::vector<INT4>& table;
  INT4 capacity;
  const MacroTextStore& text;
  // -99 marks the bottom and lies outside the ranges of actions and nonterminals; 101 accepts only
  // a header or ENDMACRO.
  std::vector<INT4> stack{-99, 101};
  std::vector<std::array<INT4, 3>> blocks;  // (kind 5 or 7, jump record, IF depth)
  INT4 ifDepth = 0;
  INT4 loopDepth = 0;
  INT4 records = 0;
  // Set by errors and also by a normal ENDMACRO, so it does not tell success from failure.
  bool stopped = false;

  INT4 P() const { return static_cast<INT4>(table.size()); }

  std::string FirstLine(size_t s) const { return text.Text(parsed[s + 4], parsed[s + 3]); }

  bool Room(INT4 length) {
    // The table stays shorter than capacity: with capacity 100 and 97 words written, a three-word
    // jump is refused.
    if (P() + length < capacity) return true;
    mMacroError(46, 6);
    mMacroInternalError("MCPARS");
    stopped = true;
    return false;
  }

  void Write(std::initializer_list<INT4> words) {
    if (!Room(static_cast<INT4>(words.size()))) return;
    table.insert(table.end(), words);
    ++records;
  }

  // Copies the parsed record with a new kind; link < -1000 keeps its own word 3.
  INT4 Copy(size_t s, INT4 kind, INT4 minLength, INT4 maxLength) {
    // A length outside the bounds is an internal fault, not a user error; nothing is written and
    // the result is -1.
    const INT4 length = parsed[s + 1];
    if (length < minLength || length > maxLength) {
      Assert("MCPARS  ", "000100");
      stopped = true;
      return -1;
    }
    if (!Room(length)) return -1;
    const INT4 at = P();
    table.push_back(kind);
    for (INT4 i = 1; i < length; ++i) table.push_back(parsed[s + static_cast<size_t>(i)]);
    ++records;
    return at;
  }

  // The last head record (kind 9 or 11, or either when kind is 0) at the loop depth.
  INT4 FindHead(INT4 kind) const {
    // Heads carry their depth in the link word, and the last one at a depth is the open loop.
    // Depths start at 1, so a NEXT inside an IF but outside a loop finds no head.
    INT4 found = -1;
    for (INT4 i = 0; i < P(); i += table[static_cast<size_t>(i) + 1]) {
      const INT4 k = table[static_cast<size_t>(i)];
      if ((kind == 0 ? (k == kStWhile || k == kStDo) : k == kind) && table[static_cast<size_t>(i) + 2] == loopDepth)
        found = i;
    }
    return found;
  }

  bool PushBlock(std::array<INT4, 3> entry) {
    // Each entry counts as three words: the 132nd fits (131 * 3 + 6 = 399), the 133rd does not
    // (402).
    if (static_cast<INT4>(blocks.size()) * 3 + 6 >= kBlockCapacity) {
      mMacroError(46, 6);
      mMacroInternalError("MCPARS");
      stopped = true;
      return false;
    }
    blocks.push_back(entry);
    return true;
  }

  // The top symbol tells which block is still open; under 102 the closing keyword tells which
  // opener is lacking.
  void SyntaxError(size_t s, INT4 top, INT4 kind, bool withLine) {
    if (withLine) {
      if (top == 107) mPutForcedLine("** ERROR ** Un-closed Do loop. May need an ENDDO.");
      else if (top == 106) mPutForcedLine("** ERROR ** Un-closed WHILE loop. May need an ENDWHILE.");
      else if (top >= 103 && top <= 105) mPutForcedLine("** ERROR ** IF structure not complete. May need an ENDIF.");
      else if (top == 102 && kind == 13) mPutForcedLine("** ERROR ** Missing DO statement.");
      else if (top == 102 && kind == 9) mPutForcedLine("** ERROR ** Missing WHILE statement.");
      else if (top == 102 && kind >= 5 && kind <= 7) mPutForcedLine("** ERROR ** Missing IF statement.");
    }
    mMacroError(13, 4, FirstLine(s));
    stopped = true;
  }

  void Act(INT4 action, size_t s, INT4 top) {
    switch (action) {
      case 1: case 2: case 3: case 4: case 8: case 15: case 16: case 19: {
        const INT4 at = Copy(s, action, 5, mMacroRecordLimit(parsed[s]));
        if (at < 0) return;
        if (action == 16) table[static_cast<size_t>(at) + 2] = loopDepth;
        if (action == 4) ++ifDepth;
        if (action == 8) stopped = true;
        return;
      }
      case 5:
        // The entry is made before Write, while P() is still the position of the coming jump.
        if (!PushBlock({5, P(), ifDepth})) return;
        Write({kStJumpIfFalse, 3, -1});
        return;
      case 7: {
        if (blocks.empty() || blocks.back()[0] != 5) {
          Assert("MCPARS  ", "000700");
          stopped = true;
          return;
        }
        // A false condition must land behind the three-word branch end written below: with P() at
        // 40 the target is 43. The entry then becomes kind 7 and waits for the ENDIF.
        table[static_cast<size_t>(blocks.back()[1]) + 2] = P() + 3;
        blocks.back() = {7, P(), ifDepth};
        Write({kStBranchEnd, 3, -1});
        return;
      }
      case 6: {
        if (blocks.empty() || (blocks.back()[0] != 5 && blocks.back()[0] != 7) ||
            parsed[s + 1] != mMacroRecordLimit(kSrcEndIf)) {
          Assert("MCPARS  ", "000600");
          stopped = true;
          return;
        }
        // All entries of this IF share its depth. IF, ELSEIF, ENDIF leaves one branch end and one
        // false jump, and both receive the position of the ENDIF record. ifDepth may drop only
        // afterwards, because the loop compares with it.
        while (!blocks.empty() && blocks.back()[2] == ifDepth) {
          table[static_cast<size_t>(blocks.back()[1]) + 2] = P();
          blocks.pop_back();
        }
        --ifDepth;
        Write({kStEndIf, 5, parsed[s + 2], parsed[s + 3], parsed[s + 4]});
        return;
      }
      case 9: case 11: {
        ++loopDepth;
        const INT4 at = Copy(s, action, 5, mMacroRecordLimit(parsed[s]));
        if (at < 0) return;
        // FindHead recognises the head by this depth; the false jump behind it stays at -1 until
        // the loop closes.
        table[static_cast<size_t>(at) + 2] = loopDepth;
        Write({kStJumpIfFalse, 3, -1});
        return;
      }
      case 10: case 12: {
        const INT4 head = FindHead(action == 10 ? kStWhile : kStDo);
        if (head < 0) return SyntaxError(s, top, parsed[s], false);
        Write({action == 10 ? kStWhileBack : kStDoBack, 3, head});
        const INT4 exit = P();
        // The false jump directly follows its head: a 5-word head at 20 puts the jump at 25 and
        // its link at 27.
        const INT4 jump = head + table[static_cast<size_t>(head) + 1];
        table[static_cast<size_t>(jump) + 2] = exit;
        // Breaks of inner loops already hold an exit position, which cannot equal an outer depth,
        // since every open loop has put at least 8 words (head 5, jump 3) before it. This must run
        // before loopDepth drops.
        for (INT4 i = head; i < P(); i += table[static_cast<size_t>(i) + 1])
          if (table[static_cast<size_t>(i)] == kStBreak && table[static_cast<size_t>(i) + 2] == loopDepth)
            table[static_cast<size_t>(i) + 2] = exit;
        --loopDepth;
        Write({action, 5, parsed[s + 2], parsed[s + 3], parsed[s + 4]});
        return;
      }
      case 13: {
        // The head is already in place, so NEXT gets its final link at once, whereas BREAK waits
        // for the loop's end.
        const INT4 head = FindHead(0);
        if (head < 0) return SyntaxError(s, top, parsed[s], false);
        const INT4 at = Copy(s, kStNext, 5, mMacroRecordLimit(parsed[s]));
        if (at >= 0) table[static_cast<size_t>(at) + 2] = head;
        return;
      }
      case 14: {
        const INT4 at = Copy(s, kStBreak, 5, mMacroRecordLimit(parsed[s]));
        if (at >= 0) table[static_cast<size_t>(at) + 2] = loopDepth;
        return;
      }
      default:
        Assert("MCPARS  ", "000900");
        stopped = true;
    }
  }

  void Run() {
    size_t s = 0;
    while (!stopped && s < parsed.size()) {
      const INT4 kind = parsed[s];
      const INT4 top = stack.back();
      if (kind < 1 || kind > 16 || top < 101 || top > 107) {
        Assert("MCPARS  ", "000200");
        return;
      }
      const INT4 number = kSelect[static_cast<size_t>(kind - 1)][static_cast<size_t>(top - 101)];
      if (number == kNone) return SyntaxError(s, top, kind, true);
      const Production& production = kProductions[static_cast<size_t>(number)];
      stack.pop_back();
      // Each nested IF leaves one more symbol on the stack: the 95th still fits (96 + 4 = 100),
      // the 96th gives error 12 (97 + 4 = 101).
      if (static_cast<INT4>(stack.size()) + production.count > kStackCapacity) {
        mMacroError(12, 4, FirstLine(s));
        return;
      }
      for (INT4 i = 0; i < production.count; ++i) stack.push_back(production.symbols[static_cast<size_t>(i)]);
      while (!stopped && stack.back() >= 1 && stack.back() <= 19) {
        const INT4 action = stack.back();
        stack.pop_back();
        Act(action, s, top);
      }
      // Rule 3 is empty and consumes nothing: ENDMACRO first removes 102, then the same record is
      // taken again under 101, where rule 2 copies it and stops.
      if (production.count > 0) s += static_cast<size_t>(parsed[s + 1]);
    }
  }
};

// The label of a GOTO or MLABEL record's first line.
std::string LabelOf(const std::vector<INT4>& table, INT4 i, const MacroTextStore& text) {
  // Words 3 and 4 are the text's length and position. After GO one more token is skipped, so GOTO
  // X and GO TO X both give X.
  const std::string line = text.Text(table[static_cast<size_t>(i) + 4], table[static_cast<size_t>(i) + 3]);
  INT4 p = 1;
  const INT4 last = static_cast<INT4>(line.size());
  const MacroToken first = mScanToken(line, p, last);
  if (mUpper(first.text) == "GO") mScanToken(line, p, last);
  return mScanToken(line, p, last).text;
}

}  // namespace

// With 5 words plus 2 per extra line, 100 admits 48 lines (5 + 2 * 47 = 99) and 5 a single line.
INT4 mMacroRecordLimit(INT4 sourceKind) {
  switch (sourceKind) {
    case kSrcWhile: case kSrcDo: case kSrcNext: case kSrcBreak: return 100;
    case kSrcEndIf: return 5;
    default: return 10000;
  }
}

void MCPARS(const std::vector<INT4>& parsed, std::vector<INT4>& table, INT4 capacity, INT4& records,
            const MacroTextStore& text) {
  // Links are positions counted from the table's start, so it must begin empty.
  table.clear();
  Parser parser{parsed, table, capacity, text};
  parser.Run();
  records = parser.records;
}

void MCGOTO(std::vector<INT4>& table, const MacroTextStore& text) {
  const INT4 n = static_cast<INT4>(table.size());
  // The block serial number of every record and the block stack at every GOTO.
  std::vector<INT4> serial(table.size(), 0);
  std::vector<std::vector<INT4>> enclosing(table.size());
  std::vector<INT4> stack{0};
  INT4 next = 0;
  for (INT4 i = 0; i < n; i += table[static_cast<size_t>(i) + 1]) {
    const INT4 kind = table[static_cast<size_t>(i)];
    // A branch end replaces the top serial, so the branches of one IF are different blocks: IF
    // gives 1, its ELSE 2, and after ENDIF the enclosing 0 is on top again.
    if (kind == kStIf || kind == kStWhile || kind == kStDo) stack.push_back(++next);
    else if (kind == kStBranchEnd) stack.back() = ++next;
    else if ((kind == kStEndIf || kind == kStEndWhile || kind == kStEndDo) && stack.size() > 1) stack.pop_back();
    serial[static_cast<size_t>(i)] = stack.back();
    if (kind == kStGoto) enclosing[static_cast<size_t>(i)] = stack;
  }
  for (INT4 i = 0; i < n; i += table[static_cast<size_t>(i) + 1]) {
    if (table[static_cast<size_t>(i)] != kStGoto) continue;
    const std::string label = LabelOf(table, i, text);
    INT4 target = -1;
    for (INT4 j = 0; j < n && target < 0; j += table[static_cast<size_t>(j) + 1])
      if (table[static_cast<size_t>(j)] == kStLabel && mSameText(LabelOf(table, j, text), label)) target = j;
    if (target < 0) {
      mMacroError(39, 4, label);
      return;
    }
    table[static_cast<size_t>(i) + 2] = target;
    const std::vector<INT4>& blocks = enclosing[static_cast<size_t>(i)];
    bool inside = false;
    // A GOTO may leave blocks but not enter one. From the stack {0, 1} a label in block 0 or 1 is
    // accepted, while one in the ELSE branch, block 2, gives error 38.
    for (INT4 b : blocks) inside = inside || b == serial[static_cast<size_t>(target)];
    if (!inside) {
      mMacroError(38, 4, label);
      return;
    }
  }
  // Duplicates are checked last, so errors 39 and 38 are reported ahead of 31.
  for (INT4 i = 0; i < n; i += table[static_cast<size_t>(i) + 1]) {
    if (table[static_cast<size_t>(i)] != kStLabel) continue;
    const std::string label = LabelOf(table, i, text);
    for (INT4 j = i + table[static_cast<size_t>(i) + 1]; j < n; j += table[static_cast<size_t>(j) + 1])
      if (table[static_cast<size_t>(j)] == kStLabel && mSameText(LabelOf(table, j, text), label)) {
        mMacroError(31, 4, label);
        return;
      }
  }
}
