// The editor objects block's codec (see EditorObjectsBlock.h).
#include "EditorObjectsBlock.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace {

// Turns editor objects into one flat block of bytes and back. Building computes the centre, writes
// the block header and then appends each object's header, points, attributes and text; parsing
// walks the same order with a cursor and compares every stored length with the bytes left before
// it uses it. Both directions take the attribute record size of a kind as the test of whether the
// kind is valid, so a field added to one side must be added to the other at the same position.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutF32(std::vector<uint8_t>& out, float v) { Put32(out, std::bit_cast<uint32_t>(v)); }

// A bounded reader: every take checks the bytes left first.
struct Reader {
  std::span<const uint8_t> bytes;
  size_t at = 0;
  size_t Left() const { return bytes.size() - at; }
  // Does not test the length itself: the caller must have made sure that Left() is at least 4.
  uint32_t U32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    at += 4;
    return v;
  }
  float F32() { return std::bit_cast<float>(U32()); }
};

}  // namespace

// A result of 0 doubles as the mark of an unknown kind, and both the builder and the parser refuse
// such an object.
uint32_t mGEAttributeRecordSize(uint16_t kind) {
  switch (kind) {
    case 1: return 36;
    case 3: case 5: case 7: return 76;
    case 4: return 44;
    case 6: case 9: return 28;
    default: return 0;
  }
}

void mGEObjectsCentre(const std::vector<EditorObjectRecord>& objects, float centre[3]) {
  float lo[3], hi[3];
  // The bounds start inverted, so the first point replaces both. The upper one needs lowest(),
  // because min() is the smallest positive float and would hide negative coordinates.
  std::fill(lo, lo + 3, std::numeric_limits<float>::max());
  std::fill(hi, hi + 3, std::numeric_limits<float>::lowest());
  bool any = false;
  for (const EditorObjectRecord& o : objects)
    for (size_t i = 0; i + 2 < o.points.size(); i += 3) {
      any = true;
      for (int d = 0; d < 3; ++d) {
        lo[d] = std::min(lo[d], o.points[i + d]);
        hi[d] = std::max(hi[d], o.points[i + d]);
      }
    }
  // With x running from 2 to 10 the centre is 6. Without points the inverted bounds are not used
  // and 0 is stored.
  for (int d = 0; d < 3; ++d) centre[d] = any ? (lo[d] + hi[d]) / 2 : 0;
}

std::vector<uint8_t> mGEBuildObjectsBlock(const std::vector<EditorObjectRecord>& objects) {
  float centre[3];
  mGEObjectsCentre(objects, centre);
  std::vector<uint8_t> out;
  Put32(out, kEditorBlockVersion);
  Put32(out, static_cast<uint32_t>(objects.size()));
  Put32(out, kEditorBlockHeaderSize);
  for (float c : centre) PutF32(out, c);
  for (const EditorObjectRecord& o : objects) {
    // One unfit object discards the whole block, including the objects already written.
    if (mGEAttributeRecordSize(o.kind) == 0 || o.attributes.size() != mGEAttributeRecordSize(o.kind)) return {};
    const bool hasText = o.kind == 6 || o.kind == 9;
    // The stored length counts the terminator: "abc" gives 4, an empty text gives 1. Other kinds
    // store 0 and their text is not written.
    const uint32_t textLength = hasText ? static_cast<uint32_t>(o.text.size() + 1) : 0;
    Put32(out, o.ownerKey);
    Put32(out, textLength);
    Put32(out, static_cast<uint32_t>(o.attributes.size()));
    Put32(out, static_cast<uint32_t>(o.points.size() / 3));
    Put32(out, o.secondCount);
    // The kind takes two bytes and two zero bytes follow, which keeps the object header at 40
    // bytes.
    out.push_back(static_cast<uint8_t>(o.kind));
    out.push_back(static_cast<uint8_t>(o.kind >> 8));
    out.push_back(0);
    out.push_back(0);
    for (float w : o.window) PutF32(out, w);
    // Rounds down to whole points to agree with the count in the header: 7 floats are stored as 2
    // points, 6 floats.
    for (size_t i = 0; i < o.points.size() / 3 * 3; ++i) PutF32(out, o.points[i]);
    out.insert(out.end(), o.attributes.begin(), o.attributes.end());
    if (hasText) {
      out.insert(out.end(), o.text.begin(), o.text.end());
      out.push_back(0);
    }
  }
  return out;
}

