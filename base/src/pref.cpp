// The preference store: typed values kept in an initialisation file, addressed by
// the string ids of their section and key in a module's string table.
#define QVX_MODULE "Pref"
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "baseint.h"
#include "resource.h"

namespace {

constexpr const char* kModule = "Pref";
constexpr size_t kNameSize = 256;   // file name: at most 255 characters and the terminator
constexpr int kTextSize = 512;      // section, key and value texts: at most 511 characters
constexpr int kValueSize = 256;     // PREF_STRING value: at most 255 characters

// The record behind a preference set handle. The module is kept pointer-sized.
struct PrefSet {
  char fileName[kNameSize];
  MMODULE module;
};

// Copies the set's file name and module out of its handle.
bool ReadSet(MHANDLE hPref, char (&fileName)[kNameSize], MMODULE* module) {
  const PrefSet* set = static_cast<const PrefSet*>(mLock(hPref));
  if (!set) return false;
  memcpy(fileName, set->fileName, kNameSize);
  fileName[kNameSize - 1] = '\0';
  *module = set->module;
  mUnlock(hPref);
  return true;
}

// Loads the section and key names of an item: PREF_OK, PREF_NO_SECTION or PREF_NO_KEY.
INT4 LoadNames(MMODULE module, UINT4 sectionId, UINT4 keyId, char* section, char* key) {
  if (!mGetString(module, sectionId, section, kTextSize)) return PREF_NO_SECTION;
  if (!mGetString(module, keyId, key, kTextSize)) return PREF_NO_KEY;
  return PREF_OK;
}

// Length of the longest prefix of the text that holds whole characters of the
// system code page and is at most limit bytes long.
size_t WholeCharacters(const char* text, size_t limit) {
  size_t keep = 0;
  while (keep < limit && text[keep]) {
    size_t step = (IsDBCSLeadByte(static_cast<BYTE>(text[keep])) && text[keep + 1]) ? 2 : 1;
    if (keep + step > limit) break;
    keep += step;
  }
  return keep;
}

// Reads a decimal number with an optional fraction and exponent after leading
// white space; reading stops at the first other character, and no digits give 0.
double ReadDecimal(const char* text) {
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  const char* start = p;
  if (*p == '+' || *p == '-') ++p;
  bool digits = false;
  while (*p >= '0' && *p <= '9') ++p, digits = true;
  if (*p == '.') {
    ++p;
    while (*p >= '0' && *p <= '9') ++p, digits = true;
  }
  if (!digits) return 0.0;
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    if (*q == '+' || *q == '-') ++q;
    if (*q >= '0' && *q <= '9') {
      while (*q >= '0' && *q <= '9') ++q;
      p = q;
    }
  }
  // Only the number's own characters go to the conversion, so that forms the file
  // does not use (hexadecimal, "inf", "nan") never read as numbers.
  char number[kTextSize];
  size_t length = static_cast<size_t>(p - start);
  if (length >= sizeof number) length = sizeof number - 1;
  memcpy(number, start, length);
  number[length] = '\0';
  return strtod(number, nullptr);
}

// The truth value of one of the six truth words (ids 3 to 8 of the library's own
// string table, compared without regard to case), or -1 for any other text.
int TruthWord(const char* text) {
  static const struct {
    UINT4 id;
    int value;
  } kWords[] = {{IDS_TRUE, 1}, {IDS_YES, 1}, {IDS_ON, 1}, {IDS_FALSE, 0}, {IDS_NO, 0}, {IDS_OFF, 0}};
  for (const auto& word : kWords) {
    char wordText[64];
    if (mGetString(qvxbase::LibraryModule(), word.id, wordText, sizeof wordText) &&
        lstrcmpiA(text, wordText) == 0)
      return word.value;
  }
  return -1;
}

}  // namespace

MHANDLE mPREF_Initialize(MMODULE module, const char* fileName) {
  // A name that does not fit is refused rather than cut: a cut name would
  // silently read and write another file.
  if (!fileName || !*fileName || strlen(fileName) >= kNameSize) return nullptr;
  MHANDLE hPref = mAlloc(0, sizeof(PrefSet), MEM_MAY_FAIL);
  if (!hPref) return nullptr;
  PrefSet* set = static_cast<PrefSet*>(mLock(hPref));
  if (!set) {
    mFree(hPref);
    return nullptr;
  }
  strcpy(set->fileName, fileName);
  set->module = module;
  mUnlock(hPref);
  return hPref;
}

INT4 mPREF_Terminate(MHANDLE hPref) {
  if (!hPref) return 1;
  char fileName[kNameSize];
  MMODULE module;
  if (ReadSet(hPref, fileName, &module)) WritePrivateProfileStringA(nullptr, nullptr, nullptr, fileName);
  mFree(hPref);
  return 1;
}

