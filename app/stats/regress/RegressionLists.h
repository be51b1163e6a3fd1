// How the regression and life-data commands read their subcommand lists.
#pragma once
#include "interp/SubcommandReader.h"
#include "qvxtypes.h"

namespace regress {

// At most lineLimit lines (past it message 24 when limitIsFault, else the list
// ends quietly), each the first of a round over the command's keyword level; a
// NOTE typed without an ending lets the list go on; a list that an error ends
// outside the terminal adds no error of its own to the reader's report.
inline SubcommandRules ListRules(INT4 lineLimit, bool limitIsFault) {
  SubcommandRules rules;
  rules.lineLimit = lineLimit;
  rules.limitIsFault = limitIsFault;
  rules.countReaderErrors = false;
  rules.newRoundEachLine = true;
  rules.forgivenLineGoesOn = true;
  return rules;
}

}  // namespace regress
