// Reading compiled dialog records back (see records.h).
#include "records.h"

#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "dialogs/ClgRecord.h"

using namespace clg;

namespace dlgc {

// Decodes one compiled dialog record and prints it as text. Dump loads the index and data files
// whole, finds the record through the index and lets CheckRecord pass it before following any
// offset inside it; nothing reaches the output stream until then. Quoted fetches texts from the
// record's pool, and TextWords says which words of a box point there. Escaped doubles backslashes
// as well as rewriting line breaks, so a written \n differs from a real break.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\\') out += "\\\\";
    else out += c;
  }
  return out;
}

namespace {

// The words of a box that are text offsets.
std::vector<int> TextWords(const RecordView& r, long at) {
  const int kind = r.word(at + kBoxKind), sub = r.word(at + kBoxSubKind), e0 = r.word(at + kBoxExtra);
  switch (kind) {
    // The two text words of this sub-kind lie behind e0 other words: with e0 = 3 they are words 11
    // and 12.
    case CLG_CHECK: return sub == CLG_CHECK_ANY ? std::vector<int>{8 + e0, 9 + e0} : std::vector<int>{7, 8, 9};
    case CLG_RADIO: return sub == 0 ? std::vector<int>{8, 9} : std::vector<int>{};
    case CLG_EDIT: return {kEditPrefix, kEditSuffix, kEditName};
    case CLG_BUTTON: return {8};
    case CLG_COMBO: {
      std::vector<int> t;
      // The bound is inclusive, giving 3 + 2 * e0 text words: 8 to 10 for e0 = 0, 8 to 14 for e0 =
      // 2.
      for (int i = 8; i <= 10 + 2 * e0; ++i) t.push_back(i);
      return t;
    }
    case CLG_TEXT: return {10};
    case CLG_TOKEN: return sub == CLG_TOK_LITERAL ? std::vector<int>{7} : sub == CLG_TOK_FILENAME ? std::vector<int>{9, 10} : std::vector<int>{};
    default: return {};
  }
}

std::string Quoted(const RecordView& r, int offset) {
  // The header counts the pool's position in 16-bit words, while text offsets count bytes from
  // there: pool word 100 and offset 5 give byte 205.
  const long pool = 2L * r.word(kHdrPool);
  std::string t;
  for (long at = pool + offset; at < static_cast<long>(r.bytes()) && r.data()[at]; ++at) t += static_cast<char>(r.data()[at]);
  return "\"" + Escaped(t) + "\"";
}

std::vector<uint8_t> ReadAll(const std::string& path) {
  // A file that cannot be opened yields an empty vector, which the size tests in Dump then refuse.
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

int Dump(const std::string& inxPath, const std::string& dlgPath, int id, std::ostream& out) {
  const std::vector<uint8_t> inx = ReadAll(inxPath), dlg = ReadAll(dlgPath);
  auto u32 = [&inx](size_t at) { return static_cast<uint32_t>(inx[at] | inx[at + 1] << 8 | inx[at + 2] << 16 | static_cast<uint32_t>(inx[at + 3]) << 24); };
  // The order matters, as each test guards the read after it. The index is a count followed by one
  // four-byte offset per id, so id 3 occupies bytes 16 to 19 and needs at least 20 bytes.
  if (inx.size() < 4 || id < 0 || static_cast<uint32_t>(id) >= u32(0) || inx.size() < 8 + 4 * static_cast<size_t>(id) || u32(4 + 4 * static_cast<size_t>(id)) == kNoRecord) {
    std::cerr << "dlgc: dialog " << id << " has no record\n";
    return 1;
  }
  const size_t at = u32(4 + 4 * static_cast<size_t>(id));
  // A record begins with its own length in bytes, low byte first, and that length counts these two
  // bytes too.
  if (at + 2 > dlg.size() || at + (dlg[at] | dlg[at + 1] << 8) > dlg.size()) {
    std::cerr << "dlgc: the record of dialog " << id << " lies outside the data file\n";
    return 1;
  }
  const RecordView r(std::span<const uint8_t>(dlg.data() + at, static_cast<size_t>(dlg[at] | dlg[at + 1] << 8)));
  const std::string why = CheckRecord(r);
  if (!why.empty()) {
    std::cerr << "dlgc: dialog " << id << ": " << why << "\n";
    return 1;
  }
  out << "record " << id << ": " << r.bytes() << " bytes, flags " << r.word(kHdrFlags) << "\n";
  for (int d = 0; d < r.word(kHdrDialogCount); ++d) {
    const long desc = r.word(r.word(kHdrDialogTable) + d);
    out << "dialog " << d << " " << Quoted(r, r.word(desc + kDescTitle)) << " " << r.word(desc + kDescWidth) << "x" << r.word(desc + kDescHeight)
        << " boxes " << r.word(desc + kDescFirst) << "-" << r.word(desc + kDescLast) << " help " << r.word(desc + kDescHelp) << " groups";
    // Groups lie end to end, each a count and then its members: the words 2 5 6 1 9 print as [5 6]
    // [9].
    long g = r.word(desc + kDescGroups);
    for (int i = 0; i < r.word(desc + kDescGroupCount); ++i) {
      out << " [";
      for (int k = 1; k <= r.word(g); ++k) out << (k > 1 ? " " : "") << r.word(g + k);
      out << "]";
      g += r.word(g) + 1;
    }
    out << "\n";
  }
  const long table = r.word(kHdrBoxTable);
  const long defaults = r.word(kHdrDefaults);
  const int N = r.word(table);
  for (int b = 0; b < N; ++b) {
    const long box = r.word(table + 1 + b);
    const long n = BoxWords(r, box);
    out << "box " << b << ":";
    for (long i = 0; i < n; ++i) out << " " << r.word(box + i);
    for (int t : TextWords(r, box)) out << " " << Quoted(r, r.word(box + t));
    if (r.word(box) == CLG_EDIT) {
      // One word and the N default words precede the edit texts, so defaults = 50 and N = 3 put
      // them at byte 108. An edit box's default word is a byte offset from there; for other boxes
      // it is the value itself.
      const long texts = 2 * defaults + 2 + 2L * N;
      std::string t;
      for (long k = texts + r.uword(defaults + 1 + b); k < static_cast<long>(r.bytes()) && r.data()[k]; ++k) t += static_cast<char>(r.data()[k]);
      out << " default \"" << Escaped(t) << "\"";
    } else {
      out << " default " << r.uword(defaults + 1 + b);
    }
    out << "\n";
  }
  out << "program:";
  const long program = r.word(kHdrProgram);
  for (int i = 1; i <= r.word(program); ++i) out << " " << r.word(program + i);
  out << "\n";
  for (int i = 0; i < r.word(kHdrRuleCount); ++i) {
    const long rule = r.word(r.word(kHdrRules) + i);
    out << "rule " << r.word(rule) << ":";
    for (int k = 0; k < r.word(rule + 1); ++k) out << " " << r.word(rule + 2 + k);
    // Such a rule carries one more word after its counted operands, a text offset: with two
    // operands it is word 4 of the rule.
    if (r.word(rule) == 7) out << " " << Quoted(r, r.word(rule + 2 + r.word(rule + 1)));
    out << "\n";
  }
  return 0;
}


}  // namespace dlgc
