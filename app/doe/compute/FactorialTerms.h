// The FFactorial model language on top of its text layer (FactorialText.h): the
// factor list, the term table (crossing with "*", ranges with "-", bar chains with
// "|" or "!", groups "(A B C)n" up to an order), its ordering and repeats, the
// command line's model and the term lists of MEAN and CUBE.
//
// A term's factor set is four words of 15 bits: factor position p (1-based in the
// factor list) lies in word (p-1)/15; within the positions that word holds its bit
// is (the group's last position) - p. With k <= 15 factors, factor p is 2^(k-p):
// for A, B, C the term AB is 6, AC 5 and BC 3.
#pragma once
#include <array>
#include <vector>

#include "doe/compute/FactorialText.h"
#include "qvxtypes.h"

struct FactorialTerm {
  std::array<INT4, 4> words{};  // the factor set
  INT4 dashOrOrder = 0;         // while reading: 1 after a dash; after ordering: the order
  INT4 line = 0;                // the marker position of the term (line, echo column)
  INT4 column = 0;
  INT4 factors = 0;             // the number of factors written
  bool firstOnly = true;        // the term holds only its first factor
  INT4 firstColumn = 0;         // the worksheet column of its first factor
};

// The model of one FFactorial command.
struct FactorialModel {
  std::vector<INT4> responses;  // at most 25
  std::vector<INT4> factors;    // the factor columns, in order of first appearance
  std::vector<FactorialTerm> terms;
  INT4 maxOrder = 0;
  INT4 modelColumn = 0;         // a model given as one model column: its number
  INT4 blockColumn = 0;         // the blocking column a model column names (0: none)
};

inline constexpr INT4 kFactorialMostTerms = 127;

// Whether factor position p (1-based) of k factors belongs to the term.
bool FactorialTermHas(const FactorialTerm& term, INT4 p, INT4 k);
inline constexpr INT4 kFactorialMostFactors = 60;

// Prescans the term text from the read position (which it keeps): the number of
// terms it will give, or -1 after an error.
INT4 TERMSIZE(FactorialText& reader);
// Collects the distinct factor columns of the term text into `factors` (ranges
// expanded), at most `most`. False after an error; the read position is kept.
bool FACTLIST(FactorialText& reader, INT4 most, std::vector<INT4>& factors);
// Parses the term text into `terms`; `factors` is the list a term's columns are
// placed in (the model's). On the main line the terms are ordered (main effects
// first, as written; then by order). False after an error.
bool TERMPARSE(FactorialText& reader, const std::vector<INT4>& factors, std::vector<FactorialTerm>& terms);
// The command line: responses, "=" and the model (keyword length 11). False
// after an error; the markers are echoed.
bool FFACMODEL(FactorialText& reader, std::string_view line, FactorialModel& model);
// Reads the model column model.modelColumn: the number of factors k, the
// blocking column, the k factor columns and one coded interaction per further row
// (the decimal digits of a code are the factor numbers, see FactorialTerms.cpp).
// `covariates` may not be used again. False after an error.
bool MODELCOL(FactorialText& reader, FactorialModel& model, const std::vector<INT4>& covariates);
// The factor numbers of an interaction code of a model column with k factors;
// false when the code is no valid one.
bool ModelColumnCode(double code, INT4 k, std::vector<INT4>& factors);
// The term list of MEAN (mode 1, keyword length 6) or CUBE (mode 2, 5) against
// the model: MEAN's entries are model term numbers (1-based) or -2^order for a
// term not in the model; CUBE's are model term numbers of order 2 or 3. On an
// error `list` keeps what it held.
bool FFACTLIST(FactorialText& reader, std::string_view line, INT4 mode, const FactorialModel& model,
               std::vector<INT4>& list);
