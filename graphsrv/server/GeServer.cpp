// The embedding server's state, its shutdown check and its prompts.
#include "GeServer.h"

#include <cstdlib>

#include "qvxgraf.h"

namespace {

// Names the graph file that the open-graph dialog would give, for a test
// container that starts the server through COM and cannot answer its dialog.
constexpr char kOpenAnswerVariable[] = "QVXGSRV_OPEN_GRAPH";

GePrompts*& Installed() {
  static GePrompts* prompts = nullptr;
  return prompts;
}

}  // namespace

GeServerState& mGeServer() {
  static GeServerState state;
  return state;
}

void mGeShutdownCheck() {
  GeServerState& s = mGeServer();
  const long before = s.objects--;
  if (before == 1 && s.locks == 0 && s.frame && IsWindow(s.frame) && s.embedding)
    PostMessageA(s.frame, WM_CLOSE, 0, 0);
}

void mGeReportError(int number, int severity) {
  GeServerState& s = mGeServer();
  if (s.qvxError) return;
  s.qvxError = true;
  s.errorNumber = number;
  s.errorSeverity = severity;
}

int mGeQueryError() {
  GeServerState& s = mGeServer();
  if (!s.qvxError) return 0;
  s.qvxError = false;
  return 1;
}

int GePrompts::message(HWND owner, const char* text, const char* title, UINT style) {
  return MessageBoxA(owner, text, title, style);
}

bool GePrompts::openGraphFileName(HWND owner, const char* title, std::string& path) {
  char answer[MAX_PATH] = {};
  const DWORD n = GetEnvironmentVariableA(kOpenAnswerVariable, answer, sizeof answer);
  if (n > 0 && n < sizeof answer) {
    path = answer;
    return true;
  }
  char buffer[MAX_PATH] = {};
  if (!mGetOpenGraphFileName(owner, buffer, sizeof buffer, title)) return false;
  path = buffer;
  return true;
}

GePrompts& mGePrompts() {
  static GePrompts standard;
  return Installed() ? *Installed() : standard;
}

void mGeSetPrompts(GePrompts* prompts) { Installed() = prompts; }
