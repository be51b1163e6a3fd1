// The built qvxlink.dll: its exports by name and its texts.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace exports_test {

// Loads the built library as a host program would, finds its functions by their plain names and
// compares its string resources with the expected wording.
TEST(Exports, NamesAndTexts) {
  HMODULE dll = LoadLibraryExA("qvxlink.dll", nullptr, 0);
  ASSERT_NE(dll, nullptr);
  for (const char* name :
       {"DMGR_Initialize", "DMGR_Terminate", "DMGR_OpenExternalDataLink", "DMGR_RequestExternalData",
        "DMGR_ExecuteExternalCommand", "DMGR_CloseExternalDataLink", "DMGR_LookupLink", "DMGR_ActivateLink",
        "DMGR_FreezeLink", "DMGR_EnumLinks", "DMGR_LockLink", "DMGR_UnlockLink", "DMGR_GetLastError",
        "DMGR_ProcessQueuedTransactions", "DMGR_SignalServerDataChanges", "DMGR_Poke", "DMGR_Restart"})
    EXPECT_NE(GetProcAddress(dll, name), nullptr) << name;
  // Some of these texts steer behaviour: 31 and 33 are key names in the initialisation file, and
  // 32 and 34 are the default times in milliseconds for those keys.
  const struct {
    UINT id;
    const char* text;
  } texts[] = {
      {10, "Server: %s  Topic: %s\n\nERROR: Unable to establish connection with above server. Either the Server is "
           "not active or the Topic is not supported. \n\nACTION: Would you like to try and start this Server for "
           "this Topic ?"},
      {11, "Error opening DDE link"},
      {29, "Links"},
      {30, "System"},
      {31, "ExecuteServerWait"},
      {32, "2000"},
      {33, "ConnectTimeOut"},
      {34, "30000"},
      {35, "Find Server Executable File"},
  };
  for (const auto& t : texts) {
    // The buffer is larger than the longest text, since LoadStringA cuts off what does not fit.
    // Clearing it makes a missing id compare as an empty text and fail.
    char text[600] = {};
    LoadStringA(dll, t.id, text, sizeof text);
    EXPECT_EQ(std::string(text), t.text) << t.id;
  }
  FreeLibrary(dll);
}

}  // namespace exports_test
