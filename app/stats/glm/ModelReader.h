// The model reader shared by the linear-model commands (the general linear model,
// the balanced analysis of variance and covariance, the regression-type commands):
// it gathers the text of a model line or a subcommand (with "&" continuation
// lines), splits it into tokens, reads column lists, parses the terms of a model
// (crossing with "*", nesting in parentheses, the bar shorthand "|" or "!",
// removal with "-", covariate powers) and checks them (consistent nesting,
// hierarchy, repeated terms). Errors are shown by echoing the text with a marker
// line under the offending characters.
//
// The reader talks to the session only through ModelEnvironment: the lines it
// reads, the names it resolves and the lines and errors it prints. The command
// readers give it the interpreter's answers; the tests give it their own.
#pragma once
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qvxtypes.h"
#include "stats/glm/GatheredText.h"

// What the reader needs of the session.
class ModelEnvironment {
 public:
  virtual ~ModelEnvironment() = default;
  // The next input line of a text continued with "&" (nothing at the end of input).
  virtual std::optional<std::string> NextLine() = 0;
  virtual INT4 LargestColumn() const = 0;
  virtual INT4 LargestConstant() const = 0;
  // The value held in stored constant k (1 to LargestConstant()).
  virtual double ConstantValue(INT4 k) const = 0;
  // Looks an upper-case name up among the worksheet's variables: returns its kind
  // (0 none, 2 stored constant, 3 column, 4 matrix) and sets number.
  virtual INT4 FindName(std::string_view name, INT4& number) const = 0;
  virtual bool IsTextColumn(INT4 column) const = 0;
  // The largest matrix number (XMATRIX names one matrix).
  virtual INT4 LargestMatrix() const { return 100; }
  // Whether a local macro is running: its names are its own.
  virtual bool InLocalMacro() const { return false; }
  // Resolves a name of the running local macro: its kind (2 stored constant, 3
  // column, 4 matrix; 0 or less when it names nothing) and number.
  virtual INT4 ResolveMacroName(std::string_view /*name*/, INT4& /*number*/) const { return 0; }
  // The input decimal separator.
  virtual char InputDecimal() const { return '.'; }
  // Prints one line of text (an echo, a marker line, a note, an empty line).
  virtual void PrintLine(std::string_view text) = 0;
  // An error line "* ERROR * " + text that ends the command (error 0, severity 4).
  virtual void PrintError(std::string_view text) = 0;
  // Shows what the command printed in the error box when the interpreter's
  // error-box mode is on (commands sent by dialogs with the command language off).
  virtual void ErrorBox() {}
  // Records an error number with a severity without printing (the two-line errors
  // print their own lines first).
  virtual void RecordError(INT4 number, INT4 severity) = 0;
};

// One term of a parsed model: the columns of the term table.
struct ModelTerm {
  INT4 crossed = 0;       // 1: bits of the factors written outside parentheses
  INT4 all = 0;           // 2: crossed plus nesting factors
  INT4 removal = 0;       // 3: removal flag while parsing; order (kinds 0, 1)
  INT4 echoColumn = 0;    // 4: echo column of the term's last crossed column token
  INT4 crossedCount = 0;  // 5: factors and covariate occurrences outside parentheses
  INT4 number = 0;        // 6: position in the model as written
  INT4 echoLine = 0;      // the physical line of the echo column (0 = first)
  double coefficient = 0.0;  // signed lists: the item's constant, negated after "-"
  bool signedItem = false;   // signed lists: the term was written after "+" or "-"
  std::vector<INT4> written;  // the factor columns as written: crossed, then nesting
  // One cell per group of 9 covariates: covariate c of the group (1 to 9) is the
  // decimal digit of weight 10^(9 - c), the number of its occurrences in the term.
  std::vector<INT4> digits;

