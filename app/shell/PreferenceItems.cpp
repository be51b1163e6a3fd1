// One typed item of the preference store (see PreferenceItems.h).
#include "shell/PreferenceItems.h"

#include <cstring>

#include "qvxbase.h"

namespace {

// Moves single values between a page's fields and the store through a zeroed PREFDATA record whose
// type selects the union member in use. Reads first put the caller's default into the record and
// change a number field only after PREF_OK. Booleans are reduced to 0 or 1 in both directions, so
// a field of 5 is written as 1.
bool ReadNumber(MHANDLE store, UINT4 section, UINT4 key, INT4 type, INT4& field) {
  PREFDATA data{};
  data.type = type;
  if (type == PREF_BOOL)
    data.value.b = field ? 1 : 0;
  else
    data.value.l = field;
  if (mPREF_GetItemValue(store, section, key, &data) != PREF_OK) return false;
  field = type == PREF_BOOL ? (data.value.b ? 1 : 0) : data.value.l;
  return true;
}

void WriteNumber(MHANDLE store, UINT4 section, UINT4 key, INT4 type, INT4 value) {
  PREFDATA data{};
  data.type = type;
  if (type == PREF_BOOL)
    data.value.b = value ? 1 : 0;
  else
    data.value.l = value;
  mPREF_SetItemValue(store, section, key, &data);
}

}  // namespace

bool mPrefReadBool(MHANDLE store, UINT4 section, UINT4 key, INT4& field) {
  return ReadNumber(store, section, key, PREF_BOOL, field);
}

bool mPrefReadLong(MHANDLE store, UINT4 section, UINT4 key, INT4& field) {
  return ReadNumber(store, section, key, PREF_LONG, field);
}

bool mPrefReadText(MHANDLE store, UINT4 section, UINT4 key, const char* fallback, std::string& text) {
  PREFDATA data{};
  data.type = PREF_STRING;
  // Copying at most one character less than the buffer leaves the last zero of the cleared record
  // as terminator; longer text is cut.
  strncpy(data.value.sz, fallback ? fallback : "", sizeof data.value.sz - 1);
  const bool read = mPREF_GetItemValue(store, section, key, &data) == PREF_OK;
  // On failure the text comes from the fallback itself, not from the possibly shortened copy in
  // the record.
  text = read ? data.value.sz : (fallback ? fallback : "");
  return read;
}

void mPrefWriteBool(MHANDLE store, UINT4 section, UINT4 key, INT4 value) {
  WriteNumber(store, section, key, PREF_BOOL, value);
}

void mPrefWriteLong(MHANDLE store, UINT4 section, UINT4 key, INT4 value) {
  WriteNumber(store, section, key, PREF_LONG, value);
}

void mPrefWriteText(MHANDLE store, UINT4 section, UINT4 key, const char* text) {
  PREFDATA data{};
  data.type = PREF_STRING;
  strncpy(data.value.sz, text ? text : "", sizeof data.value.sz - 1);
  mPREF_SetItemValue(store, section, key, &data);
}
