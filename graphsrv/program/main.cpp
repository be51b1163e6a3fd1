// qvxgsrv.exe: the graph embedding server, also a small graph viewer when a user
// starts it. The graph library finds the error pair below by name in the program.
#include <windows.h>

#include "GeApp.h"
#include "GeServer.h"

extern "C" __declspec(dllexport) void mQvxError(const INT4* number, const INT4* severity) {
  if (number && severity) mGeReportError(*number, *severity);
}

extern "C" __declspec(dllexport) INT4 mQueryQvxError(void) {
  return mGeQueryError();
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
  QvxGeApp app(instance, commandLine, show);
  if (!app.Init()) return 0;
  return app.Run();
}
