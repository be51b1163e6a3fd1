// cdlc: compiles command definitions written in our definition language into the
// compiled command-definition file that the program reads (QXS12CMD.CMD).
//
//   cdlc OUTPUT SOURCE...
//
// The sources are read in the order given, as one text. A source that breaks the
// language is refused: the compiler prints "FILE:LINE: " and the program's own
// definition-error text (the routine behind mReportCDLError) and exits with 1,
// writing nothing.
//
// The language, one statement per line ("#" starts a comment):
//
//   BEGIN_COMMAND NAME               a command; its key is the first four letters
//     definition statements
//     BEGIN_SUBCOMMAND NAME          a subcommand; nested ones are its children
//       definition statements
//       REQUIRED                     must be given (below its parent)
//       REPEATABLE                   may be given more than once
//       EXCLUDED NAME...             not permitted together with these
//     END_SUBCOMMAND
//   END_COMMAND
//
// Definition statements: SUBCOMMAND_REQUIRED (at least one subcommand must be
// given); ONE_OF NAME... (exactly one of these subcommands must be given);
// PRE_PROCESS, POST_PROCESS, VALIDATION NAME (hook routines; only names the
// program's hook tables hold are accepted); PATTERN NAME followed by INPUT and
// OUTPUT argument definitions, each followed by its qualifiers:
//
//   TYPE COLUMNS OR CONSTANTS ...    kinds accepted; XOR instead of OR: all of one kind
//   NUM_ARGS MIN [MAX|*]             how many arguments (default 1 1)
//   COL_TYPE ANY|NUMERIC|DATE_TIME|TEXT [OR|XOR ...]
//   VALID_CONSTANTS KIND [RANGE] [{v, v, ...}]   a range is [low, high] with ( ) for
//                                    an excluded bound; TEXT ranges count characters
//   DEFAULT_VALUE NUMBER
//   NO_MISSINGS  WILL_BE_MODIFIED  EQUAL_LENGTH_COLUMNS
//   EQUAL_LENGTH_COLUMNS_OR_EMPTY  EMPTY_COL_ALLOWED
//
// Patterns are written in ascending order of their names, as the reader tries them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "interp/cdl/CDLErrorText.h"
#include "interp/cdl/CDLFormat.h"

