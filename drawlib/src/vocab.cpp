// The option vocabularies: canonical tables of patterns, marker symbols and
// colours, kind lists, generic option lists and attribute locks.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "attrs.h"
#include "option_text.h"

namespace qd {
namespace {

// The position of a name is its attribute id: AttrName indexes the table, AttrIdOf returns the
// position it matched, and LockText writes locks in this order. Entries must keep the order of the
// ids and be spelled as NormName leaves a text, or AttrIdOf cannot match them.
const char* const kAttrNames[kAttrCount] = {
    "color",         "color map",      "line pattern",   "edge pattern", "face pattern",
    "window pattern", "line weight",   "edge weight",    "marker symbol", "marker size",
    "text alignment", "text path",     "text font",      "visibility",   "selectability",
    "heuristics",    "rendering options", "driver options", "window",     "window frame",
    "camera",        "user options",   "user value",   "modelling matrix"};

// Canonical lists; the code of an entry is its position + 1.
const char* const kLinePatterns[] = {"---", "- -", "...", "-.-", "-..", "-...", "-- --"};
// The face patterns written twice over (the graph layer's fill hatches "//", "==",
// ...) keep codes of their own, so that they read back as written and "//" stays
// apart from the "/" that a solid face in its edge's colour shows; each draws as
// its single form (FaceHatch).
const char* const kFacePatterns[] = {"solid", "/",  "\\", "<>", "=",  "|",  "#",  ":",  "[]",
                                     "//",    "\\\\\\\\", "<><>", "==", "||", "##", "::", "[][]"};
// Codes 10 to 17 are the doubled patterns, in the same order as the single ones at 2 to 9.
// FaceHatch relies on that constant distance of 8, so a new pattern has to go into both runs and
// move this number.
constexpr uint8_t kFirstDoubledFace = 10;
// "clear" comes first here, so these codes run one ahead of the face codes: "/" is 3 as a window
// pattern and 2 as a face pattern. The two sets cannot be exchanged.
const char* const kWindowPatterns[] = {"clear", "solid", "/", "\\", "<>", "=", "|", "#", ":", "[]"};
const char* const kMarkerSymbols[] = {"o",   "+",   "x",   "*",    ".",   "@",   "(.)", "(+)",
                                "(x)", "(())", "[]", "[*]",  "[.]", "[x]", "<>",  "<*>",
                                "<.>", "<+>", "/\\", "/*\\", "/.\\", "|>", "|*>", "|.>",
                                "<|",  "<*|", "<.|", "\\/",  "\\*/", "\\./"};

// A spelling that stands for a table entry as a whole text. The replacement is made before the
// table lookup, so the canonical side must be an entry of the table in question.
struct Alias {
  const char* alias;
  const char* canonical;
};
// Repetition alone would not find "----", "....", or "-.-.": four characters are no multiple of
// the three in their canonical forms.
const Alias kLineAliases[] = {{"----", "---"}, {"....", "..."}, {"-.-.", "-.-"},
                              {"-..-..", "-.."}, {"solid", "---"}};
const Alias kMarkerAliases[] = {{"()", "o"}, {"(*)", "@"}, {"(o)", "(())"}};

// Exact match only; 0 means not found, which is why codes start at 1. Codes are uint8_t, so a
// table may hold at most 255 entries.
template <size_t N>
uint8_t CodeIn(const char* const (&table)[N], const std::string& t) {
  for (size_t i = 0; i < N; ++i)
    if (t == table[i]) return static_cast<uint8_t>(i + 1);
  return 0;
}

// A pattern written as several copies of a canonical one ("//", "<><>") is that
// pattern.
template <size_t N>
uint8_t RepeatedCodeIn(const char* const (&table)[N], const std::string& t) {
  // The first entry in table order that fills the whole text wins. For the face text "////" that
  // is "/" (code 2), reached before "//" (code 10).
  for (size_t i = 0; i < N; ++i) {
    size_t n = std::strlen(table[i]);
    // The length must be a whole multiple of the entry's, otherwise the last compare would see a
    // cut-off copy. The n == 0 test also guards the remainder against division by zero, and an
    // empty text matches nothing.
    if (n == 0 || t.size() < n || t.size() % n) continue;
    bool all = true;
    for (size_t p = 0; p < t.size() && all; p += n) all = t.compare(p, n, table[i]) == 0;
    if (all) return static_cast<uint8_t>(i + 1);
  }
  return 0;
}

// Inverse of CodeIn. Code 0 and codes past the table give "", so an unset pattern shows as an
// empty text.
template <size_t N>
const char* TextIn(const char* const (&table)[N], uint8_t code) {
  return (code >= 1 && code <= N) ? table[code - 1] : "";
}

// Blanks inside the text stay, because "- -" and "-- --" are told apart from other patterns by
// them. Lower case lets "(O)" and "X" meet the lower-case tables.
std::string Squeeze(const std::string& s) {  // patterns: no blanks at the ends
  return Lower(Trim(s));
}

struct NamedColor {
  const char* name;
  float r, g, b;
};
// ColorVal::name holds a position in this table and ColorText reads it back, so the order matters
// to any stored colour. Channels run from 0 to 1.
const NamedColor kColorNames[] = {
    {"black", 0, 0, 0},        {"white", 1, 1, 1},          {"red", 1, 0, 0},
    {"green", 0, 1, 0},        {"blue", 0, 0, 1},           {"cyan", 0, 1, 1},
    {"magenta", 1, 0, 1},      {"yellow", 1, 1, 0},         {"gray", 0.5f, 0.5f, 0.5f},
    {"light gray", 0.75f, 0.75f, 0.75f}, {"dark gray", 0.25f, 0.25f, 0.25f},
    {"orange", 1, 0.5f, 0},    {"purple", 0.5f, 0, 0.5f},   {"brown", 0.6f, 0.3f, 0},
    {"pink", 1, 0.75f, 0.8f}};

// One name may stand for several kinds: "polygons" sets the bits of both faces and edges.
struct KindAlias {
  const char* name;
  uint32_t mask;
};
// Kind numbers must stay below 32 to fit the mask. The set of all n kinds is (1u << n) - 1; for
// three kinds that is 8 - 1 = 7, the bits 0 to 2.
constexpr uint32_t Bit(int k) { return 1u << k; }
constexpr uint32_t kGeomColors = Bit(kFaces) | Bit(kEdges) | Bit(kLines) | Bit(kMarkers) | Bit(kText);
const KindAlias kColorKindNames[] = {
    {"faces", Bit(kFaces)},     {"face", Bit(kFaces)},
    {"edges", Bit(kEdges)},     {"edge", Bit(kEdges)},
    {"lines", Bit(kLines)},     {"line", Bit(kLines)},
    {"polylines", Bit(kLines)}, {"polyline", Bit(kLines)},
    {"markers", Bit(kMarkers)}, {"marker", Bit(kMarkers)},
    {"text", Bit(kText)},       {"windows", Bit(kWindows)},
    {"window", Bit(kWindows)},  {"face contrast", Bit(kFaceContrast)},
    {"window contrast", Bit(kWindowContrast)}, {"lights", Bit(kLights)},
    {"light", Bit(kLights)},    {"polygons", Bit(kFaces) | Bit(kEdges)},
    {"polygon", Bit(kFaces) | Bit(kEdges)}, {"geometry", kGeomColors},
    {"everything", (1u << kColorKinds) - 1}};
// Indexed by kind number, so the order must follow the kind constants. KindList writes these
// names, and each must also be in kColorKindNames for a written list to be read again.
const char* const kColorKindCanon[kColorKinds] = {"faces",   "edges",          "lines",
                                                  "markers", "text",           "windows",
                                                  "face contrast", "window contrast", "lights"};

}  // namespace

const char* AttrName(int id) { return (id >= 0 && id < kAttrCount) ? kAttrNames[id] : ""; }

// Singular and British spellings are mapped to the table's form after NormName, so the comparison
// below needs one spelling per attribute. An unknown name gives -1, which ParseLock turns into a
// failure.
int AttrIdOf(const std::string& name) {
  std::string n = NormName(name);
  if (n == "colour") n = "color";
  if (n == "rendering option") n = "rendering options";
  if (n == "driver option") n = "driver options";
  if (n == "user option") n = "user options";
  if (n == "heuristic") n = "heuristics";
  for (int i = 0; i < kAttrCount; ++i)
    if (n == kAttrNames[i]) return i;
  return -1;
}

const char* ColorKindName(int k) { return (k >= 0 && k < kColorKinds) ? kColorKindCanon[k] : ""; }

static bool ParseColorKindsOnce(const std::string& list, uint32_t* mask) {
  std::string t = Trim(list);
  // One outer pair of parentheses is optional: "(faces,edges)" and "faces,edges" give the same
  // mask.
  if (t.size() >= 2 && t.front() == '(' && t.back() == ')') t = t.substr(1, t.size() - 2);
  *mask = 0;
  for (const std::string& part : SplitTopLevel(t, ',')) {
    std::string k = NormName(part);
    if (k.empty()) continue;
    bool found = false;
    for (const KindAlias& a : kColorKindNames) {
      if (k == a.name) {
        *mask |= a.mask;
        found = true;
        break;
      }
    }
    // One unknown name fails the whole list, though the mask may already hold the kinds before it.
    // Callers may use the mask only after a true result.
    if (!found) return false;
  }
  // A list that names nothing, such as "()", is a failure too, so success means at least one bit
  // is set.
  return *mask != 0;
}

bool ParseColorKinds(const std::string& list, uint32_t* mask) {
  // The success flag is kept beside the mask so that a failed parse can be remembered just like a
  // good one. The result depends on the text alone, which is what makes the memo valid.
  struct Parsed {
    bool ok;
    uint32_t mask;
  };
  static TextMemo<Parsed> memo;
  const Parsed& p = memo.Get(list, [](const std::string& text) {
    Parsed r{false, 0};
    r.ok = ParseColorKindsOnce(text, &r.mask);
    return r;
  });
  *mask = p.mask;
  return p.ok;
}

static bool ParseFloatStrict(const std::string& s, float* out) {
  std::string t = Trim(s);
  if (t.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(t.c_str(), &end);
  // The number must reach to the end of the trimmed text, so "0.5x" is refused instead of being
  // read as 0.5.
  if (!end || *end) return false;
  *out = static_cast<float>(v);
  return true;
}

// Tries a colour name, then a map index, then three channels. *out is written only once a form has
// been accepted in full, so a refused text leaves the caller's colour as it was.
bool ParseColorValue(const std::string& text, ColorVal* out) {
  std::string t = NormName(text);
  if (t.size() >= 2 && t.front() == '(' && t.back() == ')') t = Trim(t.substr(1, t.size() - 2));
  if (t == "grey") t = "gray";
  if (t == "light grey") t = "light gray";
  if (t == "dark grey") t = "dark gray";
  for (size_t i = 0; i < sizeof kColorNames / sizeof kColorNames[0]; ++i) {
    if (t == kColorNames[i].name) {
      *out = ColorVal{};
      out->mode = 1;
      out->name = static_cast<uint8_t>(i);
      // The channels are copied along with the name so that ColorRGB can answer without this
      // table.
      out->rgb[0] = kColorNames[i].r;
      out->rgb[1] = kColorNames[i].g;
      out->rgb[2] = kColorNames[i].b;
      return true;
    }
  }
  // "index=n" or "r=.. g=.. b=.." (blanks or commas between the channels).
  std::string u;
  for (char c : t) u += (c == ',') ? ' ' : c;
  std::string compact;  // drop blanks around '='
  for (size_t i = 0; i < u.size(); ++i) {
    // A blank is dropped when '=' follows it or was the last character kept, so "r = 0.5 g = 0.25
    // b = 1" becomes "r=0.5 g=0.25 b=1". The blanks left over are the ones between channels, which
    // the split below needs.
    if (u[i] == ' ' && ((i + 1 < u.size() && u[i + 1] == '=') || (!compact.empty() && compact.back() == '=')))
      continue;
    compact += u[i];
  }
  if (compact.rfind("index=", 0) == 0) {
    char* end = nullptr;
    long n = std::strtol(compact.c_str() + 6, &end, 10);
    // The upper bound is the largest int16_t, the type the index is stored in. A number too big
    // for long comes back from strtol as its limit and is refused here as well.
    if (!end || *end || n < 0 || n > 32767) return false;
    *out = ColorVal{};
    out->mode = 2;
    out->index = static_cast<int16_t>(n);
    return true;
  }
  // Channels are collected here first, so a bad third one does not leave *out half changed. They
  // must come in the order r, g, b.
  float rgb[3];
  const char* const keys[3] = {"r=", "g=", "b="};
  std::vector<std::string> words = SplitTopLevel(compact, ' ');
  if (words.size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    if (words[i].rfind(keys[i], 0) != 0 || !ParseFloatStrict(words[i].substr(2), &rgb[i])) return false;
    if (rgb[i] < 0 || rgb[i] > 1) return false;
  }
  *out = ColorVal{};
  out->mode = 3;
  for (int i = 0; i < 3; ++i) out->rgb[i] = rgb[i];
  return true;
}

// Writes forms that ParseColorValue accepts, for example "red" or "(index=4)". A mode other than 1
// to 3 gives "".
std::string ColorText(const ColorVal& c) {
  switch (c.mode) {
    case 1:
      return kColorNames[c.name].name;
    case 2:
      return "(index=" + std::to_string(c.index) + ")";
    case 3:
      return "(r=" + FormatFloat(c.rgb[0]) + " g=" + FormatFloat(c.rgb[1]) + " b=" +
             FormatFloat(c.rgb[2]) + ")";
    default:
      return "";
  }
}

void ColorRGB(const ColorVal& c, const std::vector<float>& map, float rgb[3]) {
  if (c.mode == 2) {
    // The map is a flat run of three floats per entry: index 4 reads floats 12 to 14 and needs a
    // map of at least 15. An index past the end gives black.
    size_t i = static_cast<size_t>(c.index) * 3;
    for (int k = 0; k < 3; ++k) rgb[k] = (i + 2 < map.size()) ? map[i + k] : 0.0f;
    return;
  }
  for (int k = 0; k < 3; ++k) rgb[k] = c.rgb[k];
}

// The value is a position in the table; 0 and values beyond it both give "".
const char* VisValueText(uint8_t v) {
  static const char* const kTexts[] = {"", "on", "off", "on!", "off!", "^", "*", "^!", "*!",
                                       "mesh quads only"};
  return v < sizeof kTexts / sizeof kTexts[0] ? kTexts[v] : "";
}

uint8_t LinePatternCode(const std::string& text) {
  std::string t = Squeeze(text);
  // Aliases go first, then the exact table, then repetition: "solid" turns into "---", and
  // "------" is found only as two copies of "---". No canonical form is itself an alias, so one
  // replacement cannot set off another.
  for (const Alias& a : kLineAliases)
    if (t == a.alias) t = a.canonical;
  uint8_t c = CodeIn(kLinePatterns, t);
  return c ? c : RepeatedCodeIn(kLinePatterns, t);
}
uint8_t FacePatternCode(const std::string& text) {
  std::string t = Squeeze(text);
  uint8_t c = CodeIn(kFacePatterns, t);
  // The exact lookup must come first: it gives "//" its own code 10, where repetition would give
  // 2. Longer runs such as "////" are not in the table and fall to "/" with code 2.
  return c ? c : RepeatedCodeIn(kFacePatterns, t);
}
uint8_t WindowPatternCode(const std::string& text) {
  std::string t = Squeeze(text);
  uint8_t c = CodeIn(kWindowPatterns, t);
  // With no doubled entries in this table, "//" comes out as the code of "/".
  return c ? c : RepeatedCodeIn(kWindowPatterns, t);
}
uint8_t MarkerSymbolCode(const std::string& text) {
  static TextMemo<uint8_t> memo;
  // The memo is keyed by the raw text, ahead of trimming and lower-casing. "(O)" becomes "(o)",
  // then by alias "(())", code 10. Repetition is not tried for symbols, so "xx" gives 0.
  return memo.Get(text, [](const std::string& raw) {
    std::string t = Squeeze(raw);
    for (const Alias& a : kMarkerAliases)
      if (t == a.alias) t = a.canonical;
    return CodeIn(kMarkerSymbols, t);
  });
}
const char* LinePatternText(uint8_t code) { return TextIn(kLinePatterns, code); }
const char* FacePatternText(uint8_t code) { return TextIn(kFacePatterns, code); }
// Doubled codes move down by 8 to their single form: 10 ("//") gives 2 ("/") and 17 ("[][]") gives
// 9 ("[]"). Lower codes pass unchanged.
uint8_t FaceHatch(uint8_t code) { return code >= kFirstDoubledFace ? code - (kFirstDoubledFace - 2) : code; }
const char* WindowPatternText(uint8_t code) { return TextIn(kWindowPatterns, code); }
const char* MarkerSymbolText(uint8_t code) { return TextIn(kMarkerSymbols, code); }

// Two characters: horizontal from "<*>", vertical from "v*^", in either order.
bool CanonicalAlignment(const std::string& text, char out[2]) {
  std::string t = Lower(Trim(text));
  char h = 0, v = 0;
  for (char c : t) {
    if (c == ' ') continue;
    if (c == '<' || c == '>') {
      if (h) return false;
      h = c;
    } else if (c == 'v' || c == '^') {
      if (v) return false;
      v = c;
    } else if (c == '*') {
      // A star fits either axis, so it takes the horizontal place if that is free and the vertical
      // one otherwise; "**" fills both and a third star is refused.
      if (!h) h = '*';
      else if (!v) v = '*';
      else return false;
    } else {
      return false;
    }
  }
  if (!h && !v) return false;
  // An axis not given becomes '*', so "<" yields "<*" and "^>" yields ">^". The two characters
  // have no terminating zero.
  out[0] = h ? h : '*';
  out[1] = v ? v : '*';
  return true;
}

// ---- Option lists ---------------------------------------------------------------

static std::string NormValue(const std::string& v, bool keepCase) {
  std::string t = CollapseBlanks(v);
  // A parenthesised value with a balanced inside is normalised item by item, calling this function
  // again for nested lists: "(Faces = Off, Edges=On)" becomes "(faces=off,edges=on)" when case is
  // not kept.
  if (t.size() >= 2 && t.front() == '(' && t.back() == ')' && Balanced(t.substr(1, t.size() - 2))) {
    std::string out = "(";
    bool first = true;
    for (const std::string& item : SplitTopLevel(t.substr(1, t.size() - 2), ',')) {
      std::vector<std::string> kv = SplitTopLevel(item, '=');
      // The value is everything after the first '=', not just kv[1], so "a=b=c" keeps "b=c". The
      // name goes through NormName even when the case of values is kept.
      std::string norm = (kv.size() >= 2)
                             ? NormName(kv[0]) + "=" + NormValue(item.substr(item.find('=') + 1), keepCase)
                             : NormValue(item, keepCase);
      if (norm.empty()) continue;
      if (!first) out += ",";
      out += norm;
      first = false;
    }
    return out + ")";
  }
  return keepCase ? t : Lower(t);
}

bool ParseOptions(const std::string& text, OptList* out, bool keepValueCase) {
  // The list is emptied first and filled as items are read, so after a false result it may hold
  // the items before the bad one; ParsedOptions drops such a list.
  out->clear();
  std::optional<std::vector<OptionItem>> items = SplitOptionText(text);
  if (!items) return false;
  for (const OptionItem& item : *items) {
    Opt o;
    std::string name = NormName(item.Head());
    if (item.HasValue()) {
      // Form 2 is "name=value" and form 1 is "no name"; an item that is neither keeps the form a
      // new Opt has, and OptionsText writes it as the bare name.
      o.form = 2;
      o.value = NormValue(item.Value(), keepValueCase);
    } else if (name.rfind("no ", 0) == 0) {
      o.form = 1;
      name = name.substr(3);
    }
    if (name.empty()) return false;
    o.name = name;
    out->push_back(o);
  }
  return true;
}

static bool IsList(const std::string& v) { return v.size() >= 2 && v.front() == '(' && v.back() == ')'; }

const std::optional<OptList>& ParsedOptions(const std::string& text, bool keepValueCase) {
  // One memo for each setting of keepValueCase, since the same text gives different lists under
  // the two. A text that does not parse is held as an empty optional, apart from a valid list with
  // no options.
  static TextMemo<std::optional<OptList>> memos[2];
  return memos[keepValueCase ? 1 : 0].Get(text, [keepValueCase](const std::string& t) {
    std::optional<OptList> list(std::in_place);
    if (!ParseOptions(t, &*list, keepValueCase)) list.reset();
    return list;
  });
}

// One option into the list: a new name at the end, else over the option of its name.
static void MergeOption(OptList* into, const Opt& o) {
  Opt* found = nullptr;
  // Names are compared as they stand, which works because ParseOptions stores them normalised. An
  // option found is changed in place, so the list keeps the order in which names first appeared.
  for (Opt& e : *into)
    if (e.name == o.name) found = &e;
  if (!found) {
    into->push_back(o);
    return;
  }
  // Sub-option lists merge item by item: "(faces=off)" then "(edges=on)".
  if (found->form == 2 && o.form == 2 && IsList(found->value) && IsList(o.value) &&
      o.value.find('=') != std::string::npos && found->value.find('=') != std::string::npos) {
    // Merging "(edges=off)" into "(faces=off,edges=on)" gives "(faces=off,edges=off)". The case is
    // kept in this second parse because the stored values already have the case their option asked
    // for. Lists without '=' do not come here and are replaced whole.
    OptList a, b;
    ParseOptions(found->value.substr(1, found->value.size() - 2), &a, true);
    ParseOptions(o.value.substr(1, o.value.size() - 2), &b, true);
    MergeOptions(&a, b);
    found->value = "(" + OptionsText(a) + ")";
    return;
  }
  *found = o;
}

// Adding 1 option to a full list of capacity 4 reserves max(5, 8) = 8 places. Later options in the
// same list win, as each is merged in turn.
void MergeOptions(OptList* into, const OptList& add) {
  // One growth for the whole list, at least doubling: a list that resolution
  // merges into again and again grows a few times only.
  if (into->capacity() < into->size() + add.size())
    into->reserve(std::max(into->size() + add.size(), 2 * into->capacity()));
  for (const Opt& o : add) MergeOption(into, o);
}

// Treats the one name just as MergeOptions would, without touching the rest of the list. Unlike
// FindOption it does not normalise the name; the caller passes it in NormName form.
void MergeOptionsNamed(OptList* into, const OptList& add, std::string_view name) {
  for (const Opt& o : add)
    if (o.name == name) MergeOption(into, o);
}

std::string OptionsText(const OptList& list) {
  std::string out;
  for (const Opt& o : list) {
    if (!out.empty()) out += ",";
    if (o.form == 1) out += "no ";
    out += o.name;
    if (o.form == 2) out += "=" + o.value;
  }
  return out;
}

// The pointer leads into the caller's list and is good only until that list changes. An absent
// name gives nullptr; an option set with "no" is found, with form 1.
const Opt* FindOption(const OptList& list, const std::string& name) {
  std::string n = NormName(name);
  for (const Opt& o : list)
    if (o.name == n) return &o;
  return nullptr;
}

// ---- Attribute locks --------------------------------------------------------------

static bool ParseVisKinds(const std::string& list, uint32_t* mask) {
  // Visibility has kinds of its own: "lights" covers three bits here, while for colours it is a
  // single kind. "geometry" leaves out windows and lights.
  static const KindAlias kNames[] = {
      {"faces", Bit(kVFaces)},     {"face", Bit(kVFaces)},     {"edges", Bit(kVEdges)},
      {"edge", Bit(kVEdges)},      {"lines", Bit(kVLines)},    {"line", Bit(kVLines)},
      {"polylines", Bit(kVLines)}, {"markers", Bit(kVMarkers)}, {"marker", Bit(kVMarkers)},
      {"text", Bit(kVText)},       {"windows", Bit(kVWindows)}, {"window", Bit(kVWindows)},
      {"polygons", Bit(kVFaces) | Bit(kVEdges)},
      {"geometry", Bit(kVFaces) | Bit(kVEdges) | Bit(kVLines) | Bit(kVMarkers) | Bit(kVText)},
      {"lights", Bit(kVLightFaces) | Bit(kVLightEdges) | Bit(kVLightMarkers)},
      {"light faces", Bit(kVLightFaces)}, {"light edges", Bit(kVLightEdges)},
      {"light markers", Bit(kVLightMarkers)}, {"everything", (1u << kVisKinds) - 1}};
  std::string t = Trim(list);
  if (t.size() >= 2 && t.front() == '(' && t.back() == ')') t = t.substr(1, t.size() - 2);
  *mask = 0;
  for (const std::string& part : SplitTopLevel(t, ',')) {
    std::string k = NormName(part);
    bool found = false;
    for (const KindAlias& a : kNames)
      if (k == a.name) *mask |= a.mask, found = true;
    if (!found) return false;
  }
  return *mask != 0;
}

bool ParseLock(const std::string& value, Lock* out) {
  *out = Lock{};
  std::string t = Trim(value);
  if (IsList(t)) t = t.substr(1, t.size() - 2);
  for (const std::string& raw : SplitTopLevel(t, ',')) {
    std::string item = Trim(raw);
    if (item.empty()) continue;
    std::vector<std::string> kv = SplitTopLevel(item, '=');
    int id = AttrIdOf(kv[0]);
    if (id < 0 || kv.size() > 2) return false;
    if (id == kColor) {
      // A bare "color" locks all kinds; a list replaces this default, so "color=(markers)" locks
      // that kind only. Repeated items add up, because each mask is or-ed into the lock.
      uint32_t m = (1u << kColorKinds) - 1;
      if (kv.size() == 2 && !ParseColorKinds(kv[1], &m)) return false;
      out->color |= m;
    } else if (id == kVisibility || id == kSelectability) {
      uint32_t m = (1u << kVisKinds) - 1;
      if (kv.size() == 2 && !ParseVisKinds(kv[1], &m)) return false;
      (id == kVisibility ? out->vis : out->sel) |= m;
    } else {
      // Only colour, visibility and selectability can be locked by kind; any other attribute is
      // locked whole, and a value after it is an error.
      if (kv.size() == 2) return false;
      // Attribute ids have to stay below 32 for this shift.
      out->attrs |= 1u << id;
    }
  }
  return true;
}

static std::string KindList(uint32_t mask, int count, const char* (*name)(int)) {
  std::string out;
  // Kinds come out in the order of their numbers whatever order they were set in, so equal masks
  // give equal texts.
  for (int k = 0; k < count; ++k) {
    if (!((mask >> k) & 1u)) continue;
    if (!out.empty()) out += ",";
    out += name(k);
  }
  return out;
}

static const char* VisKindName(int k) {
  static const char* const kNames[kVisKinds] = {"faces", "edges",  "lines",        "markers",
                                                "text",  "windows", "light faces", "light edges",
                                                "light markers"};
  // No range check: KindList passes numbers from 0 to kVisKinds - 1 only.
  return kNames[k];
}

std::string LockText(const Lock& lock, bool set) {
  // Three answers are kept apart: no lock set gives "", a lock set but empty gives "no attribute
  // lock", and otherwise the items are listed. The difference matters because a segment's own "no
  // attribute lock" lifts its owner's lock, while setting nothing leaves it in force.
  if (!set) return "";
  if (lock.Empty()) return "no attribute lock";
  std::string items;
  auto add = [&items](const std::string& s) {
    if (!items.empty()) items += ",";
    items += s;
  };
  for (int id = 0; id < kAttrCount; ++id) {
    if (id == kColor && lock.color) {
      // A full mask is written as the bare name, which ParseLock reads back as all kinds. With
      // only markers locked the whole text is "attribute lock=(color=(markers))".
      add(lock.color == (1u << kColorKinds) - 1
              ? std::string("color")
              : "color=(" + KindList(lock.color, kColorKinds, ColorKindName) + ")");
    } else if ((id == kVisibility || id == kSelectability) && (id == kVisibility ? lock.vis : lock.sel)) {
      uint32_t m = id == kVisibility ? lock.vis : lock.sel;
      std::string name = AttrName(id);
      add(m == (1u << kVisKinds) - 1 ? name : name + "=(" + KindList(m, kVisKinds, VisKindName) + ")");
    } else if ((lock.attrs >> id) & 1u) {
      add(AttrName(id));
    }
  }
  return "attribute lock=(" + items + ")";
}

}  // namespace qd
