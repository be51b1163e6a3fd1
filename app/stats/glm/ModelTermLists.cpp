// The term lists of the linear-model subcommands: terms that must lie in the
// model (MEANS, INTERACT, RANDOM), the tests with their error parts (TEST,
// MANOVA) and the matching of a list to the model's terms.
#include <algorithm>
#include <bit>
#include <string>

#include "stats/glm/ModelReader.h"

namespace {

// Each reader of a term list runs the same stages on one shared state: BeginList resets the modes
// and list_, MODTEXT gathers the text, and MODCOUNT, MODTERMS and MODCHECK scan it before
// MODERRTERM replaces each term's number with that of its model term. The model line must
// therefore have been parsed before, since its factors, covariates and terms give the codes their
// meaning. Results are built in locals and handed to the caller after the last check, so a failed
// subcommand leaves the caller's data as it was. A failure is carried in abandon_, which the
// stages test before going on.
constexpr size_t kMaxTests = 5;
constexpr size_t kMaxManova = 10;

// The digit cells are compared as whole vectors, lengths included, so both terms must have been
// built with the same covariate list.
bool SameTerm(const ModelTerm& a, const ModelTerm& b) {
  return a.crossed == b.crossed && a.all == b.all && a.digits == b.digits;
}

std::vector<INT4> Numbers(const std::vector<ModelTerm>& terms) {
  std::vector<INT4> numbers;
  for (const ModelTerm& t : terms) numbers.push_back(t.number);
  return numbers;
}

// Two error parts are the same when they name the same terms with equal
// constants and agree on the model's error.
bool SameError(const TermList& a, const TermList& b) {
  if (a.errorWord != b.errorWord || a.terms.size() != b.terms.size()) return false;
  if (a.errorWord && a.errorCoefficient != b.errorCoefficient) return false;
  // One direction is enough: the sizes are equal and MergeSignedItems has already joined items
  // that name the same term.
  for (const ModelTerm& t : a.terms) {
    const bool found = std::any_of(b.terms.begin(), b.terms.end(), [&](const ModelTerm& u) {
      return u.number == t.number && u.coefficient == t.coefficient;
    });
    if (!found) return false;
  }
  return true;
}

// Whether the tested terms of `outer` hold every tested term of `inner` (no
// terms: every term of the model).
bool Covers(const ManovaRequest& outer, const ManovaRequest& inner) {
  // An empty list stands for the whole model, so it covers any request, while a written list does
  // not cover an empty one even if it names every term.
  if (outer.tested.empty()) return true;
  if (inner.tested.empty()) return false;
  return std::all_of(inner.tested.begin(), inner.tested.end(), [&](INT4 t) {
    return std::find(outer.tested.begin(), outer.tested.end(), t) != outer.tested.end();
  });
}

}  // namespace

void ModelReader::BeginList() {
  modelLine_ = false;
  slash_ = signed_ = manovaMode_ = signPending_ = false;
  list_ = TermList{};
  barUsed_ = false;
  markers_.clear();
  markersPending_ = false;
}

bool ModelReader::ReadListTerms() {
  MODCOUNT();
  MODTERMS();
  // The term list is parsed without holding errors and without the hierarchy check, which is run
  // for model lines.
  MODCHECK(false, false);
  if (markersPending_ && !abandon_) MODECHO();
  return !abandon_;
}

void ModelReader::MODERRTERM(std::vector<ModelTerm>& a, const std::vector<ModelTerm>& b, INT4 mode) {
  if (abandon_) return;
  for (ModelTerm& t : a) {
    // MatchListNesting has already given the list's terms the nesting of their model terms, so a B
    // written for the model's B(A) is found here.
    const auto partner = std::find_if(b.begin(), b.end(), [&](const ModelTerm& u) { return SameTerm(t, u); });
    if (mode == 1) {
      if (partner == b.end()) {
        Fail("All terms must be in model.");
        return;
      }
      // A subcommand's terms hold number 0 until this point, because MODORDER numbers the terms of
      // a model line alone.
      t.number = partner->number;
    } else if (mode == 3 && partner != b.end()) {
      // Pending marker lines come out first, so that the note does not separate them from the text
      // they point at.
      if (markersPending_) MODECHO();
      env_.PrintLine("* NOTE  * Same term appears on both sides of /.");
      env_.PrintLine("");
    }
  }
}

void ModelReader::MODERRTERM(const std::vector<INT4>& columns, const std::vector<INT4>& model) {
  if (abandon_) return;
  for (INT4 c : columns)
    if (std::find(model.begin(), model.end(), c) != model.end()) {
      Fail("Columns must not be in model.");
      return;
    }
}

bool ModelReader::MODMEANS(std::string_view line, INT4 wordLengthPlusOne, std::vector<INT4>& numbers) {
  if (abandon_) return false;
  BeginList();
  MODTEXT(line, wordLengthPlusOne);
  if (!ReadListTerms()) return false;
  if (kind_ == 2 && !model_.covariates.empty()) {
    for (const ModelTerm& t : list_.terms)
      if (t.HasCovariates()) {
        Fail("All terms may not contain covariates.");
        return false;
      }
  }
  MODERRTERM(list_.terms, model_.terms, 1);
  if (abandon_) return false;
  // Assigned after the last check, which is how the caller's list survives an error.
  numbers = Numbers(list_.terms);
  return true;
}

