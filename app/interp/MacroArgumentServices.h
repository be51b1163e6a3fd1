// What the argument grammars ask of the macro language: finding the end of a
// quoted text, the arguments a macro name stands for, the worksheet variable a
// macro name resolves to, and the variables a range of macro names covers.
//
// The interpreter declares them and the macro language answers through the
// MacroArgumentResolver it installs. FINDQUOTE is real. While no resolver is
// installed, a macro name stands for no arguments (MSUBARGS moves past it and
// appends nothing), resolves to no variable (RESOLVEMVAR gives kind -1), and a
// range of macro names covers nothing the tables know (appendRange gives -1). The
// macro error level is plain state, 0
// until the macro language sets it. Tests steer the services by installing a
// MacroArgumentResolver of their own.
#pragma once
#include "compute/WorkArea.h"
#include "qvxbase.h"

// The position (from 1) of the next quote equal to the one at position `open` of
// the line, at most lineEnd; a doubled quote is part of the text and skipped. close
// receives -1 when there is none.
void FINDQUOTE(const char* line, const INT4& lineEnd, const INT4& open, INT4& close);

// In a local macro: reads the macro name at the position of the line and appends
// the arguments it stands for to the argument list (with the group number and
// depth given, which it may update); position receives the position after the
// name. A quote that begins no macro name is left where it is.
void MSUBARGS(const char* line, const INT4& lineEnd, INT4& position, INT4& group, INT4& depth, WorkArea& WORK,
              WorkArea& IWORK);

// In a local macro: resolves the name (with an optional suffix) at the position to
// a worksheet variable of the macro. kind receives 2, 3 or 4 and number its
// number, or a kind below 0 for an unknown name; position the position after the
// name.
void RESOLVEMVAR(const char* line, const INT4& lineEnd, INT4& position, INT4& kind, INT4& number);

// The macro error level: 3 or more when the macro language has already reported
// an error for the current line.
struct MacroArgumentState {
  INT4 errorLevel = 0;
};
MacroArgumentState& mMacroArgumentState();
INT4 mMacroErrorLevel();
void mSetMacroErrorLevel(INT4 level);

// The macro language's side of the services above: subArgs for MSUBARGS,
// resolveName for RESOLVEMVAR (which the macro language's name services also ask
// for the names of a local macro) and appendRange for the strict grammar's range
// of macro names. The defaults are the behaviour described at the top (see qvxservice.h
// for replacing them).
class MacroArgumentResolver {
 public:
  virtual ~MacroArgumentResolver() = default;
  virtual void subArgs(const char* line, INT4 lineEnd, INT4& position, INT4& group, INT4& depth);
  virtual void resolveName(const char* line, INT4 lineEnd, INT4& position, INT4& kind, INT4& number);
  // In a local macro: appends to the argument list, with the kind and group 0, every
  // worksheet variable of the range from the name first to the name last, first
  // included, walked through the running routine's tables in the range's
  // direction. 1 when done, 0 after the macro language has reported an error and
  // cancelled the command, -1 when the tables do not hold the names.
  virtual INT4 appendRange(const char* /*first*/, INT4 /*firstLength*/, const char* /*last*/, INT4 /*lastLength*/,
                           INT4 /*kind*/) {
    return -1;
  }
  // 1 when the running local macro may name the variable (kind, number) by its
  // explicit reference; 0 after the macro language has reported why not and
  // cancelled the command.
  virtual INT4 explicitReference(INT4 /*kind*/, INT4 /*number*/) { return 1; }
};
MacroArgumentResolver& mMacroArgumentResolver();
void mSetMacroArgumentResolver(MacroArgumentResolver* resolver);  // nullptr restores the default
