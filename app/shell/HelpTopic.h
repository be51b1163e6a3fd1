// Help for a command word: the help file opened at the command's topic, found
// through the help context table.
//
// Texts are an FSTRING record followed by the field length by reference.
#pragma once
#include "qvxbase.h"

// Opens the help file at the topic of the command word: the first four characters
// of the text are looked up, case-sensitively, in the help context table; found, the
// help opens at that context, otherwise (or when the text begins with a blank) at
// its contents.
void mFHelpTopic(FSTRING text, const INT4& length);

// The help context table: 6-byte records of a four-character command word
// (upper-case, blank-padded) and a 16-bit little-endian context number, searched in
// order. It holds one record for each word of the command tables; the context
// number of the word in row r (from 1) of table t is t x 1000 + r.
struct HelpContextRecord {
  char word[4];
  unsigned char context[2];
};
static_assert(sizeof(HelpContextRecord) == 6, "help context records are 6 bytes");
constexpr INT4 kHelpContextRecordSize = 6;
// The table's bytes and size (the record count is size / 6).
const unsigned char* mHelpContextTable(INT4& size);
// The context number of the word in row `row` (from 1) of command table `table`.
UINT2 mHelpContextNumber(INT4 table, INT4 row);

// --------------------------------------------------------- replaceable services
// (see qvxservice.h)

// The help context table that mFHelpTopic searches: its bytes and size, a null
// result being a missing table. The default is mHelpContextTable.
class HelpContextSource {
 public:
  virtual ~HelpContextSource() = default;
  virtual const unsigned char* helpTable(INT4& size) { return mHelpContextTable(size); }
};
HelpContextSource& mHelpContextSource();
void mSetHelpContextSource(HelpContextSource* source);  // nullptr restores the default
