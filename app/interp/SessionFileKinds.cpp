// The kinds of session file and the rules applied to a name (see SessionFileKinds.h).
#include "interp/SessionFileKinds.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string_view>

#include "interp/CommandKit.h"
#include "interp/FileServices.h"
#include "interp/InterpreterSizes.h"
#include "interp/OutputLine.h"
#include "interp/SessionFiles.h"
#include "qvxmessages.h"

namespace {

// Answers from tables how a session file of a given kind is named, which status line announces it
// and what becomes of a file already there. FILENAME builds the full name from the kind's row and
// has it checked, mExistingFilePolicy looks up the action, and FILESTAT prints the kind's line.
// The device tests go by the text of the name alone. No state is kept between calls; each routine
// works from its arguments and the constant tables.
constexpr const char* kStoredIn = "Retrieving worksheet from file: ";
constexpr const char* kSavedIn = "Saving worksheet in file: ";

// Kinds 1 to 26 by their number, then the row of any other kind.
constexpr std::array<SessionFileKind, 27> kKinds = {{
    {1, ".DAT", nullptr, "Entering data from file: ", "Writing data to file: "},
    {2, ".QXW", "QUORVEX.QXW", kStoredIn, kSavedIn},
    {3, ".QVX", "QUORVEX.QVX", "Executing from file: ", "Storing in file: "},
    {4, ".LIS", nullptr, nullptr, "Collecting Quorvex session in file: "},
    {5, "", nullptr, nullptr, nullptr},
    {6, "", nullptr, nullptr, nullptr},
    {7, ".QXN", "QUORVEX.QXN", nullptr, "Collecting keyboard input (commands and data) "},
    {8, ".MAC", nullptr, "Executing from file: ", nullptr},
    {9, "", nullptr, nullptr, nullptr},
    {10, ".QXT", "QUORVEX.QXT", kStoredIn, kSavedIn},
    {11, "", nullptr, nullptr, nullptr},
    {12, ".LOT", nullptr, kStoredIn, kSavedIn},
    {13, ".PLT", nullptr, nullptr, "Saving graphics file: "},
    {14, ".DEV", nullptr, nullptr, nullptr},
    {15, "", nullptr, nullptr, nullptr},
    {16, "", nullptr, nullptr, nullptr},
    {17, "", nullptr, nullptr, nullptr},
    {18, "", kTwoLevelCatalogueName, nullptr, nullptr},
    {19, "", kPlackettBurmanCatalogueName, nullptr, nullptr},
    {20, ".QXG", "QUORVEX.QXG", nullptr, nullptr},
    {21, ".QXP", nullptr, "Importing graphics file: ", nullptr},
    {22, ".QXG", "QUORVEX.QXG", nullptr, "Saving graphics file: "},
    {23, "", nullptr, nullptr, nullptr},
    {24, "", nullptr, nullptr, nullptr},
    {25, "", "QVXGRAPH.MSG", nullptr, nullptr},
    {26, ".QXJ", "QUORVEX.QXJ", nullptr, nullptr},
    {0, "", "QUORVEX.QXW", nullptr, nullptr},
}};

// The existing-file policy by kind (columns) and state (rows: interactive with the
// default name, interactive with a name given, batch with the default name, batch
// with a name given). Kinds not listed take 0.
constexpr INT4 kPolicyKinds[] = {1, 2, 3, 4, 7, 10, 12, 13, 14, 20, 21, 22, 25};
// The columns follow the order of kPolicyKinds, so a kind added there needs a value at the same
// place in each row here.
constexpr INT4 kPolicies[4][13] = {
    {0, 2, 2, 1, 1, 2, 2, 0, 0, 2, 0, 2, 2},
    {4, 4, 4, 1, 1, 4, 4, 4, 4, 4, 4, 4, 2},
    {0, 2, 2, 1, 1, 2, 2, 0, 0, 2, 0, 2, 2},
    {2, 2, 2, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2},
};

std::string Upper(std::string_view text) {
  std::string out(text);
  // std::toupper is defined only for unsigned char values and EOF; without the inner cast a
  // character above 127 could arrive as a negative number.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

const SessionFileKind& mSessionFileKind(INT4 kind) {
  // Kind n sits at index n - 1, so kind 7 reads index 6; the last row serves 0, negative numbers
  // and those above 26.
  return kind >= 1 && kind <= 26 ? kKinds[static_cast<size_t>(kind - 1)] : kKinds.back();
}

INT4 mFIsDeviceName(FSTRING name) {
  if (name.ptText == nullptr || name.lLength <= 0) return 0;
  std::string_view text(name.ptText, static_cast<size_t>(name.lLength));
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return 0;
  const std::string upper = Upper(text);
  // The whole name has to match: "com1 " is a device, "COM1.TXT" and "COM2" are not.
  for (const char* device : {"CON", "USER", "PRN", "COM1", "LPT1", "NUL", "AUX", "ERR", "LINE"})
    if (upper == device) return 1;
  return 0;
}

DeviceClass mDeviceClass(const std::string& name) {
  // Cut to eight characters, then padded to eight, so the fixed-length comparisons below have text
  // to work on: "terminal2" becomes "TERMINAL" and counts as the terminal.
  std::string first = Upper(std::string_view(name).substr(0, 8));
  first.resize(8, ' ');
  if (first == "TERMINAL") return DeviceClass::kTerminal;
  // Tape and printer are prefix tests, so "TAPEDATA" is the tape unit as well.
  if (first.compare(0, 4, "TAPE") == 0) return DeviceClass::kTape;
  if (first.compare(0, 7, "PRINTER") == 0) return DeviceClass::kPrinter;
  // The padding does no harm here, since mFIsDeviceName strips trailing blanks again.
  if (mFIsDeviceName(FSTRING{first.data(), 8}) != 0) return DeviceClass::kReserved;
  return DeviceClass::kFile;
}

INT4 mExistingFilePolicy(INT4 kind, bool interactive, bool nameGiven, INT4 replaceChoice) {
  const INT4* found = std::find(std::begin(kPolicyKinds), std::end(kPolicyKinds), kind);
  if (found == std::end(kPolicyKinds)) return 0;
  const int row = (interactive ? 0 : 2) + (nameGiven ? 1 : 0);
  // For example, kind 2 in an interactive session with a name given is row 1, column 1, which
  // holds 4; REPL then makes it 2 and NORE makes it 3.
  INT4 policy = kPolicies[row][found - std::begin(kPolicyKinds)];
  // Policies 0 and 1 pass both choices unchanged, so kind 4, with 1 in each row, is appended to
  // whatever the command chose.
  if (replaceChoice == 3 && (policy == 2 || policy == 4)) policy = 3;
  if (replaceChoice == 2 && policy == 4) policy = 2;
  return policy;
}

INT4 FILENAME(INT4 kind, const std::string& given, bool addExtension, std::string& fullName, INT4& isDefault) {
  const SessionFileKind& row = mSessionFileKind(kind);
  // Filled again only at the very end, so a refused name leaves fullName empty, though isDefault
  // may already be 1.
  fullName.clear();
  isDefault = 0;
  std::string name = given;
  // These two kinds ignore the given name: kind 25 becomes "QVXGRAPH.MSG", while kind 24 has no
  // default and goes on with an empty name.
  if (name.empty() || kind == kKindMacroText || kind == kKindGraphMessages) {
    name = row.defaultName ? row.defaultName : "";
    isDefault = row.defaultName ? 1 : 0;
  }
  if (kind == kKindTwoLevelCatalogue || kind == kKindPlackettBurmanCatalogue) {
    // The catalogues always have their own names, whatever the command gave.
    char field[16];
    INT4 length = 0;
    (kind == kKindTwoLevelCatalogue ? mFGetFFCatalogName : mFGetPBCatalogName)(FSTRING{field, 16}, length);
    name.assign(field, static_cast<size_t>(length));
    isDefault = 1;
  }
  // Tests the name before any extension: too long by itself it is refused, too long only with the
  // extension it is kept and noted.
  if (name.size() > static_cast<size_t>(kFileNameLength)) return msg::kInvalidFileName;
  const size_t slash = name.find_last_of('\\');
  // The search starts after the last backslash, so the dot in "C:\runs.old\trial" does not count
  // and the name still gets its extension.
  const bool hasExtension = name.find('.', slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
  if (addExtension && !hasExtension && row.extension[0] != '\0' && !name.empty()) {
    // The 4 is the length of each non-empty extension in the table; a name of 256 characters still
    // gets one, a name of 257 does not.
    if (name.size() + 4 <= static_cast<size_t>(kFileNameLength)) {
      name += row.extension;
    } else {
      mPutLine("* NOTE  * Length of filename plus file extension is greater than 260.");
      mPutLine("          Cannot add file extension.");
    }
  }
  if (mFIsValidFileName(FSTRING{name.data(), static_cast<INT4>(name.size())}) == 0) return msg::kInvalidFileName;
  fullName = name;
  return 0;
}

void FILESTAT(INT4 kind, INT4 direction, const std::string& name, INT4 policy, bool existed) {
  const SessionFileKind& row = mSessionFileKind(kind);
  const char* lead = direction == 1 ? row.inputLine : row.outputLine;
  // A kind without a line for this direction prints nothing at all, the append note included.
  if (lead == nullptr) return;
  if (kind == kKindJournal && direction == 2) {
    mPutLine(lead);
    mPutLine("in file: " + name);
  } else {
    mPutLine(lead + name);
  }
  if (direction == 2 && existed && policy == 1) mPutLine("* NOTE  * Appending to existing file.");
}

void mReplacedNote() { mPutLine("* NOTE  * Existing file replaced."); }
