// File types, their names and extensions, data type names, the error texts and the
// byte swaps of the utility family.
#include <cstring>
#include <string>
#include <string_view>

#include "FileLibrary.h"

namespace {

// Display names of the file types (FILE_UNKNOWN to FILE_QXW_PRE12).
constexpr const char* kTypeNames[] = {"supported", "Text",    "Excel",           "1-2-3",      "Quattro Pro",
                                      "dBase",     "Quorvex", "Quorvex Portable", "Quorvex 10", "Quorvex 11"};

constexpr const char* kErrorTexts[] = {"No error",
                                       "Invalid parameters",
                                       "Out of Memory",
                                       "File not found",
                                       "Unable to create file",
                                       "File read/write error",
                                       "Out of disk space",
                                       "Invalid file type",
                                       "Invalid record type",
                                       "Unknown error"};

struct Extension {
  const char* text;
  UINT4 type;
};

// In the order the table of file types lists them.
constexpr Extension kExtensions[] = {
    {".QXW", FILE_QXW},   {".QXT", FILE_QXT},   {".XLS", FILE_EXCEL}, {".WKS", FILE_LOTUS},
    {".WK1", FILE_LOTUS}, {".WK2", FILE_LOTUS}, {".WK3", FILE_LOTUS}, {".WRK", FILE_LOTUS},
    {".WR1", FILE_LOTUS}, {".WB1", FILE_QUATTRO}, {".WQ1", FILE_QUATTRO}, {".DBF", FILE_DBASE},
    {".TXT", FILE_TEXT},  {".DAT", FILE_TEXT}};

struct FilterKey {
  const char* key;
  const char* extension;
  UINT4 type;
};

// Searched in this order: "QUORVEX PORTABLE" comes before the plain product name of
// "QUORVEX 10" and "QUORVEX 11", and every other text names the native worksheet.
constexpr FilterKey kFilterKeys[] = {
    {"QUORVEX PORTABLE", ".QXT", FILE_QXT}, {"EXCEL", ".XLS", FILE_EXCEL},  {"QUATTRO PRO", ".WB1", FILE_QUATTRO},
    {"1-2-3", ".WK1", FILE_LOTUS},           {"SYMPHONY", ".WR1", FILE_LOTUS}, {"DBASE", ".DBF", FILE_DBASE},
    {"TEXT", ".TXT", FILE_TEXT},             {"DATA", ".DAT", FILE_TEXT},    {"QUORVEX 10", ".QXW", FILE_QXW_R10},
    {"QUORVEX 11", ".QXW", FILE_QXW_PRE12},  {"QUORVEX PROJECT", ".QXJ", FILE_QXJ}};

// Copies text into a buffer of size bytes, cut to fit.
void CopyCut(char* out, INT4 size, std::string_view text) {
  if (!out || size <= 0) return;
  const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  memcpy(out, text.data(), n);
  out[n] = '\0';
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = mToUpper(c);
  return upper;
}

}  // namespace

const char* qvxfile::FileTypeName(UINT4 type) {
  return type <= FILE_QXW_PRE12 ? kTypeNames[type] : kTypeNames[FILE_UNKNOWN];
}

INT4 GetNameOfDataType(const _DATATYPE* cell, char* text, INT4 size) {
  if (!cell) return 0;
  const UINT4 type = cell->u4Type;
  const bool numeric = type == DT_INTEGER || type == DT_REAL || type == DT_BOOLEAN || type == DT_DATETIME;
  CopyCut(text, size, numeric ? "Numeric" : "Text");
  return 1;
}

UINT4 GetTypeFromTypeName(const char* text) {
  if (!text) return DT_MISSING;
  if (mStrCompareIgnore(text, "Numeric") == 0) return DT_REAL;
  if (mStrCompareIgnore(text, "Text") == 0) return DT_STRING;
  if (mStrCompareIgnore(text, "Date/Time") == 0) return DT_DATETIME;
  return DT_MISSING;
}

// Codes 10 and 11 are never produced by the library; they read as "Unknown error".
char* ConvertErrorCodeToString(INT4 code, char* text, INT4 size) {
  if (code < 0 || code > 11) return text;
  CopyCut(text, size, code <= EFERR_UNKNOWN ? kErrorTexts[code] : kErrorTexts[EFERR_UNKNOWN]);
  return text;
}

// Only the final extension of the name counts, so that a folder named X.QXW.OLD or a
// name such as DATA.TXT.XLS is typed by what the file itself ends with.
UINT4 FileTypeFromName(const char* fileName) {
  if (!fileName) return FILE_UNKNOWN;
  const std::string_view name(fileName);
  const size_t slash = name.find_last_of("\\/:");
  const size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return FILE_UNKNOWN;
  const std::string extension = Upper(name.substr(dot));
  for (const Extension& e : kExtensions) {
    if (extension == e.text) return e.type;
  }
  return FILE_UNKNOWN;
}

INT4 GetFileTypeNameFromFileType(UINT4 type, char* text, INT4 size) {
  if (type > FILE_QXW_PRE12) {
    mAssert("enType >= FILE_UNKNOWN && enType <= FILE_QXW_PRE12", "EFileUtil", __LINE__, MFALSE, 0);
    return 0;
  }
  CopyCut(text, size, kTypeNames[type]);
  return 1;
}

INT4 AlienFileType(UINT4 type) { return type >= FILE_TEXT && type <= FILE_DBASE ? 1 : 0; }

// The caller's filter text comes back upper-cased.
char* FileExtFromFilterText(char* filterText, char* extension, UINT4* type) {
  const FilterKey* found = nullptr;
  if (filterText) {
    mStringToUpper(filterText);
    for (const FilterKey& k : kFilterKeys) {
      if (strstr(filterText, k.key)) {
        found = &k;
        break;
      }
    }
  }
  if (extension) strcpy(extension, found ? found->extension : ".QXW");
  if (type) *type = found ? found->type : FILE_QXW;
  return extension;
}

void SwapBytes(UINT2* value) {
  if (value) *value = static_cast<UINT2>((*value >> 8) | (*value << 8));
}

void SwapWords(UINT4* value) {
  if (value) *value = __builtin_bswap32(*value);
}

void SwapDouble(double* value) {
  if (!value) return;
  uint64_t bits;
  memcpy(&bits, value, sizeof bits);
  bits = __builtin_bswap64(bits);
  memcpy(value, &bits, sizeof bits);
}
