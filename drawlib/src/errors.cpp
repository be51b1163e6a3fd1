// Error handlers and the default reporter. Every error goes to each defined
// handler in order; the default reporter is one of them until it is undefined.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core.h"
#include "trace.h"

namespace qd {
namespace {

struct ErrorState {
  std::vector<qd_error_handler> handlers{&qd_report_error};
  std::vector<const char*> stack;  // routine names, outermost first
  bool info = true;                // deliver severity-0 notes
  long messageLimit = 10;          // of the default reporter; -1: no limit
  long reported = 0;
  int quiet = 0;
};

ErrorState& E() {
  static ErrorState state;
  return state;
}

}  // namespace

ApiScope::ApiScope(const char* routine) {
  // Only the outermost routine is a call of the caller's.
  if (E().stack.empty()) Trace("%s", routine);
  E().stack.push_back(routine);
}
ApiScope::~ApiScope() { E().stack.pop_back(); }

QuietScope::QuietScope() { ++E().quiet; }
QuietScope::~QuietScope() { --E().quiet; }

void ResetErrors() {
  ErrorState& e = E();
  e.handlers.assign(1, &qd_report_error);
  e.info = true;
  e.messageLimit = 10;
  e.reported = 0;
}

void ReportError(int category, int specific, const std::string& text, int severity) {
  ErrorState& e = E();
  if (e.quiet > 0 || (severity == 0 && !e.info)) return;
  const char* messages[1] = {text.c_str()};
  // Innermost routine first, as a reader of the stack expects.
  std::vector<const char*> stack(e.stack.rbegin(), e.stack.rend());
  // A handler may define or undefine handlers: walk a copy.
  std::vector<qd_error_handler> handlers = e.handlers;
  for (qd_error_handler h : handlers)
    h(category, specific, severity, 1, messages, static_cast<int>(stack.size()), stack.data());
}

void ReportOption(const std::string& text) {
  ReportError(err::kOption, err::kUnknownOption, "Option not understood: \"" + text + "\".", 0);
}

// System options that concern errors; returns false for another option.
bool DefineErrorOption(const std::string& name, const std::string& value, bool negated) {
  ErrorState& e = E();
  if (name == "info") {
    e.info = !negated;
    return true;
  }
  if (name == "message limit") {
    if (negated) {
      e.messageLimit = -1;
    } else {
      char* end = nullptr;
      long n = std::strtol(value.c_str(), &end, 10);
      e.messageLimit = (end && *end == 0 && n >= 0) ? n : 10;
    }
    e.reported = 0;
    return true;
  }
  return false;
}

std::string ShowErrorOption(const std::string& name) {
  ErrorState& e = E();
  if (name == "info") return e.info ? "info" : "no info";
  if (name == "message limit")
    return e.messageLimit < 0 ? "no message limit" : "message limit=" + std::to_string(e.messageLimit);
  return "";
}

}  // namespace qd

using namespace qd;

extern "C" void qd_define_error_handler(qd_error_handler handler) {
  if (handler) E().handlers.push_back(handler);
}

extern "C" void qd_undefine_error_handler(qd_error_handler handler) {
  auto& hs = E().handlers;
  for (auto it = hs.begin(); it != hs.end(); ++it) {
    if (*it == handler) {
      hs.erase(it);
      return;
    }
  }
}

// The default reporter writes the message to the standard error stream and the
// debugger, within the message limit. Errors must not stop a hidden graph being
// built, so it never shows a box.
extern "C" void qd_report_error(int category, int specific, int severity, int message_count,
                                const char* const* messages, int stack_count,
                                const char* const* stack) {
  ErrorState& e = E();
  if (e.messageLimit >= 0 && e.reported >= e.messageLimit) return;
  ++e.reported;
  static const char* const kLevels[] = {"note", "warning", "error", "fatal error"};
  std::string line = "qvxdraw ";
  line.append(kLevels[(severity >= 0 && severity <= 3) ? severity : 2]);
  line.append(" (").append(std::to_string(category)).append("/").append(std::to_string(specific)).append(")");
  if (stack_count > 0 && stack && stack[0]) line.append(" in ").append(stack[0]);
  for (int i = 0; i < message_count && messages; ++i)
    if (messages[i]) line.append(": ").append(messages[i]);
  line.append("\n");
  std::fputs(line.c_str(), stderr);
}
