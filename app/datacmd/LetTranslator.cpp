// The LET translator: a table-driven LL(1) parser that turns the token table into
// the postfix code table (operands before their operator, the target first and the
// assignment last).
//
// The parser keeps two stacks: the grammar symbols still to be matched, and the
// output still to be emitted, in which a nonterminal stands for its own output.
// Both hold the same nonterminals in the same order, so when a nonterminal is
// expanded it is on top of both. A matched token waits on its type's hold list
// until its place in the output is reached; it is emitted with the value, position
// and line of the token it matched.
#include <array>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "datacmd/LetLanguage.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "qvxmessages.h"

namespace {

// Alternatives finds a nonterminal's row in kGrammar at x - kStatement, so the order here and the
// order of the rows must stay the same. IsToken tells the two kinds of symbol apart by range
// alone, so these numbers have to lie above kLetTokenTypes.
enum Nonterminal : INT4 {
  kStatement = 101,
  kReference,
  kSubscript,
  kMatrixSubscript,
  kIndexList,
  kExpression,
  kOrTail,
  kConjunction,
  kAndTail,
  kComparison,
  kCompareTail,
  kSum,
  kSumTail,
  kTerm,
  kTermTail,
  kFactor,
  kPower,
  kPowerTail,
  kTranspose,
  kPrimary,
  kArgList,
  kArgTail,
};
// Marks the bottom of both stacks. It is neither a token type nor a nonterminal, so the loops that
// take tokens off stop at it by themselves.
constexpr INT4 kBottom = -99;
// Checked after each expansion with the bottom marker counted in, so a 101st entry on either stack
// ends the statement with error 26.
constexpr INT4 kStackLimit = 100;
// Limits the tokens of one type waiting at the same moment, not their number in a statement. In B
// + C + D the first operator is emitted before the second is held, but nested parentheses can
// leave one more waiting at each level.
constexpr INT4 kHoldLimit = 10;

// How a matched token is kept for the output.
enum Hold : INT4 { kDrop = 0, kKeep = 1, kKeepPlusOne = 2 };

struct Symbol {
  INT4 symbol;
  Hold hold;
};

// The emit list names the nonterminals of rhs in the same order, and each token that rhs keeps
// exactly once. A change in the order pairs a symbol with another's output; a kept token left out
// of emit is still held at Finish, and one emitted but not kept finds its list empty. When both
// lists are empty the nonterminal simply vanishes. SumTail matches the operator before kTerm but
// emits it after, so B + C + D becomes B C + D +, grouped from the left.
struct Alternative {
  std::vector<INT4> when;   // token types that choose it
  std::vector<Symbol> rhs;  // symbols to match, first on top
  std::vector<INT4> emit;   // output, first emitted first
};

// K is for a token that has to reach the output, N for a nonterminal or for punctuation that is
// only checked.
Symbol K(INT4 s) { return {s, kKeep}; }
Symbol N(INT4 s) { return {s, kDrop}; }

const std::vector<INT4> kOperandStart = {LT_COL, LT_CON, LT_NUM, LT_FUNC, LT_LPAREN, LT_FUNC2, LT_MAT, LT_UNARY, LT_ROWFUNC};
// What may follow a unary operator or LT_POWER: a second LT_UNARY in a row, or one right after
// LT_POWER, finds no alternative.
const std::vector<INT4> kStartNoUnary = {LT_COL, LT_CON, LT_NUM, LT_FUNC, LT_LPAREN, LT_FUNC2, LT_MAT, LT_ROWFUNC};
// Opens the first argument of an LT_ROWFUNC; arguments after a comma go straight to kExpression
// and its full list.
const std::vector<INT4> kStartNoRowFunction = {LT_COL, LT_CON, LT_NUM, LT_FUNC, LT_LPAREN, LT_FUNC2, LT_MAT, LT_UNARY};
// These tokens choose the empty alternative, a reference without subscript. LT_ASSIGN is among
// them because the target of the statement is a reference too.
const std::vector<INT4> kAfterReference = {LT_ADDOP, LT_MULOP, LT_POWER, LT_RPAREN, LT_END, LT_ASSIGN,
                                           LT_COMMA, LT_OR,    LT_AND,   LT_CMP,    LT_TRANSPOSE};

// The alternatives of a nonterminal.
const std::vector<Alternative>& Alternatives(INT4 x) {
  static const std::vector<Alternative> kNone;
  // Within a row no token type stands in two alternatives, which is what lets a single token
  // decide. The rows copy the token lists above on the first call, so the grammar must not be used
  // before those lists are constructed.
  static const std::vector<std::vector<Alternative>> kGrammar = {
      // Statement
      {{{LT_COL, LT_CON, LT_MAT}, {N(kReference), K(LT_ASSIGN), N(kExpression)}, {kReference, kExpression, LT_ASSIGN}}},
      // Reference
      {{{LT_COL}, {K(LT_COL), N(kSubscript)}, {LT_COL, kSubscript}},
       {{LT_CON}, {K(LT_CON)}, {LT_CON}},
       {{LT_MAT}, {K(LT_MAT), N(kMatrixSubscript)}, {LT_MAT, kMatrixSubscript}}},
      // Subscript
      {{{LT_LPAREN}, {K(LT_LPAREN), N(kExpression), N(LT_RPAREN)}, {kExpression, LT_LPAREN}},
       {kAfterReference, {}, {}}},
      // MatrixSubscript
      {{{LT_LPAREN}, {{LT_LPAREN, kKeepPlusOne}, N(kIndexList), N(LT_RPAREN)}, {kIndexList, LT_LPAREN}},
       {kAfterReference, {}, {}}},
      // IndexList
      {{{LT_COL}, {K(LT_COL), N(kIndexList)}, {LT_COL, kIndexList}},
       {{LT_CON}, {K(LT_CON), N(kIndexList)}, {LT_CON, kIndexList}},
       {{LT_NUM}, {K(LT_NUM), N(kIndexList)}, {LT_NUM, kIndexList}},
       {{LT_COMMA}, {K(LT_COMMA), N(kIndexList)}, {LT_COMMA, kIndexList}},
       {{LT_RPAREN}, {}, {}}},
      // Expression
      {{kOperandStart, {N(kConjunction), N(kOrTail)}, {kConjunction, kOrTail}}},
      // OrTail
      {{{LT_OR}, {K(LT_OR), N(kConjunction), N(kOrTail)}, {kConjunction, LT_OR, kOrTail}},
       {{LT_RPAREN, LT_END, LT_COMMA, LT_TRANSPOSE}, {}, {}}},
      // Conjunction
      {{kOperandStart, {N(kComparison), N(kAndTail)}, {kComparison, kAndTail}}},
      // AndTail
      {{{LT_AND}, {K(LT_AND), N(kComparison), N(kAndTail)}, {kComparison, LT_AND, kAndTail}},
       {{LT_RPAREN, LT_END, LT_COMMA, LT_OR, LT_TRANSPOSE}, {}, {}}},
      // Comparison
      {{kOperandStart, {N(kSum), N(kCompareTail)}, {kSum, kCompareTail}}},
      // CompareTail
      {{{LT_CMP}, {K(LT_CMP), N(kSum), N(kCompareTail)}, {kSum, LT_CMP, kCompareTail}},
       {{LT_RPAREN, LT_END, LT_COMMA, LT_OR, LT_AND, LT_TRANSPOSE}, {}, {}}},
      // Sum
      {{kOperandStart, {N(kTerm), N(kSumTail)}, {kTerm, kSumTail}}},
      // SumTail
      {{{LT_ADDOP}, {K(LT_ADDOP), N(kTerm), N(kSumTail)}, {kTerm, LT_ADDOP, kSumTail}},
       {{LT_RPAREN, LT_END, LT_COMMA, LT_OR, LT_AND, LT_CMP, LT_TRANSPOSE}, {}, {}}},
      // Term
      {{kOperandStart, {N(kFactor), N(kTermTail)}, {kFactor, kTermTail}}},
      // TermTail
      {{{LT_MULOP}, {K(LT_MULOP), N(kFactor), N(kTermTail)}, {kFactor, LT_MULOP, kTermTail}},
       {{LT_ADDOP, LT_RPAREN, LT_END, LT_COMMA, LT_OR, LT_AND, LT_CMP, LT_TRANSPOSE}, {}, {}}},
      // Factor
      {{{LT_UNARY}, {K(LT_UNARY), N(kPower)}, {kPower, LT_UNARY}}, {kStartNoUnary, {N(kPower)}, {kPower}}},
      // Power
      {{kStartNoUnary, {N(kPrimary), N(kTranspose), N(kPowerTail)}, {kPrimary, kTranspose, kPowerTail}}},
      // PowerTail
      {{{LT_POWER},
        {K(LT_POWER), N(kPrimary), N(kTranspose), N(kPowerTail)},
        {kPrimary, LT_POWER, kTranspose, kPowerTail}},
       {{LT_ADDOP, LT_MULOP, LT_RPAREN, LT_END, LT_COMMA, LT_OR, LT_AND, LT_CMP, LT_TRANSPOSE}, {}, {}}},
      // Transpose
      {{{LT_TRANSPOSE}, {K(LT_TRANSPOSE)}, {LT_TRANSPOSE}},
       {{LT_ADDOP, LT_MULOP, LT_POWER, LT_RPAREN, LT_END, LT_ASSIGN, LT_COMMA, LT_OR, LT_AND, LT_CMP}, {}, {}}},
      // Primary
      {{{LT_FUNC}, {K(LT_FUNC), N(LT_LPAREN), N(kExpression), N(LT_RPAREN)}, {kExpression, LT_FUNC}},
       {{LT_LPAREN}, {N(LT_LPAREN), N(kExpression), N(LT_RPAREN)}, {kExpression}},
       {{LT_COL, LT_CON, LT_MAT}, {N(kReference)}, {kReference}},
       {{LT_NUM}, {K(LT_NUM)}, {LT_NUM}},
       {{LT_FUNC2},
        {K(LT_FUNC2), N(LT_LPAREN), N(kExpression), N(LT_COMMA), N(kExpression), N(LT_RPAREN)},
        {kExpression, kExpression, LT_FUNC2}},
       {{LT_ROWFUNC}, {K(LT_ROWFUNC), N(LT_LPAREN), N(kArgList), N(LT_RPAREN)}, {LT_ARGMARK, kArgList, LT_ROWFUNC}}},
      // ArgList
      {{kStartNoRowFunction, {N(kExpression), N(kArgTail)}, {kExpression, kArgTail}}},
      // ArgTail
      {{{LT_COMMA}, {K(LT_COMMA), N(kExpression), N(kArgTail)}, {kExpression, LT_COMMA, kArgTail}},
       {{LT_RPAREN}, {}, {}}},
  };
  if (x < kStatement || x > kArgTail) return kNone;
  return kGrammar[static_cast<size_t>(x - kStatement)];
}

bool IsToken(INT4 s) { return s >= 1 && s <= kLetTokenTypes; }

// A plain scan that fills the table in Choose and answers for values outside it. A nonterminal out
// of range has no alternatives and gives null.
const Alternative* Search(INT4 x, INT4 token) {
  for (const Alternative& alternative : Alternatives(x))
    for (INT4 t : alternative.when)
      if (t == token) return &alternative;
  return nullptr;
}

// The alternative of nonterminal x that a token chooses, or null: the grammar's
// choices laid out once as a table by nonterminal and token type.
const Alternative* Choose(INT4 x, INT4 token) {
  constexpr INT4 kNonterminals = kArgTail - kStatement + 1;
  using Table = std::array<std::array<const Alternative*, kLetTokenTypes + 1>, kNonterminals>;
  // Filled on the first call. The pointers stay good because kGrammar is static and never changes.
  static const Table kChoices = [] {
    Table table{};
    for (INT4 n = 0; n < kNonterminals; ++n)
      for (INT4 t = 0; t <= kLetTokenTypes; ++t)
        table[static_cast<size_t>(n)][static_cast<size_t>(t)] = Search(kStatement + n, t);
    return table;
  }();
  if (x < kStatement || x > kArgTail || token < 0 || token > kLetTokenTypes) return Search(x, token);
  return kChoices[static_cast<size_t>(x - kStatement)][static_cast<size_t>(token)];
}

// What Emit copies to the code table for a matched token. The type is not kept, as it is the index
// of the hold list.
struct HeldToken {
  double value;
  INT4 position;
  INT4 line;
};

// The translator's stacks, kept from one statement to the next so that a statement
// run again and again (a macro loop's) does not allocate them anew each time.
struct TranslatorStacks {
  std::vector<Symbol> symbols;
  std::vector<INT4> outputs;
  std::vector<HeldToken> held[kLetTokenTypes + 1];
};

// There is one set for the whole program, so a Translator must finish before the next one runs.
TranslatorStacks& Stacks() {
  static TranslatorStacks stacks;
  return stacks;
}

// Run drives the parse: Expand replaces a nonterminal on both stacks, HoldCurrent stores a matched
// token, and Emit brings it out again. When one of them fails it has already made its own error
// call, and Run stops at once.
class Translator {
 public:
  Translator(const LetTable& tokens, LetTable& code)
      : tokens_(tokens), code_(code), symbols_(Stacks().symbols), outputs_(Stacks().outputs), held_(Stacks().held) {}

