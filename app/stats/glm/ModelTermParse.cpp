// The model reader's term layer: counting the term slots, the factor list, the
// terms themselves and the checks that make a model acceptable.
#include <algorithm>
#include <bit>
#include <set>
#include <string>

#include "compute/ErrorRecorder.h"
#include "qvxmessages.h"
#include "stats/glm/ModelReader.h"

namespace {

// The text is scanned several times from one remembered position: MODCOUNT counts slots and
// rewinds, MODTERMS fixes the factor list and rewinds, and MODCHECK builds the terms and checks
// them. A term is coded as factor bits plus decimal digit cells for covariate powers, so comparing
// and crossing terms becomes integer work. The bits depend on the length of the factor list, which
// must be final before any term is built. Terms() directs the same code to the model or to a
// subcommand's list, and abandon_ stops the later passes after an error.
constexpr INT4 kScanLimit = 32000;
// The bar shorthand of k members makes 2^k - 1 terms; larger groups are refused.
constexpr INT4 kMaxBarMembers = 16;

// The callers pass exponents 0 to 8, so a cell of nine digits stays at or below 999999999 and fits
// a 32-bit integer.
INT4 Power10(INT4 e) {
  INT4 v = 1;
  while (e-- > 0) v *= 10;
  return v;
}

// Gives the number of covariate occurrences in a term: a cell of 210000000 holds the first
// covariate twice and the second once, so the sum is 3.
INT4 DigitSum(const std::vector<INT4>& digits) {
  INT4 sum = 0;
  for (INT4 cell : digits)
    for (; cell > 0; cell /= 10) sum += cell % 10;
  return sum;
}

// Adds the covariate digits of b to a; false when a digit would pass 9.
bool AddDigits(std::vector<INT4>& a, const std::vector<INT4>& b) {
  // Both vectors must have the same number of cells. When false is returned, earlier cells of a
  // may already be changed, so the caller must give the term up.
  for (size_t g = 0; g < a.size(); ++g) {
    INT4 result = 0;
    for (INT4 c = 0, weight = 1; c < 9; ++c, weight *= 10) {
      // The digits are added one by one because a plain sum would carry: 5 and 5 occurrences of
      // one covariate would turn into 1 of its neighbour.
      const INT4 d = (a[g] / weight) % 10 + (b[g] / weight) % 10;
      if (d > 9) return false;
      result += d * weight;
    }
    a[g] = result;
  }
  return true;
}

// Tests whether outer holds each covariate at least as often as inner; an inner without covariates
// is within everything.
bool DigitsWithin(const std::vector<INT4>& inner, const std::vector<INT4>& outer) {
  for (size_t g = 0; g < inner.size(); ++g)
    for (INT4 weight = 1, c = 0; c < 9; ++c, weight *= 10)
      if ((inner[g] / weight) % 10 > (outer[g] / weight) % 10) return false;
  return true;
}

// Nesting counts here, so B and B(A) differ. MODFIND leaves it out of its comparison on purpose,
// to catch that very pair.
bool SameTerm(const ModelTerm& a, const ModelTerm& b) {
  return a.crossed == b.crossed && a.all == b.all && a.digits == b.digits;
}

// An element set of a term for the hierarchy check: factor bits and covariate
// occurrences.
using ElementSet = std::pair<INT4, std::vector<INT4>>;

// A factor counts once and a covariate once for each occurrence, so A*X*X has size 3.
INT4 SetSize(const ElementSet& s) { return std::popcount(static_cast<UINT4>(s.first)) + DigitSum(s.second); }

// Calls f on every sub-multiset of s other than the empty set and s itself.
template <typename F>
bool EverySubset(const ElementSet& s, F f) {
  // The covariate occurrences as (group, weight, count) places of an odometer.
  struct Place {
    size_t group;
    INT4 weight;
    INT4 count;
  };
  std::vector<Place> places;
  for (size_t g = 0; g < s.second.size(); ++g)
    for (INT4 c = 0, weight = 1; c < 9; ++c, weight *= 10)
      if ((s.second[g] / weight) % 10 > 0) places.push_back({g, weight, (s.second[g] / weight) % 10});
  // The counters run through every choice of covariate occurrences from all zero up to the full
  // counts. For A*X*X the counts of X are 0, 1 and 2, each tried with and without A; leaving out
  // the empty set and the term itself gives A, X, A*X and X*X.
  std::vector<INT4> counts(places.size(), 0);
  const UINT4 bits = static_cast<UINT4>(s.first);
  for (;;) {
    std::vector<INT4> digits(s.second.size(), 0);
    for (size_t i = 0; i < places.size(); ++i) digits[places[i].group] += counts[i] * places[i].weight;
    // Every subset of the factor bits, with these covariate counts.
    for (UINT4 sub = bits;; sub = (sub - 1) & bits) {
      // The mask walks down through the subsets of the factor bits: for binary 101 it takes 101,
      // 100, 001 and 000.
      const ElementSet candidate{static_cast<INT4>(sub), digits};
      const bool empty = sub == 0 && DigitSum(digits) == 0;
      if (!empty && candidate != s && !f(candidate)) return false;
      // The loop must stop at zero, since subtracting 1 from zero would wrap round to the full
      // mask and start again.
      if (sub == 0) break;
    }
    // Full counters are reset and the next one is raised, like a carry; when all of them were
    // full, every combination has been tried.
    size_t i = 0;
    while (i < places.size() && counts[i] == places[i].count) counts[i++] = 0;
    if (i == places.size()) return true;
    ++counts[i];
  }
}

}  // namespace

