// The fields shared by the dialogs that create and show links (Add New Links,
// Change Links, the single-window Manage Links, Get External Data): reading them
// into a new link by the one set of link rules, filling their lists, showing a
// link's record in them, and the link's texts of actions, statuses and update
// methods.
#pragma once
#include <string>

#include "links/LinkCreation.h"
#include "qvxtypes.h"

// Creates the link the fields describe (application, topic, item, commands,
// anchor column, update method, priority, status, action). A missing name, a column
// outside 0 to 1000 or a priority outside 1 to 32 is told in a box and its field
// selected and noted for the focus; the link manager's refusals are shown as
// run-time errors owned by the dialog. 1 when the link was opened.
INT4 mCreateLinkFromDialog(MHWND dialog);
// The checks of mCreateLinkFromDialog without the link: true with the request when
// every field passes.
bool mReadLinkFields(MHWND dialog, LinkRequest& request);

// The column typed in a field: every character that is not a digit read as 0
// ("C5" is 5, "10A" is 100); -1 when the text is longer than nine characters.
INT4 mDdeColumnDigits(const std::string& text);

// The update method and status lists (and the priority field, where the dialog has
// one) at their first entries and the default priority.
void mFillLinkOptionLists(MHWND dialog);
// The three action texts, in code order.
void mFillActionList(MHWND dialog);
void mSelectDialogAction(MHWND dialog, INT4 code);
INT4 mGetDialogAction(MHWND dialog);
// Commands, Anchor column and Update method enabled as the chosen action uses them.
void mEnableFieldsForAction(MHWND dialog);
INT4 mStatusFromText(const char* text);
INT4 mUpdateMethodFromText(const char* text);
// The text of the code (only 0 and 1 have one); 1 when it has one.
INT4 mSelectStatusText(INT4 code, char* buffer, INT4 size);
INT4 mSelectUpdateMethodText(INT4 code, char* buffer, INT4 size);
void mLimitFieldText(MHWND dialog, INT4 field, INT4 length);
// The Anchor column field from the Data window's selection (1 to 1000).
void mSetAnchorFromSelection(MHWND dialog);
// Fills the fields from the record of the link of the handle when the link table
// still holds it; 1 when it did.
INT4 mShowLinkInFields(MHWND dialog, MHANDLE hLink);
// The link of that handle, when the link table holds it (a handle read from a list
// line is used only then).
bool mIsOpenLinkHandle(MHANDLE hLink);
// The three names in the fields (at most 511 characters each), normalised.
void mReadFieldNames(MHWND dialog, std::string& application, std::string& topic, std::string& item);
// Puts the clipboard's link (when there is one) into the three name fields.
void mPutClipboardLinkInFields(MHWND dialog);
// Gives the focus to the field the last operation noted, and selects its text.
void mFocusNotedField(MHWND dialog);