  // For A = B + C, A is emitted as soon as it is matched, while the assignment is held until the
  // expression is done and the plus until C is out, which gives A B C + =.
  void Run() {
    // The input would be wiped here if tokens_ and code_ were the same table. The stacks are reset
    // as well, since a statement that failed leaves them partly filled.
    code_ = LetTable{};
    for (std::vector<HeldToken>& list : held_) list.clear();
    symbols_ = {{kBottom, kDrop}, {kStatement, kDrop}};
    outputs_ = {kBottom, kStatement};
    for (;;) {
      const INT4 x = symbols_.back().symbol;
      // Tokens that match are taken off further down, so one still on top here was not supplied by
      // the input.
      if (IsToken(x)) {
        Unmatched(x);
        return;
      }
      const Alternative* alternative = Choose(x, Type(current_));
      if (!alternative) {
        NoAlternative(x);
        return;
      }
      if (!Expand(*alternative)) return;
      // No alternative asks for LT_END, so the end is never consumed and current_ stays inside the
      // table while tokens are matched.
      while (symbols_.back().symbol == Type(current_) && IsToken(Type(current_))) {
        if (!HoldCurrent(symbols_.back().hold)) return;
        symbols_.pop_back();
        ++current_;
      }
      // Brings the next nonterminal to the top of outputs_, where Expand needs it. Matching has to
      // come first, because an alternative may emit the token just matched, as Primary does with
      // LT_NUM.
      if (!EmitTokens()) return;
      if (symbols_.back().symbol != kBottom) continue;
      if (Type(current_) == LT_END) break;
      // One closing parenthesis too many at the very end gets a note and the statement still goes
      // through. Two of them, a stray comma or a second transpose in a row end in error 22.
      if (Type(current_) == LT_RPAREN && Type(current_ + 1) == LT_END) {
        ErrorAtCurrent(21, sev::kNote);
        break;
      }
      ErrorAtCurrent(22, sev::kSevere);
      return;
    }
    Finish();
  }

