// The program's own texts by number, read from the string table of a program built
// from the program's code, which carries the texts of every resource script.
#include <gtest/gtest.h>

#include <string>

#include "qvxtypes.h"
#include "shell/ResourceText.h"

// Texts whose numbers lie in one block of sixteen (string n is in block n / 16 + 1)
// with texts of the preference pages: every text of such a block loads, whichever
// script of the program defines it.
TEST(ResourceText, EveryTextOfABlockBesideThePreferencePagesLoads) {
  struct Known {
    UINT4 id;
    const char* text;
  };
  const Known known[] = {
      {5077, "Text Files (*.TXT)|*.txt|List Files (*.LIS)|*.lis|Macro Files (*.MAC)|*.mac|"
             "Exec Files (*.QVX)|*.qvx|History Files (*.QXN)|*.qxn|All Files (*.*)|*.*|"},
      {5080, "Quorvex Session (*.TXT)|*.txt|Rich Text Format (*.RTF)|*.rtf|List Files (*.LIS)|*.lis|All Files (*.*)|*.*|"},
      {5082, "Data Window"},
      {5085, "Session Window"},
      {5086, "Window Layout"},
      {5087, "General"},
      {5089, "Graphics"},  // the next block
      {5121, "Welcome to Quorvex, press F1 for help."},
      {5123, "Not enough memory to run Windows Help.  Please shut down one or more applications."},
      {5104, "Worksheet size must be between %ld and %ld.\n\nPlease enter a number in this range."},
  };
  for (const Known& k : known) EXPECT_EQ(mResourceText(k.id), k.text) << k.id;
  // Numbers of those blocks that name no text.
  for (UINT4 id : {5072u, 5083u, 5120u, 5122u, 5135u}) EXPECT_EQ(mResourceText(id), "") << id;
}
