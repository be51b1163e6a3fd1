// Small window services of the program (see WindowUtilities.h).
#include "shell/WindowUtilities.h"

#include <cstring>
#include <vector>

#include "qvxbase.h"
#include "shell/ShellFrame.h"
#include "worksheet/WorkBook.h"

namespace {

// A copy of the clipboard's block of the format in a new movable zeroed block;
// null when the format is absent or empty.
HGLOBAL CopyOfFormat(UINT format) {
  // The clipboard must be open. The handle returned stays the clipboard's property, so it is only
  // locked and read, never freed; the caller owns the copy.
  const HANDLE data = GetClipboardData(format);
  const SIZE_T size = data ? GlobalSize(data) : 0;
  if (size == 0) return nullptr;
  const HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  const void* from = GlobalLock(data);
  void* to = copy ? GlobalLock(copy) : nullptr;
  if (from && to) memcpy(to, from, size);
  if (to) GlobalUnlock(copy);
  if (from) GlobalUnlock(data);
  // Both locks are released by now, so the new block can be freed when either side could not be
  // locked.
  if (!from || !to) {
    if (copy) GlobalFree(copy);
    return nullptr;
  }
  return copy;
}

}  // namespace

// Works on numbers alone. On a screen 1024 wide, a client from 800 to 1000 has its centre at 900,
// so a window 400 wide would start at 700 and end at 1100; the right-edge test moves it to 1024 -
// 400 = 624. The offset is added before the limits are applied, so it cannot push the window past
// the bottom.
POINT mCenteredPosition(SIZE screen, SIZE window, const RECT& frameClient, INT4 verticalOffset) {
  const LONG cx = (frameClient.left + frameClient.right) / 2, cy = (frameClient.top + frameClient.bottom) / 2;
  POINT at{cx - window.cx / 2, cy - window.cy / 2 + verticalOffset};
  if (at.x < 0) at.x = 0;
  if (at.y < 0) at.y = 0;
  if (at.x + window.cx > screen.cx) at.x = screen.cx - window.cx;
  if (at.y + window.cy > screen.cy) at.y = screen.cy - window.cy;
  return at;
}

