// Encoding a reduced image as JPEG, PNG or TIFF through the Windows Imaging
// Component.
#pragma once

#include <string>

#include "pixels.h"

namespace qi {

// 0 on success, else a negative code of qvximg.h. `container`: the format code.
int EncodeWithWic(const Reduced& image, int format, int qualityFactor, const std::wstring& path);

}  // namespace qi
