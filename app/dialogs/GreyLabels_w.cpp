// Greyed check boxes and radio buttons with their labels drawn whole. The system
// draws a greyed button's label embossed, shifted a pixel or two to the right of
// where the enabled label stands, and cuts it at the label's measured width: the
// right edge of the last letter is lost. While such a button is greyed its painting
// is split in two: the square or circle as the system greys it, and the label as the
// enabled button lays it out, drawn in the grey text colour. The control's text is
// not touched.
#include "dialogs/GreyLabels.h"

#include <algorithm>

namespace clgwin {

namespace {

constexpr const char* kOldProc = "QvxGreyLabelProc";
constexpr const char* kGreyText = "QvxGreyLabelText";

// The width the system gives the square or circle of a check box or radio button
// (12 pixels and one at 96 dots an inch); its label starts to the right of it.
int MarkWidth(HDC dc) { return MulDiv(12, GetDeviceCaps(dc, LOGPIXELSX), 96) + 1; }

void PaintGreyed(HWND button, WNDPROC old, HDC dc) {
  RECT client{};
  GetClientRect(button, &client);
  const int split = std::min<int>(client.right, MarkWidth(dc));
  // The mark as the system greys it.
  int saved = SaveDC(dc);
  IntersectClipRect(dc, 0, 0, split, client.bottom);
  CallWindowProcA(old, button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  RestoreDC(dc, saved);
  // The label laid out as when enabled, in grey: the style loses WS_DISABLED only
  // while the system paints it (the style messages of the change are kept from the
  // button, which would repaint itself on them).
  saved = SaveDC(dc);
  IntersectClipRect(dc, split, 0, client.right, client.bottom);
  const LONG_PTR style = GetWindowLongPtrA(button, GWL_STYLE);
  SetPropA(button, kGreyText, reinterpret_cast<HANDLE>(1));
  SetWindowLongPtrA(button, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_DISABLED));
  CallWindowProcA(old, button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  SetWindowLongPtrA(button, GWL_STYLE, style);
  RemovePropA(button, kGreyText);
  RestoreDC(dc, saved);
}

LRESULT CALLBACK GreyLabelProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  const WNDPROC old = reinterpret_cast<WNDPROC>(GetPropA(button, kOldProc));
  if (!old) return DefWindowProcA(button, message, wParam, lParam);
  switch (message) {
    case WM_PAINT:
    case WM_PRINTCLIENT:
      if (IsWindowEnabled(button)) break;
      if (wParam) {
        PaintGreyed(button, old, reinterpret_cast<HDC>(wParam));
      } else {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(button, &ps);
        PaintGreyed(button, old, dc);
        EndPaint(button, &ps);
      }
      return 0;
    case WM_STYLECHANGING:
    case WM_STYLECHANGED:
      if (GetPropA(button, kGreyText)) return 0;
      break;
    case WM_NCDESTROY:
      SetWindowLongPtrA(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
      RemovePropA(button, kOldProc);
      break;
    default: break;
  }
  return CallWindowProcA(old, button, message, wParam, lParam);
}

}  // namespace

void KeepGreyLabelWhole(HWND button) {
  if (!button || GetPropA(button, kOldProc)) return;
  SetPropA(button, kOldProc, reinterpret_cast<HANDLE>(GetWindowLongPtrA(button, GWLP_WNDPROC)));
  SetWindowLongPtrA(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&GreyLabelProc));
}

INT_PTR GreyLabelColours(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!GetPropA(reinterpret_cast<HWND>(lParam), kGreyText)) return 0;
  const LRESULT brush = DefWindowProcA(dialog, message, wParam, lParam);
  SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_GRAYTEXT));
  return static_cast<INT_PTR>(brush);
}

}  // namespace clgwin
