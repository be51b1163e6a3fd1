// The options dialogs of the file dialogs' Options button: open, merge and save
// options of a data file (an _EFILEOPTIONS record) and the project options (a
// PROJECTOPTIONS record with its defaults in the initialisation file). Each dialog
// edits its controls only; the record changes when OK finds every field valid.
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "FileLibrary.h"
#include "OptionsDialogIds.h"

namespace {

// Shows one modal options dialog and carries values between its controls and the caller's record.
// EFileDoOptionsDialog checks the session handle, fills the shared state of ShownDialog, sets the
// F3 hook and runs the dialog; the dialog procedures and the hook find the record and the kind
// only through that state, so it must be filled first and cleared last. On opening, ShowOptions
// turns the record into controls; on OK, InvalidField checks them and StoreOptions turns them
// back. The project dialog follows a simpler path, with its flags copied to and from check boxes.
constexpr const char* kModule = "EFileDlg";
// Sent by a dialog to itself with the id of the field that failed the check.
constexpr UINT kInvalidField = WM_USER + 400;
// Counts characters without the closing zero, so a target of CopyCut needs room for 81 bytes.
constexpr size_t kMissingTextLimit = 80;

// The callers' kind numbers are compared with these values, and the range test in
// EFileDoOptionsDialog runs from kOpen to kSave, so the three options kinds must stay next to each
// other.
enum DialogKind : INT4 { kOpen = 0, kMerge = 1, kSave = 2, kProject = 3 };

// The one options dialog the library shows at a time: what it edits and the
// message-filter hook that gives it the F3 key.
struct OptionsDialogState {
  // Chooses the template, the defaults that F3 restores and, through IsSave, the rules for the
  // missing values.
  INT4 kind = kOpen;
  UINT4 fileType = FILE_UNKNOWN;
  // Points to a PROJECTOPTIONS for kProject and to an _EFILEOPTIONS for the other kinds. It
  // belongs to the caller and must outlive the dialog.
  void* record = nullptr;
  // Null when the hook could not be set; the dialog then works without the F3 key.
  HHOOK hook = nullptr;
};

// One state serves the whole library, so a second options dialog opened while one is up would
// overwrite the first one's record and hook.
OptionsDialogState& ShownDialog() {
  static OptionsDialogState state;
  return state;
}

bool IsSave() { return ShownDialog().kind == kSave; }

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void Enable(HWND dialog, int id, bool enable) {
  // A control that the shown template does not have is passed over, which lets the same code serve
  // several templates.
  if (HWND control = GetDlgItem(dialog, id)) EnableWindow(control, enable ? TRUE : FALSE);
}

// Checks one radio button of a set and clears the others (the sets' ids are not
// always consecutive).
void CheckOne(HWND dialog, std::initializer_list<int> set, int id) {
  // CheckDlgButton sends no click to the dialog, so OptionsCommand does not run and the caller has
  // to enable or disable the dependent edit field itself.
  for (int member : set) CheckDlgButton(dialog, member, member == id ? BST_CHECKED : BST_UNCHECKED);
}

constexpr std::initializer_list<int> kNameRadios = {IDC_OPT_NAMES_NONE, IDC_OPT_NAMES_AUTO, IDC_OPT_NAMES_ROW};
constexpr std::initializer_list<int> kFirstRadios = {IDC_OPT_FIRST_AUTO, IDC_OPT_FIRST_ROW};
constexpr std::initializer_list<int> kDecimalRadios = {IDC_OPT_DECIMAL_PERIOD, IDC_OPT_DECIMAL_COMMA};
constexpr std::initializer_list<int> kFieldRadios = {IDC_OPT_FREE_FORMAT, IDC_OPT_SINGLE_SEPARATOR};
constexpr std::initializer_list<int> kSeparatorRadios = {IDC_OPT_SEP_TAB,  IDC_OPT_SEP_COMMA,  IDC_OPT_SEP_SEMICOLON,
                                                         IDC_OPT_SEP_SPACE, IDC_OPT_SEP_PERIOD, IDC_OPT_SEP_NONE,
                                                         IDC_OPT_SEP_CUSTOM};
constexpr std::initializer_list<int> kDelimiterRadios = {IDC_OPT_DELIM_DOUBLE, IDC_OPT_DELIM_SINGLE, IDC_OPT_DELIM_NONE,
                                                         IDC_OPT_DELIM_CUSTOM};
// The order must be that of the first flags of the project record and of kProjectKeys, because the
// boxes are matched to them by position.
constexpr std::initializer_list<int> kProjectBoxes = {IDC_PRJ_SESSION, IDC_PRJ_GRAPHS, IDC_PRJ_DIALOGS,
                                                      IDC_PRJ_HISTORY};

std::string ItemText(HWND dialog, int id) {
  // The zeroed buffer makes a missing control read as empty text; longer text is cut at 599
  // characters.
  char text[600] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

void SetNumber(HWND dialog, int id, UINT4 value) {
  char text[16];
  snprintf(text, sizeof text, "%u", value);
  SetDlgItemTextA(dialog, id, text);
}

void SetCharacter(HWND dialog, int id, UINT2 c) {
  const char text[2] = {static_cast<char>(c), '\0'};
  SetDlgItemTextA(dialog, id, text);
}

// The space is left out along with control characters and everything above 126; as a separator it
// has a radio button of its own.
bool Printable(UINT2 c) { return c > 32 && c < 127; }

// A whole number of at least 1 that fits the record's word.
bool WholeNumber(const std::string& text, UINT4& value) {
  // Ten digits are enough for the largest 32-bit value, and the limit keeps the sum below from
  // overflowing its 64 bits. "4294967296" passes here and fails the range test, while "0000000007"
  // is accepted as 7.
  if (text.empty() || text.size() > 10) return false;
  unsigned long long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<unsigned>(c - '0');
  }
  if (v < 1 || v > 4294967295ULL) return false;
  // Written only on success, so a caller may test the result and use the value in one condition.
  value = static_cast<UINT4>(v);
  return true;
}

// A number as typed; "*", which the number parser reads as the missing value, is
// the missing value's own mark here, not a number.
bool Numeric(const std::string& text, double& value) {
  return text.find('*') == std::string::npos && qvxfile::ParseNumber(text.c_str(), value);
}

// The separator controls of single character mode, with the separator a decimal
// character cannot be: the comma with a decimal comma, the period with a period.
void EnableSeparators(HWND dialog, bool enable) {
  // Reads the decimal radios, so they must be set before this is called. With a decimal comma and
  // enable true, the comma button stays grey and the period button becomes available; with a
  // decimal period it is the other way round.
  const bool comma = Checked(dialog, IDC_OPT_DECIMAL_COMMA);
  for (int id : {IDC_OPT_SEP_TAB, IDC_OPT_SEP_SEMICOLON, IDC_OPT_SEP_SPACE, IDC_OPT_SEP_NONE, IDC_OPT_SEP_CUSTOM})
    Enable(dialog, id, enable);
  Enable(dialog, IDC_OPT_SEP_COMMA, enable && !comma);
  Enable(dialog, IDC_OPT_SEP_PERIOD, enable && comma);
  // The edit field needs both conditions: the separators in use and the custom button checked.
  Enable(dialog, IDC_OPT_SEP_CUSTOM_EDIT, enable && Checked(dialog, IDC_OPT_SEP_CUSTOM));
}

void AddResetItem(HWND dialog) {
  HMENU menu = GetSystemMenu(dialog, FALSE);
  if (!menu) return;
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  // The text after the tab only names the key; the key itself is handled by OptionsMessageFilter.
  AppendMenuA(menu, MF_STRING, IDM_OPT_RESET_DEFAULTS, "&Reset Defaults\tF3");
}

// Fills the controls from the record (steps of the opening).
void ShowOptions(HWND dialog, const _EFILEOPTIONS& o, bool text) {
  const bool save = IsSave();
  // The number typed earlier is filled in even when another radio button is chosen below, so it is
  // there again if the user switches back.
  if (o.u4NamesRowEntered != 0) SetNumber(dialog, IDC_OPT_NAMES_ROW_EDIT, o.u4NamesRowEntered);
  const int names = o.u4VarNames == 0 ? IDC_OPT_NAMES_NONE
                    : o.u4NamesRowGiven == 0 ? IDC_OPT_NAMES_AUTO
                                             : IDC_OPT_NAMES_ROW;
  CheckOne(dialog, kNameRadios, names);
  Enable(dialog, IDC_OPT_NAMES_ROW_EDIT, names == IDC_OPT_NAMES_ROW);

  if (o.u4FirstRowEntered != 0) SetNumber(dialog, IDC_OPT_FIRST_ROW_EDIT, o.u4FirstRowEntered);
  // The typed number decides here and not u4FirstRowGiven, which SetScanOptions also sets. A first
  // row found by a scan therefore still shows as automatic.
  CheckOne(dialog, kFirstRadios, o.u4FirstRowEntered != 0 ? IDC_OPT_FIRST_ROW : IDC_OPT_FIRST_AUTO);
  Enable(dialog, IDC_OPT_FIRST_ROW_EDIT, o.u4FirstRowEntered != 0);

  if (o.u4NumberOfRows != 0) SetNumber(dialog, IDC_OPT_ROWS_EDIT, o.u4NumberOfRows);
  CheckDlgButton(dialog, IDC_OPT_IGNORE_BLANK, o.u4IgnoreBlankRows ? BST_CHECKED : BST_UNCHECKED);
  CheckOne(dialog, kDecimalRadios, o.u2Decimal == ',' ? IDC_OPT_DECIMAL_COMMA : IDC_OPT_DECIMAL_PERIOD);

  if (text) {
    CheckOne(dialog, kFieldRadios,
             o.u4FieldDefinition == FIELD_SEPARATOR ? IDC_OPT_SINGLE_SEPARATOR : IDC_OPT_FREE_FORMAT);
    // Tab is the fallback: a separator that has no button and is not printable leaves it checked.
    int separator = IDC_OPT_SEP_TAB;
    switch (o.u2Separator) {
      case kCharTab: separator = IDC_OPT_SEP_TAB; break;
      case kCharNone: separator = IDC_OPT_SEP_NONE; break;
      case ' ': separator = IDC_OPT_SEP_SPACE; break;
      case ',': separator = IDC_OPT_SEP_COMMA; break;
      case '.': separator = IDC_OPT_SEP_PERIOD; break;
      case ';': separator = IDC_OPT_SEP_SEMICOLON; break;
      default:
        if (Printable(o.u2Separator)) {
          separator = IDC_OPT_SEP_CUSTOM;
          SetCharacter(dialog, IDC_OPT_SEP_CUSTOM_EDIT, o.u2Separator);
        }
    }
    CheckOne(dialog, kSeparatorRadios, separator);
    int delimiter = IDC_OPT_DELIM_DOUBLE;
    if (o.u2Delimiter == kCharNone) {
      delimiter = IDC_OPT_DELIM_NONE;
    } else if (o.u2Delimiter == '\'') {
      // The double quote needs no branch, as it is the starting value; a character that cannot be
      // shown falls back to it too.
      delimiter = IDC_OPT_DELIM_SINGLE;
    } else if (o.u2Delimiter != '"' && Printable(o.u2Delimiter)) {
      delimiter = IDC_OPT_DELIM_CUSTOM;
      SetCharacter(dialog, IDC_OPT_DELIM_CUSTOM_EDIT, o.u2Delimiter);
    }
    CheckOne(dialog, kDelimiterRadios, delimiter);
    Enable(dialog, IDC_OPT_SEP_CUSTOM_EDIT, separator == IDC_OPT_SEP_CUSTOM);
    Enable(dialog, IDC_OPT_DELIM_CUSTOM_EDIT, delimiter == IDC_OPT_DELIM_CUSTOM);
  }
  const bool comma = o.u2Decimal == ',';
  // Set for each file type first; the steps at the end of this function may grey these two buttons
  // again, so they have to come later.
  Enable(dialog, IDC_OPT_SEP_COMMA, !comma);
  Enable(dialog, IDC_OPT_SEP_PERIOD, comma);

  SetDlgItemTextA(dialog, IDC_OPT_TEXT_FROM, o.tTextMissingFrom);
  SetDlgItemTextA(dialog, IDC_OPT_TEXT_TO, o.tTextMissingTo);
  char number[64] = "";
  if (o.u4NumMissingFromKind == 0) {
    // Kind 0 shows differently by direction. When saving, the missing value is what gets replaced,
    // so the field shows "*"; when opening, an empty field is what counts as missing, so it stays
    // blank.
    if (save) strcpy(number, "*");
  } else if (o.u4NumMissingFromKind == 1) {
    snprintf(number, sizeof number, "%f", o.dNumMissingFrom);
  } else {
    snprintf(number, sizeof number, "%s", o.tNumMissingFrom);
  }
  SetDlgItemTextA(dialog, IDC_OPT_NUMERIC_FROM, number);
  number[0] = '\0';
  if (o.u4NumMissingToKind == 0) {
    // The mirror of the field above: opening turns the text into the missing value, shown as "*",
    // and saving writes it as nothing.
    if (!save) strcpy(number, "*");
  } else {
    snprintf(number, sizeof number, "%f", o.dNumMissingTo);
  }
  SetDlgItemTextA(dialog, IDC_OPT_NUMERIC_TO, number);

  if (!text) {
    // Relies on the ids from the field group to the custom delimiter's edit field being
    // consecutive; a control given an id in this range is greyed for files that are not text.
    for (int id = IDC_OPT_FIELD_GROUP; id <= IDC_OPT_DELIM_CUSTOM_EDIT; ++id) Enable(dialog, id, false);
    // Greyed by itself because a decimal comma may have enabled it a few lines above.
    Enable(dialog, IDC_OPT_SEP_PERIOD, false);
  } else if (!save && o.u4FieldDefinition != FIELD_SEPARATOR) {
    // The save dialog has no field definition: its file is always written with a
    // separator, so its separators stay available.
    EnableSeparators(dialog, false);
  }
}

void OpenOptionsDialog(HWND dialog) {
  OptionsDialogState& shown = ShownDialog();
  auto& options = *static_cast<_EFILEOPTIONS*>(shown.record);
  const bool text = shown.fileType == FILE_TEXT;
  // ShowOptions sets the field, separator and delimiter buttons only for text files, so the other
  // types take theirs from the defaults. This has to come before ShowOptions, which then
  // overwrites the rest from the record.
  if (!text) ResetDefaults(dialog);
  AddResetItem(dialog);
  // One character is all the record can hold, and StoreOptions reads only the first.
  SendDlgItemMessageA(dialog, IDC_OPT_SEP_CUSTOM_EDIT, EM_LIMITTEXT, 1, 0);
  SendDlgItemMessageA(dialog, IDC_OPT_DELIM_CUSTOM_EDIT, EM_LIMITTEXT, 1, 0);
  ShowOptions(dialog, options, text);
  mWinCenterWindow(dialog, 0);
}

// The first field whose text is not acceptable, or 0.
int InvalidField(HWND dialog) {
  // Receives the parsed numbers, which are thrown away; StoreOptions parses the fields again.
  UINT4 number = 0;
  // A row number matters only while its radio button is chosen, so stale text in a greyed field
  // does not block OK.
  if (Checked(dialog, IDC_OPT_NAMES_ROW) && !WholeNumber(ItemText(dialog, IDC_OPT_NAMES_ROW_EDIT), number))
    return IDC_OPT_NAMES_ROW_EDIT;
  if (Checked(dialog, IDC_OPT_FIRST_ROW) && !WholeNumber(ItemText(dialog, IDC_OPT_FIRST_ROW_EDIT), number))
    return IDC_OPT_FIRST_ROW_EDIT;
  // The row count may be left empty, which StoreOptions turns into 0. The test for the control
  // keeps a template without the field from being turned down.
  if (GetDlgItem(dialog, IDC_OPT_ROWS_EDIT)) {
    const std::string rows = ItemText(dialog, IDC_OPT_ROWS_EDIT);
    if (!rows.empty() && !WholeNumber(rows, number)) return IDC_OPT_ROWS_EDIT;
  }
  if (Checked(dialog, IDC_OPT_SEP_CUSTOM) && ItemText(dialog, IDC_OPT_SEP_CUSTOM_EDIT).empty())
    return IDC_OPT_SEP_CUSTOM_EDIT;
  if (Checked(dialog, IDC_OPT_DELIM_CUSTOM) && ItemText(dialog, IDC_OPT_DELIM_CUSTOM_EDIT).empty())
    return IDC_OPT_DELIM_CUSTOM_EDIT;
  double value = 0;
  auto numberOrStar = [&](int id) {
    const std::string text = ItemText(dialog, id);
    return text.empty() || text == "*" || Numeric(text, value);
  };
  // Only saving limits this field to a number or "*". When opening, other text is allowed too, and
  // StoreOptions keeps it as kind 2.
  if (IsSave() && !numberOrStar(IDC_OPT_NUMERIC_FROM)) return IDC_OPT_NUMERIC_FROM;
  if (!numberOrStar(IDC_OPT_NUMERIC_TO)) return IDC_OPT_NUMERIC_TO;
  return 0;
}

void CopyCut(char* target, const std::string& text) {
  const size_t n = text.size() < kMissingTextLimit ? text.size() : kMissingTextLimit;
  memcpy(target, text.data(), n);
  target[n] = '\0';
}

// Expects InvalidField to have returned 0. Its own fallbacks cover what that check lets through,
// such as an unprintable custom character.
void StoreOptions(HWND dialog, _EFILEOPTIONS& o) {
  UINT4 number = 0;
  if (Checked(dialog, IDC_OPT_NAMES_NONE)) {
    o.u4VarNames = 0;
    o.u4NamesRowEntered = 0;
  } else {
    o.u4VarNames = 1;
    if (Checked(dialog, IDC_OPT_NAMES_ROW) && WholeNumber(ItemText(dialog, IDC_OPT_NAMES_ROW_EDIT), number)) {
      o.u4NamesRowGiven = 1;
      o.u4NamesRowEntered = number;
      // The user counts rows from 1 and the index from 0: a typed 5 is kept as 5 for showing again
      // and gives index 4.
      o.u4NamesRowIndex = number - 1;
    } else {
      // The index keeps its old value here, so it means something only while u4NamesRowGiven is 1.
      o.u4NamesRowGiven = 0;
      o.u4NamesRowEntered = 0;
    }
  }
  if (Checked(dialog, IDC_OPT_FIRST_ROW) && WholeNumber(ItemText(dialog, IDC_OPT_FIRST_ROW_EDIT), number)) {
    o.u4FirstRowGiven = 1;
    o.u4FirstRowEntered = number;
    o.u4FirstRowIndex = number - 1;
  } else {
    o.u4FirstRowGiven = 0;
    o.u4FirstRowEntered = 0;
  }
  o.u4NumberOfRows = WholeNumber(ItemText(dialog, IDC_OPT_ROWS_EDIT), number) ? number : 0;
  o.u4IgnoreBlankRows = Checked(dialog, IDC_OPT_IGNORE_BLANK) ? 1 : 0;
  // The save dialog has no such choice, and the record keeps the field definition it came with.
  if (!IsSave()) o.u4FieldDefinition = Checked(dialog, IDC_OPT_SINGLE_SEPARATOR) ? FIELD_SEPARATOR : FIELD_FREE_FORMAT;

  const std::string customSeparator = ItemText(dialog, IDC_OPT_SEP_CUSTOM_EDIT);
  // Going through unsigned char keeps a byte such as 0xE9 at 233 and not at a huge sign-extended
  // value; Printable then turns it down and the fallback is stored. The text must not be empty.
  const auto first = [](const std::string& text) { return static_cast<UINT2>(static_cast<unsigned char>(text[0])); };
  if (Checked(dialog, IDC_OPT_SEP_TAB)) o.u2Separator = kCharTab;
  else if (Checked(dialog, IDC_OPT_SEP_NONE)) o.u2Separator = kCharNone;
  else if (Checked(dialog, IDC_OPT_SEP_SEMICOLON)) o.u2Separator = ';';
  else if (Checked(dialog, IDC_OPT_SEP_SPACE)) o.u2Separator = ' ';
  else if (Checked(dialog, IDC_OPT_SEP_COMMA)) o.u2Separator = ',';
  else if (Checked(dialog, IDC_OPT_SEP_PERIOD)) o.u2Separator = '.';
  else o.u2Separator = !customSeparator.empty() && Printable(first(customSeparator)) ? first(customSeparator) : kCharTab;

  const std::string customDelimiter = ItemText(dialog, IDC_OPT_DELIM_CUSTOM_EDIT);
  if (Checked(dialog, IDC_OPT_DELIM_DOUBLE)) o.u2Delimiter = kCharDoubleQuote;
  else if (Checked(dialog, IDC_OPT_DELIM_SINGLE)) o.u2Delimiter = '\'';
  else if (Checked(dialog, IDC_OPT_DELIM_NONE)) o.u2Delimiter = kCharNone;
  else
    o.u2Delimiter =
        !customDelimiter.empty() && Printable(first(customDelimiter)) ? first(customDelimiter) : kCharDoubleQuote;
  o.u2Decimal = Checked(dialog, IDC_OPT_DECIMAL_COMMA) ? ',' : '.';

  CopyCut(o.tTextMissingFrom, ItemText(dialog, IDC_OPT_TEXT_FROM));
  CopyCut(o.tTextMissingTo, ItemText(dialog, IDC_OPT_TEXT_TO));
  const std::string from = ItemText(dialog, IDC_OPT_NUMERIC_FROM);
  double value = 0;
  // An empty field is kind 0 in each dialog. Typing -99 gives kind 1 with the value -99, and "N/A"
  // when opening gives kind 2 with the text itself.
  if (from.empty()) {
    o.u4NumMissingFromKind = 0;
  } else if (Numeric(from, value)) {
    o.u4NumMissingFromKind = 1;
    o.dNumMissingFrom = value;
  } else if (IsSave()) {
    o.u4NumMissingFromKind = 0;  // "*": the missing value itself
  } else {
    // "*" also lands here when opening, because Numeric turns it down; it is stored as text and
    // not as the missing value.
    o.u4NumMissingFromKind = 2;
    CopyCut(o.tNumMissingFrom, from);
  }
  const std::string to = ItemText(dialog, IDC_OPT_NUMERIC_TO);
  // An empty field and "*" both mean kind 0, which ShowOptions later shows as blank or "*"
  // depending on the dialog.
  if (to.empty() || to[0] == '*' || !Numeric(to, value)) {
    o.u4NumMissingToKind = 0;
  } else {
    o.u4NumMissingToKind = 1;
    o.dNumMissingTo = value;
  }
}

void ReportInvalidField(HWND dialog, int id) {
  char text[96];
  switch (id) {
    case IDC_OPT_SEP_CUSTOM_EDIT: strcpy(text, "Please enter a Separator."); break;
    case IDC_OPT_DELIM_CUSTOM_EDIT: strcpy(text, "Please enter a Delimiter."); break;
    case IDC_OPT_NUMERIC_FROM:
    case IDC_OPT_NUMERIC_TO: strcpy(text, "Please enter a Number or *."); break;
    // Serves the row fields, whose limits are those of WholeNumber.
    default: snprintf(text, sizeof text, "Please enter an Integer between 1 and %u.", 4294967295U);
  }
  mMessageBox(text, qvxfile::BoxCaption(), MB_OK);
  HWND field = GetDlgItem(dialog, id);
  SetFocus(field);
  // Selects the whole text, so that typing replaces the bad entry.
  SendMessageA(field, EM_SETSEL, 0, -1);
  Enable(dialog, IDC_OPT_NAMES_ROW_EDIT, Checked(dialog, IDC_OPT_NAMES_ROW));
  Enable(dialog, IDC_OPT_FIRST_ROW_EDIT, Checked(dialog, IDC_OPT_FIRST_ROW));
  Enable(dialog, IDC_OPT_SEP_CUSTOM_EDIT, Checked(dialog, IDC_OPT_SEP_CUSTOM));
  Enable(dialog, IDC_OPT_DELIM_CUSTOM_EDIT, Checked(dialog, IDC_OPT_DELIM_CUSTOM));
}

// The decimal choice moves a separator equal to the new decimal character to the
// other of comma and period.
void DecimalChosen(HWND dialog, bool comma) {
  const bool separators = IsSave() || Checked(dialog, IDC_OPT_SINGLE_SEPARATOR);
  if (comma) {
    // The same character cannot both split fields and mark decimals. With the comma as separator,
    // choosing the decimal comma checks the period button in its place.
    if (Checked(dialog, IDC_OPT_SEP_COMMA)) CheckOne(dialog, kSeparatorRadios, IDC_OPT_SEP_PERIOD);
    if (separators) {
      Enable(dialog, IDC_OPT_SEP_COMMA, false);
      Enable(dialog, IDC_OPT_SEP_PERIOD, true);
    }
  } else {
    if (Checked(dialog, IDC_OPT_SEP_PERIOD)) CheckOne(dialog, kSeparatorRadios, IDC_OPT_SEP_COMMA);
    Enable(dialog, IDC_OPT_SEP_PERIOD, false);
    Enable(dialog, IDC_OPT_SEP_COMMA, true);
  }
}

// Looks at the control's id and not at the notification code. The edit fields have no case, so
// their change notices end in the default branch.
void OptionsCommand(HWND dialog, int id) {
  switch (id) {
    case IDC_OPT_NAMES_NONE:
    case IDC_OPT_NAMES_AUTO: Enable(dialog, IDC_OPT_NAMES_ROW_EDIT, false); break;
    case IDC_OPT_NAMES_ROW: Enable(dialog, IDC_OPT_NAMES_ROW_EDIT, true); break;
    case IDC_OPT_FIRST_AUTO: Enable(dialog, IDC_OPT_FIRST_ROW_EDIT, false); break;
    case IDC_OPT_FIRST_ROW: Enable(dialog, IDC_OPT_FIRST_ROW_EDIT, true); break;
    case IDC_OPT_FREE_FORMAT: EnableSeparators(dialog, false); break;
    case IDC_OPT_SINGLE_SEPARATOR: EnableSeparators(dialog, true); break;
    case IDC_OPT_SEP_TAB:
    case IDC_OPT_SEP_COMMA:
    case IDC_OPT_SEP_SEMICOLON:
    case IDC_OPT_SEP_SPACE:
    case IDC_OPT_SEP_PERIOD:
    case IDC_OPT_SEP_NONE: Enable(dialog, IDC_OPT_SEP_CUSTOM_EDIT, false); break;
    case IDC_OPT_SEP_CUSTOM: Enable(dialog, IDC_OPT_SEP_CUSTOM_EDIT, true); break;
    case IDC_OPT_DELIM_DOUBLE:
    case IDC_OPT_DELIM_SINGLE:
    case IDC_OPT_DELIM_NONE: Enable(dialog, IDC_OPT_DELIM_CUSTOM_EDIT, false); break;
    case IDC_OPT_DELIM_CUSTOM: Enable(dialog, IDC_OPT_DELIM_CUSTOM_EDIT, true); break;
    case IDC_OPT_DECIMAL_PERIOD: DecimalChosen(dialog, false); break;
    case IDC_OPT_DECIMAL_COMMA: DecimalChosen(dialog, true); break;
    case IDC_OPT_HELP: {
      const auto* options = static_cast<const _EFILEOPTIONS*>(ShownDialog().record);
      WinHelpA(dialog, options->tHelpFile, HELP_CONTEXT, options->u4HelpContext);
      break;
    }
    case IDC_OPT_OK:
      // On a bad field the dialog stays open and the record is untouched; nothing is stored until
      // the whole dialog passes.
      if (const int invalid = InvalidField(dialog)) {
        SendMessageA(dialog, kInvalidField, static_cast<WPARAM>(invalid), 0);
      } else {
        StoreOptions(dialog, *static_cast<_EFILEOPTIONS*>(ShownDialog().record));
        EndDialog(dialog, 1);
      }
      break;
    case IDC_OPT_CANCEL:
    // IDCANCEL is what the Esc key sends, so it is handled next to the dialog's own Cancel button.
    case IDCANCEL: EndDialog(dialog, 0); break;
    default: break;
  }
}

INT_PTR CALLBACK OptionsDialogProc(HWND dialog, UINT message, WPARAM w, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      OpenOptionsDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      OptionsCommand(dialog, LOWORD(w));
      return TRUE;
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of a system command itself, so they are masked off; the id
      // of the menu item must have them clear to match.
      if ((w & 0xFFF0) == IDM_OPT_RESET_DEFAULTS) {
        ResetDefaults(dialog);
        return TRUE;
      }
      // Hands moving, closing and the other system commands on to the default handling, which TRUE
      // would suppress.
      return FALSE;
    default:
      if (message == kInvalidField) {
        ReportInvalidField(dialog, static_cast<int>(w));
        return TRUE;
      }
      return FALSE;
  }
}