void mCenterWindow(HWND window, INT4 verticalOffset) {
  const HDC dc = GetDC(window);
  const SIZE screen{GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
  ReleaseDC(window, dc);
  RECT outer;
  if (!GetWindowRect(window, &outer)) return;
  RECT client{};
  // Without a frame the window is centred on the whole screen.
  const HWND frame = mShell().frame;
  if (frame) {
    GetClientRect(frame, &client);
    // GetClientRect gives coordinates relative to the frame, while the window's rectangle and the
    // screen limits are in screen coordinates.
    MapWindowPoints(frame, nullptr, reinterpret_cast<POINT*>(&client), 2);
  } else {
    client = RECT{0, 0, screen.cx, screen.cy};
  }
  const SIZE size{outer.right - outer.left, outer.bottom - outer.top};
  const POINT at = mCenteredPosition(screen, size, client, verticalOffset);
  MoveWindow(window, at.x, at.y, size.cx, size.cy, FALSE);
}

BOOL CALLBACK mMinimizeChildProc(HWND window, LPARAM) {
  // Child enumeration also reaches deeper descendants and owned windows such as icon titles. The
  // parent and owner tests leave just the MDI children themselves, and those already minimised are
  // skipped.
  if (!GetWindow(window, GW_OWNER) && GetParent(window) == mShell().client && !IsIconic(window))
    SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  return TRUE;
}

BOOL CALLBACK mRestoreChildProc(HWND window, LPARAM) {
  // Restoring goes through the MDI client, so that it keeps its record of the active child in
  // step.
  if (!GetWindow(window, GW_OWNER) && IsIconic(window))
    SendMessageA(mShell().client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(window), 0);
  return TRUE;
}

void mDrawTransparentBitmap(HDC dc, HBITMAP bitmap, INT4 x, INT4 y, COLORREF transparentColour) {
  BITMAP info;
  // A null or invalid bitmap draws nothing, and no device context has been created yet.
  if (!bitmap || !GetObjectA(bitmap, sizeof info, &info)) return;
  const HDC source = CreateCompatibleDC(dc);
  const HDC save = CreateCompatibleDC(dc);
  const HDC work = CreateCompatibleDC(dc);
  const HDC mask = CreateCompatibleDC(dc);
  const HDC inverse = CreateCompatibleDC(dc);
  // A bitmap can be selected into one device context at a time, so the caller must not hold it
  // selected elsewhere.
  const HGDIOBJ oldSource = SelectObject(source, bitmap);
  SetMapMode(source, GetMapMode(dc));
  POINT size{info.bmWidth, info.bmHeight};
  // The pixel size becomes logical units of the target's mapping mode, as the blits below count in
  // those units; in MM_TEXT it stays the same.
  DPtoLP(source, &size, 1);
  const int w = size.x, h = size.y;

  const HBITMAP maskBits = CreateBitmap(w, h, 1, 1, nullptr);
  const HBITMAP inverseBits = CreateBitmap(w, h, 1, 1, nullptr);
  const HBITMAP workBits = CreateCompatibleBitmap(dc, w, h);
  const HBITMAP saveBits = CreateCompatibleBitmap(dc, w, h);
  const HGDIOBJ oldMask = SelectObject(mask, maskBits);
  const HGDIOBJ oldInverse = SelectObject(inverse, inverseBits);
  const HGDIOBJ oldWork = SelectObject(work, workBits);
  const HGDIOBJ oldSave = SelectObject(save, saveBits);

  // The masking below blackens parts of the caller's bitmap; this copy restores it at the end.
  BitBlt(save, 0, 0, w, h, source, 0, 0, SRCCOPY);
  // Pixels of the transparent colour become white in the mask.
  const COLORREF oldBack = SetBkColor(source, transparentColour);
  // A blit from colour to monochrome turns pixels equal to the source's background colour white
  // and all others black, hence the background colour set just before.
  BitBlt(mask, 0, 0, w, h, source, 0, 0, SRCCOPY);
  SetBkColor(source, oldBack);
  BitBlt(inverse, 0, 0, w, h, mask, 0, 0, NOTSRCCOPY);

  BitBlt(work, 0, 0, w, h, dc, x, y, SRCCOPY);
  // For a transparent pixel the mask is white: the background stays, the source becomes black and
  // the OR gives the background. For any other pixel the mask is black: the background is
  // blackened, the source stays and the OR gives the source.
  BitBlt(work, 0, 0, w, h, mask, 0, 0, SRCAND);
  BitBlt(source, 0, 0, w, h, inverse, 0, 0, SRCAND);
  BitBlt(work, 0, 0, w, h, source, 0, 0, SRCPAINT);
  // The target is written once, with the finished picture, so no intermediate step shows on the
  // screen.
  BitBlt(dc, x, y, w, h, work, 0, 0, SRCCOPY);
  BitBlt(source, 0, 0, w, h, save, 0, 0, SRCCOPY);

  // SelectObject returns the bitmap it replaces, which can be deleted only once it is out of its
  // context. The caller's bitmap is merely deselected.
  DeleteObject(SelectObject(mask, oldMask));
  DeleteObject(SelectObject(inverse, oldInverse));
  DeleteObject(SelectObject(work, oldWork));
  DeleteObject(SelectObject(save, oldSave));
  SelectObject(source, oldSource);
  for (HDC memory : {source, save, work, mask, inverse}) DeleteDC(memory);
}

INT4 mMessageBoxFromId(UINT4 id, HINSTANCE module, const char* title, UINT4 flags) {
  char text[1024];
  text[0] = '\0';
  // A string that is present but empty is treated as missing.
  if (!mGetString(reinterpret_cast<MMODULE>(module), id, text, sizeof text) || !text[0]) return 0;
  return mMessageBox(text, title, flags);
}

void mCarryOverClipboard() {
  // The Data window's cell format, the DDE "Link" format and the Session window's
  // rich text. The cell blocks must stay when the Data windows that placed them are
  // closed (a restart closes them all), or a later paste would get text only. A
  // format not registered yet (0) cannot be on the clipboard and is left out.
  std::vector<UINT> own;
  if (const UINT cells = mGetWorkBook()->clipboardFormat) own.push_back(cells);
  // Registering a name that is already known returns its existing number, so this matches blocks
  // placed earlier under it.
  own.push_back(RegisterClipboardFormatA("Link"));
  own.push_back(RegisterClipboardFormatA("Rich Text Format"));
  mCarryOverClipboardFormats(own);
}

void mCarryOverClipboardFormats(std::span<const UINT> ownFormats) {
  if (!OpenClipboard(nullptr)) return;
  bool ownPresent = false;
  // Enumeration starts from 0 and ends when 0 comes back; one match is enough to stop.
  for (UINT format = EnumClipboardFormats(0); format != 0 && !ownPresent; format = EnumClipboardFormats(format))
    for (UINT own : ownFormats) ownPresent = ownPresent || format == own;
  if (!ownPresent) {
    CloseClipboard();
    return;
  }
  // Every copy must be made before EmptyClipboard, which frees the blocks being read. Formats
  // outside this list are dropped by it.
  std::vector<std::pair<UINT, HGLOBAL>> copies;
  if (HGLOBAL text = CopyOfFormat(CF_TEXT)) copies.emplace_back(CF_TEXT, text);
  for (UINT own : ownFormats)
    if (HGLOBAL copy = CopyOfFormat(own)) copies.emplace_back(own, copy);
  EmptyClipboard();
  // On success the system owns the block and it must not be touched again; a refused block is
  // still ours and is freed.
  for (const auto& [format, block] : copies)
    if (!SetClipboardData(format, block)) GlobalFree(block);
  CloseClipboard();
}
