// The built qvxprnt.dll: its exports by name and its resources.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace exports_test {

// Loads the built library at run time instead of linking its code, so an export name or resource
// lost from the DLL itself fails here even if tests that link the same code pass.
TEST(Exports, NamesAndResources) {
  HMODULE dll = LoadLibraryExA("qvxprnt.dll", nullptr, 0);
  ASSERT_NE(dll, nullptr);
  for (const char* name : {"mCreateDIB", "mPrintDIB", "mPrintWindowUsingDIB"})
    EXPECT_NE(GetProcAddress(dll, name), nullptr) << name;
  // The type is given by number through the A macro because RT_DIALOG follows the UNICODE setting
  // and might not match FindResourceA.
  EXPECT_NE(FindResourceA(dll, "PRINTING", MAKEINTRESOURCEA(5)), nullptr);  // RT_DIALOG
  EXPECT_NE(FindResourceA(dll, "PRINTER", MAKEINTRESOURCEA(14)), nullptr);  // RT_GROUP_ICON
  // Order matters: entry k holds string k + 1, the text of failure code k. Code 20, for example,
  // is string 21, "Invalid Handle"; strings 23 to 26 are the progress dialog's texts.
  const char* texts[] = {"Not a Windows DIB file!", "Couldn't allocate memory!", "Error reading file!",
                         "Error locking memory!", "Error opening file!", "Error creating palette!",
                         "Error getting a DC!", "Error creating Device Dependent Bitmap", "StretchBlt() failed!",
                         "StretchDIBits() failed!", "SetDIBitsToDevice() failed!", "Printer: StartDoc failed!",
                         "Printing: GetModuleHandle() couldn't find GDI!", "Printer: SetAbortProc failed!",
                         "Printer: StartPage failed!", "Printer: NEWFRAME failed!", "Printer: EndPage failed!",
                         "Printer: EndDoc failed!", "SetDIBits() failed!", "File Not Found!", "Invalid Handle",
                         "General Error on call to DIB function", "Sending bitmap to printer...", "Printing '%s'",
                         "Printed %ld percent of graph", "Printing Band Number %d"};
  for (UINT id = 1; id <= 26; ++id) {
    // Zeroed for each id, so a missing string compares as empty and not as the previous text.
    char text[100] = {};
    LoadStringA(dll, id, text, sizeof text);
    EXPECT_EQ(std::string(text), texts[id - 1]) << id;
  }
  FreeLibrary(dll);
}

}  // namespace exports_test