INT4 ModelReader::FactorIndex(INT4 column) const {
  const auto it = std::find(model_.factors.begin(), model_.factors.end(), column);
  return it == model_.factors.end() ? -1 : static_cast<INT4>(it - model_.factors.begin());
}

INT4 ModelReader::CovariateIndex(INT4 column) const {
  // For kinds 0 and 1 no column is taken as a covariate here, so their terms are built from
  // factors alone.
  if (kind_ != 2) return -1;
  const auto it = std::find(model_.covariates.begin(), model_.covariates.end(), column);
  return it == model_.covariates.end() ? -1 : static_cast<INT4>(it - model_.covariates.begin());
}

// The first factor gets the highest bit: of three factors they get 4, 2 and 1. A result of 0 means
// that the column is not a factor.
INT4 ModelReader::FactorBit(INT4 column) const {
  const INT4 k = FactorIndex(column);
  return k < 0 ? 0 : 1 << (static_cast<INT4>(model_.factors.size()) - 1 - k);
}

bool ModelReader::IsResponse(INT4 column) const {
  return std::find(model_.responses.begin(), model_.responses.end(), column) != model_.responses.end();
}

void ModelReader::MODLINE(std::string_view line, INT4 wordLengthPlusOne, bool textCheck) {
  if (abandon_) return;
  model_.responses.clear();
  model_.factors.clear();
  model_.terms.clear();
  markers_.clear();
  markersPending_ = false;
  modelLine_ = true;
  slash_ = signed_ = manovaMode_ = signPending_ = false;
  // A later parse of a kind 2 model line works on the saved text and reads no input, so line is
  // ignored then.
  if (kind_ == 2 && saved_) {
    RestoreSavedText();
  } else {
    MODTEXT(line, wordLengthPlusOne);
    if (kind_ == 2 && !abandon_) SaveText();
  }
  MODCOLS(textCheck, model_.responses);
  if (abandon_) return;
  if (!equalsSeen_) {
    const std::string& last = gathered_.lines.back();
    if (!last.empty() && last.back() == '=')
      Fail("Arguments needed after = .");
    else if (model_.responses.size() < 2)
      Fail("= and arguments needed.");
    else
      Fail("Missing = .");
    return;
  }
  MODCOUNT();
  MODTERMS();
  // With a held factor limit the list was cut to nine, so terms may name columns that are no
  // longer in it; checking them would report false errors.
  if (!held_.factorLimit) MODCHECK(firstParse_, true);
  if (!markers_.empty()) {
    // A second parse of the GLM model line drops the notes the first one showed.
    if (kind_ != 2 || firstParse_ || abandon_ || earlierHeld_)
      MODECHO();
    else
      markers_.clear();
  }
  if (!abandon_) modelLine_ = false;
}

void ModelReader::MODRESP(std::vector<INT4>& responses, bool& repeated) {
  repeated = false;
  markers_.clear();
  markersPending_ = false;
  modelLine_ = true;
  MODCOLS(false, responses);
  // The letter J marks a repeated response. It must be looked for before the markers are cleared,
  // which is done so that no note appears.
  for (const auto& [place, letter] : markers_)
    if (letter == 'J') repeated = true;
  markers_.clear();
  markersPending_ = false;
  if (!abandon_) modelLine_ = false;
}