bool ModelReader::RANDREAD(std::string_view line, RandomTerms& random) {
  if (abandon_) return false;
  BeginList();
  MODTEXT(line, 7);
  if (!ReadListTerms()) return false;
  RandomTerms read;
  // With factors A and B coded 2 and 1, B(A) has crossed 1 and passes, A*B has crossed 3 and is
  // refused, and a covariate alone has crossed 0 and is refused too.
  for (const ModelTerm& t : list_.terms) {
    // One crossed factor, possibly nested.
    if (!std::has_single_bit(static_cast<UINT4>(t.crossed))) {
      Fail("Main effects expected.");
      return false;
    }
    read.crossed.push_back(t.crossed);
    read.all.push_back(t.all);
  }
  MODERRTERM(list_.terms, model_.terms, 1);
  if (abandon_) return false;
  read.terms = Numbers(list_.terms);
  random = std::move(read);
  return true;
}

bool ModelReader::MODTESTS(std::string_view line, bool manova, ModelRequests& requests) {
  if (abandon_) return false;
  if (!manova && requests.tests.size() >= kMaxTests) {
    Fail("The subcommand can only be repeated 5 times.");
    return false;
  }
  if (manova && requests.manova.size() >= kMaxManova) {
    Fail("The subcommand can only be repeated 10 times.");
    return false;
  }
  BeginList();
  manovaMode_ = manova;
  MODTEXT(line, manova ? 7 : 5, manova ? "MANO" : "");
  if (abandon_) return false;
  const size_t slash = FindSlash();
  const size_t end = slash == std::string::npos ? gathered_.text.size() : slash;
  const auto blank = [this](size_t from, size_t to) {
    // A ";" or "." counts as blank just in the second-to-last place of the text, where the
    // terminator stands; anywhere else it is content.
    for (size_t i = from; i < to && i < gathered_.text.size(); ++i)
      if (gathered_.text[i] != ' ' && !((gathered_.text[i] == ';' || gathered_.text[i] == '.') && i + 2 == gathered_.text.size())) return false;
    return true;
  };
  const bool before = !blank(0, end);
  const bool after = slash != std::string::npos && !blank(slash + 1, gathered_.text.size());
  if (manova && !before) {
    if (slash != std::string::npos) {
      Fail("Argument(s) expected before /.");
      return false;
    }
    // MANOVA alone: every term against the model's error.
    AddManova(requests, ManovaRequest{});
    return true;
  }
  // From here "/" ends the scans, so the three passes below see the tested terms alone.
  slash_ = true;
  MODCOUNT();
  MODTERMS();
  if (abandon_) return false;
  if (slash == std::string::npos && !manova) {
    Fail(" / expected.");
    return false;
  }
  MODCHECK(false, false);
  MODERRTERM(list_.terms, model_.terms, 1);
  if (markersPending_ && !abandon_) MODECHO();
  if (abandon_) return false;
  // The error part is read into the same list_, so the tested terms are copied out first.
  TermList tested = list_;
  if (manova && slash == std::string::npos) {
    AddManova(requests, ManovaRequest{Numbers(tested.terms), TermList{}});
    return true;
  }
  if (!after) {
    Fail("Argument(s) expected after /.");
    return false;
  }
  // The error part: signed items, each a model term or ERROR.
  list_ = TermList{};
  slash_ = false;
  signed_ = true;
  // The position is set directly because Rewind would return to countStart_, the start of the
  // tested part.
  position_ = slash + 1;
  endReached_ = false;
  MODCHECK(false, false);
  // The signed-term mode ends with the error part, failed or not: the next
  // subcommand reads its own tokens.
  signed_ = false;
  if (abandon_) return false;
  TermList error = list_;
  // Every item must have had its own sign: two terms with one sign give signedItems 1 against 2
  // items and fail. MANOVA also demands exactly one item.
  const size_t items = error.terms.size() + (error.errorWord ? 1 : 0);
  if (static_cast<size_t>(error.signedItems) != items || (manova && items != 1)) {
    FailSigned("Missing + or -.");
    return false;
  }
  MODERRTERM(error.terms, model_.terms, 1);
  MODERRTERM(tested.terms, error.terms, 3);
  if (markersPending_ && !abandon_) MODECHO();
  if (abandon_) return false;
  if (manova) AddManova(requests, ManovaRequest{Numbers(tested.terms), std::move(error)});
  else requests.tests.push_back(TestRequest{std::move(tested), std::move(error)});
  return true;
}

void ModelReader::AddManova(ModelRequests& requests, ManovaRequest request) {
  std::vector<ManovaRequest>& list = requests.manova;
  // A request that an earlier one with the same error part already covers adds nothing, so it is
  // dropped before the list is touched.
  for (const ManovaRequest& earlier : list) {
    if (SameError(earlier.error, request.error) && Covers(earlier, request)) {
      env_.PrintLine("* NOTE  * Repeated subcommand. Ignored.");
      env_.PrintLine("");
      return;
    }
  }
  INT4 dropped = 0;
  std::vector<ManovaRequest> kept;
  for (size_t i = 0; i < list.size(); ++i) {
    if (SameError(list[i].error, request.error) && Covers(request, list[i])) {
      // The position in the present list is shifted by the count of requests dropped before: with
      // manovaDropped 1, the entry at index 0 is announced as number 2.
      env_.PrintLine("* NOTE  * " + std::to_string(requests.manovaDropped + static_cast<INT4>(i) + 1) +
                     "th manova subcommand ignored.");
      ++dropped;
    } else {
      kept.push_back(std::move(list[i]));
    }
  }
  if (dropped > 0) {
    env_.PrintLine("");
    requests.manovaDropped += request.tested.empty() ? dropped : 1;
  }
  // The request is moved last, since the loop and the count above still read it.
  kept.push_back(std::move(request));
  list = std::move(kept);
}
