// The compiled command-definition file "QXS12CMD.CMD": record types and the header
// text, shared by the program's reader and the build's compiler (tools/cdlc).
//
// Layout (all numbers little-endian, no padding): a header (type 0, an i32 length
// of at most 84 and that many text bytes beginning with kCDLHeaderText), then
// command records up to the end of the file. Texts are an i32 length L followed by
// L bytes that end in a zero byte. The nesting of the records is described with
// each reader (CDLCmndDef.h, CDLCmnd.h, CDLArgPat.h, CDLArgDef.h). A default value
// or bound that is not given holds the missing value (kMissingValue).
#pragma once
#include <cstdint>

#include "qvxconsts.h"

enum CDLRecordType : std::uint32_t {
  CDL_HEADER = 0,
  CDL_QVX_CMND = 1,
  CDL_QVX_SUBCMND = 2,
  CDL_ARG_PATTERN = 3,
  CDL_INPUT_ARG_DEF = 4,
  CDL_OUTPUT_ARG_DEF = 5,
  CDL_CON_ARG = 6,
  CDL_COL_ARG = 7,
  CDL_MAT_ARG = 8,
};

constexpr const char kCDLFileName[] = "QXS12CMD.CMD";
constexpr const char kCDLHeaderText[] = "Quorvex Commands Version: 1";
constexpr int kCDLHeaderCompared = 27;  // characters of the header text that must match
constexpr int kCDLHeaderLimit = 84;     // most header text bytes

// VALID_CONSTANTS codes of a constant constraint.
enum CDLValidConstants : std::int32_t {
  CDL_REAL = 0,
  CDL_INTEGER = 1,
  CDL_STORED_CONSTANT = 2,
  CDL_GENERAL = 3,
  CDL_TEXT = 4,
  CDL_DATE_TIME = 5,
  CDL_IN_FILE_NAME = 6,
  CDL_OUT_FILE_NAME = 7,
  CDL_VAR_NAME = 8,
};

// COL_TYPE codes of a column constraint (the column format kinds).
enum CDLColType : std::int32_t { CDL_ANY = 0, CDL_NUMERIC = 1, CDL_DATE_TIME_COL = 2, CDL_TEXT_COL = 3 };

// Relationship codes: an argument definition's XOR is 2, a column constraint's 1.
constexpr std::int32_t kCDLArgXor = 2;
constexpr std::int32_t kCDLColTypeXor = 1;