void ModelReader::MODCOUNT() {
  if (abandon_) return;
  countStart_ = position_;
  // The count is kept in 64 bits because one bar group can add tens of thousands of slots and a
  // line may hold many groups.
  int64_t capacity = 0;
  INT4 bars = 0;
  bool inParen = false;
  bool afterColumn = false;
  bool tooLarge = false;
  const auto closeGroup = [&] {
    if (bars == 0) return;
    // The members were already counted one by one, so only their crossings are added. A|B|C has 2
    // bars and adds 8 - 2 - 2 = 4 to the 3 columns, which makes 7.
    if (bars + 1 > kMaxBarMembers) tooLarge = true;
    else capacity += (int64_t{1} << (bars + 1)) - bars - 2;
    bars = 0;
  };
  INT4 guard = 0;
  for (; guard < kScanLimit; ++guard) {
    MODTOKEN(slash_);
    if (abandon_) return;
    if (endReached_) break;
    if (tokenKind_ == kColumn) {
      if (!inParen) {
        // Two columns in a row belong to different terms, so in A|B C the bar group is complete
        // once C is read.
        if (afterColumn) closeGroup();
        ++capacity;
        afterColumn = true;
      }
      continue;
    }
    const INT4 c = tokenValue_;
    afterColumn = false;
    if (c == '.' || c == ';' || (slash_ && c == '/')) break;
    if (inParen) {
      if (c == '(') break;
      if (c == ')') inParen = false;
      continue;
    }
    // A crossing joins two counted columns into one term: A*B counts 1 + 1 - 1 = 1.
    if (c == '*') --capacity;
    else if (c == '|' || c == '!') ++bars;
    else if (c == '(') inParen = true;
    else if (c == ')') {
      inParen = true;  // a ")" outside parentheses is refused below
      break;
    }
  }
  // An unclosed "(", a "(" inside parentheses and a stray ")" all leave the loop with inParen set,
  // so one test refuses the three.
  if (inParen || guard == kScanLimit) {
    Fail("Improper use of parentheses.");
    return;
  }
  closeGroup();
  if (tooLarge) {
    Fail("Too many terms in model.");
    return;
  }
  // Tested before the covariates are added, since they would otherwise hide an empty right-hand
  // side.
  if (modelLine_ && capacity <= 0) {
    Fail("Arguments or columns missing after = .");
    return;
  }
  // MODCHKCONS may put each covariate in front as a term of its own, so each gets a slot.
  if (modelLine_ && kind_ == 2) capacity += static_cast<int64_t>(model_.covariates.size());
  if (modelLine_) model_.capacity = static_cast<INT4>(capacity);
  Rewind();
}

void ModelReader::MODTERMS() {
  if (abandon_) return;
  if (!modelLine_) {
    // A subcommand's terms are read against the model's factor list; with "/"
    // some column must stand before it.
    bool column = false;
    for (INT4 guard = 0; guard < kScanLimit; ++guard) {
      MODTOKEN(slash_);
      if (abandon_ || endReached_) break;
      if (tokenKind_ == kColumn) {
        column = true;
        continue;
      }
      if (tokenValue_ == '.' || tokenValue_ == ';') break;
      if (slash_ && tokenValue_ == '/') {
        if (!column) Fail("Arguments needed before / .");
        break;
      }
    }
    Rewind();
    return;
  }
  std::vector<INT4> crossed;
  std::vector<INT4> nested;
  // Keeps the order of first appearance, which later decides the factor bits.
  const auto addUnique = [](std::vector<INT4>& list, INT4 column) {
    if (std::find(list.begin(), list.end(), column) == list.end()) list.push_back(column);
  };
  INT4 pending = 0;          // a column written alone, not yet known to stand as a term
  bool afterColumn = false;  // the last token was a column outside parentheses
  bool afterStar = false;    // the next column continues a crossing
  bool inParen = false;
  const auto commit = [&] {
    if (pending != 0) addUnique(crossed, pending);
    pending = 0;
  };
  for (INT4 guard = 0; guard < kScanLimit; ++guard) {
    MODTOKEN();
    if (abandon_) return;
    if (endReached_) break;
    if (tokenKind_ == kColumn) {
      // Columns in parentheses do not become factors by standing there; ReadNesting refuses one
      // that is not in the factor list.
      if (inParen) continue;
      if (IsResponse(tokenValue_)) {
        MarkAndEcho('T', tokenLine_, tokenColumn_);
        return;
      }
      if (afterStar) {
        afterStar = false;
      } else {
        // A column that follows without "*" shows that the one before it stood alone as a main
        // effect. Covariates do not become pending, so they stay out of the factor list.
        commit();
        if (CovariateIndex(tokenValue_) < 0) pending = tokenValue_;
      }
      afterColumn = true;
      continue;
    }
    const INT4 c = tokenValue_;
    if (c == '.' || c == ';') break;
    if (c == '*') {
      if (!afterColumn) {
        Fail("Improper use of *.");
        return;
      }
      // A column that appears just in crossings is not entered as a factor: A*B alone leaves the
      // list empty.
      pending = 0;
      afterStar = true;
    } else if (c == '(') {
      // The column before "(" is a nested factor and is kept apart, to be placed after the factors
      // that stand alone.
      if (pending != 0) addUnique(nested, pending);
      pending = 0;
      inParen = true;
    } else if (c == ')') {
      inParen = false;
    } else {
      commit();
    }
    afterColumn = false;
  }
  commit();
  // For the terms B(A) A the list becomes A, B, so A has bit 2 and B has bit 1.
  for (const INT4 column : nested) addUnique(crossed, column);
  if (static_cast<INT4>(crossed.size()) > kModelMaxFactors) {
    // On the first parse of a line that goes on with subcommands, COVARIATES may still take
    // columns out of the factor list, so the error waits.
    if (firstParse_ && gathered_.terminator == 0) {
      held_.factorLimit = true;
      crossed.resize(kModelMaxFactors);
    } else {
      env_.PrintLine("* ERROR * Maximum number of factors = " + std::to_string(kModelMaxFactors));
      if (modelLine_) env_.PrintLine("");
      env_.RecordError(msg::kUnnumbered, sev::kSevere);
      abandon_ = true;
      return;
    }
  }
  model_.factors = crossed;
  Rewind();
}

