// Reading and writing one typed item of the preference store (qvxbase.h) by its
// section and key string numbers: the small steps every preference page shares.
#pragma once
#include <string>

#include "qvxtypes.h"

// Each read keeps the field (the default) when the store cannot read the item and
// returns whether it could.
bool mPrefReadBool(MHANDLE store, UINT4 section, UINT4 key, INT4& field);
bool mPrefReadLong(MHANDLE store, UINT4 section, UINT4 key, INT4& field);
// A text item with its default: the text read, or the default when it could not be.
bool mPrefReadText(MHANDLE store, UINT4 section, UINT4 key, const char* fallback, std::string& text);

void mPrefWriteBool(MHANDLE store, UINT4 section, UINT4 key, INT4 value);
void mPrefWriteLong(MHANDLE store, UINT4 section, UINT4 key, INT4 value);
void mPrefWriteText(MHANDLE store, UINT4 section, UINT4 key, const char* text);
