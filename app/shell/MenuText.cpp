// The menus' texts (see MenuText.h).
#include "shell/MenuText.h"

#include <array>

// Builds the texts shown in menus and reads titles and numbers back out of them. The functions
// keep no changing state and share one format: an ampersand before the access key, and the
// shortcut after a tab. mWindowListTitle relies on the layout mWorksheetListItem writes, and
// mRecentFileNumber on that of mRecentFileItem, so a change to a writer needs a matching change in
// its reader.
std::string mStripMenuText(std::string_view text) {
  std::string out;
  for (const char c : text.substr(0, text.find('\t')))
    if (c != '&') out.push_back(c);
  return out;
}

std::string mAbbreviatePath(std::string_view path, size_t maximum) {
  // Drive: "X:" or nothing; folder: through the last backslash; then name.extension.
  const size_t drive = path.size() >= 2 && path[1] == ':' ? 2 : 0;
  const size_t lastSlash = path.rfind('\\');
  const size_t folderEnd = lastSlash == std::string_view::npos || lastSlash < drive ? drive : lastSlash + 1;
  const std::string_view folder = path.substr(drive, folderEnd - drive);
  const std::string_view file = path.substr(folderEnd);
  // The maximum limits the file name alone: a longer one comes back without drive or folder, and a
  // shortened path may still exceed the maximum.
  if (file.size() > maximum) return std::string(file);
  size_t slashes = 0;
  for (const char c : folder) slashes += c == '\\';
  std::string shortened;
  if (slashes < 2) {
    shortened = folder;
  } else if (slashes <= 3) {
    // In a path from the root, two or three backslashes mean one or two folder names, which are
    // dropped: C:\data\x.txt becomes C:\...\x.txt.
    shortened = "\\...\\";
  } else {
    // The first and last folder names are kept: C:\a\b\c\d\x.txt becomes C:\a\...\d\x.txt. The
    // search for the last one starts two from the end to pass over the closing backslash.
    const size_t second = folder.find('\\', folder.find('\\') + 1);
    const size_t secondLast = folder.rfind('\\', folder.size() - 2);
    shortened = std::string(folder.substr(0, second + 1)) + "..." + std::string(folder.substr(secondLast));
  }
  return std::string(path.substr(0, drive)) + shortened + std::string(file);
}

std::string mMenuWindowWord(MenuWindowKind kind) {
  switch (kind) {
    case MenuWindowKind::kGraph: return "Graph";
    case MenuWindowKind::kHistory: return "History Window";
    case MenuWindowKind::kInfo: return "Info Window";
    case MenuWindowKind::kSession: return "Session Window";
    case MenuWindowKind::kCurrentWorksheet:
    case MenuWindowKind::kOtherWorksheet: return "Worksheet";
    default: return std::string();
  }
}

std::span<const MenuItemText> mPlainEditItemTexts() {
  // Static storage keeps the returned span valid after the function ends.
  static constexpr MenuItemText kTexts[] = {{4010, "Cl&ear"},           {4015, "&Delete\tDel"},
                                            {4020, "&Copy\tCtrl+C"},    {4025, "Cu&t\tCtrl+X"},
                                            {4030, "&Paste\tCtrl+V"},   {4040, "Select &All\tCtrl+A"}};
  return kTexts;
}

std::span<const MenuItemText> mCellEditItemTexts() {
  static constexpr MenuItemText kTexts[] = {
      {4010, "Cl&ear Cells\tBackspace"}, {4015, "&Delete Cells\tDel"},       {4025, "Cu&t Cells\tCtrl+X"},
      {4020, "&Copy Cells\tCtrl+C"},     {4040, "Select &All Cells\tCtrl+A"}, {4030, "&Paste Cells\tCtrl+V"},
      {4035, "Paste/&Replace Cells"}};
  return kTexts;
}

std::string mWorksheetUndoText(INT4 undoKind) {
  static constexpr std::array<const char*, 21> kTexts = {
      "Can't &Undo",
      "&Undo Cut\tCtrl+Z",    "&Undo Delete\tCtrl+Z", "&Undo Paste\tCtrl+Z",  "&Undo Paste\tCtrl+Z",
      "&Undo Insert\tCtrl+Z", "&Undo Delete\tCtrl+Z", "&Undo Insert\tCtrl+Z", "&Undo Insert\tCtrl+Z",
      "&Undo Move\tCtrl+Z",   "&Undo Clear\tCtrl+Z",  "Red&o Cut\tCtrl+Z",    "Red&o Delete\tCtrl+Z",
      "Red&o Paste\tCtrl+Z",  "Red&o Paste\tCtrl+Z",  "Red&o Insert\tCtrl+Z", "Red&o Delete\tCtrl+Z",
      "Red&o Insert\tCtrl+Z", "Red&o Insert\tCtrl+Z", "Red&o Move\tCtrl+Z",   "Red&o Clear\tCtrl+Z"};
  // Entry 0 is the refusal, 1 to 10 undo, and 11 to 20 redo the same actions in the same order:
  // kind 1 undoes a cut, 11 redoes it. A kind out of range gets the refusal.
  if (undoKind < 0 || undoKind >= static_cast<INT4>(kTexts.size())) return kTexts[0];
  return kTexts[static_cast<size_t>(undoKind)];
}

std::string mWindowListTitle(std::string_view itemText) {
  // Drops an ampersand, one digit and a space, so "&2 Sales ***" ends as "Sales". The shortcut has
  // to be cut before the mark is looked for, because the mark is expected at the very end.
  std::string_view title = itemText.size() > 3 ? itemText.substr(3) : std::string_view();
  title = title.substr(0, title.find('\t'));  // the key a rewritten item names is no part of it
  constexpr std::string_view kMark = " ***";
  if (title.size() >= kMark.size() && title.substr(title.size() - kMark.size()) == kMark)
    title.remove_suffix(kMark.size());
  return std::string(title);
}

std::string mWorksheetListItem(INT4 number, std::string_view title, bool current, bool ctrlD) {
  std::string item = "&";
  item += std::to_string(number);
  item += ' ';
  item += title;
  if (current) item += " ***";
  if (ctrlD) item += "\tCtrl+D";
  return item;
}

std::string mRecentFileItem(INT4 number, std::string_view name) {
  constexpr size_t kLongest = 35;
  const std::string shown = name.size() > kLongest ? mAbbreviatePath(name, kLongest) : std::string(name);
  std::string item = "&";
  item += std::to_string(number);
  item += ' ';
  item += shown;
  return item;
}

INT4 mRecentFileNumber(std::string_view itemText) {
  const size_t amp = itemText.find('&');
  if (amp == std::string_view::npos || amp + 1 >= itemText.size()) return 0;
  // One digit is read, so "&3 x.txt" gives 3; a character that is no digit gives 0.
  const char c = itemText[amp + 1];
  return c >= '0' && c <= '9' ? c - '0' : 0;
}
