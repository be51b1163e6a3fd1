// The registry entries of the graph document class and the data-transfer class
// (see GraphRegistry.h).
#include "GraphRegistry.h"

#include <windows.h>

namespace {

// Registers the graph document class and the data-transfer class for COM by writing default values
// of keys under Software\Classes. A fixed table of keys and values is first completed with the
// class ids and the program's folder, which gives plain rows that depend on no registry state. The
// rows are then written for the current user and, when a trial open shows that this is permitted,
// written again for the whole machine.
constexpr char kDocumentClass[] = "{3F6A2C40-8E1B-4D77-B0C9-5A2E914D7C60}";
constexpr char kTransferClass[] = "{3F6A2C41-8E1B-4D77-B0C9-5A2E914D7C60}";
// Where the classes go: the current user's classes, which need no rights over
// the machine and which Windows' COM looks up before the machine-wide ones. Wine's
// COM reads only the machine-wide classes, so those are written as well whenever
// the program may write them.
constexpr char kClassesRoot[] = "Software\\Classes\\";

// Finds out by opening the key with the rights to add subkeys and values; nothing is written. A
// missing key also counts as not writable.
bool MachineClassesWritable() {
  HKEY handle = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Classes", 0, KEY_CREATE_SUB_KEY | KEY_SET_VALUE, &handle) !=
      ERROR_SUCCESS)
    return false;
  RegCloseKey(handle);
  return true;
}

// The table; "{PATH}" is the program's folder and "{SERVER}" the quoted path of
// the embedding server.
constexpr const char* kRows[][2] = {
    {"QuorvexGraph.Document", "Quorvex Graph"},
    {"QuorvexGraph.Document\\protocol\\StdFileEditing\\server", "{SERVER}"},
    {"QuorvexGraph.Document\\protocol\\StdFileEditing\\verb\\0", "&Edit"},
    {"QuorvexGraph.Document\\Insertable", ""},
    {"QuorvexGraph.Document\\CLSID", kDocumentClass},
    {"CLSID\\{DOC}", "Quorvex Graph"},
    {"CLSID\\{DOC}\\DefaultIcon", "{PATH}\\QVXGSRV.EXE,1"},
    {"CLSID\\{DOC}\\LocalServer32", "{SERVER}"},
    {"CLSID\\{DOC}\\ProgId", "QuorvexGraph.Document"},
    {"CLSID\\{DOC}\\MiscStatus", "17"},
    {"CLSID\\{DOC}\\MiscStatus\\1", "1"},
    {"CLSID\\{DOC}\\AuxUserType\\3", "Quorvex Graph"},
    {"CLSID\\{DOC}\\AuxUserType\\2", "Qvx Graph"},
    {"CLSID\\{DOC}\\Insertable", ""},
    {"CLSID\\{DOC}\\verb\\-3", "Hide,0,1"},
    {"CLSID\\{DOC}\\verb\\-2", "Open,0,0"},
    {"CLSID\\{DOC}\\verb\\-1", "Show,0,0"},
    {"CLSID\\{DOC}\\verb\\0", "&Edit,0,2"},
    {"CLSID\\{DOC}\\InprocHandler32", "ole32.dll"},
    {"CLSID\\{DOC}\\DataFormatsGetSet\\0", "Quorvex Graph Object,1,1,3"},
    {"CLSID\\{DOC}\\DataFormatsGetSet\\1", "Embed Source,1,8,1"},
    {"CLSID\\{DOC}\\DataFormatsGetSet\\2", "14,1,64,1"},
    {"CLSID\\{DOC}\\DataFormatsGetSet\\3", "14,1,64,1"},
    {"CLSID\\{DOC}\\DataFormatsGetSet\\4", "2,1,16,1"},
    {"CLSID\\{DATA}", "QvxGraph Data Transfer"},
    {"CLSID\\{DATA}\\InprocServer32", "{PATH}\\qvxobj.DLL"},
};

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  // The search goes on behind the inserted text, so a replacement that itself contains the
  // searched text cannot cause an endless loop.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

std::vector<RegistryRow> mGraphRegistryRows(const std::string& folder) {
  std::vector<RegistryRow> rows;
  for (const auto& r : kRows) {
    RegistryRow row{r[0], r[1]};
    ReplaceAll(row.key, "{DOC}", kDocumentClass);
    ReplaceAll(row.key, "{DATA}", kTransferClass);
    // For the folder C:\Qvx this gives "C:\Qvx\QVXGSRV.EXE" with the quotes, which keep a path
    // with spaces together as one command. The class ids are replaced in keys only, so a value
    // that needs one must name the constant in the table.
    ReplaceAll(row.value, "{SERVER}", "\"" + folder + "\\QVXGSRV.EXE\"");
    ReplaceAll(row.value, "{PATH}", folder);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string mGraphProgramFolder() {
  char path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  // A result as large as the buffer means that the path was cut off, so it is refused like a
  // failure and the folder is empty.
  if (n == 0 || n >= sizeof path) return {};
  std::string folder(path, n);
  // C:\Qvx\app.exe gives C:\Qvx, without the closing backslash, because the table's values bring
  // their own.
  return folder.substr(0, folder.find_last_of('\\'));
}

INT4 mGraphWriteRegistryRows(const std::vector<RegistryRow>& rows, void* root) {
  // Without a root the rows go to the current user; the path below the root is the same in both
  // cases.
  HKEY classes = root ? static_cast<HKEY>(root) : HKEY_CURRENT_USER;
  LONG result = ERROR_SUCCESS;
  // Shared by all rows: once any row has used the second attempt, a later failing row gets only
  // one.
  bool retried = false;
  for (const RegistryRow& row : rows) {
    const std::string key = std::string(kClassesRoot) + row.key;
    for (int attempt = 0; attempt < 2; ++attempt) {
      HKEY handle = nullptr;
      result = RegCreateKeyExA(classes, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr);
      // A row with an empty value only creates its key, as for Insertable, where the key's
      // presence is what counts. The null name addresses the key's default value, and the size
      // includes the closing zero that REG_SZ data needs.
      if (result == ERROR_SUCCESS && !row.value.empty())
        result = RegSetValueExA(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(row.value.c_str()),
                                static_cast<DWORD>(row.value.size() + 1));
      if (handle) RegCloseKey(handle);
      // Only the first failure is tried again.
      if (result == ERROR_SUCCESS || retried) break;
      retried = true;
    }
  }
  return static_cast<INT4>(result);
}

INT4 mGraphUpdateRegistry(void) {
  const std::vector<RegistryRow> rows = mGraphRegistryRows(mGraphProgramFolder());
  const INT4 result = mGraphWriteRegistryRows(rows);
  // Having no rights over the machine-wide classes is not an error; the current user's result then
  // stands alone.
  if (!MachineClassesWritable()) return result;
  const INT4 machine = mGraphWriteRegistryRows(rows, HKEY_LOCAL_MACHINE);
  // A failure for the current user takes precedence over the machine-wide result, though both sets
  // have been attempted.
  return result != ERROR_SUCCESS ? result : machine;
}
