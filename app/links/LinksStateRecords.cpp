// The data links' state records; RESTART keeps them.
#include "links/LinksStateRecords.h"

#include "links/DdeServices.h"

namespace {

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    {"DdeOpenQueue", FreshRecord<DdeOpenQueue, mDdeOpenQueueState>, nullptr},
};

}  // namespace

std::span<const StateRecord> mLinksStateRecords() { return kRecords; }
