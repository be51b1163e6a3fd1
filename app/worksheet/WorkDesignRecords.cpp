// The design and optimizer records of the worksheet file: they carry the entries
// of the worksheet's DOEHolder. Offsets are counted from the first payload byte.
//
// Design (8): the 12928-byte design record, the term count n (the design's own
// count when the holder has a term-name table, else 0) and n counted term names.
// Custom design (16): the design record, the 2824-byte definition, then as 8.
// Analysis (9, 17): the 4320-byte settings block, then the sections tag 1
// (response-surface stored models) and tag 2 (factorial stored models), each its
// tag, its entry count and the entries: response column, first option word,
// counted name, term count k, k selection words, second option word, text count
// m and m counted texts; then tag 3, the response-surface view of a two-level
// design: the accepted flag (1 once such an analysis was accepted), the size n of
// its analysis settings block (0 or 4320) and the n bytes.
// Plot settings (10 to 15): the block (1376 bytes for 10 to 12, 1384 for 13 to 15).
// Optimizer (19): the ten scalar fields, the response count n, n 156-byte goal
// records, the count m of starting values and the m counted texts.
//
// A whole record is read before the holder changes; a count the record cannot
// hold is damage and leaves the holder as it was. A block shorter in the file
// than in memory is zero-filled (a design record without a term count has no
// names), a longer one cut; an optimizer record too short for its ten words and
// two counts, or with a text not terminated in its field, is damage; term names
// past 255 and stored models past 100 are read and dropped; anything a later writer appended after
// the known fields is passed over.
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <span>

#include "worksheet/DOEHolder.h"
#include "worksheet/WorkRecordStream.h"
#include "worksheet/WorkRecords.h"
#include "worksheet/Worksheet.h"

using workrecord::Payload;
using workrecord::PayloadReader;
using workrecord::PayloadWriter;
using workrecord::ReadWholeRecord;

