// The plot settings records (see PlotSettings.h).
#include "doe/design/PlotSettings.h"

#include <algorithm>
#include <cstring>

namespace {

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