void ModelReader::MODCHECK(bool hold, bool hierarchy) {
  if (abandon_) return;
  // AddColumnToTerm and CloseBarGroup read this flag while the terms are built, so it must be set
  // before the tokens are read.
  hold_ = hold;
  std::vector<ModelTerm>& terms = Terms();
  terms.clear();
  if (!ReadTermTokens(terms)) return;
  // The order matters: nesting is completed first, because MODCHKDASH compares whole terms,
  // nesting included, when it looks for the term to remove.
  MODCHKCONS();
  if (!modelLine_) MatchListNesting();
  MODCHKDASH();
  if (abandon_) return;
  // An error part may consist of the word ERROR alone and then has no terms.
  if (terms.empty() && !(signed_ && list_.errorWord)) {
    Fail("Arguments needed.");
    return;
  }
  // The numbers must exist before MODFIND runs, which uses them to tell which of two equal terms
  // was written later.
  if (modelLine_) MODORDER();
  // A held crossing makes a power such as A*A look like A itself; the line is
  // read again after COVARIATES or refused, so no repeat is noted now.
  if (signed_) MergeSignedItems();
  else if (!held_.illegalCrossing) MODFIND();
  if (modelLine_ && hierarchy) MODHIERALL();
}

bool ModelReader::ReadTermTokens(std::vector<ModelTerm>& terms) {
  // SIZE_MAX means that no bar group is open; otherwise this is the index of the group's first
  // term.
  size_t barStart = SIZE_MAX;
  const auto closeGroup = [&] {
    if (barStart != SIZE_MAX) CloseBarGroup(terms, barStart);
    barStart = SIZE_MAX;
  };
  const auto startTerm = [&](INT4 removal) {
    terms.emplace_back();
    terms.back().removal = removal;
    terms.back().digits.assign(DigitGroups(), 0);
    // The sign and constant were read before the term itself, so they are handed to the next term
    // started and then used up.
    if (signPending_) {
      terms.back().signedItem = true;
      terms.back().coefficient = pendingCoefficient_;
      ++list_.signedItems;
      signPending_ = false;
    }
  };
  const auto improper = [&](INT4 c) {
    if (c == '|' || c == '!') Fail("Improper use of | or !");
    else if (c == kTokenError) Fail("Improper use of ERROR");
    else Fail(std::string("Improper use of ").append(1, static_cast<char>(c)));
  };
  // What the last token was: nothing yet, a column of a term, or a closing ")".
  enum { kStart, kAfterColumn, kAfterParen } last = kStart;
  for (INT4 guard = 0; guard < kScanLimit; ++guard) {
    MODTOKEN();
    if (abandon_) return false;
    if (endReached_) break;
    // A column met here had no operator before it, so it starts a new term; a column after an
    // operator is consumed together with that operator below.
    if (tokenKind_ == kColumn) {
      closeGroup();
      startTerm(0);
      AddColumnToTerm(terms.back(), tokenValue_);
      last = kAfterColumn;
    } else {
      const INT4 c = tokenValue_;
      if (c == '.' || c == ';' || c == '&' || (slash_ && c == '/')) break;
      if (c == kTokenError && signed_ && signPending_) {
        // The model's error as an item: equal items add their constants.
        if (!list_.errorWord) ++list_.signedItems;
        list_.errorWord = true;
        list_.errorCoefficient += pendingCoefficient_;
        signPending_ = false;
        closeGroup();
        // After ERROR the text must end or show ".", ";" or "/"; a term or another symbol is
        // refused.
        MODTOKEN();
        if (abandon_) return false;
        if (endReached_) break;
        if (tokenKind_ == kColumn) {
          Fail("No term allowed after word error.");
          return false;
        }
        if (tokenValue_ == '.' || tokenValue_ == ';' || tokenValue_ == '/') break;
        improper(tokenValue_);
        return false;
      }
      const bool joins = c == '*' || c == '|' || c == '!';
      // After a closing parenthesis a bar is allowed but "*" and another "(" are not: B(A)|C is
      // read, B(A)*C is refused.
      if ((c == '*' && last != kAfterColumn) || ((c == '|' || c == '!') && last == kStart) || (c == '(' && last != kAfterColumn)) {
        improper(c);
        return false;
      }
      if (c == '(') {
        ReadNesting(terms.back());
        last = kAfterParen;
        if (abandon_) return false;
        continue;
      }
      if (!joins && c != '+' && c != '-') {
        improper(c);
        return false;
      }
      MODTOKEN();
      if (abandon_) return false;
      if (endReached_ || tokenKind_ != kColumn) {
        improper(c);
        return false;
      }
      if (c == '*') {
        AddColumnToTerm(terms.back(), tokenValue_);
      } else if (c == '|' || c == '!') {
        barUsed_ = true;
        // The group begins with the term written before the first bar. Later members copy its
        // removal flag, so the whole of "- A|B" is removed and not just A.
        if (barStart == SIZE_MAX) barStart = terms.size() - 1;
        startTerm(terms[barStart].removal);
        AddColumnToTerm(terms.back(), tokenValue_);
      } else {
        // The open group must be closed before a new term is added, because CloseBarGroup takes
        // every term from its start to the end of the list.
        closeGroup();
        startTerm(c == '-' ? 1 : 0);
        AddColumnToTerm(terms.back(), tokenValue_);
      }
      last = kAfterColumn;
    }
    if (abandon_) return false;
  }
  closeGroup();
  return !abandon_;
}

