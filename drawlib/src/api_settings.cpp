// Export: where the library takes its start-up settings from.
#include <windows.h>

#include <string>

#include "core.h"

using namespace qd;

extern "C" void qd_define_settings_source(const char* key_name, const char* source) {
  ApiScope scope("qd_define_settings_source");
  if (NormName(Str(source)) != "registry") {
    ReportOption(Str(source));
    return;
  }
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, Str(key_name).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  char value[256] = {};
  DWORD type = 0;
  DWORD bytes = sizeof value - 1;  // room for a terminator the value may lack
  const LONG status = RegQueryValueExA(key, "HOOPS_PICTURE", nullptr, &type, reinterpret_cast<BYTE*>(value), &bytes);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || type != REG_SZ || value[0] == 0) return;
  qd_define_alias("?Picture", (std::string("/driver/") + value).c_str());
}
