// Templates of dialog sources: families of near-identical dialogs (one per
// distribution, say) written once and expanded for each member.
//
//   TEMPLATE NAME            the lines up to END_TEMPLATE, with {KEY} placeholders
//   ?KEY line                a template line kept only when the member gives KEY
//   END_TEMPLATE
//   EXPAND NAME KEY="value" ...
//                            the template's lines with each {KEY} replaced by its
//                            value, as if written at this place
//
// A value is taken as written between its quotes, except that \" stands for a
// quote (so that a value may hold box values such as name="C1"); any other
// backslash stays, for the quoted texts of the template to read. A
// placeholder the member does not give, an unknown template, a template defined
// twice or left open, and a key given twice are refused.
#pragma once

#include <string>
#include <vector>

namespace dlgc {

// One line of a source after expansion, with the line it was written on (the
// template's line for an expanded one) and, for an expanded line, the line of its
// EXPAND statement.
struct SourceLine {
  std::string text;
  int line = 0;
  int expandedAt = 0;
};

// A source the templates refuse: the line and the reason.
struct TemplateError {
  int line;
  std::string why;
};

// The lines of a source with its templates expanded; throws TemplateError.
std::vector<SourceLine> ExpandTemplates(const std::vector<std::string>& lines);

}  // namespace dlgc
