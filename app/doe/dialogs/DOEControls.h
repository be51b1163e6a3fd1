// The thin wrappers with which the design dialogs read and fill their controls:
// combo box, list box, button, and the edit field with numeric validation whose
// messages go through the framework's pending message (DOEDialog.h).
#pragma once
#include <string>
#include <vector>

#include "doe/dialogs/NumberEntry.h"
#include "qvxtypes.h"

class DOEComboBox {
 public:
  DOEComboBox(MHWND dialog, int id);  // bound to the control, fixed-pitch font
  INT4 GetCurSel() const;
  void SetCurSel(INT4 index);
  void Reset();
  void AddString(const std::string& text);
  INT4 GetCount() const;
  std::string GetText(INT4 index) const;
  void Enable(bool on);
  void SetFocus();
  // Sizes the drop-down to show at most four items (five under the newer shell).
  void FitDropDown(MHWND dialog);
  MHWND hWnd;
};

class DOEListBox {
 public:
  DOEListBox(MHWND dialog, int id);
  INT4 GetCurSel() const;
  void SetCurSel(INT4 index);
  void Reset();
  void AddString(const std::string& text);
  INT4 GetCount() const;
  void SetTabStops(INT4 count, const INT4* stops);
  std::string GetText(INT4 index) const;
  // Selection of a multiple-selection list: index -1 is every item.
  void SetSel(bool on, INT4 index);
  // LB_GETSELCOUNT: -1 for a single-selection list.
  INT4 GetSelCount() const;
  std::vector<INT4> GetSelItems() const;
  void Enable(bool on);
  MHWND hWnd;
};

class DOEButton {
 public:
  DOEButton(MHWND dialog, int id);
  bool GetCheck() const;
  void SetCheck(bool on);
  void Enable(bool on);
  MHWND hWnd;
};

class DOEEdit {
 public:
  DOEEdit(MHWND dialog, int id);  // no bounds, 15 characters, fixed-pitch font
  void SetText(const std::string& text);
  void SetInt(INT4 value);
  void SetUnsigned(UINT4 value);
  std::string GetText() const;
  void LimitText(INT4 characters);
  // Checks without a box; the message is the framework's pending message.
  DOENumberEntry CheckUnsigned() const;
  DOENumberEntry CheckDouble() const;
  // Checks; a refusal is shown at once and the field's text selected.
  bool GetUnsigned(UINT4& value) const;
  bool GetUnsigned16(UINT2& value) const;
  bool GetDouble(double& value) const;
  // For the loss of focus: a refusal goes out through WM_DOESHOWMESSAGE and then the
  // field's text is selected.
  bool ValidateUnsigned() const;
  bool ValidateDouble() const;
  void SelectAll(bool select) const;
  // Focus, and the characters start..end selected.
  void SetSel(size_t start, size_t end) const;
  void GetSel(size_t& start, size_t& end) const;
  void ReplaceSel(const std::string& text) const;
  void Enable(bool on);

  DOERange range;
  MHWND hEdit;
  MHWND hDlg;
  INT2 i2Id;
};
