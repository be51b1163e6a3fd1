// The graph window library entries' state records; RESTART keeps them.
#include "graphlib/GraphLibraryStateRecords.h"

#include "graphlib/GraphLibraryServices.h"

namespace {

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    {"GraphLibraryNotes", FreshRecord<GraphLibraryNotes, mGraphLibraryNotes>, nullptr},
};

}  // namespace

std::span<const StateRecord> mGraphLibraryStateRecords() { return kRecords; }
