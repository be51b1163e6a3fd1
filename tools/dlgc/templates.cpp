// Expansion of dialog-source templates (see templates.h).
#include "templates.h"

#include <map>
#include <set>

namespace dlgc {

namespace {

// Expands templates in a single pass over the source lines. ExpandTemplates stores each template's
// body unprocessed, and at an EXPAND reads the values, checks them against the keys the body names
// and instantiates the body line by line into the output. A template must therefore be defined
// above its first use. Every refusal is thrown from here as a TemplateError, so a caller gets
// either the whole expansion or none.
[[noreturn]] void Refuse(int line, const std::string& why) { throw TemplateError{line, why}; }

struct Template {
  // The line of the TEMPLATE statement, kept to report a template still open at the end of the
  // source.
  int line = 0;
  std::vector<SourceLine> body;
};

// The first word of a line, and where the rest begins.
std::string FirstWord(const std::string& text, size_t& rest) {
  size_t i = text.find_first_not_of(" \t");
  // For a blank text rest is set to its end, so a caller can still cut the remainder with substr.
  if (i == std::string::npos) return rest = text.size(), "";
  size_t end = text.find_first_of(" \t", i);
  if (end == std::string::npos) end = text.size();
  rest = end;
  return text.substr(i, end - i);
}

// KEY="value" pairs of an EXPAND statement.
std::map<std::string, std::string> ReadValues(const std::string& text, size_t at, int line) {
  std::map<std::string, std::string> values;
  while (true) {
    at = text.find_first_not_of(" \t\r", at);
    // A # starts a comment only where a key could begin; inside a quoted value it is an ordinary
    // character.
    if (at == std::string::npos || text[at] == '#') break;
    const size_t equals = text.find('=', at);
    if (equals == std::string::npos || equals + 1 >= text.size() || text[equals + 1] != '"')
      Refuse(line, "KEY=\"value\" is expected");
    const std::string key = text.substr(at, equals - at);
    // The key is everything up to the next equals sign, so a stray word shows up as a blank inside
    // it: A B="x" gives the key "A B" and is refused.
    if (key.empty() || key.find_first_of(" \t") != std::string::npos) Refuse(line, "KEY=\"value\" is expected");
    size_t i = equals + 2;
    std::string value;
    for (;; ++i) {
      if (i >= text.size()) Refuse(line, "a text is not closed");
      if (text[i] == '"') break;
      if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '"') ++i;  // \" is a quote
      value += text[i];
    }
    if (!values.emplace(key, value).second) Refuse(line, "the key " + key + " is given twice");
    at = i + 1;
  }
  return values;
}

// The key of an optional line ("?KEY line"), empty for another line; line receives
// the line without its mark.
std::string OptionalKey(const std::string& text, std::string& line) {
  line = text;
  const size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos || text[start] != '?') return "";
  size_t rest = 0;
  const std::string key = FirstWord(text.substr(start + 1), rest);
  // Indentation and the blank after the key both stay: "  ?KEY text" becomes "   text", with three
  // spaces.
  line = text.substr(0, start) + text.substr(start + 1 + rest);
  return key;
}

// The keys a template's lines name, as placeholders or as optional-line marks.
std::set<std::string> KeysOf(const Template& t) {
  std::set<std::string> keys;
  for (const SourceLine& source : t.body) {
    std::string text;
    const std::string key = OptionalKey(source.text, text);
    if (!key.empty()) keys.insert(key);
    for (size_t i = text.find('{'); i != std::string::npos; i = text.find('{', i + 1)) {
      const size_t close = text.find('}', i);
      // An unclosed brace only ends the scan of this line; Instantiate refuses it if the line is
      // used.
      if (close == std::string::npos) break;
      keys.insert(text.substr(i + 1, close - i - 1));
    }
  }
  return keys;
}

// A template line with its placeholders replaced; nothing when it is an optional
// line whose key the member does not give.
bool Instantiate(const SourceLine& source, const std::map<std::string, std::string>& values, int expandLine,
                 std::string& out) {
  std::string text;
  const std::string key = OptionalKey(source.text, text);
  // This comes before any replacement, so a dropped line may hold placeholders without values.
  // Presence alone counts: KEY="" keeps the line.
  if (!key.empty() && !values.count(key)) return false;
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') {
      out += text[i];
      continue;
    }
    const size_t close = text.find('}', i);
    if (close == std::string::npos) Refuse(source.line, "a placeholder is not closed");
    const std::string key = text.substr(i + 1, close - i - 1);
    const auto found = values.find(key);
    if (found == values.end()) Refuse(expandLine, "no value for {" + key + "} of the template's line " + std::to_string(source.line));
    // The value is appended without being scanned again, so braces inside it stay as text.
    out += found->second;
    i = close;
  }
  return true;
}

}  // namespace

std::vector<SourceLine> ExpandTemplates(const std::vector<std::string>& lines) {
  std::map<std::string, Template> templates;
  std::vector<SourceLine> out;
  // Points into the map, whose elements keep their address when others are added.
  Template* open = nullptr;
  for (size_t n = 0; n < lines.size(); ++n) {
    const int line = static_cast<int>(n) + 1;
    const std::string& text = lines[n];
    size_t rest = 0;
    const std::string word = FirstWord(text, rest);
    // Tested before the other statements, so an EXPAND inside a body is stored as plain text, and
    // it is not expanded when the body is instantiated either.
    if (open) {
      if (word == "END_TEMPLATE") open = nullptr;
      else if (word == "TEMPLATE") Refuse(line, "TEMPLATE inside a template: END_TEMPLATE is missing");
      else open->body.push_back({text, line, 0});
      continue;
    }
    if (word == "TEMPLATE") {
      const std::string name = FirstWord(text.substr(rest), rest);
      if (name.empty()) Refuse(line, "TEMPLATE NAME is expected");
      if (templates.count(name)) Refuse(line, "the template " + name + " is defined twice");
      open = &templates[name];
      open->line = line;
    } else if (word == "END_TEMPLATE") {
      Refuse(line, "END_TEMPLATE without TEMPLATE");
    } else if (word == "EXPAND") {
      size_t after = 0;
      const std::string name = FirstWord(text.substr(rest), after);
      const auto found = templates.find(name);
      if (found == templates.end()) Refuse(line, "no template is named " + name);
      // after counts from rest, not from the start of the line: for EXPAND BOX A="1" they are 6
      // and 4, and reading resumes at 10.
      const auto values = ReadValues(text, rest + after, line);
      const std::set<std::string> keys = KeysOf(found->second);
      for (const auto& [key, value] : values)
        if (!keys.count(key)) Refuse(line, "the template " + name + " has no " + key);
      std::string expanded;
      for (const SourceLine& source : found->second.body)
        if (Instantiate(source, values, line, expanded)) out.push_back({expanded, source.line, line});
    } else {
      out.push_back({text, line, 0});
    }
  }
  if (open) Refuse(open->line, "END_TEMPLATE is missing");
  return out;
}

}  // namespace dlgc