namespace {

constexpr INT4 kLongestText = 0x7FFFFFFF;
constexpr UINT4 kSurfaceModelsTag = 1;
constexpr UINT4 kFactorialModelsTag = 2;
constexpr UINT4 kTwoLevelSurfaceTag = 3;
constexpr INT4 kOutOfMemory = static_cast<INT4>(0x8007000Eu);  // the platform's out-of-memory status
constexpr size_t kOptimizerFixedSize = 4 * (kMROptWords + 2);  // ten words and the two counts

// The ten scalar fields of the optimizer settings in their file order.
std::array<INT4, kMROptWords> OptimizerWords(const MROptSettings& s) {
  return {s.bStoreDesirability, s.bOptimizationPlot, s.bContourPlot, s.bSurfacePlot, s.bStartValues,
          s.i4ContourX,         s.i4ContourY,        s.i4SurfaceX,   s.i4SurfaceY,   s.i4ResponseCount};
}

void SetOptimizerWords(MROptSettings& s, const std::array<INT4, kMROptWords>& w) {
  s.bStoreDesirability = w[0];
  s.bOptimizationPlot = w[1];
  s.bContourPlot = w[2];
  s.bSurfacePlot = w[3];
  s.bStartValues = w[4];
  s.i4ContourX = w[5];
  s.i4ContourY = w[6];
  s.i4SurfaceX = w[7];
  s.i4SurfaceY = w[8];
  s.i4ResponseCount = w[9];
}

// The text fields of a goal record in their file order.
template <typename Record>
auto ResponseTexts(Record& r) {
  return std::array{std::span(r.szLower), std::span(r.szUpper), std::span(r.szTarget), std::span(r.szImportance),
                    std::span(r.szWeight)};
}

// A goal record, 156 bytes, field by field.
void PutResponse(PayloadWriter& out, const MROptResponse& r) {
  out.Int4(static_cast<INT4>(r.i4Column));
  out.Bytes(r.szLabel, sizeof r.szLabel);
  out.Int4(r.bSelected);
  for (auto field : ResponseTexts(r)) out.Bytes(field.data(), field.size());
  out.Int4(r.i4Goal);
}

// A goal record; false when one of its texts is not terminated within its field.
bool TakeResponse(PayloadReader& in, MROptResponse& r) {
  auto take = [&in](std::span<char> field) {
    const std::string bytes = in.Chars(field.size());
    memcpy(field.data(), bytes.data(), bytes.size());
    return in.ok() && memchr(field.data(), 0, field.size()) != nullptr;
  };
  r.i4Column = static_cast<UINT4>(in.Int4());
  bool terminated = take(r.szLabel);
  r.bSelected = in.Int4();
  for (auto field : ResponseTexts(r)) terminated = take(field) && terminated;
  r.i4Goal = in.Int4();
  return terminated && in.ok();
}

// A block of the holder, written whole; an absent one as zeros.
void PutBlock(PayloadWriter& out, const DOEBlock& block, size_t size) {
  DOEBlock bytes(block);
  bytes.resize(size);
  out.Bytes(bytes.data(), size);
}

// size bytes of the payload, or fewer when it ends first, zero-filled to size.
DOEBlock TakeBlock(PayloadReader& in, size_t size) {
  const size_t n = std::min(size, in.Left());
  const std::string bytes = in.Chars(n);
  DOEBlock block(size, 0);
  memcpy(block.data(), bytes.data(), n);
  return block;
}

void PutTermNames(PayloadWriter& out, const DOEHolder& holder, const DOEBlock& design) {
  if (!holder.termNames) {
    out.Int4(0);
    return;
  }
  const size_t n = mDOEDesignTermCount(design);
  out.Int4(static_cast<INT4>(n));
  for (size_t i = 0; i < n; ++i) {
    const auto& name = (*holder.termNames)[i];
    const std::string text(name.data(), strnlen(name.data(), name.size()));
    out.Text(text.c_str());
  }
}

// The term count and names; the first 255 are kept, each cut to 10 characters.
bool TakeTermNames(PayloadReader& in, std::vector<std::string>& names) {
  const uint32_t n = static_cast<uint32_t>(in.Int4());
  for (uint32_t i = 0; i < n && in.ok(); ++i) {
    std::string name = in.Text(kLongestText);
    if (names.size() < kDOEMaxTerms) names.push_back(name.substr(0, kDOETermNameSize - 1));
  }
  return in.ok();
}

void StoreTermNames(DOEHolder& holder, const std::vector<std::string>& names) {
  DOETermNames* table = mDOEGetTermNames(holder);
  if (!table) return;  // no room: the worksheet has no term names, as one written without them
  for (size_t i = 0; i < names.size(); ++i) {
    (*table)[i].fill('\0');
    memcpy((*table)[i].data(), names[i].data(), names[i].size());
  }
}

void PutModels(PayloadWriter& out, UINT4 tag, const DOEStoredModelList* list) {
  out.Int4(static_cast<INT4>(tag));
  const size_t n = list ? list->entries.size() : 0;
  out.Int4(static_cast<INT4>(n));
  for (size_t i = 0; i < n; ++i) {
    const DOEStoredModel& entry = list->entries[i];
    out.Int4(static_cast<INT4>(entry.responseColumn));
    out.Int4(static_cast<INT4>(entry.firstOption));
    out.Text(entry.name.c_str());
    out.Int4(static_cast<INT4>(entry.termWords.size()));
    for (UINT4 word : entry.termWords) out.Int4(static_cast<INT4>(word));
    out.Int4(static_cast<INT4>(entry.secondOption));
    out.Int4(static_cast<INT4>(entry.texts.size()));
    for (const std::string& text : entry.texts) out.Text(text.c_str());
  }
}

// A stored-model list: the entry count and the entries, each checked against the
// bytes left before anything of it is kept.
bool TakeModels(PayloadReader& in, DOEStoredModelList& list) {
  const uint32_t n = static_cast<uint32_t>(in.Int4());
  for (uint32_t i = 0; i < n && in.ok(); ++i) {
    DOEStoredModel entry;
    entry.responseColumn = static_cast<UINT4>(in.Int4());
    entry.firstOption = static_cast<UINT4>(in.Int4());
    entry.name = in.Text(kLongestText);
    const uint32_t k = static_cast<uint32_t>(in.Int4());
    if (!in.Holds(k, 4)) return false;
    entry.termWords.resize(k);
    for (UINT4& word : entry.termWords) word = static_cast<UINT4>(in.Int4());
    entry.secondOption = static_cast<UINT4>(in.Int4());
    const uint32_t m = static_cast<uint32_t>(in.Int4());
    if (!in.Holds(m, 4)) return false;
    for (uint32_t t = 0; t < m && in.ok(); ++t) entry.texts.push_back(in.Text(kLongestText));
    if (in.ok()) mDOEAppendStoredModel(list, entry);
  }
  return in.ok();
}

void PutTwoLevelSurface(PayloadWriter& out, const DOEHolder& holder) {
  out.Int4(static_cast<INT4>(kTwoLevelSurfaceTag));
  out.Int4(holder.rsAnalyzed ? 1 : 0);
  const bool block = holder.twoLevelRSAnalysis.size() == kDOEAnalysisSize;
  out.Int4(block ? static_cast<INT4>(kDOEAnalysisSize) : 0);
  if (block) out.Bytes(holder.twoLevelRSAnalysis.data(), kDOEAnalysisSize);
}

// The response-surface view of a two-level design as written; false when the
// record ends inside it or its block has another size.
struct TwoLevelSurface {
  bool analysed = false;
  DOEBlock settings;
};
bool TakeTwoLevelSurface(PayloadReader& in, TwoLevelSurface& surface) {
  surface.analysed = in.Int4() == 1;
  const INT4 n = in.Int4();
  if (!in.ok() || (n != 0 && n != static_cast<INT4>(kDOEAnalysisSize)) || in.Left() < static_cast<size_t>(n)) return false;
  if (n > 0) surface.settings = TakeBlock(in, kDOEAnalysisSize);
  return in.ok();
}

}  // namespace

