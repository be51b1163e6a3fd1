// Exports: modelling matrices of the open segment and the matrix computations
// that go with them.
#include <cstring>

#include "attrs.h"
#include "core.h"
#include "matrix.h"

using namespace qd;

namespace {

// Sets the open segment's own matrix: `after(own)` gives the new one.
template <typename Fn>
void Model(const char* routine, Fn after) {
  ApiScope scope(routine);
  Segment* s = OpenOrReport();
  if (!s) return;
  AttrSet& a = AttrsOf(s);
  // A matrix counts only when it is both stored and marked as set; otherwise the identity is the
  // start, so a first translation yields just that translation.
  Matrix own = a.modelling && a.Has(kModelling) ? *a.modelling : IdentityMatrix();
  // `own` is a copy, so the new matrix is fully computed before the assignment frees the old one.
  a.modelling = std::make_unique<Matrix>(after(own));
  a.Mark(kModelling);
}

// Copies 16 consecutive floats in the order given, without transposing; the caller must supply all
// 16.
Matrix FromFloats(const float* m) {
  Matrix out;
  std::memcpy(out.data(), m, sizeof(float) * 16);
  return out;
}

}  // namespace

extern "C" void qd_set_modelling_matrix(const float* matrix) {
  // A null matrix is ignored without a report and leaves the segment unchanged.
  if (!matrix) return;
  // The old matrix is ignored, so this replaces where the calls below combine. The captured
  // pointer is read before Model returns, so the caller's array need not live longer.
  Model("qd_set_modelling_matrix", [matrix](const Matrix&) { return FromFloats(matrix); });
}

extern "C" void qd_append_modelling_matrix(const float* matrix) {
  if (!matrix) return;
  // The segment's own matrix is the left operand and the new one the right, as in the translate,
  // scale and rotate calls below. Swapping them changes the result, since matrix products depend
  // on order.
  Model("qd_append_modelling_matrix", [matrix](const Matrix& own) { return Multiply(own, FromFloats(matrix)); });
}

extern "C" void qd_translate_object(double x, double y, double z) {
  Model("qd_translate_object", [=](const Matrix& own) { return Multiply(own, Translation(x, y, z)); });
}

extern "C" void qd_scale_object(double x, double y, double z) {
  Model("qd_scale_object", [=](const Matrix& own) { return Multiply(own, Scaling(x, y, z)); });
}

extern "C" void qd_rotate_object(double alpha, double beta, double theta) {
  Model("qd_rotate_object", [=](const Matrix& own) { return Multiply(own, Rotation(alpha, beta, theta)); });
}

extern "C" void qd_rotate_object_offcenter(double x, double y, double z, double alpha, double beta,
                                           double theta) {
  Model("qd_rotate_object_offcenter",
        [=](const Matrix& own) { return Multiply(own, RotationAbout(alpha, beta, theta, x, y, z)); });
}

extern "C" void qd_unset_modelling_matrix(void) {
  ApiScope scope("qd_unset_modelling_matrix");
  if (Segment* s = OpenOrReport()) {
    Touch(s);
    // Clearing the mark is enough: Model and qd_show_modelling_matrix both test it before they use
    // a stored matrix. A segment without attributes is not given any.
    if (Body(s).attrs) Body(s).attrs->Clear(kModelling);
  }
}

extern "C" int qd_show_modelling_matrix(float* matrix) {
  const Segment* s = CurrentOrRoot();
  const AttrSet* a = OwnAttrs(s);
  // A segment with no matrix of its own shows the net one, so the result does not tell whether a
  // matrix is set here.
  Matrix m = a && a->Has(kModelling) && a->modelling ? *a->modelling : NetOf(s).modelling;
  if (matrix) std::memcpy(matrix, m.data(), sizeof(float) * 16);
  return 1;
}

extern "C" int qd_compute_transformed_points(int count, const float* points, const float* matrix, float* out) {
  ApiScope scope("qd_compute_transformed_points");
  // A count of zero is valid even with null pointers; a negative count is reported.
  if (count < 0 || (count > 0 && (!points || !matrix || !out))) {
    ReportError(err::kUsage, err::kBadArgument, "The points or the matrix to transform are missing.");
    return 0;
  }
  // With no points the matrix may be null, so it must not be read.
  Matrix m = count > 0 ? FromFloats(matrix) : IdentityMatrix();
  for (int i = 0; i < count; ++i) {
    // All three coordinates are read into p before any is written, so `out` may be the same array
    // as `points`.
    double p[3] = {points[3 * i], points[3 * i + 1], points[3 * i + 2]};
    TransformPoint(m, p, p);
    for (int k = 0; k < 3; ++k) out[3 * i + k] = static_cast<float>(p[k]);
  }
  return 1;
}

extern "C" int qd_compute_offcenter_rotation(double alpha, double beta, double theta, double x, double y,
                                             double z, float* matrix) {
  // Nothing is reported for a null result array; the 0 is the only sign. The segment tree is not
  // involved.
  if (!matrix) return 0;
  Matrix m = RotationAbout(alpha, beta, theta, x, y, z);
  std::memcpy(matrix, m.data(), sizeof(float) * 16);
  return 1;
}