  // The power of covariate c (0-based) in the term; a slot the term does not
  // hold counts as 0.
  INT4 CovariatePower(size_t c) const {
    if (c / 9 >= digits.size()) return 0;
    INT4 weight = 1;
    for (size_t e = 8 - c % 9; e > 0; --e) weight *= 10;
    return (digits[c / 9] / weight) % 10;
  }
  // Whether the term holds a covariate.
  bool HasCovariates() const {
    for (const INT4 d : digits)
      if (d != 0) return true;
    return false;
  }
  // Whether two terms hold the same covariates the same number of times; a slot
  // one of them does not hold counts as 0.
  bool SameCovariates(const ModelTerm& other) const {
    const size_t n = std::max(digits.size(), other.digits.size());
    for (size_t i = 0; i < n; ++i) {
      const INT4 x = i < digits.size() ? digits[i] : 0, y = i < other.digits.size() ? other.digits[i] : 0;
      if (x != y) return false;
    }
    return true;
  }
};

// The parsed model of a linear-model command.
struct ModelTerms {
  std::vector<INT4> responses;   // in written order, without repeats (at most 50)
  std::vector<INT4> covariates;  // kind 2: from COVARIATES (at most 50)
  std::vector<INT4> factors;     // at most 9; factor k of n has the bit 2^(n - k)
  std::vector<ModelTerm> terms;
  INT4 capacity = 0;             // term slots counted before parsing
};

// Errors of the first parse of a GLM model line that are held until its
// subcommands show whether COVARIATES explains them.
struct HeldModelErrors {
  bool factorLimit = false;      // a tenth factor (the line ends in ";")
  bool illegalCrossing = false;  // a factor crossed with itself
  bool outsideFactors = false;   // a column outside the factor list (the line ends in ";")
  bool Any() const { return factorLimit || illegalCrossing || outsideFactors; }
};

// A term list of a subcommand matched to the model: each term's `number` is the
// number of the model term it names.
struct TermList {
  std::vector<ModelTerm> terms;
  bool errorWord = false;         // a signed list named the model's error (ERROR)
  double errorCoefficient = 0.0;  // its constant
  INT4 signedItems = 0;           // items written after "+" or "-", equal ones merged
};

// A TEST request: tested terms over a combination of error terms' mean squares.
struct TestRequest {
  TermList tested, error;
};

// A MANOVA request: tested terms (none: every term of the model) against an error
// term (none: the model's error).
struct ManovaRequest {
  std::vector<INT4> tested;  // model term numbers
  TermList error;
};

// The random terms (RANDOM): their model term numbers and the crossed-factor and
// all-factor codes of each, as written.
struct RandomTerms {
  std::vector<INT4> terms, crossed, all;
};

// The TEST and MANOVA requests of one command.
struct ModelRequests {
  std::vector<TestRequest> tests;     // at most 5
  std::vector<ManovaRequest> manova;  // at most 10
  INT4 manovaDropped = 0;             // requests dropped so far, for the notes' numbers
};

inline constexpr INT4 kModelMaxFactors = 9;
inline constexpr INT4 kModelMaxColumns = 50;
inline constexpr INT4 kModelMaxLines = 20;
inline constexpr INT4 kModelMaxCovariatePower = 9;
inline constexpr INT4 kModelLargestColumnViaConstant = 1000;

// Reads model lines and term lists for one command. kind: 0 balanced analysis of
// variance, 1 analysis of covariance, 2 general linear model and the
// regression-type commands.
class ModelReader {
 public:
  ModelReader(ModelEnvironment& env, INT4 kind) : env_(env), kind_(kind) {}

  // Token kinds of MODTOKEN.
  enum TokenKind : INT4 { kSymbol = 0, kColumn = 1 };
  static constexpr INT4 kTokenNumber = -1;  // token value after a number
  static constexpr INT4 kTokenError = 32;   // token value of the word ERROR

  // Gathers the text after the command or subcommand word of `line` (word length
  // plus one in wordLengthPlusOne), reading continuation lines while a line ends
  // in "&". word: the 4-letter word (MANO and GORD may have no text).
  void MODTEXT(std::string_view line, INT4 wordLengthPlusOne, std::string_view word = {});

  // Reads the next token (see TokenKind).
  void MODTOKEN(bool plusIsError = false);

  // Reads a column list; the columns go to `columns`. textCheck: text columns are
  // refused. covariates: the list of COVARIATES (names its limit so).
  void MODCOLS(bool textCheck, std::vector<INT4>& columns, bool covariates = false);