void ModelReader::AddColumnToTerm(ModelTerm& term, INT4 column) {
  if (abandon_) return;
  const INT4 covariate = CovariateIndex(column);
  if (covariate >= 0) {
    const size_t group = static_cast<size_t>(covariate / 9);
    // Covariate index 10 goes to cell 1 with weight 10^7, the second digit of that cell.
    const INT4 weight = Power10(8 - covariate % 9);
    // The digit is full at 9; one more occurrence would carry into the neighbouring covariate.
    if ((term.digits[group] / weight) % 10 == kModelMaxCovariatePower) {
      Fail("More than " + std::to_string(kModelMaxCovariatePower) + " same covariates in a term.");
      return;
    }
    term.digits[group] += weight;
  } else if (FactorIndex(column) >= 0) {
    const INT4 bit = FactorBit(column);
    if ((term.crossed & bit) != 0) {
      // The mark goes where the term's previous column token stands.
      if (hold_) held_.illegalCrossing = true;
      else MarkAndEcho('Y', term.echoLine, term.echoColumn);
      if (abandon_) return;
    }
    term.crossed |= bit;
    // Nesting cannot be lost here, because it is read after the crossed columns and "*" is refused
    // after ")".
    term.all = term.crossed;
    term.written.push_back(column);
  } else if (modelLine_) {
    // The held column sets no bit but still raises crossedCount, so the term remains a crossing in
    // the checks that follow.
    if (hold_ && gathered_.terminator == 0 && kind_ == 2) {
      held_.outsideFactors = true;
    } else {
      MarkAndEcho('L', tokenLine_, tokenColumn_);
      return;
    }
  } else if (IsResponse(column)) {
    MarkAndEcho('T', tokenLine_, tokenColumn_);
    return;
  } else {
    Fail("All terms must be in model.");
    return;
  }
  term.crossedCount += 1;
  // The place of the last crossed column is kept because later checks mark the term after the
  // token itself is gone.
  term.echoLine = tokenLine_;
  term.echoColumn = tokenColumn_;
}

