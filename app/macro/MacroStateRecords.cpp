// The macro language's state records; RESTART keeps them (INITSESS resets the macro
// session itself).
#include "macro/MacroStateRecords.h"

#include "macro/MacroExecution.h"
#include "macro/MacroNames.h"
#include "macro/MacroObjects.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroSymbols.h"

namespace {

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    {"MacroProcessor", FreshRecord<MacroProcessor, mMacroProcessor>, nullptr},
    {"MacroFrameTables", FreshRecord<MacroFrameTables, mMacroFrameTables>, nullptr},
    {"MacroLookupResult", FreshRecord<MacroLookupResult, mMacroLookup>, nullptr},
    {"MacroListMark", FreshRecord<MacroListMark, mMacroListMark>, nullptr},
    {"MacroFlags", FreshRecord<MacroFlags, mMacroFlags>, nullptr},
    {"MacroTextStoreState", FreshRecord<MacroTextStoreState, mMacroStore>, nullptr},
    {"MacroExecution", FreshRecord<MacroExecution, mMacroExecution>, nullptr},
};

}  // namespace

std::span<const StateRecord> mMacroStateRecords() { return kRecords; }
