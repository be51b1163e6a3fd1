// The attribute option appliers of the item loader (see GraphOptionState.h).
#include "graph/engine/options/GraphOptionState.h"

using namespace graphopt;

namespace {

// Request words hold integers as exact doubles, read back by truncation.
INT4 Int(double w) { return static_cast<INT4>(w); }
INT4 Code(INT4 pos, const double* W) { return Int(W[pos - 1]); }
AttrList List(INT4 pos, const double* W) { return {Int(W[pos]), Int(W[pos + 1])}; }

// A list option's pair into the target of its code, when the code is in range.
void ApplyList(INT4& pos, const double* W, INT4 first, AttrList* const* targets, INT4 count) {
  const INT4 k = Code(pos, W) - first;
  if (k >= 0 && k < count) *targets[k] = List(pos, W);
  pos += 3;
}

}  // namespace

void GOPTSYMB(INT4& pos, const double* W) {
  SymbolAttrOptions& o = mGraphOptions().symbolAttr;
  AttrList* const targets[] = {&o.type, &o.colour, &o.size};  // 100, 101, 102
  ApplyList(pos, W, 100, targets, 3);
}

void GOPTLINE(INT4& pos, const double* W) {
  LineAttrOptions& o = mGraphOptions().lineAttr;
  AttrList* const targets[] = {&o.type, &o.colour, &o.size};  // 103, 104, 105
  ApplyList(pos, W, 103, targets, 3);
}

void GOPTFILL(INT4& pos, const double* W) {
  FillAttrOptions& o = mGraphOptions().fillAttr;
  AttrList* const targets[] = {&o.fillType, &o.fillColour, &o.edgeType, &o.edgeColour, &o.edgeSize};  // 110-114
  ApplyList(pos, W, 110, targets, 5);
}

void GOPTTEXT(INT4& pos, const double* W) {
  LabelOptions& o = mGraphOptions().label;
  switch (Code(pos, W)) {
    case 1070: o.font = List(pos, W); break;
    case 1071: o.colour = List(pos, W); break;
    case 1072: o.size = List(pos, W); break;
    case 1073:
      o.angle[0] = W[pos];
      o.angle[1] = W[pos + 1];
      break;
    case 1074:
      o.precision = Int(W[pos]);
      pos += 2;
      return;
    case 1075:
      o.placement[0] = Int(W[pos]);
      o.placement[1] = Int(W[pos + 1]);
      break;
    case 1076:
      o.offset[0] = W[pos];
      o.offset[1] = W[pos + 1];
      break;
    default:
      pos += 2;
      return;
  }
  pos += 3;
}