void ModelReader::ReadNesting(ModelTerm& term) {
  for (INT4 guard = 0; guard < kScanLimit; ++guard) {
    MODTOKEN();
    if (abandon_) return;
    if (endReached_) break;
    if (tokenKind_ != kColumn) {
      if (tokenValue_ == ')') return;
      break;
    }
    if (CovariateIndex(tokenValue_) >= 0) {
      Fail("Covariates cannot appear inside parentheses.");
      return;
    }
    // A nesting factor must be in the factor list: B(C) fails when C does not stand as a term of
    // its own.
    const INT4 bit = FactorBit(tokenValue_);
    if (bit == 0) {
      Fail(modelLine_ ? "Model is not hierarchical." : "All terms must be in model.");
      return;
    }
    // The factor is already in the term, crossed as in A(A) or nesting twice as in B(A A).
    if ((term.all & bit) != 0) {
      MarkAndEcho('L', term.echoLine, term.echoColumn);
      return;
    }
    term.all |= bit;
    term.written.push_back(tokenValue_);
  }
  // Reached when the text ends, or a symbol other than ")" turns up, before the parentheses are
  // closed.
  Fail("Illegal construction in parentheses.");
}

void ModelReader::CloseBarGroup(std::vector<ModelTerm>& terms, size_t first) {
  if (abandon_) return;
  for (size_t i = first; i < terms.size(); ++i) {
    // Each member must be a single element, possibly nested. A|B*C fails because "*" joins C to
    // the member B and makes its count 2.
    if (terms[i].crossedCount != 1) {
      Fail("Only main effects may appear with | (or !)");
      return;
    }
  }
  std::vector<ModelTerm> members;
  for (size_t i = first; i < terms.size(); ++i) {
    // Repeated members are left out before the crossings are made, since each would double the
    // number of terms and cross elements with themselves.
    const bool repeated = std::any_of(members.begin(), members.end(),
                                      [&](const ModelTerm& m) { return SameTerm(m, terms[i]); });
    if (repeated) {
      if (hold_) held_.illegalCrossing = true;
      Mark('X', terms[i].echoLine, terms[i].echoColumn);
    } else {
      members.push_back(terms[i]);
    }
  }
  // The members are copied, so the written terms can be cut off and replaced by the full set of
  // crossings.
  terms.resize(first);
  const size_t k = members.size();
  if (k > static_cast<size_t>(kMaxBarMembers)) {
    Fail("Too many terms in model.");
    return;
  }
  // All crossings of the members, breadth first: every single member, then every
  // pair in member order, then every triple, and so on.
  for (size_t size = 1; size <= k; ++size) {
    // Holds the member indexes of one crossing in rising order. A|B|C gives A, B, C, A*B, A*C,
    // B*C, A*B*C.
    std::vector<size_t> pick(size);
    for (size_t i = 0; i < size; ++i) pick[i] = i;
    for (;;) {
      ModelTerm t = members[pick[0]];
      // All generated terms carry the first member's removal flag and echo place, so a later
      // marker points at the start of the group.
      t.removal = members[0].removal;
      t.echoLine = members[0].echoLine;
      t.echoColumn = members[0].echoColumn;
      for (size_t i = 1; i < size; ++i) {
        const ModelTerm& m = members[pick[i]];
        t.crossed |= m.crossed;
        t.all |= m.all;
        t.crossedCount += m.crossedCount;
        if (!AddDigits(t.digits, m.digits)) {
          Fail("More than " + std::to_string(kModelMaxCovariatePower) + " same covariates in a term.");
          return;
        }
      }
      terms.push_back(std::move(t));
      // Finds the rightmost index that can still grow, raises it and sets those after it to the
      // next values. For pairs of three members the steps are 0 1, 0 2, 1 2, and then none can
      // grow.
      size_t i = size;
      while (i > 0 && pick[i - 1] == k - size + i - 1) --i;
      if (i == 0) break;
      ++pick[i - 1];
      for (size_t j = i; j < size; ++j) pick[j] = pick[j - 1] + 1;
    }
  }
}

