// The set-up shared by the commands whose argument line is a model of the form
// responses = terms (the binary, ordinal and nominal logistic regressions and the
// commands of the reliability analysis that read the same line). It reads the
// line through the general linear model's reader (stats/glm/ModelReader.h).
#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "qvxtypes.h"
#include "stats/glm/ModelReader.h"

// The most columns a model line may name as terms of their own or before a
// parenthesis.
inline constexpr INT4 kModelSetupMaxColumns = 59;

// True when v is among list.
bool LISTHAS(std::span<const INT4> list, INT4 v);

// Collects the distinct columns of the model terms, reading at most maxTokens
// tokens from the reader's position (just after "="): in order of first
// appearance the columns that stand as terms of their own, then the columns
// written before a parenthesis. Columns that occur only inside interactions or
// inside parentheses are not listed. A line that would need more than maxColumns
// entries is refused with an error line (and false); false too after an error of
// the reader.
// tokens (when given) receives the number of tokens read.
bool MODELCOL(ModelReader& reader, ModelEnvironment& env, std::vector<INT4>& columns,
              INT4 maxColumns, INT4 maxTokens, INT4* tokens = nullptr);

// Ordered match of two column lists: walks a, and where the next entry of b
// equals a[i], out of that entry becomes c[i] + 1. b must list a subsequence of
// a in a's order; matching stops at the first entry out of that order, and the
// later entries of out are left as they were.
void LMMATCH(std::span<const INT4> a, std::span<const INT4> b, std::span<const INT4> c,
             std::span<INT4> out);

// What MODELRD reads from a model line.
struct ModelLineColumns {
  std::vector<INT4> responses;
  std::vector<INT4> rowCounts;   // of each response
  std::vector<INT4> textWidths;  // of each response, 0 = numeric
  INT4 rows = 0;                 // the common row count (not set when unequal lengths are allowed)
  std::vector<INT4> columns;     // the model's columns (MODELCOL)
};

// Reads a model line "command responses = terms" of the current worksheet: the
// responses, their row counts and text widths, and (unless unequal lengths are
// allowed, when the caller reads responses only) the model's columns, which must
// all have the responses' row count. textAllowed: responses may be text columns.
// False when the command ends; the error has been shown and recorded.
bool MODELRD(ModelReader& reader, ModelEnvironment& env, std::string_view line, bool textAllowed,
             bool unequal, INT4 maxColumns, INT4 maxTokens, ModelLineColumns& out);
