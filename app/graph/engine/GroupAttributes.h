// The group attribute setters: the attribute values of group k from the lists the
// item loader stored, checked against the limits, falling back to the defaults,
// applied through the graph tools. mode 1 cycles through a list shorter than the
// groups; mode 0 gives every attribute with a list its default. An attribute
// without a list is left as it is. Each returns the sum of the attribute bits it
// applied. W is the request with W[i] the work-area word i.
#pragma once
#include "qvxtypes.h"

// Line type (bit 1), colour (4) and width (2); type 0 turns lines off.
INT4 GCONNATTR(INT4 k, INT4 mode, const double* W);
// Fill type (2048 + 4096), fill colour (8192; "LDFill" 1 on the segment when the
// default colour serves), edge type (1), colour (4) and width (2); nothing visible
// (no fill, no edge) gives 0 bits.
INT4 GAREAATTR(INT4 k, INT4 mode, const double* W);
// Marker type (8), colour (32) and size (16); type 0 turns symbols off.
INT4 GSYMBATTR(INT4 k, INT4 mode, const double* W);
// Label font (64 when not the default; 128 when the precision is not the
// default), colour (1024), size (times the label size factor, kept as the current
// label size), direction (option 1073) and alignment (option 1075, else (-1, 0));
// font 0 turns labels off.
INT4 GLABELATTR(INT4 k, INT4 mode, const double* W);
