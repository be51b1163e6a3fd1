// The program's date/time object and operations in the shapes the data file library
// calls them: the reader lays out, parses and sets formats, the writers print values
// and their parts. Each takes the object handed through the library untouched.
#pragma once
#include "filelib/include/qvxfile.h"

// The program-wide date/time object, as the library carries it.
void* mEFileDateObject();
INT4 mEFileDateLayout(void* object, const char* format, INT4* components, INT4* hasDate, INT4* hasTime);
INT4 mEFileDateParse(void* object, const char* text, double* value);
INT4 mEFileDateSetFormat(void* object, const char* format);
INT4 mEFileDateFormat(void* object, double value, INT4 style, char* text);
INT4 mEFileDatePart(void* object, double value, INT4 part, char* text);
