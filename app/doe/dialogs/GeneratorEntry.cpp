/*
 * Turns the two typed generator texts into entries of the design record, or into the message of
 * the first refusal. Both readers cut the text into upper-case words and check each word's letters
 * against the factor letters in force. The added factors must be read before the block generators,
 * because the letters allowed in a block word include the added factors counted in u2AddFactors.
 * Words are written to the record as they pass, while the counts are set at the end, so the counts
 * decide which stored words are in force.
 */
#include "doe/dialogs/GeneratorEntry.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "resources/ProgramStrings.h"

namespace {

// Only blanks are trimmed. A tab stays in the word and fails the letter check later.
std::string Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string Upper(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

template <class... Args>
std::string Format(const char* pattern, Args... args) {
  // A longer message is cut to 255 characters, and snprintf still terminates it.
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, pattern, args...);
  return buffer;
}

DOEEntryResult Refuse(std::string message) { return {false, std::move(message)}; }

// The next word of the text from i: blanks skipped, ended by a comma or a blank;
// i moves past its ender.
std::string NextWord(std::string_view text, size_t& i) {
  while (i < text.size() && text[i] == ' ') ++i;
  // With no ender left, find_first_of answers npos and min turns it into the text's end. In "AB,
  // CD" the first call returns AB and leaves i at 3, on the blank; the second skips it and returns
  // CD. A comma at i gives an empty word but still moves i, so the callers' loops advance.
  const size_t end = std::min(text.find_first_of(", ", i), text.size());
  std::string word(text.substr(i, end - i));
  i = end < text.size() ? end + 1 : end;
  return Upper(Trim(word));
}

// The message for a word with a letter outside first..last, or a repeated letter.
std::string CheckGeneratorWord(const std::string& word, std::string_view valid, UINT4 duplicateString) {
  for (char c : word)
    if (valid.find(c) == std::string_view::npos)
      return Format("Valid factors for generators are %c through %c.", 'A', valid.empty() ? 'A' : valid.back());
  // Each letter is looked for only behind itself, so ABA is refused at its first A.
  for (size_t j = 0; j < word.size(); ++j)
    if (word.find(word[j], j + 1) != std::string::npos) return Format(mProgramString(duplicateString), word.c_str());
  return {};
}

void CopyText(char* out, size_t capacity, std::string_view text) {
  // The zero fill and the limit of capacity - 1 keep the field terminated even when the text is
  // cut.
  std::memset(out, 0, capacity);
  std::memcpy(out, text.data(), std::min(text.size(), capacity - 1));
}

std::string AddableRange(std::string_view addable) {
  if (addable.empty()) return "No factors can be added.";
  if (addable.size() == 1) return Format("%c is the only valid factor.", addable.front());
  return Format("Valid factors are %c through %c.", addable.front(), addable.back());
}

}  // namespace