namespace {

// The hook routines the program's tables hold: only post-process routines exist.
const std::set<std::string> kPostProcessHooks = {"mAreMROptArgsEqual", "mAreQuadColsValid",
                                                 "mAreTargetValuesValid", "mCheckLayout",
                                                 "mPOWEPostProcSSqMeans", "mQMergeCheck"};

struct CompileError {
  std::string name;  // the definition being compiled
  int reason;
  std::string text;
};

// ---------------------------------------------------------------------- model
struct ConArg {
  std::uint32_t valid = CDL_REAL;
  double low = kMissingValue;
  std::uint32_t lowExclusive = 0;
  double high = kMissingValue;
  std::uint32_t highExclusive = 0;
  std::vector<double> values;
};

struct ColArg {
  std::uint32_t relation = 0;
  std::vector<std::uint32_t> types;
  std::uint32_t equalLength = 0;
  std::uint32_t equalLengthOrEmpty = 0;
  std::uint32_t emptyAllowed = 0;
};

struct ArgDef {
  bool input = true;
  std::uint16_t minArgs = 1;
  std::uint16_t maxArgs = 1;
  std::uint32_t missingAllowed = 1;
  std::uint32_t relationship = 0;
  double defaultValue = kMissingValue;
  std::uint32_t willBeModified = 0;
  bool columns = false, constants = false, matrices = false;
  std::optional<ColArg> col;
  std::optional<ConArg> con;
  bool typeGiven = false;
};

struct Pattern {
  std::string name;
  std::vector<ArgDef> inputs, outputs;
};

struct Definition {
  std::string name;
  std::uint32_t subcommandRequired = 0;
  std::string pre, post, validation;
  std::vector<std::string> group;
  std::map<std::string, Pattern> patterns;  // ordered by name
  // Subcommand fields.
  std::vector<std::string> excluded;
  std::uint32_t required = 0;
  std::uint32_t repeatable = 0;
  std::vector<std::unique_ptr<Definition>> children;
};

// ---------------------------------------------------------------------- output
class Writer {
 public:
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void U16(std::uint16_t v) {
    bytes_.push_back(static_cast<char>(v & 0xFF));
    bytes_.push_back(static_cast<char>(v >> 8));
  }
  void F64(double v) {
    std::uint64_t bits;
    static_assert(sizeof bits == sizeof v);
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
  }
  void Text(const std::string& s) {
    I32(static_cast<std::int32_t>(s.size() + 1));
    bytes_.append(s);
    bytes_.push_back('\0');
  }
  void Raw(const char* s, size_t n) { bytes_.append(s, n); }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

void WriteArgDef(Writer& w, const ArgDef& d) {
  w.U32(d.input ? CDL_INPUT_ARG_DEF : CDL_OUTPUT_ARG_DEF);
  w.U32(3);  // kept word
  w.U16(d.minArgs);
  w.U16(d.maxArgs);
  w.U32(0);  // kept word
  w.U32(d.missingAllowed);
  w.U32(d.relationship);
  w.F64(d.defaultValue);
  w.U32(d.willBeModified);
  w.U32(d.col ? 1 : 0);
  if (d.col) {
    w.U32(CDL_COL_ARG);
    w.U32(d.col->relation);
    w.I32(static_cast<std::int32_t>(d.col->types.size()));
    for (std::uint32_t t : d.col->types) w.U32(t);
    w.U32(d.col->equalLength);
    w.U32(d.col->equalLengthOrEmpty);
    w.U32(d.col->emptyAllowed);
  }
  w.U32(d.con ? 1 : 0);
  if (d.con) {
    w.U32(CDL_CON_ARG);
    w.U32(d.con->valid);
    w.F64(d.con->low);
    w.U32(d.con->lowExclusive);
    w.F64(d.con->high);
    w.U32(d.con->highExclusive);
    w.I32(static_cast<std::int32_t>(d.con->values.size()));
    for (double v : d.con->values) w.F64(v);
  }
  w.U32(d.matrices ? 1 : 0);
  if (d.matrices) w.U32(CDL_MAT_ARG);
}

void WriteCommon(Writer& w, const Definition& d) {
  w.Text(d.name);
  w.U32(d.subcommandRequired);
  w.U32(1);  // kept word
  w.Text(d.pre);
  w.Text(d.post);
  w.Text(d.validation);
  w.I32(static_cast<std::int32_t>(d.group.size()));
  for (const std::string& g : d.group) w.Text(g);
  w.I32(static_cast<std::int32_t>(d.patterns.size()));
  for (const auto& [name, p] : d.patterns) {
    w.U32(CDL_ARG_PATTERN);
    w.Text(p.name);
    w.I32(static_cast<std::int32_t>(p.inputs.size()));
    for (const ArgDef& a : p.inputs) WriteArgDef(w, a);
    w.I32(static_cast<std::int32_t>(p.outputs.size()));
    for (const ArgDef& a : p.outputs) WriteArgDef(w, a);
  }
}

void WriteSubcommand(Writer& w, const Definition& d) {
  w.U32(CDL_QVX_SUBCMND);
  w.U32(0);  // skipped word
  WriteCommon(w, d);
  w.I32(static_cast<std::int32_t>(d.excluded.size()));
  for (const std::string& e : d.excluded) w.Text(e);
  w.U32(d.required);
  w.U32(d.repeatable);
  w.I32(static_cast<std::int32_t>(d.children.size()));
  for (const auto& c : d.children) WriteSubcommand(w, *c);
}

void WriteCommand(Writer& w, const Definition& d) {
  w.U32(CDL_QVX_CMND);
  WriteCommon(w, d);
  w.I32(static_cast<std::int32_t>(d.children.size()));
  for (const auto& c : d.children) WriteSubcommand(w, *c);
}

// ---------------------------------------------------------------------- parsing
struct Line {
  std::string file;
  int number = 0;
  std::vector<std::string> words;
  std::string rest;  // the text after the first word
};

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

bool ParseNumber(const std::string& text, double& value) {
  const std::string t = Trim(text);
  if (t.empty()) return false;
  if (t == "*") {
    value = kMissingValue;
    return true;
  }
  char* end = nullptr;
  value = std::strtod(t.c_str(), &end);
  return end && *end == '\0' && std::isfinite(value);
}

class Compiler {
 public:
  explicit Compiler(std::vector<Line> lines) : lines_(std::move(lines)) {}

  // Compiles every command; throws CompileError with the line it stopped at.
  std::vector<std::unique_ptr<Definition>> Run() {
    std::vector<std::unique_ptr<Definition>> commands;
    std::set<std::string> keys;
    while (at_ < lines_.size()) {
      last_ = at_;
      const Line& l = lines_[at_];
      if (l.words[0] != "BEGIN_COMMAND") Fail(l.words.size() > 1 ? l.words[1] : "", 12, l.words[0]);
      if (l.words.size() != 2) Fail(l.words.size() > 1 ? l.words[1] : "", 15, Trim(l.rest));
      const std::string name = l.words[1];
      std::string key = name.substr(0, 4);
      key.resize(4, ' ');
      if (!keys.insert(key).second) Fail(name, 14, name);
      ++at_;
      auto command = std::make_unique<Definition>();
      command->name = name;
      ReadBody(*command, /*command=*/true);
      commands.push_back(std::move(command));
    }
    return commands;
  }

