// The stored form of an optimization plot (see MROptStorage.h).
#include "doe/optimize/MROptStorage.h"

#include <bit>
#include <cstring>
#include <string>

#include "doe/optimize/QuadraticColumn.h"

namespace {
// Turns an optimizer's results into a flat byte stream and back. mMROptEncode appends each item
// through Writer, and mMROptDecode reads them through Reader in exactly the same order, so a
// change to one needs the same change in the other. The stream has no tags or version: the counts
// at its head determine which sizes the decoder accepts for everything after them. Decoding fills
// a separate optimizer first and moves its fields over only at the end, so a failure leaves the
// caller's object as it was.
constexpr std::int32_t kMostCount = 1000;
static_assert(sizeof(double) == 8 && sizeof(std::int32_t) == 4);

class Writer {
 public:
  void Int(std::int32_t v) { Raw(static_cast<std::uint32_t>(v)); }
  // The low half goes first, so the eight bytes are little-endian as a whole: 1.0 ends in the
  // bytes F0 3F.
  void Real(double v) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    Raw(static_cast<std::uint32_t>(bits));
    Raw(static_cast<std::uint32_t>(bits >> 32));
  }
  void Text(const std::string& t) {
    Int(static_cast<std::int32_t>(t.size()));
    bytes.insert(bytes.end(), t.begin(), t.end());
  }
  // Writes exactly count labels, with an empty text where the table is too short, so that the
  // decoder's count check holds.
  void Labels(const std::vector<std::string>& table, INT4 count) {
    Int(count);
    for (INT4 i = 0; i < count; ++i) Text(static_cast<size_t>(i) < table.size() ? table[static_cast<size_t>(i)] : "");
  }
  // Writes the vector's own size without padding. The decoder demands the exact count, so the
  // caller's lists must already have their full length.
  void Reals(const std::vector<double>& v) {
    Int(static_cast<std::int32_t>(v.size()));
    for (double x : v) Real(x);
  }
  void Ints(const std::vector<INT4>& v) {
    Int(static_cast<std::int32_t>(v.size()));
    for (INT4 x : v) Int(x);
  }
  // Short rows are filled with 0 and longer ones cut to columns, but the number of rows is taken
  // as it is and must match what the decoder expects.
  void Matrix(const MROptMatrix& rows, INT4 columns) {
    Int(static_cast<std::int32_t>(rows.size()));
    Int(columns);
    for (const std::vector<double>& row : rows)
      for (INT4 c = 0; c < columns; ++c) Real(static_cast<size_t>(c) < row.size() ? row[static_cast<size_t>(c)] : 0.0);
  }
  std::vector<std::uint8_t> bytes;

 private:
  void Raw(std::uint32_t v) {
    // Shifting makes the byte order independent of the machine: 1000 becomes E8 03 00 00.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
};

// A bounded view of the stream: every read checks the bytes left first.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool Int(std::int32_t& v) {
    std::uint32_t raw = 0;
    if (!Raw(raw)) return false;
    v = static_cast<std::int32_t>(raw);
    return true;
  }
  bool Real(double& v) {
    std::uint32_t low = 0, high = 0;
    if (!Raw(low) || !Raw(high)) return false;
    v = std::bit_cast<double>(static_cast<std::uint64_t>(high) << 32 | low);
    return true;
  }
  // A count that must equal `expected`.
  bool Count(std::int32_t expected) {
    std::int32_t n = 0;
    return Int(n) && n == expected;
  }
  bool Labels(INT4 count, std::vector<std::string>& table) {
    if (!Count(count)) return false;
    table.assign(static_cast<size_t>(count), std::string());
    for (std::string& label : table) {
      std::int32_t length = 0;
      // The length is checked against the bytes left before the label is built, so a bad length
      // neither allocates nor reads past the end.
      if (!Int(length) || length < 0 || static_cast<size_t>(length) > Left()) return false;
      label.assign(reinterpret_cast<const char*>(bytes_.data() + at_), static_cast<size_t>(length));
      at_ += static_cast<size_t>(length);
    }
    return true;
  }
  bool Reals(std::int32_t count, std::vector<double>& v) {
    // Checking the size of the whole array first bounds the allocation by the bytes present, and
    // lets the loop below ignore the result of each read.
    if (!Count(count) || static_cast<size_t>(count) * 8 > Left()) return false;
    v.assign(static_cast<size_t>(count), 0.0);
    for (double& x : v) Real(x);
    return true;
  }
  bool Ints(std::int32_t count, std::vector<INT4>& v) {
    if (!Count(count) || static_cast<size_t>(count) * 4 > Left()) return false;
    v.assign(static_cast<size_t>(count), 0);
    for (INT4& x : v) Int(x);
    return true;
  }
  bool Matrix(std::int32_t rows, std::int32_t columns, MROptMatrix& m) {
    if (!Count(rows) || !Count(columns)) return false;
    if (static_cast<size_t>(rows) * static_cast<size_t>(columns) * 8 > Left()) return false;
    m.assign(static_cast<size_t>(rows), std::vector<double>(static_cast<size_t>(columns), 0.0));
    for (std::vector<double>& row : m)
      for (double& x : row) Real(x);
    return true;
  }
  // at_ moves only after a check against this value, so it never passes the end and the
  // subtraction cannot wrap.
  size_t Left() const { return bytes_.size() - at_; }

 private:
  bool Raw(std::uint32_t& v) {
    if (Left() < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes_[at_ + static_cast<size_t>(i)]) << (8 * i);
    at_ += 4;
    return true;
  }
  std::span<const std::uint8_t> bytes_;
  size_t at_ = 0;
};
}  // namespace

