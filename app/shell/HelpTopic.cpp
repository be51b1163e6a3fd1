// Help for a command word and the help context table (see HelpTopic.h).
//
// The table has the layout of the program's "HELPRES" resource (6-byte records of a
// blank-padded upper-case word and a 16-bit little-endian context number, no
// header). It is generated here from the command tables, so that it always holds
// one record for each command word: the main program is assembled from a static
// library, whose resource-only objects the linker would not bring into the program.
#include "shell/HelpTopic.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "interp/CommandTables.h"
#include "qvxservice.h"
#include "shell/ShellWindowServices.h"

namespace {

// One record for each distinct word, in table order (tables 1 to 8); a word that
// stands in several places keeps the context of its first one.
std::vector<unsigned char> BuildTable() {
  std::vector<HelpContextRecord> records;
  for (INT4 t = 1; t <= kCommandTableCount; ++t) {
    INT4 position = 0;
    for (const CommandTableRow& row : mCommandTableRows(t)) {
      ++position;
      HelpContextRecord record;
      std::memset(record.word, ' ', sizeof record.word);
      std::memcpy(record.word, row.word, std::min<size_t>(std::strlen(row.word), sizeof record.word));
      bool known = false;
      for (const HelpContextRecord& r : records) known = known || std::memcmp(r.word, record.word, 4) == 0;
      if (known) continue;
      const UINT2 context = mHelpContextNumber(t, position);
      record.context[0] = static_cast<unsigned char>(context & 0xFF);
      record.context[1] = static_cast<unsigned char>(context >> 8);
      records.push_back(record);
    }
  }
  std::vector<unsigned char> bytes(records.size() * sizeof(HelpContextRecord));
  if (!bytes.empty()) std::memcpy(bytes.data(), records.data(), bytes.size());
  return bytes;
}

// The table in use: the generated one, or the one a test puts in its place.
constinit ServiceSlot<HelpContextSource> g_table;

}  // namespace

HelpContextSource& mHelpContextSource() { return g_table.get(); }
void mSetHelpContextSource(HelpContextSource* source) { g_table.install(source); }

UINT2 mHelpContextNumber(INT4 table, INT4 row) { return static_cast<UINT2>(table * 1000 + row); }

const unsigned char* mHelpContextTable(INT4& size) {
  static const std::vector<unsigned char> table = BuildTable();
  size = static_cast<INT4>(table.size());
  return table.data();
}

void mFHelpTopic(FSTRING text, const INT4& length) {
  char word[4] = {' ', ' ', ' ', ' '};
  if (text.ptText && length > 0) std::memcpy(word, text.ptText, static_cast<size_t>(std::min<INT4>(length, 4)));

  bool found = false;
  UINT4 context = 0;
  INT4 size = 0;
  const unsigned char* table = word[0] != ' ' ? mHelpContextSource().helpTable(size) : nullptr;
  if (table) {
    for (INT4 at = 0; at + kHelpContextRecordSize <= size; at += kHelpContextRecordSize) {
      if (std::memcmp(table + at, word, 4) != 0) continue;
      context = static_cast<UINT4>(table[at + 4]) | (static_cast<UINT4>(table[at + 5]) << 8);
      found = true;
      break;
    }
  }
  if (found)
    mCallHelp(mGetFrameWindow(), mGetHelpFileName(), kHelpContext, context);
  else
    mCallHelp(mGetFrameWindow(), mGetHelpFileName(), kHelpContents, 0);
}
