// The argument readers shared by the graph subcommand readers: the arguments of
// the current subcommand line (as the subcommand reader left them in the parsed
// command record) turned into request values: numbers or columns into value
// blocks, texts or a text column into a text reference, grouping columns into a
// grouping list, an axis argument into an axis number; and a label read back as
// characters for a drawer.
//
// Outputs go into the caller's array `out` of `capacity` doubles at a 1-based
// position j: out[j - 2] is the value count (the text reference's first word),
// out[j - 1] onward the block indexes. errflag and endflag are those of the
// subcommand error routine (SUBCERR): every refusal goes through it, and every
// reader returns at once when errflag is set or the command has already failed.
// The range message of the subcommand checks is GCHKRANGE (graph/engine/GroupPlots.h).
#pragma once
#include <string>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

namespace graphargs {
// Value types of GRDVALS: 1 reals, any other integers (rounded half away from zero).
inline constexpr INT4 kReal = 1;
inline constexpr INT4 kInteger = 2;
// Minimum modes: 0 a value not above the minimum is flagged, 1 a value below it.
inline constexpr INT4 kAbove = 0;
inline constexpr INT4 kAtLeast = 1;
inline constexpr INT4 kNoLimit = -1;  // maximum count
}  // namespace graphargs

// Arguments o+1 to the last as points of k coordinates: constants x1 y1 x2 y2 ...
// into k value blocks of m values each, or exactly k columns of m rows each (their
// data indexes, no copy). out(j-1) = m, out(j) .. out(j+k-1) the indexes; all 0
// without arguments. The first value flagged by the minimum test records the
// warning 65 and is kept.
void GRDVALS(INT4 o, INT4 j, INT4 k, INT4 type, double minimum, INT4 minimumMode, INT4 maxCount, INT4 capacity,
             INT4 missingAllowed, double* out, INT4& errflag, INT4& endflag, WorkArea& WORK);
// GRDVALS with k = 1 and missing values refused.
void GRDVALSD(INT4 o, INT4 j, INT4 type, double minimum, INT4 minimumMode, INT4 maxCount, INT4 capacity,
              double* out, INT4& errflag, INT4& endflag, WorkArea& WORK);
// Arguments o+1 to the last as one list of reals: constants (a value block) or one
// column, which must be the last argument (else message 2), have rows (else the
// message emptyMessage) and hold no missing value (else message 50). m and index
// receive the count and the work-area index of the values (at index + 1 onward);
// m is 0 without arguments. False when refused.
bool GRDVALLIST(INT4 o, INT4 emptyMessage, INT4& m, INT4& index, INT4& errflag, INT4& endflag, WorkArea& WORK);
// An attribute list: GRDVALSD with o = 0 and j = 2 into out + 1; out[0] is left
// for the option code, so out[0..2] is the option (code, n, block).
void GRDATTR(INT4 type, double minimum, INT4 minimumMode, INT4 maxCount, INT4 capacity, double* out,
             INT4& errflag, INT4& endflag, WorkArea& WORK);
// Texts: out(j-1), out(j), out(j+1) = the text reference (r, m, L): a text list of
// the constants (numbers written in one common format) or minus one column.
void GRDDATA(INT4 o, INT4 j, INT4 maxCount, INT4 capacity, double* out, INT4& errflag, INT4& endflag,
             WorkArea& WORK);
// Arguments o+1 to the last are all constants or all columns (else message 66).
void GRDARGKIND(INT4 o, INT4& errflag, INT4& endflag);
// Argument a as an axis: 1 or 2 (1 to 3 in a three-dimensional graph), or minus a
// column that some panel shows on axis 1 or 2.
void GRDAXISARG(INT4 a, INT4& value, INT4& errflag, INT4& endflag, WorkArea& WORK);
// The grouping columns of an element subcommand: (g, l) with IW(l) = g and
// IW(l+1) .. IW(l+g) the columns; (0, 0) without arguments.
void GRDGROUP(double pair[2], INT4& errflag, INT4& endflag, WorkArea& WORK);
// A grouping column of a chart or box plot must be the first variable of every panel.
void GRDGROUPCHK(INT4 c, INT4& errflag, INT4& endflag, WorkArea& WORK);
// Label k of the text reference r (r < 0 minus a column, r > 0 a text list), at
// most `capacity` characters; cycling repeats the labels past the last. The
// length is that of the label without trailing blanks (0 for none).
// The text is blank-filled over its capacity.
void GRDLABTXT(INT4 r, INT4 k, INT4 cycle, char* text, INT4 capacity, INT4& length, WorkArea& WORK);

// Argument n is a text constant: a quoted text, or a stored constant holding a text.
bool mGraphArgIsText(INT4 n);
// The characters of text constant argument n (empty for any other argument).
std::string mGraphArgText(INT4 n, WorkArea& WORK);
// A list of one text holding the characters (W(l) = 1, W(l+1) its text block);
// 0 after a failure.
INT4 mGraphTextList(const std::string& text, WorkArea& WORK);
