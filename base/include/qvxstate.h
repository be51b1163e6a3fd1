// The program's mutable state records and their resets.
//
// Each subsystem keeps its mutable state in named records (a struct reached through
// its accessor, such as mParsedCommand()) and lists them in one table of its own:
// one StateRecord row per record, with the reset that sets the record back to how
// the program starts and, where RESTART sets the record back too, the step RESTART
// takes (all of the record or the part a session starts with; none: RESTART keeps
// the record).
//
// A program adds the tables of the layers it is built from to the registry when it
// starts, lowest layer first (the program: mInstallProgramState, beside its other
// start-up installations in app/shell/ProgramState.cpp; each test program the tables
// of the layers it links). RESTART (mResetSessionState) runs the restart steps of
// every row in that order, the tests' guard first every reset and then RESTART's
// steps. A lower layer thus sets back the records of the layers above it without
// naming them.
#pragma once
#include <algorithm>
#include <span>
#include <vector>

struct StateRecord {
  const char* name;    // the record, as its subsystem names it
  void (*reset)();     // sets the record back to how the program starts
  void (*restart)();   // what RESTART sets back; nullptr: RESTART keeps the record
};

// The reset of a record whose declared defaults are how the program starts:
//   {"ParsedCommand", FreshRecord<ParsedCommand, mParsedCommand>, ...}
template <class Record, Record& (*get)()>
void FreshRecord() {
  get() = Record{};
}

// The reset of a record whose declared defaults would lose something the program
// keeps (a stack made once, a handler installed at start-up): the record's own reset,
// given the record its accessor returns.
//   {"TranscriptHost", ResetRecord<TranscriptHost, &mTranscriptHost, ClearTranscript>, ...}
template <class Record, Record& (*get)(), void (*reset)(Record&)>
void ResetRecord() {
  reset(get());
}

// The tables added so far, in the order they were added.
class StateRegistry {
 public:
  // Forgets every table.
  void clear() { tables_.clear(); }
  // Adds a table; a table added before stays where it was.
  void add(std::span<const StateRecord> table) {
    auto same = [&](std::span<const StateRecord> t) { return t.data() == table.data(); };
    if (std::none_of(tables_.begin(), tables_.end(), same)) tables_.push_back(table);
  }
  // Every record's reset, table by table.
  void resetAll() const {
    for (auto table : tables_)
      for (const StateRecord& record : table) record.reset();
  }
  // RESTART's step of every record that has one, table by table.
  void restartAll() const {
    for (auto table : tables_)
      for (const StateRecord& record : table)
        if (record.restart) record.restart();
  }
  const std::vector<std::span<const StateRecord>>& tables() const { return tables_; }

 private:
  std::vector<std::span<const StateRecord>> tables_;
};

// The registry of the program (one per executable).
inline StateRegistry& mStateRegistry() {
  static StateRegistry registry;
  return registry;
}