// ------------------------------------------------------------- design records

INT4 WorkDesignRecord::Write(IStream* stream, void*) {
  if (!boundWorksheet) return WORK_STATUS_NOTHING_BOUND;
  const DOEHolder& holder = boundWorksheet->designHolder;
  PayloadWriter payload;
  PutBlock(payload, holder.design, kDOEDesignSize);
  PutTermNames(payload, holder, holder.design);
  return workrecord::WriteRecord(stream, recordType, payload.bytes());
}

INT4 WorkDesignRecord::Read(IStream* stream, void*) {
  Payload bytes;
  if (INT4 status = ReadWholeRecord(stream, recordType, bytes)) return status;
  PayloadReader payload(bytes);
  DOEBlock design = TakeBlock(payload, kDOEDesignSize);
  std::vector<std::string> names;
  if (payload.Left() > 0 && !TakeTermNames(payload, names)) return WORK_STATUS_DAMAGED;
  if (!boundWorksheet) return 0;
  DOEHolder& holder = boundWorksheet->designHolder;
  holder.design = std::move(design);
  mDOEReadCenterPtFlag(holder);
  if (!names.empty()) StoreTermNames(holder, names);
  mDOERebuildDesignSettings(*boundWorksheet);
  return 0;
}

INT4 WorkCustomDesignRecord::Write(IStream* stream, void*) {
  if (!boundWorksheet) return WORK_STATUS_NOTHING_BOUND;
  const DOEHolder& holder = boundWorksheet->designHolder;
  PayloadWriter payload;
  PutBlock(payload, holder.customDesign, kDOEDesignSize);
  PutBlock(payload, holder.customDefinition, kDOEDefinitionSize);
  PutTermNames(payload, holder, holder.customDesign);
  return workrecord::WriteRecord(stream, recordType, payload.bytes());
}

