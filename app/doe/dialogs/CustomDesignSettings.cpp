// The custom design's settings block (see CustomDesignSettings.h).
#include "doe/dialogs/CustomDesignSettings.h"

#include <algorithm>
#include <cstring>

// Copies the settings block to and from raw bytes, and strings into and out of its fixed text
// fields. The copies rely on the structure being plain data without pointers. Bytes beyond its
// size are ignored, and an empty vector is not copied from, as its data pointer may be null.
DOEDesignSettings mDOESettingsFromBytes(const std::vector<unsigned char>& bytes) {
  DOEDesignSettings settings{};
  if (!bytes.empty()) std::memcpy(&settings, bytes.data(), std::min(bytes.size(), sizeof settings));
  return settings;
}

std::vector<unsigned char> mDOESettingsBytes(const DOEDesignSettings& settings) {
  std::vector<unsigned char> bytes(sizeof settings);
  std::memcpy(bytes.data(), &settings, sizeof settings);
  return bytes;
}

std::string mDOESettingsText(const char (&field)[kDOESettingsTextSize]) {
  // The bounded length keeps the read inside a field that has no terminator.
  return std::string(field, strnlen(field, kDOESettingsTextSize));
}

void mDOESetSettingsText(char (&field)[kDOESettingsTextSize], const std::string& text) {
  // Clearing first leaves no remains of a longer old text in the stored bytes and guarantees the
  // terminator after at most 511 characters.
  std::memset(field, 0, kDOESettingsTextSize);
  std::memcpy(field, text.data(), std::min(text.size(), kDOESettingsTextSize - 1));
}
