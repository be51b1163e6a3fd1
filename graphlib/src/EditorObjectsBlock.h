// The editor objects block (clipboard format "Quorvex Graphics Editor", also the
// editor's undo copy of deleted objects): a 24-byte header (version 1, object
// count, header size 24, the centre of the objects' bounding box), then per
// object a 40-byte header, its points (three f32 each), its attribute record and
// its text block. Little-endian throughout. A pure codec: no window code, so
// damaged blocks can be tested whole.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

inline constexpr uint32_t kEditorBlockVersion = 1;
inline constexpr uint32_t kEditorBlockHeaderSize = 24;
inline constexpr uint32_t kEditorObjectHeaderSize = 40;

struct EditorObjectRecord {
  uint32_t ownerKey = 0;           // key of the object's owner segment
  uint32_t secondCount = 0;        // columns of a mesh-like object
  uint16_t kind = 0;               // editor kind 1 to 9
  float window[4] = {};            // the owner's window: left, right, bottom, top
  std::vector<float> points;       // x, y, z of each point
  std::vector<uint8_t> attributes; // the attribute record of the kind, as in memory
  std::string text;                // kinds 6 and 9 only
};

struct EditorObjectsBlock {
  float centre[3] = {};
  std::vector<EditorObjectRecord> objects;
};

// The size of the attribute record an object of the kind carries (36 marker, 76
// fills 3, 5, 7, 44 line, 28 texts 6, 9); 0 for a kind that has none.
uint32_t mGEAttributeRecordSize(uint16_t kind);
// The centre of the bounding box of every point of the objects: the midpoint of
// the smallest and largest coordinate in each direction (0 without points).
void mGEObjectsCentre(const std::vector<EditorObjectRecord>& objects, float centre[3]);
// The block of the objects with their centre; empty when an object's kind has no
// attribute record or its record is not of the kind's size.
std::vector<uint8_t> mGEBuildObjectsBlock(const std::vector<EditorObjectRecord>& objects);

enum class EditorBlockError { kNone, kDamaged, kIncompatible };
// The objects of a block, checked: the version (kIncompatible unless 1), the
// header size, and each object's header, counts and records against the bytes
// left (kDamaged). A text is taken up to its terminator within its block.
std::optional<EditorObjectsBlock> mGEParseObjectsBlock(std::span<const uint8_t> block, EditorBlockError* error);
// Sets the centre stored in a block to 0 (a later paste of the same data keeps
// the objects' positions); false when the block is shorter than its header.
bool mGEClearBlockCentre(std::span<uint8_t> block);
