// Graph files, writing. Our own text format, one record a line:
//
//   qvxdraw graph file version 1          the version line
//   R                                     the written segment (number 0) ...
//   A "line pattern" "-- --"              an attribute as canonical text
//   G polyline 0 2 0 0 0 1 1 0            geometry: type, local key (0: none), data
//   I #3   Y "/style library/x"           include / style: a segment of the file
//                                         by number, or a segment by absolute path
//   S "name" 0                            a subsegment ("" anonymous), local key
//   E                                     end of a segment
//   X "/include library/quorvex/lights"   a referenced outside segment, at its path
//
// Segments are numbered in the order of their R, S and X records. Floats are
// written with %.9g (exact for single precision) and strings escaped, so that a
// write, read and write again gives the same bytes. Driver options are not kept.
#include <charconv>
#include <cstdio>
#include <sys/stat.h>

#include <unordered_map>

#include "attrs.h"
#include "core.h"
#include "metafile.h"

namespace qd {
namespace {

class Writer {
 public:
  Writer(Segment* root, bool follow) : root_(root), follow_(follow) {}

  std::string Run() {
    CollectOutside();
    CollectTargets(root_);
    for (Segment* x : outside_) CollectTargets(x);
    Number(root_);
    for (Segment* x : outside_) Number(x);
    out_ = std::string(kGraphFileHeader) + "\n";
    out_ += "R\n";
    Body(root_);
    out_ += "E\n";
    for (Segment* x : outside_) {
      out_.append("X ").append(Quote(PathOf(x))).append(" ").append(LocalKey(x)).append("\n");
      Body(x);
      out_ += "E\n";
    }
    return out_;
  }

 private:
  static std::string LocalKey(const Segment* s) { return std::to_string(s->key > 0 ? s->key : 0); }

  // Outside segments that the written tree refers to, each written once: a
  // reference inside one that is written already needs nothing more; one that
  // contains the written segment is referred to by its path only.
  void CollectOutside() {
    if (!follow_) return;
    std::vector<Segment*> scan{root_};
    while (!scan.empty()) {
      Segment* top = scan.back();
      scan.pop_back();
      std::vector<Segment*> stack{top};
      while (!stack.empty()) {
        Segment* s = stack.back();
        stack.pop_back();
        for (Segment* c = FirstChild(s); c; c = c->next)
          if (!c->point) stack.push_back(c);  // a point segment refers to nothing
        const Refs* refs = RefsIf(s);
        if (!refs) continue;
        for (auto* list : {&refs->includes, &refs->styles})
          for (Segment* t : *list)
            if (AddOutside(t)) scan.push_back(t);
      }
    }
  }

  bool Covered(const Segment* t) const {
    if (IsAncestorOrSelf(root_, t)) return true;
    for (Segment* x : outside_)
      if (IsAncestorOrSelf(x, t)) return true;
    return false;
  }

  bool AddOutside(Segment* t) {
    if (Covered(t) || IsAncestorOrSelf(t, root_)) return false;
    std::vector<Segment*> kept;
    for (Segment* x : outside_)
      if (!IsAncestorOrSelf(t, x)) kept.push_back(x);
    kept.push_back(t);
    outside_ = kept;
    return true;
  }

  // Segments are numbered in the order the file writes them; only the ones that
  // an include or style reference names need their number kept, so the walk
  // allocates nothing per segment (a plot has one segment a point).
  void CollectTargets(Segment* top) {
    for (Segment* s = top; s; s = NextInOrder(s, top)) {
      const Refs* refs = RefsIf(s);
      if (!refs) continue;
      for (auto* list : {&refs->includes, &refs->styles})
        for (Segment* t : *list) numbers_.emplace(t, -1);
    }
  }

  void Number(Segment* top) {
    for (Segment* s = top; s; s = NextInOrder(s, top)) {
      const int number = next_++;
      if (auto it = numbers_.find(s); it != numbers_.end()) it->second = number;
    }
  }

  // The segment after s in the order of the file (s, then its children in
  // order, depth first), staying within top; null after the last.
  static Segment* NextInOrder(Segment* s, const Segment* top) {
    if (Segment* c = FirstChild(s)) return c;
    for (; s != top; s = s->parent)
      if (s->next) return s->next;
    return nullptr;
  }

  std::string Ref(Segment* t) const {
    auto it = numbers_.find(t);
    if (it == numbers_.end() || it->second < 0) return Quote(PathOf(t));
    std::string out = "#";
    out.append(std::to_string(it->second));
    return out;
  }

  void Attr(int id, const std::string& text) {
    out_.append("A ").append(Quote(AttrName(id))).append(" ").append(Quote(text)).append("\n");
  }

