// Design records in the windowless Session host's scripts. A line
//   #!doe create FIELD=VALUE ...
// does what accepting a create-design dialog does, without the dialog: the current
// design record starts from the defaults of a new design with default factor
// entries, takes the values by the record's field names (u2Factors=3,
// u4DesignKind=4, F1.szName="Temp" for factor entry 1, aszBlockGen1="AB" for block
// generator 1; a text in double quotes, a doubled quote standing for one), is made
// valid with its total rows and the version text, becomes the current worksheet's
// created design, and its command text is queued to run as if typed.
//   #!doe analyze FIELD=VALUE ...
// does what accepting the analyse dialog does: after the check of the design
// columns, the worksheet's design and its analysis settings take the values (szResponses="C8", bStoreFits=1,
// abInModel4=0 for term position 4), the responses are read from their list and
// the analysis text is queued.
//   #!doe units U
// converts the design's factor columns to units U as the display-design dialog
// does (0 uncoded, 1 coded, 2 amounts, 3 proportions, 4 pseudo-components).
//   #!doe display ORDER UNITS
// does what accepting the display-design dialog does: after the check, the factor
// columns go to units U and the design's rows are sorted into standard order
// (ORDER 1) or run order (ORDER 0), the columns of szSortExclude left alone.
//   #!doe check
// checks the design columns as every design dialog does before it opens.
//   #!doe plot contour|surface FIELD=VALUE ...
// does what accepting the response-surface plot dialog does: the worksheet's
// contour (or surface) plot settings take the values (u2Response=6, bCoded=1,
// dHold3=0.5 for factor 3, bDrawPlot=1) over what it keeps, and the text of every
// plot that is switched on is queued: the refit that stores the quadratic, then
// RSContour or RSSurface.
//   #!doe optimize ...
// does what accepting the response optimizer's dialogs does (ScriptOptimize.h).
//   #!doe modify replicate N | randomize [block=I] [base=N] | fold [factor=I] |
//                axial [alpha=face|VALUE] [center=N]   (each may add: new)
// does what accepting the Modify Design dialog's sub-dialog does: after the check
// of the design columns, N replicates (1 to 10), a new run order (of the block at
// position I of the block list, from 1), the fold (on factor I only, from 1), or
// the axial points (face-centred, or at alpha VALUE, with N centre points); with
// new, on a copy of the design in a new worksheet. A field's refusal shows its
// box and then "Error modifying DOE design.", as the dialog does.
//   #!doe custom ...
// defines a custom design (ScriptCustomDesign.h).
//   #!doe plots factorial|rs|overlaid FIELD=VALUE ...
// does what the plot dialogs do up to their OK (see ScriptPlots.h).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace scriptdesign {

// One FIELD=VALUE of a line; text when the value was in double quotes.
struct Assignment {
  std::string field;
  std::string value;
  bool text = false;
};
// The FIELD=VALUE pairs of a line; false (and why) when the line breaks the form.
bool Parse(std::string_view line, std::vector<Assignment>& out, std::string& why);

// Runs the action of one "#!doe" line (the text after the prefix); true when
// command text was queued. A line that breaks the form is reported on stderr.
bool Run(const std::string& spec);
// The modify line's action (the text after "modify"); never queues text.
bool Modify(std::string_view text);

}  // namespace scriptdesign