  // Reads a storage list of one column per response into `columns`; on an error
  // `columns` keeps what it held. False after an error.
  bool MODSTORE(std::string_view line, INT4 wordLengthPlusOne, std::vector<INT4>& columns);

  // Prints the echo and marker lines and the marker messages, clears the markers.
  void MODECHO();

  // Reads a sign, an optional constant and "*" of a signed term list; the term
  // follows. False after an error.
  bool MODNAME();

  // Reads a term list that must lie in the model and hold no covariate (MEANS,
  // INTERACT, the comparisons' terms) into `numbers` (model term numbers); on an
  // error `numbers` keeps what it held. False after an error.
  bool MODMEANS(std::string_view line, INT4 wordLengthPlusOne, std::vector<INT4>& numbers);
  // Reads one TEST (manova false) or MANOVA request into `requests`.
  bool MODTESTS(std::string_view line, bool manova, ModelRequests& requests);
  // Reads the random terms; on an error `random` keeps what it held.
  bool RANDREAD(std::string_view line, RandomTerms& random);
  // Matches list A to the model's terms: mode 1 every term of A must be a model
  // term (each takes its number); mode 3 notes terms of A that also stand in B.
  void MODERRTERM(std::vector<ModelTerm>& a, const std::vector<ModelTerm>& b, INT4 mode);
  // Mode 2: no column of `columns` may be in `model`.
  void MODERRTERM(const std::vector<INT4>& columns, const std::vector<INT4>& model);

  // Reads, parses and checks a whole model line whose first input line is `line`
  // (the command word of wordLengthPlusOne - 1 letters first).
  // Kind 2 gathers the line once and parses the saved text again on later calls
  // (after COVARIATES); earlierHeld: the earlier parse held an error.
  void MODLINE(std::string_view line, INT4 wordLengthPlusOne, bool textCheck = true);
  void SetEarlierHeld(bool on) { earlierHeld_ = on; }

  // Reads the responses of a model line gathered by MODTEXT, the columns before
  // "=", and leaves the read position after "=" for the caller's own scan of the
  // terms (commands that read their terms later). repeated: a column was named
  // twice (it is listed once); no note is shown for it.
  void MODRESP(std::vector<INT4>& responses, bool& repeated);
  // The response list of the last model line ended at "=".
  bool EqualsSeen() const { return equalsSeen_; }

  // Counts the term slots of the text from the read position.
  void MODCOUNT();
  // Builds the factor list.
  void MODTERMS();
  // Fills the term table and runs the model checks.
  void MODCHECK(bool hold, bool hierarchy);

  // State for the callers.
  bool Abandoned() const { return abandon_; }
  // A subcommand typed again at the keyboard starts afresh.
  void ClearAbandon() { abandon_ = false; }
  INT4 Terminator() const { return gathered_.terminator; }
  ModelTerms& Model() { return model_; }
  const HeldModelErrors& Held() const { return held_; }
  void ClearHeld() { held_ = HeldModelErrors{}; }
  // Sets the numeric mode (BRIEF, SS, TOLERANCE, RTYPE read numbers).
  void SetNumericMode(bool on) { numericMode_ = on; }
  // Matrix mode (XMATRIX): an M token names the matrix (MatrixNumber()).
  void SetMatrixMode(bool on) { matrixMode_ = on; }
  INT4 MatrixNumber() const { return matrixNumber_; }
  // The last subcommand list read, and whether it used the "|" or "!" shorthand.
  const TermList& LastList() const { return list_; }
  bool BarUsed() const { return barUsed_; }
  // The first GLM parse of its model line: some errors are held (Held()).
  void SetFirstParse(bool on) { firstParse_ = on; }
  // Echo the one-line text again (the GLM model line parsed a second time).
  void SetEchoOneLine(bool on) { echoOneLine_ = on; }
  bool EndReached() const { return endReached_; }
  // The physical lines of the text gathered last, as typed.
  const std::vector<std::string>& Lines() const { return gathered_.lines; }
  INT4 TokenKindRead() const { return tokenKind_; }
  INT4 TokenValue() const { return tokenValue_; }
  double Number() const { return number_; }

