// REFE of the logistic regressions and the probit command: a reference value for
// the response (the event, or the nominal model's reference event) or for a
// factor (the level without a coefficient). REFLEVEL checks each pair and applies
// it; what it must ask of the command (its own checks of a pair, the response and
// factor columns and their values) comes through ReferenceContext, which the
// command answers.
#pragma once
#include <string>
#include <vector>

#include "qvxtypes.h"

struct ModelTerms;  // stats/glm/ModelReader.h

// One (column, value) pair of REFE: a text or a number.
struct ReferencePair {
  INT4 column = 0;
  bool isText = false;
  std::string text;
  double value = 0.0;
};

class ReferenceContext {
 public:
  virtual ~ReferenceContext() = default;
  // The command's checks of a pair; each false one has shown its error lines and
  // recorded the error. The two-column response forms refuse a response column;
  // the response may be refused as a reference column; the value's kind must suit
  // the column's.
  virtual bool FormAllows(INT4 column) const = 0;
  virtual bool ResponseAllowed() const = 0;
  virtual bool KindMatches(INT4 column, bool isText) const = 0;
  // Whether the column is the response; the factor's number (1-based) or 0.
  virtual bool IsResponse(INT4 column) const = 0;
  virtual INT4 FactorOf(INT4 column) const = 0;
  // Whether a term of the model nests the factor within another.
  virtual bool Nested(INT4 factor) const = 0;
  // The number of the response's values, listed 1..k.
  virtual INT4 ResponseLevels() const = 0;
  // The level (1-based) of the pair's value among the response's values (factor
  // 0) or factor f's levels; 0 when the value is not among them.
  virtual INT4 LevelOf(INT4 factor, const ReferencePair& pair) const = 0;
};

// The answers of a command whose factors are those of a parsed model line: a
// column's factor number is its place among the model's factors, and a factor is
// nested when a term holds it crossed within other factors. The logistic
// regressions and the life regression derive their contexts from it.
class ModelReferenceContext : public ReferenceContext {
 public:
  explicit ModelReferenceContext(const ModelTerms& model) : model_(model) {}
  INT4 FactorOf(INT4 column) const override;
  bool Nested(INT4 factor) const override;

 private:
  const ModelTerms& model_;
};

// What the pairs set: the response order (order[i] the listed value at position
// i + 1) when a pair named the response, and per factor its reference level
// (0: none given).
struct ReferenceResult {
  bool responseSet = false;
  std::vector<INT4> order;
  std::vector<INT4> factorLevel;
};

// Applies the pairs in turn. commandKind 2 (ordinal) admits factors only. A
// response pair puts its value first and the other values after it in reverse
// listed order. False after the first pair that fails a check: its error line
// has been shown and the error recorded (severity 4).
bool REFLEVEL(const std::vector<ReferencePair>& pairs, INT4 commandKind, INT4 factorCount,
              const ReferenceContext& context, ReferenceResult& result);
