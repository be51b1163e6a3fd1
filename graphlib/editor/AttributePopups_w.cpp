// The attribute palette's popups: owner-drawn menus of colours, patterns, sizes,
// symbols, fonts and arrows. A chosen item applies its attribute to the selected
// objects, or without a selection to the current tool's defaults.
#define QVX_MODULE "GEPopup"  // the source name the base library's assertions show
#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "GraphWindowTable.h"
#include "editor/EditorAttrChange.h"
#include "editor/EditorAttributes.h"
#include "editor/EditorBook.h"
#include "editor/EditorColors.h"
#include "editor/EditorDialogs.h"
#include "editor/EditorPalettes.h"
#include "qvxbase.h"
#include "qvxgraf.h"
#include "shared/graph/EditorDialogRunner.h"

namespace {
// Builds the popup menus from ranges of item ids, and the same id then selects an item's size,
// picture, fallback label and effect. mGEOpenPopup fills and tracks a menu; meanwhile the palette
// window passes the system's measure and draw requests to the functions here. The chosen id comes
// back through mGEPopupCommand, which mostly takes its offset in the range as the value and
// applies it to the palette's current attribute class. The ranges must stay disjoint, and their
// order must match the slots of the strip bitmaps.
constexpr UINT kColorFirst = 20, kColorLast = 51, kCustomColor = 55;
// The last id of the size and font ranges is the "Other..." entry: 60 to 64 are line sizes 1 to 5,
// and 65 opens the dialog.
constexpr UINT kLineSizeFirst = 60, kLineSizeOther = 65;
constexpr UINT kArrowForward = 70, kArrowBackward = 71, kArrowBoth = 72, kArrowStyleFirst = 73, kArrowStyleLast = 75,
               kArrowNone = 76;
constexpr UINT kLineTypeFirst = 80, kLineTypeLast = 87, kFillTypeFirst = 90, kFillTypeLast = 99;
constexpr UINT kMarkerTypeFirst = 200, kMarkerTypeLast = 229, kMarkerSizeFirst = 240, kMarkerSizeOther = 248;
constexpr UINT kTextSizeFirst = 250, kTextSizeOther = 258, kFontFirst = 260, kFontOther = 265;
// Indexed by id minus the range's first id: 240 gives 0.3 and 247 gives 1.4. The "Other" id 248
// has no entry, so it must be handled before the table is read.
constexpr float kMarkerSizes[8] = {0.3F, 0.4F, 0.5F, 0.6F, 0.8F, 1.0F, 1.2F, 1.4F};
constexpr float kTextSizes[8] = {0.5F, 0.6F, 0.7F, 0.8F, 0.9F, 1.0F, 1.25F, 1.5F};

bool In(UINT id, UINT first, UINT last) { return id >= first && id <= last; }

// A popup's items in order; true starts a new column.
struct Item {
  UINT id;
  bool newColumn;
};

std::vector<Item> ItemsOf(UINT popup) {
  std::vector<Item> items;
  auto run = [&](UINT first, UINT last, UINT perColumn) {
    // With five per column, fill ids 90 to 94 form the first column and 95 starts the second; 0
    // means a single column.
    for (UINT id = first; id <= last; ++id)
      items.push_back({id, perColumn && id != first && (id - first) % perColumn == 0});
  };
  switch (popup) {
    case 1025:  // four columns: standard 4c..4c+3 over custom 16+4c..16+4c+3
      // Column c = 1 holds ids 24 to 27 over 40 to 43, so the menu order is not the id order.
      for (UINT c = 0; c < 4; ++c) {
        for (UINT i = 0; i < 4; ++i) items.push_back({kColorFirst + 4 * c + i, c > 0 && i == 0});
        for (UINT i = 0; i < 4; ++i) items.push_back({kColorFirst + 16 + 4 * c + i, false});
      }
      items.push_back({kCustomColor, false});
      break;
    case 1026: run(kLineSizeFirst, kLineSizeOther, 0); break;
    case 1027:
      // The entry for no arrow comes first in the menu although its id, and so its picture's slot,
      // is the last of the arrows.
      for (UINT id : {kArrowNone, kArrowForward, kArrowBackward, kArrowBoth, kArrowStyleFirst, kArrowStyleFirst + 1,
                      kArrowStyleLast})
        items.push_back({id, false});
      break;
    case 1028: run(kLineTypeFirst, kLineTypeLast, 0); break;
    case 1029: run(kFillTypeFirst, kFillTypeLast, 5); break;
    case 1030: run(kMarkerTypeFirst, kMarkerTypeLast, 5); break;
    case 1031: run(kMarkerSizeFirst, kMarkerSizeOther, 0); break;
    case 1032: run(kTextSizeFirst, kTextSizeOther, 0); break;
    default: run(kFontFirst, kFontOther, 0); break;
  }
  return items;
}

// An estimate for choosing the side of the cell on which the menu opens. The popup must have
// passed mGEOpenPopup's range check, because it indexes the table directly.
INT4 PopupWidth(UINT popup) {
  constexpr INT4 kWidths[9] = {92, 66, 66, 69, 23, 138, 57, 57, 134};
  return kWidths[popup - kFirstPopupMessage];
}

// The host strip bitmap an item's picture is cut from, its slot and the width of a
// slot (the items' width; the custom colour entry's picture is the popup's width).
const char* StripOf(UINT id, UINT& slot, INT4& slotWidth) {
  struct Strip {
    UINT first, last;
    INT4 width;
    const char* name;
  };
  static const Strip kStrips[] = {{kLineTypeFirst, kLineTypeLast, 55, "BLineType"},
                                  {kLineSizeFirst, kLineSizeOther, 50, "BLineSize"},
                                  {kArrowForward, kArrowNone, 50, "BARROWTYPE"},
                                  {kFillTypeFirst, kFillTypeLast, 23, "BFillType"},
                                  {kMarkerTypeFirst, kMarkerTypeLast, 23, "BMarkerType"},
                                  {kMarkerSizeFirst, kMarkerSizeOther, 57, "BMarkerSize"},
                                  {kTextSizeFirst, kTextSizeOther, 57, "BTextSize"},
                                  {kFontFirst, kFontOther, 134, "BTextType"},
                                  {kCustomColor, kCustomColor, 92, "BCustom"}};
  for (const Strip& s : kStrips)
    if (In(id, s.first, s.last)) {
      // Fill id 93 gives slot 3 of width 23, so its picture starts at x = 69 in the strip.
      slot = id - s.first;
      slotWidth = s.width;
      return s.name;
    }
  slot = 0;
  slotWidth = 0;
  return nullptr;
}

// What an item says when the host has no picture for it.
void LabelOf(UINT id, char* text, size_t size) {
  // These ids are tested first because kLineSizeOther also lies in the line size range below and
  // would otherwise be labelled "6".
  if (id == kLineSizeOther || id == kMarkerSizeOther || id == kTextSizeOther || id == kFontOther)
    std::snprintf(text, size, "Other...");
  else if (id == kCustomColor) std::snprintf(text, size, "Custom:");
  else if (In(id, kLineSizeFirst, kLineSizeOther)) std::snprintf(text, size, "%u", id - kLineSizeFirst + 1);
  else if (In(id, kMarkerSizeFirst, kMarkerSizeOther - 1))
    std::snprintf(text, size, "%g", static_cast<double>(kMarkerSizes[id - kMarkerSizeFirst]));
  else if (In(id, kTextSizeFirst, kTextSizeOther - 1))
    std::snprintf(text, size, "%g", static_cast<double>(kTextSizes[id - kTextSizeFirst]));
  else std::snprintf(text, size, "%u", id);
}

COLORREF ColorOf(UINT id) {
  // Id 20 is index 0. Custom entries already hold a colour value, while standard ones hold
  // fractions that are scaled and rounded: 0.5 becomes 128.
  const INT2 index = static_cast<INT2>(id - kColorFirst);
  const GEColorTable& table = mEditorState().colors;
  if (index >= kFirstCustomColor) return table.custom[index - kFirstCustomColor];
  auto byte = [](float v) { return static_cast<BYTE>(v * 255.0F + 0.5F); };
  return RGB(byte(table.rgb[index][0]), byte(table.rgb[index][1]), byte(table.rgb[index][2]));
}

// The selected item gets a black frame with a white one inside it. `r` is a copy, so shrinking it
// does not affect the caller.
void Frame(HDC dc, RECT r, bool selected) {
  if (!selected) {
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    return;
  }
  FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  InflateRect(&r, -1, -1);
  FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

// The system colour chooser over the custom colours; a confirmed choice that is
// one of them is applied at once.
void ChooseCustomColor(HWND palette) {
  GEColorTable& table = mEditorState().colors;
  // The chooser works directly on the table's custom colours through lpCustColors, so they are
  // copied first and put back when the user cancels.
  UINT4 saved[16];
  std::memcpy(saved, table.custom, sizeof saved);
  CHOOSECOLORA record{};
  record.lStructSize = sizeof record;
  record.hwndOwner = palette;
  record.rgbResult = RGB(0, 0, 0);
  record.lpCustColors = reinterpret_cast<COLORREF*>(table.custom);
  record.Flags = CC_FULLOPEN | CC_RGBINIT;
  // The thread's windows are disabled while the chooser is open; both outcomes reach the call
  // below that enables them again.
  mGEEnableThreadWindows(0);
  const bool chosen = mGraphPrompts().chooseColor(record);
  if (!chosen) {
    std::memcpy(table.custom, saved, sizeof saved);
  } else {
    float triples[16][3];
    for (int i = 0; i < 16; ++i) mGEColorValueToRGB(table.custom[i], triples[i]);
    mGEUpdateCustomColors(triples, 1);
    // The first equal entry wins when custom colours repeat. A confirmed colour that matches none
    // changes no attribute, though the custom colours are still updated.
    for (INT2 i = 0; i < 16; ++i)
      if (table.custom[i] == record.rgbResult) {
        mGESetAttributeColor(mGEPaletteAttributeClass(), static_cast<INT2>(kFirstCustomColor + i));
        break;
      }
  }
  mGEEnableThreadWindows(1);
  mGEResetFocus();
}
}  // namespace

POINT mGEPopupPlace(const RECT& cell, INT4 width, INT4 desktopRight, bool& rightAligned) {
  // On a desktop 1920 wide, a menu of 92 beside a cell ending at 1820 would reach 1912, past 1910.
  // It is then right-aligned, with its right edge at 1801 - 2 = 1799. A cell ending at 1818
  // reaches exactly 1910 and still opens to the right.
  rightAligned = cell.right + width > desktopRight - 10;
  if (rightAligned) return POINT{cell.left - 2, cell.top};
  return POINT{cell.right, cell.top};
}

void mGEOpenPopup(HWND palette, UINT popup, INT4 cell) {
  // ItemsOf and PopupWidth rely on this check: the one would treat an unknown message as the font
  // popup, the other would index outside its table.
  if (popup < kFirstPopupMessage || popup > kFirstPopupMessage + 8) return;
  HMENU menu = CreatePopupMenu();
  for (const Item& item : ItemsOf(popup))
    AppendMenuA(menu, MF_OWNERDRAW | (item.newColumn ? MF_MENUBARBREAK : 0), item.id,
                reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(item.id)));
  RECT r = mGEAttributeCellRect(cell);
  // Menu tracking takes screen coordinates; the rectangle is mapped as two points.
  MapWindowPoints(palette, nullptr, reinterpret_cast<POINT*>(&r), 2);
  RECT desktop{};
  GetWindowRect(GetDesktopWindow(), &desktop);
  bool rightAligned = false;
  const POINT at = mGEPopupPlace(r, PopupWidth(popup), desktop.right, rightAligned);
  // The cell is passed as the area the menu should not cover.
  TPMPARAMS params{sizeof params, r};
  // Returns only when the menu has closed. The choice is not returned here but posted to the
  // palette as WM_COMMAND, so the menu can be destroyed right away.
  TrackPopupMenuEx(menu, TPM_LEFTBUTTON | (rightAligned ? TPM_RIGHTALIGN : TPM_LEFTALIGN), at.x, at.y, palette,
                   &params);
  mGENotePopupClosed(cell, GetTickCount());
  DestroyMenu(menu);
}