INT4 mPREF_GetItemValue(MHANDLE hPref, UINT4 sectionId, UINT4 keyId, PREFDATA* pPrefData) {
  if (!hPref) return PREF_NO_SET;
  char fileName[kNameSize];
  MMODULE module;
  if (!ReadSet(hPref, fileName, &module)) return PREF_NO_SET;
  char section[kTextSize], key[kTextSize];
  INT4 result = LoadNames(module, sectionId, keyId, section, key);
  if (result != PREF_OK) return result;
  // The record's current value is the default. A record that cannot be turned into
  // text (null, or of an unknown type) has been reported and is not read into.
  char defaultText[kTextSize];
  result = mPREF_SpecifiedTypeToString(hPref, pPrefData, defaultText, sizeof defaultText);
  if (result != PREF_OK) return result;
  char text[kTextSize];
  GetPrivateProfileStringA(section, key, defaultText, text, sizeof text, fileName);
  mPREF_StringToSpecifiedType(hPref, text, pPrefData);
  return PREF_OK;
}

INT4 mPREF_SetItemValue(MHANDLE hPref, UINT4 sectionId, UINT4 keyId, const PREFDATA* pPrefData) {
  if (!hPref) return PREF_NO_SET;
  char fileName[kNameSize];
  MMODULE module;
  if (!ReadSet(hPref, fileName, &module)) return PREF_NO_SET;
  if (!pPrefData) {
    // Only write the system's cached copy of the file to disk.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, fileName);
    return PREF_OK;
  }
  MHANDLE hWork = mAlloc(0, 3 * kTextSize, MEM_MAY_FAIL);
  if (!hWork) return PREF_NO_MEMORY;
  char* section = static_cast<char*>(mLock(hWork));
  if (!section) {
    mFree(hWork);
    return PREF_NO_MEMORY;
  }
  char* key = section + kTextSize;
  char* value = key + kTextSize;
  INT4 result = LoadNames(module, sectionId, keyId, section, key);
  // A value that cannot be turned into text is not written: the file keeps its value.
  if (result == PREF_OK) result = mPREF_SpecifiedTypeToString(hPref, pPrefData, value, kTextSize);
  if (result == PREF_OK) WritePrivateProfileStringA(section, key, value, fileName);
  mUnlock(hWork);
  mFree(hWork);
  return result;
}

INT4 mPREF_StringToSpecifiedType(MHANDLE, const char* ptString, PREFDATA* pPrefData) {
  bool ok = BCHECK(pPrefData != nullptr, "pPrefData", kModule);
  ok = BCHECK(ptString != nullptr, "ptString", kModule) && ok;
  if (!ok) return PREF_BAD_ARG;
  switch (pPrefData->type) {
    case PREF_STRING: {
      // At most 255 characters fit the record; a longer text is cut and terminated.
      size_t length = WholeCharacters(ptString, kValueSize - 1);
      memmove(pPrefData->value.sz, ptString, length);
      pPrefData->value.sz[length] = '\0';
      return PREF_OK;
    }
    case PREF_LONG:
      pPrefData->value.l = static_cast<INT4>(strtol(ptString, nullptr, 10));
      return PREF_OK;
    case PREF_BOOL: {
      int truth = TruthWord(ptString);
      // An unreadable truth word is reported and the value stays as it was.
      if (BCHECK(truth >= 0, "FALSE", kModule)) pPrefData->value.b = truth;
      return PREF_OK;
    }
    case PREF_DOUBLE:
      pPrefData->value.d = ReadDecimal(ptString);
      return PREF_OK;
    default:
      BCHECK(false, "FALSE", kModule);
      return PREF_BAD_ARG;
  }
}

INT4 mPREF_SpecifiedTypeToString(MHANDLE hPref, const PREFDATA* pPrefData, char* ptString, UINT2 size) {
  bool ok = BCHECK(pPrefData != nullptr, "pPrefData", kModule);
  ok = BCHECK(ptString != nullptr, "ptString", kModule) && ok;
  // A buffer of no bytes cannot hold even the empty text.
  if (!ok || !hPref || size == 0) return PREF_BAD_ARG;
  memset(ptString, 0, size);
  // Large enough for every form: "%f" of the largest double has 316 characters.
  char text[kTextSize] = "";
  switch (pPrefData->type) {
    case PREF_STRING: {
      size_t length = strnlen(pPrefData->value.sz, kValueSize - 1);
      memcpy(text, pPrefData->value.sz, length);
      text[length] = '\0';
      break;
    }
    case PREF_LONG:
      snprintf(text, sizeof text, "%ld", static_cast<long>(pPrefData->value.l));
      break;
    case PREF_BOOL:
      mGetString(qvxbase::LibraryModule(), pPrefData->value.b ? IDS_TRUE : IDS_FALSE, text, sizeof text);
      break;
    case PREF_DOUBLE:
      snprintf(text, sizeof text, "%f", pPrefData->value.d);
      break;
    default:
      BCHECK(false, "FALSE", kModule);
      return PREF_BAD_ARG;
  }
  // A text that fills the buffer is cut so that it stays terminated.
  size_t length = WholeCharacters(text, static_cast<size_t>(size) - 1);
  memcpy(ptString, text, length);
  return PREF_OK;
}
