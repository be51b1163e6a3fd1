// The compiled form of the macro files of one invocation: per file a code store
// (an integer object of the macro stores, 32-bit words addressed from 1) and a
// text store (a text object, characters addressed from 1), with the layout the
// routine compiler writes:
//
//   code word 1: number of routines; word 2: position of the routine directory;
//   words 3-10: -1; from word 11 the routines; then the routine directory (one
//   word per routine: the position of its first word).
//   Routine at R: R name position (text store), R+1 size, R+2 template entries,
//   R+3 declarations, R+4 defaults, R+5 statement records, R+6 statement table
//   length, R+7 1 + INTERACT statements, R+8 decimal mode, R+9 separator mode,
//   R+10 the tables and then the statement table.
//
// Every stored line or name is followed by the terminator "$". Both stores are
// reached through their ids at every access, since the work area and the text
// store move objects when they are packed.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qvxtypes.h"

struct MacroCodeStore {
  INT4 id = 0;        // integer object; 0 none (or dropped to the swap file)
  INT4 capacity = 0;  // words it may hold
  INT4 used = 0;      // highest word written
  // Takes an object of capacity words; false (error 46 reported) when short.
  bool Take(INT4 words);
  INT4 At(INT4 p) const;
  void Set(INT4 p, INT4 value);
};

struct MacroTextStore {
  INT4 id = 0;        // text object; 0 none (or dropped to the swap file)
  INT4 capacity = 0;  // characters it may hold
  INT4 used = 0;      // characters stored
  // Takes an object of capacity characters; false (error 46 reported) when short.
  bool Take(INT4 characters);
  // Appends the text and the terminator; returns its position, 0 (error 46
  // reported) when the store is full.
  INT4 Store(std::string_view text);
  std::string Text(INT4 position, INT4 length) const;
  // The same characters in place: valid until the store next moves or changes.
  std::string_view View(INT4 position, INT4 length) const;
  // The text from position up to its terminator, looked for within limit characters.
  std::string Name(INT4 position, INT4 limit = 32) const;
  // The characters from position 1 (for the swap file) and their replacement.
  const unsigned char* Data() const;
  unsigned char* Data();
};

// One macro file of the invocation (the file table's entry).
struct MacroFile {
  MacroFile() = default;
  explicit MacroFile(std::string fileName) : name(std::move(fileName)) {}
  std::string name;
  MacroCodeStore code;
  MacroTextStore text;
  INT4 swapRecord = -1;  // first swap-file record of its stores; -1 not written
  bool swappedOut = false;  // both stores dropped from memory
  INT4 codeId = 0, textId = 0;  // the objects' ids, kept while swapped out
  bool compiled = false;
};

// Fields of the routine at R.
constexpr INT4 kRoutineHeaderWords = 10;
// Fields of a statement record.
constexpr INT4 kRecordKind = 0, kRecordLength = 1, kRecordLink = 2, kRecordFirstLine = 3;