  // The line the compiler stopped at (the last line when the sources ended early).
  const Line* Stopped() const { return lines_.empty() ? nullptr : &lines_[std::min(last_, lines_.size() - 1)]; }

 private:
  [[noreturn]] void Fail(const std::string& name, int reason, const std::string& text) {
    throw CompileError{name, reason, text};
  }

  void ReadBody(Definition& d, bool command) {
    Pattern* pattern = nullptr;
    ArgDef* arg = nullptr;
    std::set<std::string> childNames;
    for (;;) {
      if (at_ >= lines_.size()) Fail(d.name, command ? 13 : 16, "");
      last_ = at_;
      const Line& l = lines_[at_];
      const std::string& k = l.words[0];
      const size_t n = l.words.size();
      auto args = [&](size_t from) { return std::vector<std::string>(l.words.begin() + from, l.words.end()); };
      if (k == (command ? "END_COMMAND" : "END_SUBCOMMAND")) {
        if (n != 1) Fail(d.name, 5, k);
        if (arg) Finish(d, *arg);
        ++at_;
        return;
      }
      if (k == "END_COMMAND" || k == "BEGIN_COMMAND") Fail(d.name, command ? 13 : 16, "");
      ++at_;
      if (k == "BEGIN_SUBCOMMAND") {
        if (arg) Finish(d, *arg);
        arg = nullptr;
        pattern = nullptr;
        if (n != 2) Fail(d.name, 4, k);
        auto child = std::make_unique<Definition>();
        child->name = l.words[1];
        if (!childNames.insert(child->name).second) Fail(d.name, 12, k + " " + child->name);
        ReadBody(*child, false);
        d.children.push_back(std::move(child));
        continue;
      }
      if (k == "PATTERN") {
        if (arg) Finish(d, *arg);
        arg = nullptr;
        if (n != 2) Fail(d.name, 4, k);
        if (d.patterns.count(l.words[1])) Fail(d.name, 12, k + " " + l.words[1]);
        pattern = &d.patterns[l.words[1]];
        pattern->name = l.words[1];
        continue;
      }
      if (k == "INPUT" || k == "OUTPUT") {
        if (!pattern) Fail(d.name, 12, k);
        if (n != 1) Fail(d.name, 5, k);
        if (arg) Finish(d, *arg);
        auto& side = k == "INPUT" ? pattern->inputs : pattern->outputs;
        side.emplace_back();
        arg = &side.back();
        arg->input = k == "INPUT";
        continue;
      }
      if (k == "SUBCOMMAND_REQUIRED" || (!command && (k == "REQUIRED" || k == "REPEATABLE"))) {
        if (n != 1) Fail(d.name, 5, k);
        (k == "SUBCOMMAND_REQUIRED" ? d.subcommandRequired : k == "REQUIRED" ? d.required : d.repeatable) = 1;
        continue;
      }
      if (k == "ONE_OF" || (!command && k == "EXCLUDED")) {
        if (n < 2) Fail(d.name, 4, k);
        auto names = args(1);
        auto& list = k == "ONE_OF" ? d.group : d.excluded;
        list.insert(list.end(), names.begin(), names.end());
        continue;
      }
      if (k == "PRE_PROCESS" || k == "POST_PROCESS" || k == "VALIDATION") {
        if (n != 2) Fail(d.name, 4, k);
        // Only post-process routines exist; a name the tables lack would let the
        // parse go on as if the hook had passed, so it is refused here.
        if (k != "POST_PROCESS" || !kPostProcessHooks.count(l.words[1])) Fail(d.name, 11, k + " " + l.words[1]);
        (k == "PRE_PROCESS" ? d.pre : k == "POST_PROCESS" ? d.post : d.validation) = l.words[1];
        continue;
      }
      if (!arg) Fail(d.name, 12, k);
      Qualifier(d, *arg, l);
    }
  }