 private:
  // An index outside the table reads as LT_END, so looking ahead to current_ + 1 needs no check.
  INT4 Type(INT4 k) const { return k >= 0 && k < tokens_.count ? tokens_.entries[k].type : LT_END; }

  void ErrorAtCurrent(INT4 code, INT4 severity) {
    // Past the last token the position and line set earlier are left standing.
    if (current_ < tokens_.count) {
      mLetState().position = tokens_.entries[current_].position;
      mLetState().line = tokens_.entries[current_].line;
    }
    LETERR(code, severity);
  }

  // An expected token that is not there.
  void Unmatched(INT4 x) {
    switch (x) {
      case LT_RPAREN: ErrorAtCurrent(18, sev::kSevere); return;
      case LT_LPAREN: ErrorAtCurrent(19, sev::kSevere); return;
      case LT_ASSIGN: ErrorAtCurrent(20, sev::kSevere); return;
      case LT_COMMA: ErrorAtCurrent(22, sev::kSevere); return;
      // The other tokens of the grammar each stand first in an alternative that the same token
      // chooses, so they match at once. Coming here means that the grammar table contradicts
      // itself.
      default: {
        char text[40];
        std::snprintf(text, sizeof text, "ISTISM = %d", static_cast<int>(x));
        mPutText(text);
        OUTFLUSH();
        REPERR(msg::kSystemError, sev::kSevere);
        return;
      }
    }
  }

