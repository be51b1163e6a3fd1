// The modify-design lines of the windowless Session host's scripts (see
// ScriptDesign.h): what accepting the Modify Design dialog's sub-dialogs does.
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "doe/design/DesignCheck.h"
#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "doe/design/FactorLevels.h"
#include "doe/dialogs/DesignEntryPoints.h"
#include "doe/dialogs/DesignModify.h"
#include "doe/dialogs/ModifyDialogs.h"
#include "doe/dialogs/NumberEntry.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "session/testhost/ScriptDesign.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetPreferences.h"

namespace scriptdesign {
namespace {

constexpr UINT4 kBoxExclamation = 0x30;

// Returns false for every reason, so a caller can end a malformed line with return Form(...). The
// text goes to stderr and no message box is shown, unlike Refused, which answers a value the
// dialog's own check turned down.
bool Form(const std::string& why) {
  std::cerr << "qvxsession: a design line is not modify replicate N | randomize [block=I] [base=N] | fold [factor=I] | "
               "axial [alpha=face|VALUE] [center=N] [new]: "
            << why << "\n";
  return false;
}

// A field's refusal as its box shows it, then the modification's own message.
bool Refused(const std::string& message) {
  mMessageBox(message.c_str(), mProgramTitle(), kBoxExclamation);
  mDOEModifyRefused(false);
  return false;
}

// What the Modify Design entry point does before its dialog: the design loaded
// and its columns checked; false (with its message) when there is none or the
// check refuses.
Worksheet* Load() {
  // Loading comes first because the kind read below is taken from the current design record.
  Worksheet* worksheet = mDOELoadWorksheetDesign();
  if (!worksheet) return nullptr;
  DOEHolder& holder = worksheet->designHolder;
  const UINT4 kind = mDOECurrent().design.u4DesignKind;
  const MBOOL valid = mDOECheckDesign(holder, mDOEIsMixtureKind(kind));
  // The record is stored back before the result is looked at, so this happens even when the check
  // refuses and the caller gets null.
  mDOEStoreCurrent(*worksheet);
  return valid ? worksheet : nullptr;
}

}  // namespace

// Reads the whole line first, then loads and checks the design, then runs the one action. A word
// out of form therefore ends the line before the design is touched, while option names, ranges and
// the action name are judged only after the check. The result is false on every path, since a
// modification queues no command text.
bool Modify(std::string_view text) {
  std::istringstream words{std::string(text)};
  std::string action, word;
  words >> action;
  bool newWorksheet = false;
  std::vector<std::pair<std::string, std::string>> options;
  std::string count;
  while (words >> word) {
    // Accepted at any position after the action, so "replicate new 3" and "replicate 3 new" read
    // alike.
    if (word == "new") {
      newWorksheet = true;
      continue;
    }
    const size_t eq = word.find('=');
    if (eq == std::string::npos) {
      // Only replicate takes a bare word, and only one: in "replicate 3 4" the 4 is reported as
      // out of form.
      if (action == "replicate" && count.empty()) {
        count = word;
        continue;
      }
      return Form(word);
    }
    options.emplace_back(word.substr(0, eq), word.substr(eq + 1));
  }
  Worksheet* worksheet = Load();
  if (!worksheet) return false;
  DOEHolder& holder = worksheet->designHolder;
  const UINT4 kind = mDOECurrentDesign().u4DesignKind;
  // Relies on the order of the design kinds: those up to kDOEPlackettBurman count as two-level.
  const bool twoLevel = kind <= kDOEPlackettBurman;
  // The first match wins, so "base=5 base=9" gives 5; nullopt means the option was not on the
  // line.
  auto option = [&](const char* name) -> std::optional<std::string> {
    for (const auto& [key, value] : options)
      if (key == name) return value;
    return std::nullopt;
  };
  for (const auto& [key, value] : options)
    if (key != "block" && key != "base" && key != "factor" && key != "alpha" && key != "center") return Form(key);
  if (action == "replicate") {
    const long n = std::strtol(count.c_str(), nullptr, 10);
    // A missing or non-numeric count reads as 0 from strtol and is refused here too.
    if (n < 1 || n > 10) return Form("the replicates are 1 to 10");
    mDOEReplicateDesign(newWorksheet, static_cast<INT4>(n));
    return false;  // nothing is queued
  }
  if (action == "randomize") {
    std::optional<double> base;
    if (const auto text = option("base")) {
      const DOENumberEntry entry = mDOECheckUnsignedText(*text, mDOERandomBaseRange());
      if (!entry.ok) return Refused(entry.message);
      // An entry the check accepts as empty leaves base unset, the same as no base option.
      if (!entry.empty) base = entry.value;
    }
    INT4 block = -1;
    if (const auto text = option("block")) {
      const std::vector<std::string> items = mDOERandomizeBlockItems();
      const long i = std::strtol(text->c_str(), nullptr, 10);
      // Tested before the range, so even block=1 is refused when the list has fewer than two
      // items.
      if (items.size() < 2) return Form("the block choice is disabled: the design has one block");
      if (i < 1 || i > static_cast<long>(items.size())) return Form("no block " + *text);
      // The script counts from 1 and the call from 0: block=2 passes 1, and -1 stays for no block
      // given.
      block = static_cast<INT4>(i - 1);
    }
    mDOERandomizeDesign(newWorksheet, block, base);
    return false;  // nothing is queued
  }
  if (action == "fold") {
    if (!twoLevel) return Form("only two-level designs fold");
    INT4 factor = -1;
    if (const auto text = option("factor")) {
      const long i = std::strtol(text->c_str(), nullptr, 10);
      if (i < 1 || i > mDOECurrentDesign().FactorEntries()) return Form("no factor " + *text);
      factor = static_cast<INT4>(i - 1);
    }
    mDOEFoldDesign(newWorksheet, factor);
    return false;  // nothing is queued
  }
  if (action == "axial") {
    if (!twoLevel || !mDOECanAnalyzeAsRS(holder)) return Form("the axial-points choice is disabled for this design");
    std::optional<double> alpha;
    if (const auto text = option("alpha")) {
      if (*text == "face") {
        alpha = 1.0;
      } else {
        DOERange range = mDOEAxialAlphaRange();
        // Has the check refuse a bare "alpha=", because the value is used below without a look at
        // entry.empty.
        range.bAllowEmpty = false;
        const DOENumberEntry entry = mDOECheckDoubleText(*text, range);
        if (!entry.ok) return Refused(entry.message);
        alpha = entry.value;
      }
    }
    UINT4 center = 0;
    if (const auto text = option("center")) {
      const DOENumberEntry entry = mDOECheckUnsignedText(*text, mDOEAxialCenterRange());
      if (!entry.ok) return Refused(entry.message);
      center = static_cast<UINT4>(entry.value);
    }
    // Without an alpha option, alpha goes on as nullopt, which is distinct from the 1.0 of
    // alpha=face; center is then 0 unless given.
    mDOEAddAxialPoints(newWorksheet, alpha, center);
    return false;  // nothing is queued
  }
  return Form("no modification " + action);
}

}  // namespace scriptdesign
