// The compiled form of the macro files of one invocation: per file a code store
// (32-bit words, addressed from 1) and a text store (characters, addressed from
// 1), with the layout the routine compiler writes:
//
//   code word 1: number of routines; word 2: position of the routine directory;
//   words 3-10: -1; from word 11 the routines; then the routine directory (one
//   word per routine: the position of its first word).
//   Routine at R: R name position (text store), R+1 size, R+2 template entries,
//   R+3 declarations, R+4 defaults, R+5 statement records, R+6 statement table
//   length, R+7 1 + INTERACT statements, R+8 decimal mode, R+9 separator mode,
//   R+10 the tables and then the statement table.
//
// Every stored line or name is followed by the terminator "$".
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "qvxtypes.h"

struct MacroCodeStore {
  std::vector<INT4> words{0};  // words[0] is unused: positions count from 1
  INT4 At(INT4 p) const { return p >= 1 && p < static_cast<INT4>(words.size()) ? words[static_cast<size_t>(p)] : -1; }
  INT4& Ref(INT4 p) {
    if (p >= static_cast<INT4>(words.size())) words.resize(static_cast<size_t>(p) + 1, -1);
    return words[static_cast<size_t>(p)];
  }
};

struct MacroTextStore {
  std::string chars = " ";  // chars[0] is unused
  // Appends the text and the terminator; returns its position.
  INT4 Store(std::string_view text) {
    const INT4 position = static_cast<INT4>(chars.size());
    chars.append(text);
    chars.push_back('$');
    return position;
  }
  std::string Text(INT4 position, INT4 length) const {
    if (position < 1 || length <= 0 || position + length > static_cast<INT4>(chars.size())) return {};
    return chars.substr(static_cast<size_t>(position), static_cast<size_t>(length));
  }
};

// One macro file of the invocation (the file table's entry).
struct MacroFile {
  MacroFile() = default;
  explicit MacroFile(std::string fileName) : name(std::move(fileName)) {}
  std::string name;
  MacroCodeStore code;
  MacroTextStore text;
  bool compiled = false;
};

// Fields of the routine at R.
constexpr INT4 kRoutineHeaderWords = 10;
// Fields of a statement record.
constexpr INT4 kRecordKind = 0, kRecordLength = 1, kRecordLink = 2, kRecordFirstLine = 3;