// The initialisation file the program reads its project defaults from: QVXAPP.INI
// beside the program.
std::string ProgramIniFile() {
  char path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string file(path, n);
  const size_t slash = file.find_last_of("\\/");
  // The separator stays at the end of the path. Without one, only the bare file name is returned,
  // and Windows then looks for the file in its own directory.
  file = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
  return file + "QVXAPP.INI";
}

// In the order of the record's flags. The fifth key has no check box in kProjectBoxes.
constexpr const char* kProjectKeys[5] = {"SaveSession", "SaveGraphs", "SaveDialogs", "SaveHistory", "SaveUndo"};

// Lets the flags be walked as an array, which relies on them following u4SaveSession in the record
// in the order of kProjectKeys.
UINT4* ProjectFlags(PROJECTOPTIONS& p) { return &p.u4SaveSession; }

void CheckProjectBoxes(HWND dialog, const UINT4* flags) {
  size_t i = 0;
  // Reads one flag for each box, so the array needs at least as many entries as kProjectBoxes.
  for (int id : kProjectBoxes) CheckDlgButton(dialog, id, flags[i++] ? BST_CHECKED : BST_UNCHECKED);
  // Starts unchecked each time, so the defaults are rewritten only when the user asks for it in
  // this dialog.
  CheckDlgButton(dialog, IDC_PRJ_AS_DEFAULTS, BST_UNCHECKED);
}

