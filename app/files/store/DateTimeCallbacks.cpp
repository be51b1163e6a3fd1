// The date/time operations in the library's shapes (see DateTimeCallbacks.h).
#include "files/store/DateTimeCallbacks.h"

#include <cstring>
#include <string>

#include "worksheet/DateTimeEntry.h"

namespace {

mTimeCls* Object(void* object) { return static_cast<mTimeCls*>(object); }

// The operations take writable texts; the library's stay untouched.
std::string Copy(const char* text) { return text ? text : ""; }

}  // namespace

void* mEFileDateObject() { return mTimeProgramObject(); }

// The layout of the object's current format (the text reader hands the function on
// without calling it).
INT4 mEFileDateLayout(void* object, const char*, INT4* components, INT4* hasDate, INT4* hasTime) {
  if (!object) return 0;
  char layout[128] = {};
  INT4 width = 0, date = 0, time = 0;
  mTimeFmtGetLayout(Object(object), layout, &width, &date, &time);
  if (components) *components = Object(object)->componentCount;
  if (hasDate) *hasDate = date;
  if (hasTime) *hasTime = time;
  return 1;
}

INT4 mEFileDateParse(void* object, const char* text, double* value) {
  if (!object || !text || !value) return 0;
  std::string copy = Copy(text);
  return mTimeParse(Object(object), copy.data(), value);
}

INT4 mEFileDateSetFormat(void* object, const char* format) {
  if (!object) return 0;
  std::string copy = Copy(format);
  return mTimeFormatSet(Object(object), copy.data());
}

INT4 mEFileDateFormat(void* object, double value, INT4 style, char* text) {
  if (!object || !text) return 0;
  mTimeFormat(Object(object), value, style, text);
  return 1;
}

INT4 mEFileDatePart(void* object, double value, INT4 part, char* text) {
  if (!object || !text) return 0;
  return mTimeComponent(Object(object), value, part, text);
}
