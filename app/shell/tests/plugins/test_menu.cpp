// A stand-in custom-menu plug-in whose answers a test sets through TestSet*.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
int g_count = 1;
std::string g_title = "Site";
std::vector<std::string> g_names;
std::vector<std::string> g_subItems;
int g_result = 0;
int g_command = 0;
std::string g_text;
}  // namespace

extern "C" {
__declspec(dllexport) HWND gInitializedWith;
__declspec(dllexport) int gDispatchedItem = -1;

__declspec(dllexport) void TestSetMenu(const char* title, int count) {
  g_title = title;
  g_count = count;
  g_names.clear();
  g_subItems.clear();
}
__declspec(dllexport) void TestAddItem(const char* name, const char* subItems) {
  g_names.push_back(name);
  g_subItems.push_back(subItems);
}
__declspec(dllexport) void TestSetDispatch(int result, int command, const char* text) {
  g_result = result;
  g_command = command;
  g_text = text;
}

__declspec(dllexport) void QVXInitializeLibrary(HWND frame) { gInitializedWith = frame; }
// Asks the frame it was initialised with for the host's service table at `table`,
// as a plug-in does (message 10024); the frame's answer, or -1 when it gave none
// within the time.
__declspec(dllexport) LRESULT TestRequestServices(void** table, UINT timeoutMs) {
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutA(gInitializedWith, WM_USER + 9000, 0, reinterpret_cast<LPARAM>(table), SMTO_NORMAL,
                           timeoutMs, &answer))
    return -1;
  return static_cast<LRESULT>(answer);
}
__declspec(dllexport) void QVXGetMainMenu(char* title) { strcpy(title, g_title.c_str()); }
__declspec(dllexport) int QVXGetMenuItemCount() { return g_count; }
__declspec(dllexport) void QVXGetMenuItem(int index, char* name, char* subItems) {
  // Items beyond those a test added are plain ones named by their number.
  const size_t i = static_cast<size_t>(index);
  strcpy(name, i < g_names.size() ? g_names[i].c_str() : ("Item " + std::to_string(index)).c_str());
  strcpy(subItems, i < g_subItems.size() ? g_subItems[i].c_str() : "");
}
__declspec(dllexport) int QVXDispatchCommand(int item, int* command, char* text) {
  gDispatchedItem = item;
  *command = g_command;
  strcpy(text, g_text.c_str());
  return g_result;
}
}
