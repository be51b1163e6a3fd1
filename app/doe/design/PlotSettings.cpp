// The plot settings records (see PlotSettings.h).
#include "doe/design/PlotSettings.h"

#include <algorithm>
#include <cstring>

namespace {

// Converts plot settings records to and from raw byte blocks, including the hold values stored
// behind a response-surface record. FromBytes clears the record and copies only what both sides
// hold, so the tail of a longer block is left out and must be read with mDOERSPlotExtraHold.
// mDOERSPlotBlock writes that same layout.
template <class Record>
Record FromBytes(const std::vector<unsigned char>& bytes) {
  Record record;
  memset(&record, 0, sizeof record);
  memcpy(&record, bytes.data(), std::min(bytes.size(), sizeof record));
  return record;
}

template <class Record>
std::vector<unsigned char> Bytes(const Record& record) {
  const auto* p = reinterpret_cast<const unsigned char*>(&record);
  return std::vector<unsigned char>(p, p + sizeof record);
}

}  // namespace

DOEFactPlotSettings mDOEFactPlotFromBytes(const std::vector<unsigned char>& bytes) { return FromBytes<DOEFactPlotSettings>(bytes); }
DOERSPlotSettings mDOERSPlotFromBytes(const std::vector<unsigned char>& bytes) { return FromBytes<DOERSPlotSettings>(bytes); }
std::vector<unsigned char> mDOEFactPlotBytes(const DOEFactPlotSettings& settings) { return Bytes(settings); }
std::vector<unsigned char> mDOERSPlotBytes(const DOERSPlotSettings& settings) { return Bytes(settings); }

std::vector<double> mDOERSPlotExtraHold(const std::vector<unsigned char>& block) {
  std::vector<double> extra;
  // The record takes 1384 bytes, so a block of 1400 gives two values, and a leftover of fewer than
  // 8 bytes is ignored.
  for (size_t at = sizeof(DOERSPlotSettings); at + sizeof(double) <= block.size(); at += sizeof(double)) {
    double value = 0;
    // Copying bytes avoids reading a double through a pointer that may not be aligned for one.
    memcpy(&value, block.data() + at, sizeof value);
    extra.push_back(value);
  }
  return extra;
}

std::vector<unsigned char> mDOERSPlotBlock(const DOERSPlotSettings& settings, const std::vector<double>& extraHold) {
  std::vector<unsigned char> block = Bytes(settings);
  // Values beyond the largest number of factors are dropped.
  const size_t n = std::min<size_t>(extraHold.size(), kDOEMaxFactorEntries - kDOEHoldFactors);
  block.resize(block.size() + n * sizeof(double));
  if (n > 0) memcpy(block.data() + sizeof settings, extraHold.data(), n * sizeof(double));
  return block;
}

double mDOERSPlotHold(const DOERSPlotSettings& settings, const std::vector<double>& extraHold, size_t f, double fallback) {
  // Factor 7 reads dHold[6] and factor 8 reads extraHold[0]; factor 0 gets the fallback.
  if (f >= 1 && f <= kDOEHoldFactors) return settings.dHold[f - 1];
  if (f > kDOEHoldFactors && f - kDOEHoldFactors <= extraHold.size()) return extraHold[f - kDOEHoldFactors - 1];
  return fallback;
}
