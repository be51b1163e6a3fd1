// Define Custom Design in the Session host's scripts (see ScriptCustomDesign.h).
#include "session/testhost/ScriptCustomDesign.h"

#include <array>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "doe/design/DesignState.h"
#include "doe/dialogs/CustomDesignAccept.h"
#include "doe/dialogs/DOEDialog.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace scriptdesign {
namespace {

// KEY=VALUE words; a value in double quotes may hold blanks ("" for a quote).
bool Words(std::string_view line, std::map<std::string, std::string>& out) {
  // A false return can leave out partly filled, so the caller must not use it then.
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) break;
    const size_t eq = line.find('=', i);
    if (eq == std::string_view::npos) return false;
    const std::string key(line.substr(i, eq - i));
    std::string value;
    i = eq + 1;
    if (i < line.size() && line[i] == '"') {
      // Inside quotes a doubled quote stands for one and a single quote ends the value; a line
      // that ends before the closing quote is refused.
      for (++i;; ++i) {
        if (i >= line.size()) return false;
        if (line[i] != '"') {
          value += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
          value += '"';
          ++i;
        } else {
          ++i;
          break;
        }
      }
    } else {
      while (i < line.size() && line[i] != ' ') value += line[i++];
    }
    // A repeated key keeps its last value.
    out[key] = value;
  }
  return true;
}

// A refusal: its message box, and the line ends as Cancel.
bool Refused(const DOECustomResult& r) {
  if (!r.message.empty()) mDOEShowMessageText(nullptr, r.message);
  return false;
}

}  // namespace

bool Custom(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // Without a blank, find gives npos; min turns that into the end of the text, so the rest of the
  // line becomes empty and substr stays in range.
  const size_t blank = std::min(text.find(' '), text.size());
  const std::string_view which = text.substr(0, blank);
  std::map<std::string, std::string> words;
  Worksheet* worksheet = mGetCurrentWorksheet();
  // An unknown word maps to the factorial variant here, but the test below refuses it before the
  // variant is used.
  const DOECustomVariant variant = which == "rs" ? kDOECustomSurface : which == "mixture" ? kDOECustomMixture : kDOECustomFactorial;
  if (!worksheet || (which != "factorial" && which != "rs" && which != "mixture") || !Words(text.substr(blank), words)) {
    std::cerr << "qvxsession: a design line is not custom factorial|rs|mixture KEY=VALUE...\n";
    return false;
  }
  DOEHolder& holder = worksheet->designHolder;
  DOECurrentState& current = mDOECurrent();
  mDOECustomBegin(*worksheet, variant);
  DOECustomEntries entries;
  entries.variant = variant;
  // Subscripting a missing key yields an empty text, so an entry left out reads the same as an
  // empty one.
  entries.factors = words["factors"];
  entries.generalFactorial = words["general"] == "1";
  const bool accepted = [&] {
    const std::array<std::string, 4> columns = {words["stdorder"], words["runorder"], words["center"], words["blocks"]};
    bool levels = false;
    // A capital L followed by at least one character is enough to turn the levels step on,
    // whatever follows the L.
    for (const auto& [key, value] : words) levels = levels || (key.size() > 1 && key[0] == 'L');
    if (columns != std::array<std::string, 4>{} || levels) {
      // The level rows below are counted from the current design's factors, so the factors are
      // read first. With neither columns nor levels given, the line goes straight to the accept.
      if (DOECustomResult r = mDOECustomReadFactors(entries); !r.ok) return Refused(r);
    }
    if (columns != std::array<std::string, 4>{})
      if (DOECustomResult r = mDOECustomSetDesignColumns(columns); !r.ok) return Refused(r);
    if (levels) {
      std::vector<DOECustomLevelCells> rows;
      const DOEDesign& d = current.design;
      for (UINT2 f = 0; f < d.u2Factors; ++f) {
        // A factor without a level entry keeps these defaults: 0 to 1 for a mixture, -1 to 1
        // otherwise.
        DOECustomLevelCells row{variant == kDOECustomMixture ? "0" : "-1", "1", mGetRCName(VT_COL, mDOECustomFactorColumn(f))};
        std::string key(1, 'L');
        key += std::to_string(f + 1);
        const auto given = words.find(key);
        if (given != words.end()) {
          // "10,20" gives low 10 and high 20; "10" alone gives low 10 and an empty high cell, not
          // the default 1. The split is at the first comma, so further commas stay in the high
          // cell.
          const size_t comma = given->second.find(',');
          row.low = given->second.substr(0, comma);
          row.high = comma == std::string::npos ? "" : given->second.substr(comma + 1);
        }
        rows.push_back(row);
      }
      const bool uncoded = words.count("coded") && words["coded"] == "0";
      if (DOECustomResult r = mDOECustomSetLevels(variant, true, rows, uncoded); !r.ok) return Refused(r);
    }
    if (DOECustomResult r = mDOECustomAccept(entries); !r.ok) return Refused(r);
    // Reached only when every step was accepted; a refusal returns from the lambda before it.
    mDOECustomEnd(*worksheet);
    return true;
  }();
  (void)accepted;
  // Runs after a refusal as well, so the current state again follows the holder whenever that has
  // a design.
  if (holder.HasDesign() || holder.HasCustomDesign()) mDOELoadCurrent(*worksheet);
  // A design that is not custom gets an empty description, so no earlier custom definition stays
  // with it.
  current.description = current.custom ? holder.customDefinition : DOEBlock{};
  return false;
}

}  // namespace scriptdesign