  void Body(Segment* s) {
    if (s->point) return PointBody(*s);
    const SegmentBody& b = *s->body;
    if (b.attrs) {
      for (int id = 0; id < kAttrCount; ++id)
        if (id != kDriver && b.attrs->Has(id)) Attr(id, TextOf(*b.attrs, id));
    }
    for (Geometry* g = b.firstGeom; g; g = g->next) Geom(*g);
    if (b.refs) {
      for (Segment* t : b.refs->includes) out_.append("I ").append(Ref(t)).append("\n");
      for (Segment* t : b.refs->styles) out_.append("Y ").append(Ref(t)).append("\n");
    }
    for (Segment* c = b.firstChild; c; c = c->next) {
      out_.append("S ").append(Quote(NameOf(c))).append(" ").append(LocalKey(c)).append("\n");
      Body(c);
      out_ += "E\n";
    }
  }

  // A point segment, written as the general form would be: its attributes in the
  // order of their ids, the user value among them, then its marker. The records
  // of a shared attribute set are made once and kept for the points that share it.
  void PointBody(const Segment& s) {
    const SharedText& shared = SharedRecords(s);
    out_ += shared.before;
    if (s.hasValue) Attr(kUserValue, std::to_string(s.pt.value));
    out_ += shared.after;
    if (s.hasMarker) GeomRecord(GeomType::Marker, s.key - 1, s.pt.at, 3);
  }

  struct SharedText {
    std::string before, after;  // the records of ids below and above the user value's
  };

  const SharedText& SharedRecords(const Segment& s) {
    auto it = shared_.find(s.shared);
    if (it != shared_.end()) return it->second;
    SharedText text;
    if (const AttrSet* a = OwnAttrs(&s)) {
      std::string kept;
      kept.swap(out_);
      for (int id = 0; id < kAttrCount; ++id) {
        if (id == kUserValue) text.before.swap(out_);
        else if (a->Has(id)) Attr(id, TextOf(*a, id));
      }
      text.after.swap(out_);
      out_.swap(kept);
    }
    return shared_.emplace(s.shared, std::move(text)).first->second;
  }

  void Geom(const Geometry& g) {
    GeomRecord(g.type, g.key, g.points.data(), g.points.size(), g.rows, g.columns, &g.text);
  }

  void GeomRecord(GeomType type, qd_key key, const float* points, size_t count, int rows = 0, int columns = 0,
                  const std::string* text = nullptr) {
    out_.append("G ").append(GraphFileTypeName(type)).append(" ").append(std::to_string(key > 0 ? key : 0));
    if (type == GeomType::Polyline || type == GeomType::Polygon) out_.append(" ").append(std::to_string(count / 3));
    if (type == GeomType::Mesh) out_.append(" ").append(std::to_string(rows)).append(" ").append(std::to_string(columns));
    // As " %.9g" of the value, which to_chars writes the same way, only faster.
    char buf[40];
    buf[0] = ' ';
    for (size_t i = 0; i < count; ++i) {
      const std::to_chars_result r =
          std::to_chars(buf + 1, buf + sizeof buf, static_cast<double>(points[i]), std::chars_format::general, 9);
      out_.append(buf, static_cast<size_t>(r.ptr - buf));
    }
    if (type == GeomType::Text && text) out_.append(" ").append(Quote(*text));
    out_.append("\n");
  }

  Segment* root_;
  bool follow_;
  std::vector<Segment*> outside_;
  std::unordered_map<const Segment*, int> numbers_;  // referenced segments: their numbers
  std::unordered_map<uint32_t, SharedText> shared_;
  int next_ = 0;
  std::string out_;
};

}  // namespace

const char* const kGraphFileHeader = "qvxdraw graph file version 1";

std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string GraphFileText(Segment* root, bool followReferences) {
  return Writer(root, followReferences).Run();
}

}  // namespace qd

using namespace qd;

extern "C" int qd_write_metafile(const char* segment, const char* file, const char* options) {
  ApiScope scope("qd_write_metafile");
  OptList opts;
  bool overwrite = false, follow = false;
  if (!ParseOptions(Str(options), &opts)) ReportOption(Str(options));
  for (const Opt& o : opts) {
    if (o.name == "overwrite") overwrite = o.form != 1;
    else if (o.name == "follow cross-references" || o.name == "follow cross references") follow = o.form != 1;
    else ReportOption(o.name);
  }
  Segment* root = Resolve(View(segment), false);
  if (!root) return 0;
  std::string name = Str(file);
  struct stat st;
  if (!overwrite && stat(name.c_str(), &st) == 0) {
    ReportError(err::kFile, err::kFileExists, "File \"" + name + "\" exists and \"overwrite\" was not given.");
    return 0;
  }
  std::string text = GraphFileText(root, follow);
  // The file is written beside the target and put in its place only when the
  // whole of it was written: a failed write leaves the old file as it was.
  const std::string written = name + ".~qd";
  FILE* f = std::fopen(written.c_str(), "wb");
  if (!f) {
    ReportError(err::kFile, err::kCannotOpenFile, "Cannot open \"" + name + "\" for writing.");
    return 0;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) std::remove(written.c_str());
  if (!ok || !ReplaceFileWith(written, name)) {
    ReportError(err::kFile, err::kWriteFailed, "Writing \"" + name + "\" failed.");
    return 0;
  }
  return 1;
}