void mGEMeasurePopupItem(MEASUREITEMSTRUCT& m) {
  const UINT id = m.itemID;
  UINT w = 0, h = 0;
  if (In(id, kColorFirst, kColorLast) || id == kCustomColor) {
    w = 9;
    // Ids 36, 40, 44 and 48 head the custom half of each column and get one more pixel for the
    // separating line that mGEDrawPopupItem draws there.
    h = In(id, kColorFirst + 16, kColorLast) && (id - kColorFirst - 16) % 4 == 0 ? 24 : 23;
  } else if (In(id, kLineTypeFirst, kLineTypeLast)) {
    w = 55, h = id == kLineTypeFirst ? 22 : 17;
  } else if (In(id, kLineSizeFirst, kLineSizeOther)) {
    w = 50, h = id == kLineSizeOther ? 22 : 17;
  } else if (In(id, kArrowForward, kArrowNone)) {
    w = 50, h = id == kArrowNone ? 22 : id == kArrowStyleFirst ? 20 : 19;
  } else if (In(id, kFillTypeFirst, kFillTypeLast) || In(id, kMarkerTypeFirst, kMarkerTypeLast)) {
    w = 23, h = 23;
  } else if (In(id, kMarkerSizeFirst, kMarkerSizeOther) || In(id, kTextSizeFirst, kTextSizeOther)) {
    w = 57, h = 22;
  } else if (In(id, kFontFirst, kFontOther)) {
    w = 134, h = 22;
  } else {
    // An id outside the ranges is reported and leaves the requested size as it came in.
    mAssert("MFALSE", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  m.itemWidth = w;
  m.itemHeight = h;
}

void mGEDrawPopupItem(const DRAWITEMSTRUCT& d) {
  const UINT id = d.itemID;
  const bool selected = (d.itemState & ODS_SELECTED) != 0;
  RECT r = d.rcItem;
  FillRect(d.hDC, &r, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
  if (In(id, kColorFirst, kColorLast)) {
    const bool firstCustom = id >= kColorFirst + 16 && (id - kColorFirst - 16) % 4 == 0;
    if (firstCustom) {
      HGDIOBJ old = SelectObject(d.hDC, GetStockObject(BLACK_PEN));
      MoveToEx(d.hDC, r.left, r.top, nullptr);
      LineTo(d.hDC, r.right, r.top);
      SelectObject(d.hDC, old);
      // Skips the separating line, so the swatch and frame keep the same height of 23 as in the
      // other colour items.
      ++r.top;
    }
    RECT swatch = r;
    InflateRect(&swatch, -2, -2);
    HBRUSH brush = CreateSolidBrush(ColorOf(id));
    FillRect(d.hDC, &swatch, brush);
    DeleteObject(brush);
    Frame(d.hDC, r, selected);
    return;
  }
  // A menu may give an item more room than it asked for: the slots are found by
  // their own width and the picture never runs into the next slot.
  UINT slot = 0;
  INT4 slotWidth = 0;
  const char* strip = StripOf(id, slot, slotWidth);
  // Without a strip the slot width is 0, but the test below then goes to the text before the width
  // is used.
  const INT4 w = std::min<INT4>(r.right - r.left, slotWidth), h = r.bottom - r.top;
  // Arrow style id 73 is slot 3 of width 50, so it is cut from x = 150. If the host has no such
  // bitmap, the label is drawn instead.
  if (!strip || !mGEDrawHostBitmap(d.hDC, strip, r.left, r.top, static_cast<INT4>(slot) * slotWidth, 0, w, h)) {
    char text[32];
    LabelOf(id, text, sizeof text);
    SetBkMode(d.hDC, TRANSPARENT);
    DrawTextA(d.hDC, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  Frame(d.hDC, r, selected);
}

void mGEPopupCommand(HWND palette, UINT id) {
  // Read when the command arrives: colour and size ids are the same for several kinds of object,
  // and only the class tells which one is changed.
  const INT2 cls = mGEPaletteAttributeClass();
  float value = 0;
  if (In(id, kColorFirst, kColorLast)) {
    mGESetAttributeColor(cls, static_cast<INT2>(id - kColorFirst));
  } else if (id == kCustomColor) {
    ChooseCustomColor(palette);
  } else if (In(id, kLineSizeFirst, kLineSizeOther - 1)) {
    // Id 60 is size 1, id 64 is size 5.
    mGESetAttributeSize(cls, static_cast<float>(id - kLineSizeFirst + 1));
  } else if (id == kLineSizeOther || id == kMarkerSizeOther || id == kTextSizeOther) {
    // A cancelled dialog applies nothing; the initial 0 is never used as a size.
    if (mGESizeDialog(cls, &value)) mGESetAttributeSize(cls, value);
  } else if (id == kArrowNone) {
    mGESetArrowDirection(0);
  } else if (In(id, kArrowForward, kArrowBoth)) {
    // Directions start at 1, since 0 means no arrow: ids 70, 71 and 72 give 1, 2 and 3.
    mGESetArrowDirection(static_cast<INT2>(id - kArrowForward + 1));
  } else if (In(id, kArrowStyleFirst, kArrowStyleLast)) {
    mGESetArrowStyle(static_cast<INT2>(id - kArrowStyleFirst));
  } else if (In(id, kLineTypeFirst, kLineTypeLast)) {
    mGESetAttributeType(cls, static_cast<INT2>(id - kLineTypeFirst));
  } else if (In(id, kFillTypeFirst, kFillTypeLast)) {
    mGESetAttributeType(cls, static_cast<INT2>(id - kFillTypeFirst));
  } else if (In(id, kMarkerTypeFirst, kMarkerTypeLast)) {
    mGESetAttributeType(cls, static_cast<INT2>(id - kMarkerTypeFirst));
  } else if (In(id, kMarkerSizeFirst, kMarkerSizeOther - 1)) {
    // The upper bound leaves out the "Other" id, which has no table entry.
    mGESetAttributeSize(cls, kMarkerSizes[id - kMarkerSizeFirst]);
  } else if (In(id, kTextSizeFirst, kTextSizeOther - 1)) {
    mGESetAttributeSize(cls, kTextSizes[id - kTextSizeFirst]);
  } else if (In(id, kFontFirst, kFontOther - 1)) {
    mGESetAttributeType(cls, static_cast<INT2>(id - kFontFirst));
  } else if (id == kFontOther) {
    INT2 position = 0;
    // Ids 260 to 264 give types 0 to 4 directly; a font picked in the dialog is numbered after the
    // built-in ones, by its position.
    if (mGEFontDialog(&position)) mGESetAttributeType(cls, static_cast<INT2>(kBuiltInFonts + position));
  } else {
    // An unknown id changes nothing and leaves the focus alone, while every recognised one resets
    // it, even after a cancelled dialog.
    return;
  }
  mGEResetFocus();
}
