// The Info window's listing of a worksheet, free of window code: every column in
// use with its row count, missing values and name, every stored constant in use
// with its value, every matrix in use with its size, one item a line ending with
// CR LF. The Info window (InfoWindow.h) shows it in its edit control.
//
// The listing grows in a buffer whose size starts at 10000 characters and grows by
// 10000 up to a cap (300000 on Windows NT, 30000 on older systems; decided at the
// first growth). The size reached stays for later listings. A listing that would
// pass the cap stops where it is; the caller then shows it from the start, whose
// first line says that the information is incomplete.
#pragma once
#include <string>
#include <string_view>

#include "qvxtypes.h"

inline constexpr UINT4 kInfoBufferStart = 10000;
inline constexpr UINT4 kInfoBufferStep = 10000;
inline constexpr UINT4 kInfoBufferCapNT = 300000;
inline constexpr UINT4 kInfoBufferCapOther = 30000;

// The buffer's size now (characters, the terminator included).
UINT4 mInfoBufferSize();
// Grows the buffer's size by one step: false, with the size set to the cap, when
// the new size would pass the cap.
MBOOL mInfoGrowBuffer();
// Sets the buffer's size and its cap (0: decided at the next growth from the
// Windows version); for tests and for a restart.
void mInfoSetBufferLimits(UINT4 size, UINT4 cap);

// Appends the text to the buffer when the characters held, the terminator and the
// text stay within maximum; false, with nothing appended, otherwise.
MBOOL mAppendWithCount(UINT4 maximum, std::string_view text, std::string& buffer);

// The listing of the current worksheet (the chosen one, which the caller has made
// current, perhaps only temporarily). headerLength receives the length of the
// leading "incomplete" line with its two line ends when the listing is complete, so
// that the caller shows the text from there, or 0 when it was cut short.
std::string mBuildInfoText(INT4& headerLength);

// The state record of the listing's buffer: its size now and the most it may grow
// to (0 until the first growth decides it).
struct InfoBufferState {
  UINT4 size = kInfoBufferStart;
  UINT4 cap = 0;
};
InfoBufferState& mInfoBufferState();