DOEEntryResult mDOEReadAddedGenerators(DOEDesign& d, std::string_view entry) {
  // A folded design has twice the runs. With 8 runs, no fold and 3 factors, 7 letters are in play:
  // base is ABC and addable is DEFG.
  const UINT4 runs = d.u4Fold != 0 ? 2u * d.u2Runs : d.u2Runs;
  const size_t letters = runs == 0 ? 0 : std::min<size_t>(runs - 1, kDOEGeneratorLetters.size());
  const std::string_view all = kDOEGeneratorLetters.substr(0, letters);
  const std::string_view base = all.substr(0, std::min<size_t>(d.u2Factors, all.size()));
  const std::string_view addable = all.substr(base.size());

  const std::string text = Trim(entry);
  std::string names;  // the added factors named so far, in the order given
  size_t i = 0;
  while (i < text.size()) {
    const size_t equals = text.find('=', i);
    // Each pass needs an equals sign with something other than blanks after it, so "D =" is
    // refused here, before its name is looked at.
    if (equals == std::string::npos || Trim(std::string_view(text).substr(equals + 1)).empty())
      return Refuse(AddableRange(addable));
    const std::string name = Upper(Trim(std::string_view(text).substr(i, equals - i)));
    i = equals + 1;
    const std::string generator = NextWord(text, i);
    while (i < text.size() && (text[i] == ' ' || text[i] == ',')) ++i;

    if (name.size() != 1 || addable.find(name[0]) == std::string_view::npos) return Refuse(AddableRange(addable));
    if (names.find(name[0]) != std::string::npos) return Refuse(Format("%s is a duplicate factor.", name.c_str()));
    if (names.size() >= addable.size())
      return Refuse(addable.size() == 1 ? std::string("Only 1 factor can be added.")
                                        : Format("Only %d factors can be added.", static_cast<int>(addable.size())));
    // A comma straight after the equals sign gets here: the rest of the text is not blank, but the
    // word before the comma is empty.
    if (generator.empty()) return Refuse(Format("No generator is specified for factor %s", name.c_str()));
    std::string refusal = CheckGeneratorWord(generator, base, IDS_DOE_DUPLICATE_GENERATOR_FACTOR);
    if (!refusal.empty()) return Refuse(std::move(refusal));
    // The entry follows from the letter and not from the typing order. With base ABC and addable
    // DEFG, E goes to entry 3 + 1 = 4.
    const size_t entry_index = base.size() + addable.find(name[0]);
    if (entry_index < kDOEMaxFactorEntries) CopyText(d.aFactor[entry_index].szGenerator, sizeof d.aFactor[0].szGenerator, generator);
    names += name[0];
  }

  std::string sorted = names;
  std::sort(sorted.begin(), sorted.end());
  // The names may come in any order but must leave no gap. With DEFG addable, "E = AB D = AC"
  // sorts to DE and passes, while D and F give DF against DE and are refused. An empty entry
  // passes with no names, so addable.front() is reached only when a name was accepted.
  if (sorted != addable.substr(0, names.size()))
    return Refuse(Format("Factors must be specified in consecutive order from %c through %c.", addable.front(), addable.back()));

  const size_t n = names.size();
  // Starting at the old count keeps the names and levels of factors that were already added; only
  // new ones get the defaults.
  for (size_t j = d.u2AddFactors; j < n; ++j) {
    const size_t index = base.size() + j;
    if (index >= kDOEMaxFactorEntries) break;
    DOEFactor& f = d.aFactor[index];
    CopyText(f.szName, sizeof f.szName, std::string(1, addable[j]));
    f.u4LevelType = 0;
    f.dLow = -1.0;
    f.dHigh = 1.0;
  }
  // An empty entry sets the count to 0, which takes back the added factors.
  d.u2AddFactors = static_cast<UINT2>(n);
  return {};
}

UINT2 mDOEBlockGeneratorLimit(const DOEDesign& d) {
  // The product is formed in 32 unsigned bits, because two 16-bit values would otherwise multiply
  // as signed int and could overflow.
  UINT2 runs = static_cast<UINT2>(static_cast<UINT4>(d.u2Runs) * d.u2Replicates);
  UINT2 halvings = 0;
  // 16 runs go to 8, 4 and 2, which makes 3 halvings; 3 runs go to 1, which makes one.
  while (runs >= 3) {
    runs /= 2;
    ++halvings;
  }
  return halvings;
}

DOEEntryResult mDOEReadBlockGenerators(DOEDesign& d, std::string_view text) {
  const size_t factors = static_cast<size_t>(d.u2Factors) + d.u2AddFactors;
  const std::string_view valid = kDOEGeneratorLetters.substr(0, std::min(factors, kDOEGeneratorLetters.size()));
  // Cleared first so that every refusal below leaves no block generators in force, whatever words
  // were already copied.
  d.u2BlockGens = 0;
  // The record holds six block generators; runs that would allow more get six.
  const UINT2 limit = std::min<UINT2>(mDOEBlockGeneratorLimit(d), kDOEMaxBlockGens);
  UINT2 stored = 0;
  size_t i = 0;
  while (i < text.size()) {
    const std::string word = NextWord(text, i);
    // "A , B" yields an empty word between the blank and the comma. It is passed over before the
    // limit is tested, so a trailing comma is not counted as one block too many.
    if (word.empty()) continue;
    if (stored == limit) {
      if (limit == 0) return Refuse("No blocks can be added.");
      if (limit == 1) return Refuse("Only 1 block can be added.");
      return Refuse(Format("Only %d blocks can be added.", static_cast<int>(limit)));
    }
    std::string refusal = CheckGeneratorWord(word, valid, IDS_DOE_DUPLICATE_BLOCK_FACTOR);
    if (!refusal.empty()) return Refuse(std::move(refusal));
    for (UINT2 j = 0; j < stored; ++j)
      if (word == d.aszBlockGen[j]) return Refuse(Format("%s is a duplicate block.", word.c_str()));
    CopyText(d.aszBlockGen[stored], sizeof d.aszBlockGen[0], word);
    ++stored;
  }
  d.u2BlockGens = stored;
  return {};
}