// pVertexX is stored by factor with k + 1 columns, while pVertexY and pVertexDes are stored by
// vertex with one column per response.
std::vector<std::uint8_t> mMROptEncode(const MROptimizer& o) {
  Writer w;
  w.Int(o.i4ResponseCt);
  w.Int(o.i4FactorCt);
  w.Int(o.i4TermCt);
  w.Int(o.i4BestVertex);
  w.Real(o.dImportanceSum);
  w.Labels(o.ppFactorLabels, o.i4FactorCt);
  w.Labels(o.ppResponseLabels, o.i4ResponseCt);
  w.Reals(o.dMinAccept);
  w.Reals(o.dMaxAccept);
  w.Reals(o.dTarget);
  w.Ints(o.i4Goal);
  w.Reals(o.dWeight);
  w.Reals(o.dImportance);
  w.Reals(o.dStart);
  w.Ints(o.i4FactorCols);
  w.Reals(o.pVertexD);
  w.Reals(o.pFactorMin);
  w.Reals(o.pFactorMax);
  w.Reals(o.pPlotX);
  w.Matrix(o.pVertexX, o.i4FactorCt + 1);
  w.Matrix(o.pVertexY, o.i4ResponseCt);
  w.Matrix(o.pVertexDes, o.i4ResponseCt);
  w.Matrix(o.pCoef, o.i4TermCt);
  // bytes is a member of w, not a local variable, so without the move it would be copied.
  return std::move(w.bytes);
}

INT4 mMROptDecode(std::span<const std::uint8_t> bytes, MROptimizer& o) {
  Reader in(bytes);
  MROptimizer s;  // filled apart, handed over only when the whole stream is good
  std::int32_t m = 0, k = 0, t = 0, best = 0;
  if (!in.Int(m) || !in.Int(k) || !in.Int(t) || !in.Int(best) || !in.Real(s.dImportanceSum)) return 1;
  // These limits must hold before any size is computed from the counts. At 1000 factors there are
  // 501501 terms, and with 1000 responses the coefficients take about 4.01e9 bytes, which still
  // fits an unsigned 32-bit size.
  if (m < 1 || m > kMostCount || k < 1 || k > kMostCount || t != mQuadTermCount(k) || best < 0 || best > k) return 1;
  s.i4ResponseCt = m;
  s.i4FactorCt = k;
  s.i4TermCt = t;
  s.i4BestVertex = best;
  if (!in.Labels(k, s.ppFactorLabels) || !in.Labels(m, s.ppResponseLabels)) return 1;
  if (!in.Reals(m, s.dMinAccept) || !in.Reals(m, s.dMaxAccept) || !in.Reals(m, s.dTarget) || !in.Ints(m, s.i4Goal) ||
      !in.Reals(m, s.dWeight) || !in.Reals(m, s.dImportance))
    return 1;
  // The starting values: none, or one per factor.
  {
    // The probe is a copy with its own position. If the count is not 0, in still stands before it
    // and reads k values instead; if it is 0, in takes over the probe's position to step past the
    // count. As k is at least 1, the two cases cannot be confused.
    Reader probe = in;
    if (!probe.Reals(0, s.dStart) && !in.Reals(k, s.dStart)) return 1;
    if (s.dStart.empty()) in = probe;
  }
  if (!in.Ints(k, s.i4FactorCols) || !in.Reals(k + 1, s.pVertexD) || !in.Reals(k, s.pFactorMin) ||
      !in.Reals(k, s.pFactorMax) || !in.Reals(k, s.pPlotX))
    return 1;
  if (!in.Matrix(k, k + 1, s.pVertexX) || !in.Matrix(k + 1, m, s.pVertexY) || !in.Matrix(k + 1, m, s.pVertexDes) ||
      !in.Matrix(m, t, s.pCoef))
    return 1;
  // Bytes left over mean that the stream does not match its counts, so it is refused as well.
  if (in.Left() != 0) return 1;
  // Nothing can be refused from here on. Only the stored fields are replaced; the optimizer's
  // other members keep their values.
  o.i4ResponseCt = s.i4ResponseCt;
  o.i4FactorCt = s.i4FactorCt;
  o.i4TermCt = s.i4TermCt;
  o.i4BestVertex = s.i4BestVertex;
  o.dImportanceSum = s.dImportanceSum;
  o.ppFactorLabels = std::move(s.ppFactorLabels);
  o.ppResponseLabels = std::move(s.ppResponseLabels);
  o.dMinAccept = std::move(s.dMinAccept);
  o.dMaxAccept = std::move(s.dMaxAccept);
  o.dTarget = std::move(s.dTarget);
  o.i4Goal = std::move(s.i4Goal);
  o.dWeight = std::move(s.dWeight);
  o.dImportance = std::move(s.dImportance);
  o.dStart = std::move(s.dStart);
  o.i4FactorCols = std::move(s.i4FactorCols);
  o.pVertexD = std::move(s.pVertexD);
  o.pFactorMin = std::move(s.pFactorMin);
  o.pFactorMax = std::move(s.pFactorMax);
  o.pPlotX = std::move(s.pPlotX);
  o.pVertexX = std::move(s.pVertexX);
  o.pVertexY = std::move(s.pVertexY);
  o.pVertexDes = std::move(s.pVertexDes);
  o.pCoef = std::move(s.pCoef);
  return 0;
}
