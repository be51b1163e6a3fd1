// The dialog of the Data Window page, "DATAEDITPREFDLG" (see DataPrefs.h).
#include <windows.h>

#include <array>

#include "qvxbase.h"
#include "resources/DataPreferenceIds.h"
#include "resources/PreferenceIds.h"
#include "shell/DataPrefs.h"
#include "shell/PreferencePageDialog.h"

namespace {

constexpr INT4 kDataHelp = 55384;

// The save boxes in the order of DataSaveBox.
constexpr std::array<int, kDataSaveBoxes> kSaveBoxes = {IDC_DATAPREF_COMPRESSION,     IDC_DATAPREF_COLUMN_WIDTH,
                                                        IDC_DATAPREF_ENTRY_DIRECTION, IDC_DATAPREF_PRINT_OPTIONS,
                                                        IDC_DATAPREF_MISSING_TEXT,    IDC_DATAPREF_FONTS};

// The save boxes show the edited save flags once the dialog was confirmed since the
// last commit or revert, and are cleared otherwise.
void Show(HWND dialog) {
  const DataPrefs& edited = mDataPrefsEdited();
  const bool changed = mDataPrefsChanged();
  const std::array<INT4, kDataSaveBoxes> flags = {edited.saveCompression,    edited.saveColumnWidth,
                                                  edited.saveEntryDirection, edited.savePrintOptions,
                                                  edited.saveMissingText,    edited.saveFonts};
  for (size_t i = 0; i < kSaveBoxes.size(); ++i)
    CheckDlgButton(dialog, kSaveBoxes[i], changed && flags[i] ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, IDC_DATAPREF_FOCUS, edited.focusOnOpen ? BST_CHECKED : BST_UNCHECKED);
}

void Confirm(HWND dialog) {
  std::array<bool, kDataSaveBoxes> ticked{};
  for (size_t i = 0; i < kSaveBoxes.size(); ++i) ticked[i] = IsDlgButtonChecked(dialog, kSaveBoxes[i]) == BST_CHECKED;
  mTakeDataPrefsChoice(ticked, IsDlgButtonChecked(dialog, IDC_DATAPREF_FOCUS) == BST_CHECKED);
}

}  // namespace

INT4 mRunDataPrefsDialog(MHWND owner) {
  const SaveBoxDialog page{kSaveBoxes, IDC_DATAPREF_SET_ALL, IDC_DATAPREF_CLEAR_ALL, kDataHelp, Show, Confirm};
  return mRunSaveBoxDialog(owner, "DATAEDITPREFDLG", page);
}