  void Qualifier(const Definition& d, ArgDef& a, const Line& l) {
    const std::string& k = l.words[0];
    const size_t n = l.words.size();
    const std::string rest = Trim(l.rest);
    if (k == "NO_MISSINGS" || k == "WILL_BE_MODIFIED" || k == "EQUAL_LENGTH_COLUMNS" ||
        k == "EQUAL_LENGTH_COLUMNS_OR_EMPTY" || k == "EMPTY_COL_ALLOWED") {
      if (n != 1) Fail(d.name, 5, k);
      if (k == "NO_MISSINGS") {
        a.missingAllowed = 0;
      } else if (k == "WILL_BE_MODIFIED") {
        a.willBeModified = 1;
      } else {
        if (!a.col) Fail(d.name, 0, k);
        (k == "EQUAL_LENGTH_COLUMNS" ? a.col->equalLength
         : k == "EMPTY_COL_ALLOWED"  ? a.col->emptyAllowed
                                     : a.col->equalLengthOrEmpty) = 1;
      }
      return;
    }
    if (n < 2) {
      if (k == "TYPE" || k == "NUM_ARGS" || k == "COL_TYPE" || k == "VALID_CONSTANTS" || k == "DEFAULT_VALUE")
        Fail(d.name, 4, k);
      Fail(d.name, 0, k);
    }
    if (k == "TYPE") return Type(d, a, l);
    if (k == "NUM_ARGS") {
      double lo = 0, hi = 0;
      if (n > 3 || !ParseNumber(l.words[1], lo) || lo < 0 || lo > 65535 || lo != std::floor(lo)) Fail(d.name, 6, rest);
      hi = lo;
      if (n == 3) {
        if (l.words[2] == "*") hi = 65535;
        else if (!ParseNumber(l.words[2], hi) || hi > 65535 || hi != std::floor(hi)) Fail(d.name, 6, rest);
      }
      if (hi < lo || hi < 1) Fail(d.name, 6, rest);
      a.minArgs = static_cast<std::uint16_t>(lo);
      a.maxArgs = static_cast<std::uint16_t>(hi);
      return;
    }
    if (k == "COL_TYPE") return ColType(d, a, l);
    if (k == "VALID_CONSTANTS") return ValidConstants(d, a, l);
    if (k == "DEFAULT_VALUE") {
      double v = 0;
      if (n != 2 || !ParseNumber(l.words[1], v) || v == kMissingValue) Fail(d.name, 3, rest);
      if (!a.con) Fail(d.name, 0, k);
      a.defaultValue = v;
      return;
    }
    Fail(d.name, 0, k);
  }

  // Walks a list of words joined by one connector, OR or XOR throughout ("A OR B OR
  // C"): each word goes to take; a connector where a word belongs, or a word that is
  // not a connector between two words, fails with reason; mixed connectors or a
  // trailing one fail with reason 8. The result says whether the connector was XOR.
  template <typename Take>
  bool Alternatives(const Definition& d, const Line& l, int reason, Take take) {
    std::string connector;
    for (size_t i = 1; i < l.words.size(); ++i) {
      const std::string& w = l.words[i];
      if (i % 2 == 0) {
        if (w != "OR" && w != "XOR") Fail(d.name, reason, w);
        if (!connector.empty() && connector != w) Fail(d.name, 8, Trim(l.rest));
        connector = w;
        continue;
      }
      if (!take(w)) Fail(d.name, reason, w);
    }
    if (l.words.size() % 2 == 1) Fail(d.name, 8, Trim(l.rest));  // ends in a connector
    return connector == "XOR";
  }

  void Type(const Definition& d, ArgDef& a, const Line& l) {
    a.columns = a.constants = a.matrices = false;
    const bool exclusive = Alternatives(d, l, 2, [&a](const std::string& w) {
      if (w == "COLUMNS") a.columns = true;
      else if (w == "CONSTANTS") a.constants = true;
      else if (w == "MATRICES") a.matrices = true;
      else return false;
      return true;
    });
    a.relationship = exclusive ? kCDLArgXor : 0;
    a.typeGiven = true;
    if (a.columns && !a.col) a.col = ColArg{};
    if (a.constants && !a.con) a.con = ConArg{};
  }

  void ColType(const Definition& d, ArgDef& a, const Line& l) {
    if (!a.col) Fail(d.name, 0, l.words[0]);
    a.col->types.clear();
    const bool exclusive = Alternatives(d, l, 1, [&a](const std::string& w) {
      if (w == "ANY") a.col->types.push_back(CDL_ANY);
      else if (w == "NUMERIC") a.col->types.push_back(CDL_NUMERIC);
      else if (w == "DATE_TIME") a.col->types.push_back(CDL_DATE_TIME_COL);
      else if (w == "TEXT") a.col->types.push_back(CDL_TEXT_COL);
      else return false;
      return true;
    });
    a.col->relation = exclusive ? kCDLColTypeXor : 0;
  }