std::optional<EditorObjectsBlock> mGEParseObjectsBlock(std::span<const uint8_t> block, EditorBlockError* error) {
  auto fail = [error](EditorBlockError why) {
    if (error) *error = why;
    return std::nullopt;
  };
  if (error) *error = EditorBlockError::kNone;
  Reader r{block};
  if (r.Left() < 4) return fail(EditorBlockError::kDamaged);
  if (r.U32() != kEditorBlockVersion) return fail(EditorBlockError::kIncompatible);
  // The 20 bytes after the version are the count, the header size and the three centre floats, so
  // the reads up to the centre need no further test.
  if (r.Left() < kEditorBlockHeaderSize - 4) return fail(EditorBlockError::kDamaged);
  const uint32_t count = r.U32();
  if (r.U32() != kEditorBlockHeaderSize) return fail(EditorBlockError::kDamaged);
  EditorObjectsBlock result;
  for (float& c : result.centre) c = r.F32();
  // Every object needs at least its header: a count beyond that is damage, and
  // nothing is reserved for it.
  if (count > r.Left() / kEditorObjectHeaderSize) return fail(EditorBlockError::kDamaged);
  result.objects.reserve(count);
  for (uint32_t n = 0; n < count; ++n) {
    // Tested again for each object, since earlier points, records and texts may have used up the
    // bytes that the count was measured against.
    if (r.Left() < kEditorObjectHeaderSize) return fail(EditorBlockError::kDamaged);
    EditorObjectRecord o;
    o.ownerKey = r.U32();
    // The lengths are widened to 64 bits so that the sum below cannot wrap. In 32 bits, 357913942
    // points times 12 would come out as 8 and pass the test.
    const uint64_t textLength = r.U32();
    const uint64_t attributeLength = r.U32();
    const uint64_t pointCount = r.U32();
    o.secondCount = r.U32();
    o.kind = static_cast<uint16_t>(r.U32() & 0xFFFF);  // two bytes that readers ignore follow
    for (float& w : o.window) w = r.F32();
    const bool hasText = o.kind == 6 || o.kind == 9;
    if (mGEAttributeRecordSize(o.kind) == 0 || attributeLength != mGEAttributeRecordSize(o.kind) ||
        (!hasText && textLength != 0) || pointCount * 12 + attributeLength + textLength > r.Left())
      return fail(EditorBlockError::kDamaged);
    // Memory is taken only after the length test, so a false point count cannot cause a huge
    // allocation.
    o.points.resize(static_cast<size_t>(pointCount) * 3);
    for (float& p : o.points) p = r.F32();
    o.attributes.assign(block.begin() + static_cast<std::ptrdiff_t>(r.at),
                        block.begin() + static_cast<std::ptrdiff_t>(r.at + attributeLength));
    r.at += static_cast<size_t>(attributeLength);
    const auto* text = reinterpret_cast<const char*>(block.data() + r.at);
    // The text may end early at a terminator, but the cursor still moves by the full stored length
    // to reach the next object.
    o.text.assign(text, strnlen(text, static_cast<size_t>(textLength)));
    r.at += static_cast<size_t>(textLength);
    result.objects.push_back(std::move(o));
  }
  return result;
}

bool mGEClearBlockCentre(std::span<uint8_t> block) {
  if (block.size() < kEditorBlockHeaderSize) return false;
  // The centre begins at byte 12, behind the version, the count and the header size.
  std::memset(block.data() + 12, 0, 12);
  return true;
}
