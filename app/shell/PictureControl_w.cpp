// The picture control "QVX_BMP_CONTROL": draws the bitmap resource whose identifier
// is its own control identifier, stretched to its client area (see AboutBox.h).
#include "shell/AboutBox.h"

// Registers a window class whose procedure paints its bitmap on WM_PAINT and reports clicks and
// key presses to the parent as a command. The class has to exist before a dialog that contains
// such a control is created. A change of size repaints the whole control, since the picture is
// stretched to fit.
void mRegisterPictureControl(HINSTANCE instance) {
  WNDCLASSA picture{};
  picture.style = CS_HREDRAW | CS_VREDRAW;
  picture.lpfnWndProc = mPictureControlProc;
  picture.hInstance = instance;
  picture.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  picture.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  picture.lpszClassName = "QVX_BMP_CONTROL";
  RegisterClassA(&picture);  // a second registration fails harmlessly
}

// Must run between BeginPaint and EndPaint, whose device context it draws on. Without a matching
// resource it returns early and the white background stays.
void mPaintPictureControl(HWND control, const PAINTSTRUCT& paint) {
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(control, GWLP_HINSTANCE));
  const int id = GetDlgCtrlID(control);
  const HBITMAP bitmap = LoadBitmapA(instance, MAKEINTRESOURCEA(id));
  if (!bitmap) return;
  BITMAP size{};
  GetObjectA(bitmap, sizeof size, &size);
  RECT client;
  GetClientRect(control, &client);
  if (const HDC source = CreateCompatibleDC(paint.hdc)) {
    const HGDIOBJ was = SelectObject(source, bitmap);
    SetMapMode(source, GetMapMode(paint.hdc));
    SetStretchBltMode(paint.hdc, COLORONCOLOR);
    StretchBlt(paint.hdc, 0, 0, client.right, client.bottom, source, 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
    // The bitmap has to leave the device context before it is deleted, since GDI does not delete a
    // selected one.
    SelectObject(source, was);
    DeleteDC(source);
  }
  DeleteObject(bitmap);
}

LRESULT CALLBACK mPictureControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(control, &paint);
      mPaintPictureControl(control, paint);
      EndPaint(control, &paint);
      return 0;
    }
    // The notification code in the high word is 0, the same as a button's click.
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
      SendMessageA(GetParent(control), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(control)),
                   reinterpret_cast<LPARAM>(control));
      return 0;
    default: return DefWindowProcA(control, message, wParam, lParam);
  }
}
