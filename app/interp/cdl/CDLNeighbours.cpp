// The file and name checks of the argument definitions (see CDLNeighbours.h).
#include "interp/cdl/CDLNeighbours.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "qvxservice.h"
#include "worksheet/VariableNames.h"

namespace {

// Default answers on files and variable names, worked out with Windows file calls and the
// worksheet's name rules. Callers go through mCDLNeighbours and the virtual methods, so an object
// put in this slot replaces the answers without a change to the callers. The file search tries one
// folder after another and writes the caller's buffer only on success, so a failed search leaves
// the name in it as it was.
constinit ServiceSlot<CDLNeighbours> g_neighbours;

constexpr size_t kBufferRoom = 124;  // the callers' name buffer

bool IsFile(const std::string& path) {
  const DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// The full path of a file when it exists in folder (empty: the current folder).
bool FoundIn(const std::string& folder, const char* name, char* buffer) {
  std::string path = folder.empty() ? std::string(name) : folder + "\\" + name;
  if (!IsFile(path)) return false;
  char full[MAX_PATH];
  const DWORD n = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
  // On success n leaves out the zero byte, and when the array is too small it is the size needed,
  // so the one test covers both. A path of 123 characters passes and is copied with its zero byte;
  // one of 124 is refused.
  if (n == 0 || n >= kBufferRoom) return false;
  std::memcpy(buffer, full, n + 1);
  return true;
}

}  // namespace

MBOOL CDLNeighbours::findFileOnPath(char* buffer) {
  const std::string name = buffer;
  if (name.empty()) return MFALSE;
  if (FoundIn("", name.c_str(), buffer)) return MTRUE;
  if (const char* path = std::getenv("PATH")) {
    std::string rest = path;
    for (size_t at = 0; at <= rest.size();) {
      const size_t end = rest.find(';', at);
      const std::string folder = rest.substr(at, end == std::string::npos ? std::string::npos : end - at);
      // An empty PATH entry is skipped, as FoundIn would take it for the current folder, which was
      // tried first.
      if (!folder.empty() && FoundIn(folder, name.c_str(), buffer)) return MTRUE;
      // Without this break, npos + 1 would wrap to 0 and the search would start over without end.
      if (end == std::string::npos) break;
      at = end + 1;
    }
  }
  char program[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, program, MAX_PATH);
  if (n > 0 && n < MAX_PATH) {
    std::string folder(program, n);
    folder.erase(folder.find_last_of("\\/") == std::string::npos ? 0 : folder.find_last_of("\\/"));
    if (FoundIn(folder, name.c_str(), buffer)) return MTRUE;
  }
  return MFALSE;
}

MBOOL CDLNeighbours::canCreateStorageIn(const char* fileName) {
  std::string folder = fileName ? fileName : "";
  const size_t slash = folder.find_last_of("\\/:");
  // The separator stays with the folder: "C:x" gives "C:" and "dir\x" gives "dir\", while a bare
  // name gives ".".
  folder = slash == std::string::npos ? std::string(".") : folder.substr(0, slash + 1);
  char trial[MAX_PATH];
  // With the number 0 Windows picks an unused name and creates the file, which is why it is
  // deleted below.
  if (GetTempFileNameA(folder.c_str(), "qvx", 0, trial) == 0)
    return GetLastError() == ERROR_FILE_EXISTS ? MTRUE : MFALSE;
  DeleteFileA(trial);
  return MTRUE;
}

// The worksheet model's name rules; an absent text counts as empty, which is valid.
MBOOL CDLNeighbours::isValidVariableNameQuiet(const char* text) {
  return text ? mIsValidVariableNameQuiet(text) : MTRUE;
}

CDLNeighbours& mCDLNeighbours() { return g_neighbours.get(); }
void mSetCDLNeighbours(CDLNeighbours* neighbours) { g_neighbours.install(neighbours); }