// A payload no longer than the two blocks is passed over: it cannot hold them and
// a term count.
INT4 WorkCustomDesignRecord::Read(IStream* stream, void*) {
  Payload bytes;
  if (INT4 status = ReadWholeRecord(stream, recordType, bytes)) return status;
  PayloadReader payload(bytes);
  if (payload.Left() <= kDOEDesignSize + kDOEDefinitionSize) return 0;
  DOEBlock design = TakeBlock(payload, kDOEDesignSize);
  DOEBlock definition = TakeBlock(payload, kDOEDefinitionSize);
  std::vector<std::string> names;
  if (!TakeTermNames(payload, names)) return WORK_STATUS_DAMAGED;
  if (!boundWorksheet) return 0;
  DOEHolder& holder = boundWorksheet->designHolder;
  holder.customDesign = std::move(design);
  holder.customDefinition = std::move(definition);
  if (!names.empty()) StoreTermNames(holder, names);
  mDOERebuildDesignSettings(*boundWorksheet);
  return 0;
}

// ----------------------------------------------------------- analysis records

INT4 WorkAnalysisRecord::Write(IStream* stream, void*) {
  if (!boundWorksheet) return WORK_STATUS_NOTHING_BOUND;
  const DOEHolder& holder = boundWorksheet->designHolder;
  PayloadWriter payload;
  PutBlock(payload, custom_ ? holder.customAnalysis : holder.analysis, kDOEAnalysisSize);
  PutModels(payload, kSurfaceModelsTag, holder.surfaceModels.get());
  PutModels(payload, kFactorialModelsTag, holder.factorialModels.get());
  PutTwoLevelSurface(payload, holder);
  return workrecord::WriteRecord(stream, recordType, payload.bytes());
}

// The sections are read in any order; an unknown tag ends them and the rest of
// the record is passed over.
INT4 WorkAnalysisRecord::Read(IStream* stream, void*) {
  Payload bytes;
  if (INT4 status = ReadWholeRecord(stream, recordType, bytes)) return status;
  PayloadReader payload(bytes);
  DOEBlock settings = TakeBlock(payload, kDOEAnalysisSize);
  std::unique_ptr<DOEStoredModelList> lists[2];
  std::optional<TwoLevelSurface> surface;
  while (payload.Left() > 0) {
    const UINT4 tag = static_cast<UINT4>(payload.Int4());
    if (tag == kTwoLevelSurfaceTag) {
      surface.emplace();
      if (!TakeTwoLevelSurface(payload, *surface)) return WORK_STATUS_DAMAGED;
      continue;
    }
    if (tag != kSurfaceModelsTag && tag != kFactorialModelsTag) break;
    auto list = std::make_unique<DOEStoredModelList>();
    if (!TakeModels(payload, *list)) return WORK_STATUS_DAMAGED;
    lists[tag - 1] = std::move(list);
  }
  if (!payload.ok()) return WORK_STATUS_DAMAGED;
  if (!boundWorksheet) return 0;
  DOEHolder& holder = boundWorksheet->designHolder;
  (custom_ ? holder.customAnalysis : holder.analysis) = std::move(settings);
  if (lists[0]) holder.surfaceModels = std::move(lists[0]);
  if (lists[1]) holder.factorialModels = std::move(lists[1]);
  if (surface) {
    holder.rsAnalyzed = surface->analysed;
    holder.twoLevelRSAnalysis = std::move(surface->settings);
  }
  return 0;
}

// ------------------------------------------------------ plot settings records

