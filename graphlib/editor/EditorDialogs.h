// The graph editor's six small modal dialogs, run from the host's templates
// "RotateDlg", "TextDlg", "FontDlg", "SizeDlg", "AlignDlg" and "GridsDlg". Each
// gives 1 when confirmed with a valid entry, 0 when cancelled.
#pragma once
#include "qvxgebook.h"

struct GEROTATERECORD {
  float fAngle;        // in and out
  const char* title;
  INT4 help;           // help context
};
struct GESIZERECORD {
  float fValue;        // in and out
  const char* title;
  INT4 help;
  float fMin, fMax;
};

// Dialog item identifiers of the templates.
enum : int {
  kDlgHelp = 8060,
  kDlgEdit = 8061,
  kDlgFontList = 8062,
  kDlgAlignEach = 8063,
  kDlgAlignPage = 8064,
  kDlgAlignHorizontal = 8065,
  kDlgAlignLeft = 8066,
  kDlgAlignCentreH = 8067,
  kDlgAlignRight = 8068,
  kDlgAlignVertical = 8069,
  kDlgAlignBottom = 8070,
  kDlgAlignCentreV = 8071,
  kDlgAlignTop = 8072,
  kDlgSnapX = 8099,
  kDlgSnapY = 8100,
  kDlgGridLines = 8101,
  kDlgInch = 8102,
  kDlgCentimetre = 8103,
  kDlgShowGrid = 8104,
  kDlgMarkEvery = 8105,
};

INT4 mGERotateDialog(GEROTATERECORD* record);
// The text of a text box or a 3-D text: *text is a base-library block holding a
// terminated text, or null for none yet; confirmed, it holds the new text.
INT4 mGETextDialog(MHANDLE* text);
INT4 mGEFontDialog(INT2* position);
INT4 mGESizeDialogBox(GESIZERECORD* record);
INT4 mGEAlignDialog(ALIGNSETTINGS* settings);
INT4 mGEGridsDialog(GRIDSETTINGS* settings);
// The Size dialog for the "Other..." sizes of an attribute class, 1.0 proposed.
INT4 mGESizeDialog(INT2 cls, float* value);
// 1 when the text is a number within [minimum - 1e-7, maximum + 1e-7]; otherwise
// says "Invalid size -- limits are: %.1f to %.1f." and gives 0.
INT4 mGECheckSize(MHWND owner, const char* text, float minimum, float maximum, float* value);
