// The model language of the response-surface regression: the command line
// "RSRegress responses = model" read into tokens, the responses, the syntax check
// of the model and its factors and terms.
//
// Model: columns (C5, K2 holding a column number, a name, a 'quoted name'), ranges
// Ca-Cb, crosses A*B (A*A is the square of A), "(" ... ")2" for the squares and
// every pairwise interaction of the factors inside, and "- A*B" to take a cross
// term out again. Every factor is listed with its linear term before any square
// or interaction.
//
// Each routine stops at its first error and returns it: the text of an error line
// (lines separated by '\n'), or a message number of the catalogue (193 for a text
// column).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "qvxtypes.h"

enum SurfaceTokenKind : INT4 {
  kTokColumn = 1, kTokOpen = 2, kTokCloseSquared = 3, kTokMinus = 4, kTokSubtract = 5, kTokCross = 6, kTokEquals = 9
};
struct SurfaceToken {
  INT4 kind = 0;
  INT4 value = 0;  // the column number of a column token
};
inline constexpr size_t kMostSurfaceTokens = 500;

struct SurfaceModelError {
  std::string text;  // an error line ("* ERROR * " is the printer's)
  INT4 message = 0;  // or a catalogue message, severity 4
  bool Failed() const { return !text.empty() || message != 0; }
};

// What the reader asks of the worksheet.
struct SurfaceNames {
  // The column a name (at most 31 characters, blank padded by the caller as it
  // needs) stands for; 0 when it is no column.
  std::function<INT4(const std::string& name)> column;
  // The value of stored constant k (1 to 1000); false when it has none.
  std::function<bool(INT4 k, double& value)> constant;
  // Whether the column holds text.
  std::function<bool(INT4 column)> isText;
};

// How the scan of one line ended.
enum class SurfaceLineEnd { kEnd, kContinued, kError };

// Scans one line into tokens from its first character. `commandWordSkipped`
// carries over the lines of one command: the first "R" met starts the command word,
// which is skipped up to the next blank. "&" or "++" continue the model on the next
// line; "#", "." and ";" end it.
SurfaceLineEnd RSTOKENS(const std::string& line, const SurfaceNames& names, bool& commandWordSkipped,
                        std::vector<SurfaceToken>& tokens, SurfaceModelError& error);
// After the last line: fewer than three tokens is "Incorrect model".
SurfaceModelError mSurfaceTokenCount(const std::vector<SurfaceToken>& tokens);

// The responses before "=" (a range counts every column from one end to the
// other, in the order written); removes them and the "=" from the tokens.
SurfaceModelError RSRESPL(std::vector<SurfaceToken>& tokens, const SurfaceNames& names, std::vector<INT4>& responses);

// The syntax of the model; marks each "-" whose second following token is "*" as
// a subtraction.
SurfaceModelError RSMODCHK(std::vector<SurfaceToken>& tokens);

// The factors in order of appearance and the terms in model order: (f, 0) linear,
// (f, f) square, (f, g) interaction.
struct SurfaceTerms {
  std::vector<INT4> factors;
  std::vector<INT4> first, second;
};
SurfaceModelError RSTERMS(const std::vector<SurfaceToken>& tokens, const SurfaceNames& names, SurfaceTerms& terms);