INT4 WorkPlotSettingsRecord::Write(IStream* stream, void*) {
  if (!boundWorksheet) return WORK_STATUS_NOTHING_BOUND;
  const size_t index = static_cast<size_t>(recordType - WORK_RECORD_DESIGN_ANALYSIS);
  PayloadWriter payload;
  // A response-surface plot block may carry hold settings past its record.
  const DOEBlock& block = boundWorksheet->designHolder.plots[index];
  PutBlock(payload, block, std::max(block.size(), mDOEPlotBlockSize(index)));
  return workrecord::WriteRecord(stream, recordType, payload.bytes());
}

INT4 WorkPlotSettingsRecord::Read(IStream* stream, void*) {
  Payload bytes;
  if (INT4 status = ReadWholeRecord(stream, recordType, bytes)) return status;
  const size_t index = static_cast<size_t>(recordType - WORK_RECORD_DESIGN_ANALYSIS);
  PayloadReader payload(bytes);
  DOEBlock block = TakeBlock(payload, mDOEPlotBlockSize(index));
  // What follows the record: the further hold settings, whole doubles only.
  const size_t tail = index < 3 ? 0 : std::min(payload.Left(), kDOEPlotHoldTail) / 8 * 8;
  if (tail > 0) {
    const std::string bytes = payload.Chars(tail);
    block.insert(block.end(), bytes.begin(), bytes.end());
  }
  if (boundWorksheet) boundWorksheet->designHolder.plots[index] = std::move(block);
  return 0;
}

// ------------------------------------------------------------ optimizer record

INT4 WorkOptimizerRecord::Write(IStream* stream, void*) {
  if (!boundWorksheet) return WORK_STATUS_NOTHING_BOUND;
  const MROptSettings* settings = boundWorksheet->designHolder.optimizer.get();
  if (!settings) return WORK_STATUS_NOTHING_BOUND;
  PayloadWriter payload;
  for (INT4 word : OptimizerWords(*settings)) payload.Int4(word);
  payload.Int4(static_cast<INT4>(settings->responses.size()));
  for (const MROptResponse& response : settings->responses) PutResponse(payload, response);
  payload.Int4(static_cast<INT4>(settings->startValues.size()));
  for (const std::string& text : settings->startValues) payload.Text(text.c_str());
  return workrecord::WriteRecord(stream, recordType, payload.bytes());
}

// Counts are checked against the bytes left before anything is allocated; a
// record that ends inside its fields or holds an unterminated text is damage and
// the holder keeps what it had.
INT4 WorkOptimizerRecord::Read(IStream* stream, void*) {
  Payload bytes;
  if (INT4 status = ReadWholeRecord(stream, recordType, bytes)) return status;
  PayloadReader payload(bytes);
  // Too short to hold even the fixed part: passed over, as the other design
  // records are, with the holder's settings left as they are.
  if (payload.Left() < kOptimizerFixedSize) return 0;
  std::unique_ptr<MROptSettings> settings = mMROptSettingsInit();
  if (!settings) return kOutOfMemory;
  std::array<INT4, kMROptWords> words;
  for (INT4& word : words) word = payload.Int4();
  SetOptimizerWords(*settings, words);
  const INT4 n = payload.Int4();
  if (!payload.Holds(n, kMROptResponseSize)) return WORK_STATUS_DAMAGED;
  for (INT4 i = 0; i < n; ++i) {
    MROptResponse response;
    if (!TakeResponse(payload, response)) return WORK_STATUS_DAMAGED;
    mMROptSettingsSetResponse(*settings, response);
  }
  const INT4 m = payload.Int4();
  if (!payload.Holds(m, 4)) return WORK_STATUS_DAMAGED;
  for (INT4 i = 0; i < m && payload.ok(); ++i) settings->startValues.push_back(payload.Text(kLongestText));
  if (!payload.ok()) return WORK_STATUS_DAMAGED;
  if (boundWorksheet) boundWorksheet->designHolder.optimizer = mMROptSettingsCopy(*settings);
  return 0;
}