  void NoAlternative(INT4 x) {
    const INT4 token = Type(current_);
    switch (x) {
      case kStatement:
        ErrorAtCurrent(24, sev::kSevere);
        return;
      case kSumTail:
      case kTermTail:
      case kPowerTail:
      case kSubscript:
      case kOrTail:
      case kAndTail:
      case kCompareTail:
      case kTranspose:
        // An operand has just ended. An LT_COL or LT_CON straight after it, as in B C, gives 41,
        // and other tokens give 7.
        ErrorAtCurrent(token == LT_COL || token == LT_CON ? 41 : 7, sev::kSevere);
        return;
      default:
        // Reached, for example, when the statement stops after an operator and kTerm meets LT_END.
        ErrorAtCurrent(6, sev::kSevere);
        return;
    }
  }

  // The tops of both stacks must stand for the same nonterminal. Its replacement is pushed from
  // last to first, so that the first symbol ends on top.
  bool Expand(const Alternative& alternative) {
    symbols_.pop_back();
    outputs_.pop_back();
    for (auto it = alternative.rhs.rbegin(); it != alternative.rhs.rend(); ++it) symbols_.push_back(*it);
    for (auto it = alternative.emit.rbegin(); it != alternative.emit.rend(); ++it) outputs_.push_back(*it);
    if (static_cast<INT4>(symbols_.size()) > kStackLimit || static_cast<INT4>(outputs_.size()) > kStackLimit) {
      ErrorAtCurrent(26, sev::kSevere);
      return false;
    }
    return true;
  }