INT_PTR CALLBACK ProjectDialogProc(HWND dialog, UINT message, WPARAM w, LPARAM) {
  // Runs for each message, including those that arrive before WM_INITDIALOG, so the record must be
  // in the shared state before the dialog is created.
  auto& project = *static_cast<PROJECTOPTIONS*>(ShownDialog().record);
  switch (message) {
    case WM_INITDIALOG:
      AddResetItem(dialog);
      CheckProjectBoxes(dialog, ProjectFlags(project));
      mWinCenterWindow(dialog, 0);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(w) == IDOK) {
        UINT4* flags = ProjectFlags(project);
        size_t i = 0;
        for (int id : kProjectBoxes) flags[i++] = Checked(dialog, id) ? 1 : 0;
        if (Checked(dialog, IDC_PRJ_AS_DEFAULTS)) {
          const std::string ini = ProgramIniFile();
          // Five keys are written though there are fewer boxes: the last flag goes out with the
          // value the record already had.
          for (size_t k = 0; k < 5; ++k)
            WritePrivateProfileStringA("Project", kProjectKeys[k], std::to_string(flags[k]).c_str(), ini.c_str());
        }
        EndDialog(dialog, 1);
      } else if (LOWORD(w) == IDCANCEL) {
        EndDialog(dialog, 0);
      }
      return TRUE;
    case WM_SYSCOMMAND:
      if ((w & 0xFFF0) == IDM_OPT_RESET_DEFAULTS) {
        ResetProjectDefaults(dialog);
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

// F3 anywhere in the dialog's thread restores the shown dialog's defaults.
LRESULT CALLBACK OptionsMessageFilter(int code, WPARAM w, LPARAM l) {
  const auto* msg = reinterpret_cast<const MSG*>(l);
  if (code >= 0 && msg && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && msg->wParam == VK_F3) {
    // The key went to a control of the dialog the user works in; its top-level
    // window is that dialog even while another program holds the activation.
    HWND dialog = msg->hwnd ? GetAncestor(msg->hwnd, GA_ROOT) : GetActiveWindow();
    // The two kinds of dialog have different controls and sources of defaults, so the shown kind
    // decides and not the window.
    if (ShownDialog().kind == kProject) ResetProjectDefaults(dialog);
    else ResetDefaults(dialog);
  }
  // The key is passed on and not swallowed, so other hooks and the focused control still get it.
  return CallNextHookEx(ShownDialog().hook, code, w, l);
}

const char* TemplateOf(INT4 kind) {
  switch (kind) {
    case kMerge: return "EFILEMERGEOPTIONS";
    case kSave: return "EFILESAVEOPTIONS";
    case kProject: return "SAVEPROJECTDEFAULTS";
    default: return "EFILEOPENOPTIONS";
  }
}

}  // namespace

// Changes controls only, so Cancel still drops a reset. It serves the system menu, the F3 key and
// the opening of the dialog for files that are not text.
void ResetDefaults(MHWND window) {
  HWND dialog = static_cast<HWND>(window);
  if (!dialog) return;
  const bool save = IsSave();
  CheckOne(dialog, kNameRadios, IDC_OPT_NAMES_AUTO);
  SetDlgItemTextA(dialog, IDC_OPT_NAMES_ROW_EDIT, "");
  Enable(dialog, IDC_OPT_NAMES_ROW_EDIT, false);
  CheckOne(dialog, kFirstRadios, IDC_OPT_FIRST_AUTO);
  SetDlgItemTextA(dialog, IDC_OPT_FIRST_ROW_EDIT, "");
  Enable(dialog, IDC_OPT_FIRST_ROW_EDIT, false);
  SetDlgItemTextA(dialog, IDC_OPT_ROWS_EDIT, "");
  CheckDlgButton(dialog, IDC_OPT_IGNORE_BLANK, BST_UNCHECKED);
  CheckOne(dialog, kFieldRadios, IDC_OPT_SINGLE_SEPARATOR);
  CheckOne(dialog, kSeparatorRadios, IDC_OPT_SEP_TAB);
  SetDlgItemTextA(dialog, IDC_OPT_SEP_CUSTOM_EDIT, "");
  Enable(dialog, IDC_OPT_SEP_CUSTOM_EDIT, false);
  CheckOne(dialog, kDelimiterRadios, save ? IDC_OPT_DELIM_NONE : IDC_OPT_DELIM_DOUBLE);
  CheckOne(dialog, kDecimalRadios, IDC_OPT_DECIMAL_PERIOD);
  SetDlgItemTextA(dialog, IDC_OPT_DELIM_CUSTOM_EDIT, "");
  Enable(dialog, IDC_OPT_DELIM_CUSTOM_EDIT, false);
  SetDlgItemTextA(dialog, IDC_OPT_TEXT_FROM, "");
  SetDlgItemTextA(dialog, IDC_OPT_TEXT_TO, "");
  // The two fields are mirrored by direction. Each of these four defaults is stored as kind 0:
  // when saving, "*" and blank; when opening, blank and "*".
  SetDlgItemTextA(dialog, IDC_OPT_NUMERIC_FROM, save ? "*" : "");
  SetDlgItemTextA(dialog, IDC_OPT_NUMERIC_TO, save ? "" : "*");
  if (HWND focus = GetDlgItem(dialog, IDC_OPT_NAMES_AUTO)) SetFocus(focus);
}

void ResetProjectDefaults(MHWND window) {
  HWND dialog = static_cast<HWND>(window);
  if (!dialog) return;
  const std::string ini = ProgramIniFile();
  UINT4 flags[5];
  // A missing file or key counts as 1, so a program without saved defaults starts with its boxes
  // checked.
  for (size_t k = 0; k < 5; ++k) flags[k] = GetPrivateProfileIntA("Project", kProjectKeys[k], 1, ini.c_str());
  CheckProjectBoxes(dialog, flags);
}

// Result: the project dialog's answer (1 OK, 0 Cancel), 0 for the other dialogs; it
// is also the last error, but a missing file name leaves 1 and missing memory 2. A
// handle that is no session shows nothing and answers 1.
INT4 EFileDoOptionsDialog(MHANDLE handle, MHWND parent, const char* fileName, void* record, INT4 kind,
                          UINT4 fileType) {
  auto* head = handle ? static_cast<EFILEINFO*>(mLock(handle)) : nullptr;
  if (!head || head->i4HandleType != EFINFO_HANDLE) {
    if (head) {
      head->i2LastError = EFERR_INVALID_PARAMETERS;
      mUnlock(handle);
    }
    mAssert("pEFInfo->i4HandleType == EFINFO_HANDLE", kModule, __LINE__, MFALSE, 0);
    return 1;
  }
  if (!fileName) {
    mAssert("ptFileName", kModule, __LINE__, MFALSE, 0);
    head->i2LastError = EFERR_INVALID_PARAMETERS;
    mUnlock(handle);
    return 0;
  }
  // A wildcard in place of a name means no file has been picked yet. This is no error, so the last
  // error is cleared.
  if (strstr(fileName, "*.*")) {
    mMessageBox("Options depend on the type of file you select. Please select a file first.", qvxfile::BoxCaption(),
                MB_ICONINFORMATION);
    head->i2LastError = 0;
    mUnlock(handle);
    return 0;
  }
  if (!record) {
    head->i2LastError = EFERR_INVALID_PARAMETERS;
    mUnlock(handle);
    return 0;
  }
  // Saving a FILE_QXJ file brings up the project dialog. Other kinds outside 0 to 2 fall back to
  // the open dialog, even a 3 passed in directly.
  const INT4 shownKind = kind == kSave && fileType == FILE_QXJ ? kProject : (kind >= kOpen && kind <= kSave ? kind : kOpen);
  head->u4FileType = fileType;
  // A project record is no options record: the session keeps its own for the
  // conversions that read it.
  if (shownKind != kProject) head->pOptions = record;
  // The session is not kept locked while the user works in the dialog. The pointer must not be
  // used after this, which is why the handle is locked again below.
  mUnlock(handle);

  OptionsDialogState& shown = ShownDialog();
  shown = OptionsDialogState{shownKind, fileType, record, nullptr};
  // A message filter hook sees input before the dialog's controls do, which a dialog procedure
  // cannot. It is limited to this thread.
  shown.hook = SetWindowsHookExA(WH_MSGFILTER, OptionsMessageFilter, nullptr, GetCurrentThreadId());
  const INT_PTR answer =
      DialogBoxParamA(static_cast<HINSTANCE>(qvxfile::LibraryModule()), TemplateOf(shownKind),
                      static_cast<HWND>(parent), shownKind == kProject ? ProjectDialogProc : OptionsDialogProc, 0);
  if (shown.hook) UnhookWindowsHookEx(shown.hook);
  // Drops the pointer to the caller's record, which need not live on after the return.
  shown = OptionsDialogState{};

  // Only an answer of 1 counts, so a project dialog that could not be created gives 0, the same as
  // Cancel.
  const INT4 result = shownKind == kProject && answer == 1 ? 1 : 0;
  if (auto* again = static_cast<EFILEINFO*>(mLock(handle))) {
    again->i2LastError = static_cast<INT2>(result);
    mUnlock(handle);
  }
  return result;
}
