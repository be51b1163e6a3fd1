// Another program on the desktop for the frame's tests: posts the frame the service
// request (message 10024) with an address of the program's own memory, then a
// marker message to a second window of the program, which arrives after the
// request since one thread's posted messages keep their order.
//   servicepeer FRAME ADDRESS MARKER MARKER-MESSAGE   (window handles and the
//   address in hexadecimal, the message in decimal)
// Exit status 0 when both messages were posted, 1 on a wrong argument, 2 when a
// post failed.
#include <windows.h>

#include <cstdlib>

namespace {

bool Hex(const char* text, unsigned long long& value) {
  char* end = nullptr;
  value = std::strtoull(text, &end, 16);
  return end && end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long long frame = 0, address = 0, marker = 0;
  if (argc != 5 || !Hex(argv[1], frame) || !Hex(argv[2], address) || !Hex(argv[3], marker)) return 1;
  const UINT markerMessage = static_cast<UINT>(std::strtoul(argv[4], nullptr, 10));
  constexpr UINT kServiceRequest = WM_USER + 9000;
  if (!PostMessageA(reinterpret_cast<HWND>(frame), kServiceRequest, 0, static_cast<LPARAM>(address))) return 2;
  if (!PostMessageA(reinterpret_cast<HWND>(marker), markerMessage, 0, 0)) return 2;
  return 0;
}