  bool HoldCurrent(Hold hold) {
    if (hold == kDrop) return true;
    const LetEntry& token = tokens_.entries[current_];
    std::vector<HeldToken>& list = held_[token.type];
    if (static_cast<INT4>(list.size()) >= kHoldLimit) {
      ErrorAtCurrent(26, sev::kSevere);
      return false;
    }
    // The list works as a stack: in B + (C + D) both operators wait, and the inner one, held last,
    // is emitted first. The added 1 tells a matrix subscript's LT_LPAREN from a column subscript's
    // in the code table.
    list.push_back({token.value + (hold == kKeepPlusOne ? 1.0 : 0.0), token.position, token.line});
    return true;
  }

  bool Emit(INT4 type) {
    if (code_.count >= kLetTableSize) {
      LetCheck("141000");
      return false;
    }
    LetEntry& entry = code_.entries[code_.count++];
    entry.type = type;
    // This mark is not an input token. It is put out ahead of a row function's arguments, so no
    // hold list has an entry for it.
    if (type == LT_ARGMARK) {
      entry.value = 0;
      entry.position = 0;
      entry.line = 0;
      return true;
    }
    std::vector<HeldToken>& list = held_[type];
    if (list.empty()) {
      LetCheck("142500");
      return false;
    }
    entry.value = list.back().value;
    entry.position = list.back().position;
    entry.line = list.back().line;
    list.pop_back();
    return true;
  }

  bool EmitTokens() {
    while (IsToken(outputs_.back())) {
      const INT4 type = outputs_.back();
      outputs_.pop_back();
      if (!Emit(type)) return false;
    }
    return true;
  }

  void Finish() {
    // EmitTokens has normally brought outputs_ down to its bottom by now. A nonterminal found here
    // means that the two stacks fell out of step.
    while (outputs_.back() != kBottom) {
      const INT4 type = outputs_.back();
      outputs_.pop_back();
      if (!IsToken(type) || type == LT_RPAREN || type == LT_END) {
        LetCheck("145200");
        return;
      }
      if (!Emit(type)) return;
    }
    // A token still held was matched but never given a place in the output.
    for (const std::vector<HeldToken>& list : held_)
      if (!list.empty()) {
        LetCheck("146000");
        return;
      }
    if (code_.count >= kLetTableSize) {
      LetCheck("146600");
      return;
    }
    LetEntry& end = code_.entries[code_.count++];
    // After an extra closing parenthesis was let through, current_ still points at it, and the end
    // entry takes its position and line.
    const INT4 k = current_ < tokens_.count ? current_ : tokens_.count - 1;
    end.type = LT_END;
    end.value = k >= 0 ? tokens_.entries[k].value : 1;
    end.position = k >= 0 ? tokens_.entries[k].position : 0;
    end.line = k >= 0 ? tokens_.entries[k].line : 1;
  }

  const LetTable& tokens_;
  LetTable& code_;
  std::vector<Symbol>& symbols_;
  std::vector<INT4>& outputs_;
  std::vector<HeldToken> (&held_)[kLetTokenTypes + 1];
  INT4 current_ = 0;
};

}  // namespace

// Only a translation that went through ends in an LT_END entry; after an error, code holds just
// what was emitted until then.
void LETXLAT(const LetTable& tokens, LetTable& code) {
  Translator translator(tokens, code);
  translator.Run();
}