void ModelReader::MODCHKCONS() {
  if (abandon_) return;
  std::vector<ModelTerm>& terms = Terms();
  if (modelLine_ && kind_ == 2) {
    // Each covariate that is not yet a term by itself goes in front, in the order
    // of the covariate list.
    std::vector<ModelTerm> front;
    for (size_t c = 0; c < model_.covariates.size(); ++c) {
      ModelTerm t;
      t.digits.assign(DigitGroups(), 0);
      t.digits[c / 9] = Power10(8 - static_cast<INT4>(c % 9));
      t.crossedCount = 1;
      // A term written for removal does not count as present, so the covariate is still put in
      // front and the removal has a term to cancel.
      const bool present =
          std::any_of(terms.begin(), terms.end(), [&](const ModelTerm& u) { return SameTerm(u, t) && u.removal == 0; });
      if (!present) front.push_back(std::move(t));
    }
    terms.insert(terms.begin(), front.begin(), front.end());
  }
  // A nested term: one crossed element and nesting factors, as B(A) or X(A).
  const auto nestedElement = [](const ModelTerm& t) { return t.crossedCount == 1 && t.all != t.crossed; };
  if (modelLine_) {
    // Nesting made complete: B(A) with A(C) becomes B(A C).
    for (bool changed = true; changed;) {
      changed = false;
      for (ModelTerm& t : terms) {
        if (!nestedElement(t) || t.crossed == 0) continue;
        for (const ModelTerm& u : terms) {
          if (!nestedElement(u) || u.crossed == 0 || (t.all & u.crossed) == 0 || &u == &t) continue;
          // With A, B and C coded 4, 2 and 1, B(A) has all 6 and A(C) has all 5, so B grows to 6 |
          // 1 = 7. Bits are only added, so the repetition ends.
          const INT4 grown = t.all | (u.all & ~u.crossed);
          if (grown != t.all) {
            t.all = grown;
            changed = true;
          }
          // A factor that turns out to be nested in itself.
          if ((u.all & ~u.crossed & t.crossed) != 0) {
            Fail("Model is inconsistent.");
            return;
          }
        }
      }
    }
  }
  // Terms of two or more crossed elements take the nesting of their nested
  // elements; crossing an element with its own nesting factor is refused.
  for (const ModelTerm& nested : std::vector<ModelTerm>(terms)) {
    if (!nestedElement(nested)) continue;
    // The factors in parentheses alone, without the nested element itself.
    const INT4 nesting = nested.all & ~nested.crossed;
    for (ModelTerm& t : terms) {
      if (t.crossedCount < 2) continue;
      // A nested covariate such as X(A) has no crossed bits, so it is looked for by its digits
      // instead.
      const bool contains = nested.crossed != 0 ? (t.crossed & nested.crossed) != 0 : DigitsWithin(nested.digits, t.digits);
      if (!contains) continue;
      // With B(A) in the model the term A*B is refused, because it crosses B with the factor it is
      // nested in.
      if ((t.crossed & nesting) != 0) {
        MarkAndEcho('Y', t.echoLine, t.echoColumn);
        return;
      }
      // With B(A) in the model, B*C takes A as nesting and becomes the crossing of C with B within
      // A.
      t.all |= nesting;
    }
  }
}

void ModelReader::MODCHKDASH() {
  if (abandon_) return;
  std::vector<ModelTerm>& terms = Terms();
  for (size_t r = 0; r < terms.size();) {
    if (terms[r].removal != 1) {
      ++r;
      continue;
    }
    // The partner must be a term that is not itself a removal, with the same nesting; without one
    // the "-" has nothing to remove.
    size_t partner = 0;
    while (partner < terms.size() && (terms[partner].removal == 1 || !SameTerm(terms[partner], terms[r]))) ++partner;
    if (partner == terms.size()) {
      Fail("Improper use of -.");
      return;
    }
    // The higher index goes first so that the lower one still points at its term. Each removal
    // cancels one matching term.
    terms.erase(terms.begin() + static_cast<std::ptrdiff_t>(std::max(r, partner)));
    terms.erase(terms.begin() + static_cast<std::ptrdiff_t>(std::min(r, partner)));
    // When the partner stood before r, both erasures moved the next unread term to r - 1;
    // otherwise it is already at r.
    if (partner < r) --r;
  }
}

