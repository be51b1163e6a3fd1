// DOEDesignSettings: what Define Custom Design remembers of a custom design, the
// 2824-byte block kept beside the custom design record in the worksheet's design
// holder and written to worksheet files byte for byte. The structure has exactly
// the stored layout (little-endian, no pointers); every offset is checked.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "doe/design/DesignRecord.h"
#include "qvxtypes.h"

inline constexpr size_t kDOESettingsTextSize = 512;

struct DOEDesignSettings {
  UINT4 u4Kind;  // 0 factorial, 1 response surface, 2 mixture (3: an inner/outer array)
  UINT4 u4Word1;  // used by the inner/outer array analysis only
  UINT4 u4FactorCol[kDOEMaxFactorEntries];
  UINT4 u4BlockCol;  // 0: none named
  UINT4 u4CenterCol;
  UINT4 u4StdOrderCol;
  UINT4 u4RunOrderCol;
  char szFactors[kDOESettingsTextSize];
  char szBlockCol[kDOESettingsTextSize];
  char szCenterCol[kDOESettingsTextSize];
  char szStdOrderCol[kDOESettingsTextSize];
  char szRunOrderCol[kDOESettingsTextSize];
  unsigned char reserved[32];  // the inner/outer array analysis's graph and storage words
  UINT4 bLevelsGiven;
  UINT4 bUncoded;
};
static_assert(sizeof(DOEDesignSettings) == 2824);
static_assert(offsetof(DOEDesignSettings, u4Kind) == 0);
static_assert(offsetof(DOEDesignSettings, u4FactorCol) == 8);
static_assert(offsetof(DOEDesignSettings, u4BlockCol) == 208);
static_assert(offsetof(DOEDesignSettings, u4CenterCol) == 212);
static_assert(offsetof(DOEDesignSettings, u4StdOrderCol) == 216);
static_assert(offsetof(DOEDesignSettings, u4RunOrderCol) == 220);
static_assert(offsetof(DOEDesignSettings, szFactors) == 224);
static_assert(offsetof(DOEDesignSettings, szBlockCol) == 736);
static_assert(offsetof(DOEDesignSettings, szCenterCol) == 1248);
static_assert(offsetof(DOEDesignSettings, szStdOrderCol) == 1760);
static_assert(offsetof(DOEDesignSettings, szRunOrderCol) == 2272);
static_assert(offsetof(DOEDesignSettings, bLevelsGiven) == 2816);
static_assert(offsetof(DOEDesignSettings, bUncoded) == 2820);

// The settings from their stored bytes (fewer bytes are zero-filled), and back.
DOEDesignSettings mDOESettingsFromBytes(const std::vector<unsigned char>& bytes);
std::vector<unsigned char> mDOESettingsBytes(const DOEDesignSettings& settings);
// A text field as a string, and a string into one (cut to 511 characters).
std::string mDOESettingsText(const char (&field)[kDOESettingsTextSize]);
void mDOESetSettingsText(char (&field)[kDOESettingsTextSize], const std::string& text);