 private:
  struct Marker {
    INT4 line;
    INT4 column;
  };
  void Fail(std::string_view text);
  void FailTwoLines(std::string_view first, std::string_view second);
  void Mark(char letter, INT4 line, INT4 column);
  void MarkAndEcho(char letter, INT4 line, INT4 column);
  INT4 FactorIndex(INT4 column) const;  // 0-based, -1 when not a factor
  INT4 CovariateIndex(INT4 column) const;
  INT4 FactorBit(INT4 column) const;
  bool IsResponse(INT4 column) const;
  bool AtLastCharacter() const;
  void ReadName(std::string_view name, bool quoted);
  // A variable of the given kind and number found for a name (kind 0: none).
  void TakeVariable(INT4 kind, INT4 number);
  void ReadMacroName();
  void ReadNumber();
  void TakeConstant(INT4 k);  // the value of stored constant k as a number token
  void ReadLetterToken();
  void ReadQuotedToken();
  void ReadSymbolToken(char c);
  void AddColumnToTerm(ModelTerm& term, INT4 column);  // MODCHKCOV
  void ReadNesting(ModelTerm& term);                   // MODCHKNEST
  void CloseBarGroup(std::vector<ModelTerm>& terms, size_t first);  // MODCHKBAR
  void MODCHKCONS();
  void MODCHKDASH();
  void MODORDER();
  void MODFIND();
  void MODHIERALL();
  bool ReadTermTokens(std::vector<ModelTerm>& terms);
  // The terms being read: the model's on the model line, else the subcommand's.
  std::vector<ModelTerm>& Terms() { return modelLine_ ? model_.terms : list_.terms; }
  // Reads the terms of a subcommand from the read position into list_ (up to "/"
  // with slash_); false after an error.
  bool ReadListTerms();
  void BeginList();  // a subcommand's term list starts: its modes and list cleared
  void AddManova(ModelRequests& requests, ManovaRequest request);
  void MatchListNesting();  // a subcommand's terms take their model term's nesting
  void MergeSignedItems();
  void FailSigned(std::string_view text);  // the MANOVA form of the signed-list errors
  void ReadMatrixToken(INT4 matrix);
  bool ConstantOf(INT4 k, double& value);  // the value of stored constant k, checked
  bool ReadSignedConstant(double& value);
  size_t FindSlash() const;  // position of "/" outside quotes, npos when none
  void SaveText();
  void RestoreSavedText();
  void Rewind() { position_ = countStart_; endReached_ = false; }
  size_t DigitGroups() const { return (model_.covariates.size() + 8) / 9; }

  ModelEnvironment& env_;
  INT4 kind_;
  ModelTerms model_;
  HeldModelErrors held_;
  bool abandon_ = false;

  // The gathered text: its characters, and for each the physical line and the
  // echo column (0-based column of the echoed line, after the 6-letter prompt).
  GatheredText gathered_;  // its terminator: 1 ".", 0 ";", -1 neither
  std::string copy_;
  size_t position_ = 0;
  size_t countStart_ = 0;
  bool modelLine_ = false;
  bool numericMode_ = false;
  bool firstParse_ = false;
  bool echoOneLine_ = false;
  bool earlierHeld_ = false;
  bool equalsSeen_ = false;  // the response list ended at "="
  bool hold_ = false;        // MODCHECK holds the errors of a first GLM parse
  bool matrixMode_ = false;
  INT4 matrixNumber_ = 0;
  bool slash_ = false;       // "/" ends a term list (TEST, MANOVA)
  bool signed_ = false;      // the signed-term mode of an error part
  bool manovaMode_ = false;  // a MANOVA subcommand is read
  bool signPending_ = false;  // MODNAME read a sign: the next term is a signed item
  double pendingCoefficient_ = 0.0;
  TermList list_;            // the term list of the subcommand being read
  bool barUsed_ = false;

  // The gathered model line of kind 2, parsed again after COVARIATES.
  std::optional<GatheredText> saved_;

  // The last token.
  INT4 tokenValue_ = 0;
  INT4 tokenKind_ = kSymbol;
  INT4 tokenLine_ = 0;
  INT4 tokenColumn_ = 0;
  bool endReached_ = false;
  double number_ = 0.0;

  TextMarkers markers_;  // (line, column) -> letter
  bool markersPending_ = false;
};