void ModelReader::MODORDER() {
  std::vector<ModelTerm>& terms = model_.terms;
  for (size_t i = 0; i < terms.size(); ++i) {
    terms[i].number = static_cast<INT4>(i + 1);
    // From here removal holds the order for kinds 0 and 1: the removal flags are spent, and A*B
    // and B(A) both get 2.
    terms[i].removal = kind_ == 2 ? 0 : std::popcount(static_cast<UINT4>(terms[i].all));
  }
  if (kind_ == 2) return;
  // Terms of lower order come first and, within an order, those with fewer crossed elements, so
  // B(A) precedes A*C. Ties keep the order as written.
  std::stable_sort(terms.begin(), terms.end(), [](const ModelTerm& a, const ModelTerm& b) {
    return a.removal != b.removal ? a.removal < b.removal : a.crossedCount < b.crossedCount;
  });
}

void ModelReader::MODFIND() {
  if (abandon_) return;
  std::vector<ModelTerm>& terms = Terms();
  for (size_t i = 0; i < terms.size(); ++i) {
    for (size_t j = i + 1; j < terms.size();) {
      // Nesting is left out of this comparison so that B beside B(A) is caught below as
      // inconsistent.
      if (terms[j].crossed != terms[i].crossed || terms[j].digits != terms[i].digits) {
        ++j;
        continue;
      }
      if (terms[j].all != terms[i].all) {
        Fail("Inconsistent terms.");
        return;
      }
      // The later one as written is dropped.
      const size_t later = terms[j].number < terms[i].number ? i : j;
      Mark('X', terms[later].echoLine, terms[later].echoColumn);
      terms.erase(terms.begin() + static_cast<std::ptrdiff_t>(later));
      // Dropping i moves another term into its place, so that term is compared with all that
      // follow it from the start.
      if (later == i) {
        j = i + 1;
        continue;
      }
    }
  }
}

void ModelReader::MODHIERALL() {
  if (abandon_) return;
  const std::vector<ModelTerm>& terms = model_.terms;
  struct Owned {
    ElementSet set;
    size_t term;
  };
  std::vector<Owned> sets;
  std::set<ElementSet> present;
  for (size_t t = 0; t < terms.size(); ++t) {
    // A nested term also stands for its element crossed with each subset of the nesting factors:
    // B(A) enters both B and A*B. The model must then hold A as well.
    const UINT4 nesting = static_cast<UINT4>(terms[t].all & ~terms[t].crossed);
    for (UINT4 sub = nesting;; sub = (sub - 1) & nesting) {
      ElementSet s{terms[t].crossed | static_cast<INT4>(sub), terms[t].digits};
      present.insert(s);
      sets.push_back({std::move(s), t});
      if (sub == 0) break;
    }
  }
  // Larger sets come first, so the marker falls on the largest term that lacks a part, and the
  // loop can stop at the single elements.
  std::stable_sort(sets.begin(), sets.end(),
                   [](const Owned& a, const Owned& b) { return SetSize(a.set) > SetSize(b.set); });
  for (const Owned& o : sets) {
    if (SetSize(o.set) < 2) break;
    // Every smaller combination must be present: A*B*C needs A, B, C and the three pairs.
    if (!EverySubset(o.set, [&](const ElementSet& sub) { return present.count(sub) > 0; })) {
      MarkAndEcho('I', terms[o.term].echoLine, terms[o.term].echoColumn);
      return;
    }
  }
}

void ModelReader::MatchListNesting() {
  if (abandon_) return;
  for (ModelTerm& t : list_.terms) {
    for (const ModelTerm& m : model_.terms) {
      if (m.crossed != t.crossed || m.digits != t.digits) continue;
      // Nesting written in the list must be the model term's own.
      if ((t.all & ~m.all) != 0) {
        Fail("All terms must be in model.");
        return;
      }
      // A list term without a match keeps its own code; MODERRTERM refuses it later.
      t.all = m.all;
      break;
    }
  }
}

void ModelReader::MergeSignedItems() {
  std::vector<ModelTerm>& terms = list_.terms;
  for (size_t i = 0; i < terms.size(); ++i) {
    for (size_t j = i + 1; j < terms.size();) {
      if (terms[j].crossed != terms[i].crossed || terms[j].digits != terms[i].digits) {
        ++j;
        continue;
      }
      // Constants of equal items add up, so 2 and 3 times the same term become one item with 5.
      terms[i].coefficient += terms[j].coefficient;
      // The count of signs drops with the joined item, since MODTESTS compares it with the number
      // of items left.
      if (terms[j].signedItem) --list_.signedItems;
      terms.erase(terms.begin() + static_cast<std::ptrdiff_t>(j));
    }
  }
}