  void ValidConstants(const Definition& d, ArgDef& a, const Line& l) {
    if (!a.con) Fail(d.name, 0, l.words[0]);
    static const std::map<std::string, std::uint32_t> kinds = {
        {"REAL", CDL_REAL},       {"INTEGER", CDL_INTEGER},           {"STORED_CONSTANT", CDL_STORED_CONSTANT},
        {"GENERAL", CDL_GENERAL}, {"TEXT", CDL_TEXT},                 {"DATE_TIME", CDL_DATE_TIME},
        {"IN_FILE_NAME", CDL_IN_FILE_NAME}, {"OUT_FILE_NAME", CDL_OUT_FILE_NAME}, {"VAR_NAME", CDL_VAR_NAME}};
    const auto kind = kinds.find(l.words[1]);
    if (kind == kinds.end()) Fail(d.name, 9, l.words[1]);
    ConArg c;
    c.valid = kind->second;
    // What follows the kind: a range and a value list, in that order.
    std::string rest = Trim(l.rest.substr(l.rest.find(l.words[1]) + l.words[1].size()));
    const bool limits = !rest.empty();
    const bool numeric = c.valid == CDL_REAL || c.valid == CDL_INTEGER;
    if (limits && !numeric && c.valid != CDL_TEXT) Fail(d.name, 10, l.words[1]);
    if (!rest.empty() && (rest[0] == '[' || rest[0] == '(')) {
      const size_t close = rest.find_first_of("])");
      if (close == std::string::npos) Fail(d.name, 6, rest);
      const std::string inside = rest.substr(1, close - 1);
      const size_t comma = inside.find(',');
      double lo = 0, hi = 0;
      if (comma == std::string::npos || !ParseNumber(inside.substr(0, comma), lo) ||
          !ParseNumber(inside.substr(comma + 1), hi) || lo == kMissingValue || hi == kMissingValue || hi < lo)
        Fail(d.name, 6, rest.substr(0, close + 1));
      c.low = lo;
      c.high = hi;
      c.lowExclusive = rest[0] == '(' ? 1 : 0;
      c.highExclusive = rest[close] == ')' ? 1 : 0;
      rest = Trim(rest.substr(close + 1));
    }
    if (!rest.empty()) {
      if (c.valid == CDL_TEXT || rest.front() != '{' || rest.back() != '}') Fail(d.name, 7, rest);
      std::stringstream items(rest.substr(1, rest.size() - 2));
      std::string item;
      while (std::getline(items, item, ',')) {
        double v = 0;
        if (!ParseNumber(item, v)) Fail(d.name, 7, rest);
        c.values.push_back(v);
      }
      if (c.values.empty()) Fail(d.name, 7, rest);
    }
    a.con = c;
  }

  void Finish(const Definition& d, ArgDef& a) {
    if (!a.typeGiven) Fail(d.name, 4, "TYPE");
    if (a.col && a.col->types.empty()) a.col->types.push_back(CDL_ANY);
  }

  std::vector<Line> lines_;
  size_t at_ = 0;
  size_t last_ = 0;
};

bool ReadSource(const std::string& file, std::vector<Line>& lines) {
  std::ifstream in(file);
  if (!in) return false;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    const size_t hash = text.find('#');
    if (hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    Line l;
    l.file = file;
    l.number = number;
    for (std::string w; words >> w;) l.words.push_back(w);
    if (l.words.empty()) continue;
    const std::string t = Trim(text);
    l.rest = t.substr(l.words[0].size());
    lines.push_back(std::move(l));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: cdlc OUTPUT SOURCE...\n";
    return 2;
  }
  std::vector<Line> lines;
  for (int i = 2; i < argc; ++i) {
    if (!ReadSource(argv[i], lines)) {
      std::cerr << argv[i] << ": cannot be read\n";
      return 1;
    }
  }
  Compiler compiler(lines);
  std::vector<std::unique_ptr<Definition>> commands;
  try {
    commands = compiler.Run();
  } catch (const CompileError& e) {
    if (const Line* at = compiler.Stopped()) std::cerr << at->file << ":" << at->number << ": ";
    std::cerr << mFormatCDLError(e.name, e.reason, e.text) << "\n";
    return 1;
  }
  Writer w;
  w.U32(CDL_HEADER);
  w.I32(kCDLHeaderCompared);
  w.Raw(kCDLHeaderText, kCDLHeaderCompared);
  for (const auto& c : commands) WriteCommand(w, *c);
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(w.Bytes().data(), static_cast<std::streamsize>(w.Bytes().size()));
  if (!out) {
    std::cerr << argv[1] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
