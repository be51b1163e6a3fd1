// Define Custom Design in the windowless Session host's scripts. A line
//   #!doe custom factorial|rs|mixture factors=TEXT [general=1]
//        [stdorder=TEXT] [runorder=TEXT] [center=TEXT] [blocks=TEXT]
//        [L<i>=LOW,HIGH ...] [coded=0|1]
// does what the dialog does with those entries: the design-columns dialog's
// accept when a design column is named, the levels dialog's accept when a level
// is given (factor i's Low and High cells; the other rows keep their defaults;
// coded=0 is the uncoded radio), then OK. A text with blanks goes in double
// quotes. Every refusal shows its message box and ends the line as Cancel.
#pragma once
#include <string_view>

namespace scriptdesign {

// Runs the text after "custom"; false (nothing is queued by a definition).
bool Custom(std::string_view text);

}  // namespace scriptdesign
