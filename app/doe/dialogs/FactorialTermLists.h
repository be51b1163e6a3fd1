// What the "Analyze Factorial Model - Terms" dialog shows and does, kept free of
// window code: the design's factors, the terms up to an order, the two lists
// "Available" and "Selected" with their highlighted items, the move, cross,
// default and order commands, the check on OK and the rewrite of the term-name
// table and the term flags. The dialog shows the lists and passes the highlights.
//
// A term is the ascending list of the factors (1-based) it crosses. Its text is
// the factor letter, a colon and the name for a main effect ("B:Time"), the
// letters one after another for an interaction ("ACD"); with 26 or more factors
// the letters are two characters wide and an interaction joins them with "*".
#pragma once
#include <string>
#include <vector>

#include "qvxtypes.h"

struct DOEHolder;

using DOETerm = std::vector<INT4>;

class DOEFactTermLists {
 public:
  // k factors (design and added factors) with their names.
  DOEFactTermLists(INT4 k, bool plackettBurman, std::vector<std::string> names);

  INT4 Factors() const { return k_; }
  // The highest order the order combo offers.
  INT4 HighestOrder() const;
  std::string Text(const DOETerm& term) const;
  // The letters alone (a main effect without its name).
  std::string Letters(const DOETerm& term) const;
  // The term a text stands for: a main effect's text or an interaction's letters;
  // empty when the text names no term of these factors.
  DOETerm TermOf(const std::string& text) const;
  // Every term of at most `order` factors, in term order.
  std::vector<DOETerm> TermsUpTo(INT4 order) const;
  bool Less(const DOETerm& a, const DOETerm& b) const;

  // "Selected" = every term up to the order.
  void FillSelected(INT4 order);
  // "Available" = every main effect and every term up to the order that is not
  // selected.
  void FillAvailable(INT4 order);
  // ">" (and a double click in "Available"): the highlighted items of "Available"
  // into "Selected". The refusal's message, empty when done.
  std::string Forward();
  void ForwardAll();  // ">>"
  void Back();        // "<" (and a double click in "Selected")
  void BackAll();     // "<<"
  // "&Cross": the highlighted main effects joined into one interaction.
  std::string Cross();
  // Whether "&Cross" may run: two or more highlighted items, all main effects.
  bool CanCross() const;
  // "&Default": "Selected" = the model given, the first item highlighted.
  void Default(const std::vector<DOETerm>& model);
  // A new order in the combo.
  void SetOrder(INT4 order);
  // Whether "Selected" holds every one of the 2^k - 1 terms.
  bool AllSelected() const;

  // The check of OK: the message of a refusal, empty when the model may be kept.
  std::string CheckAccept() const;
  // Writes the model: main-effect flags, the term-name table (the selected
  // interactions after the main effects, each keeping the least-squares-means
  // flag it had under the same name), the design's term count and codes, the
  // model and means counts of the current records.
  void Store(DOEHolder& holder) const;

  std::vector<DOETerm> available, selected;
  std::vector<size_t> availableMarks, selectedMarks;  // highlighted items, ascending

 private:
  void Insert(std::vector<DOETerm>& list, const DOETerm& term) const;
  static bool Holds(const std::vector<DOETerm>& list, const DOETerm& term);
  static size_t IndexOf(const std::vector<DOETerm>& list, const DOETerm& term);

  INT4 k_;
  bool bPlackettBurman_;
  std::vector<std::string> names_;
};

// The model stored in the current records: every main effect whose model flag is
// set, then the interactions of the holder's term-name table.
std::vector<DOETerm> mDOEStoredFactorialModel(const DOEFactTermLists& lists, const DOEHolder& holder);
// The design's default model: every main effect, then the interactions of the
// record's default term list.
std::vector<DOETerm> mDOEDefaultFactorialModel(const DOEFactTermLists& lists);
// The lists of the current design (factor names from the record).
DOEFactTermLists mDOEFactTermListsOfCurrent();
