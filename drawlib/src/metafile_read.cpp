// Graph files, reading. The whole file is parsed and checked first into a
// staging copy; only a file without faults is merged into the tree, so a
// damaged file never leaves a half-merged tree.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "attrs.h"
#include "core.h"
#include "geom_names.h"
#include "metafile.h"
#include "point_segment.h"

namespace qd {
namespace {

const size_t kMaxFileSize = size_t(1) << 30;
const int kMaxDepth = 256;

struct StGeom {
  GeomType type;
  qd_key localKey = 0;
  int rows = 0, columns = 0;
  PointList points;
  std::string text;
};

struct StRef {
  bool style = false;
  long number = -1;  // a segment of the file, or
  std::string path;  // an absolute path
};

struct StSeg {
  std::string name;
  qd_key localKey = 0;
  std::string outsidePath;  // for X records
  // The attributes as checked canonical texts, and a bit per attribute id.
  std::vector<std::pair<int, std::string>> attrs;
  uint32_t attrIds = 0;
  std::vector<StGeom> geoms;
  std::vector<StRef> refs;
  std::vector<size_t> children;
};

struct Token {
  std::string text;
  bool quoted = false;
};

// The tokens of one line. The list keeps its tokens' room from line to line, so
// reading a line allocates nothing once the longest tokens have been seen.
class TokenList {
 public:
  void clear() { n_ = 0; }
  Token& next() {
    if (n_ == items_.size()) items_.emplace_back();
    Token& t = items_[n_++];
    t.text.clear();
    t.quoted = false;
    return t;
  }
  size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  Token& operator[](size_t i) { return items_[i]; }
  const Token& operator[](size_t i) const { return items_[i]; }
  const Token& back() const { return items_[n_ - 1]; }

 private:
  std::vector<Token> items_;
  size_t n_ = 0;
};

class Parser {
 public:
  Parser(const std::vector<std::string>* roots, bool headerOnly) : roots_(roots), headerOnly_(headerOnly) {}

  bool Run(const std::string& text, std::string* error) {
    size_t pos = text.find('\n');
    if (pos == std::string::npos || text.compare(0, pos, kGraphFileHeader) != 0)
      return Fail(error, "the first line is not \"" + std::string(kGraphFileHeader) + "\"");
    ++line_;
    std::vector<size_t> stack;
    bool rootDone = false;
    TokenList t;
    const std::string_view all(text);
    while (++pos < text.size()) {
      size_t end = text.find('\n', pos);
      if (end == std::string::npos) return Fail(error, "the last line is not complete");
      ++line_;
      t.clear();
      if (!Tokens(all.substr(pos, end - pos), &t) || t.empty() || t[0].quoted)
        return Fail(error, "a line cannot be read");
      pos = end;
      const std::string& rec = t[0].text;
      // Only the written segment's own attributes: they come first, before its
      // geometry, references and subsegments.
      if (headerOnly_ && rootDone && stack.size() == 1 && rec != "A") return true;
      if (rec == "R" || rec == "X") {
        if (!stack.empty() || (rec == "R") == rootDone) return Fail(error, "a block is out of place");
        segs_.emplace_back();
        if (rec == "R") {
          if (t.size() != 1) return Fail(error, "bad R record");
          rootDone = true;
        } else if (t.size() != 3 || !t[1].quoted || !OutsidePath(t[1].text) ||
                   !LocalKey(t[2], &segs_.back().localKey)) {
          return Fail(error, "bad X record");
        } else if (!Allowed(t[1].text)) {
          return Fail(error, "a segment outside the picture is not allowed");
        } else {
          segs_.back().outsidePath = t[1].text;
          outside_.push_back(segs_.size() - 1);
        }
        stack.push_back(segs_.size() - 1);
      } else if (stack.empty()) {
        return Fail(error, "a record lies outside every block");
      } else if (rec == "E") {
        if (t.size() != 1) return Fail(error, "bad E record");
        stack.pop_back();
      } else if (rec == "S") {
        if (t.size() != 3 || !t[1].quoted || stack.size() >= kMaxDepth) return Fail(error, "bad S record");
        StSeg s;
        s.name = NormName(t[1].text);
        if (s.name != t[1].text || !ValidName(s.name) || !LocalKey(t[2], &s.localKey) ||
            HasSibling(stack.back(), s.name))
          return Fail(error, "bad segment name");
        segs_.push_back(std::move(s));
        segs_[stack.back()].children.push_back(segs_.size() - 1);
        stack.push_back(segs_.size() - 1);
      } else if (rec == "A") {
        if (!Attribute(t, segs_[stack.back()])) return Fail(error, "bad attribute");
      } else if (rec == "G") {
        if (!Geometry(t, segs_[stack.back()])) return Fail(error, "bad geometry");
      } else if (rec == "I" || rec == "Y") {
        if (!Reference(t, segs_[stack.back()])) return Fail(error, "bad reference");
        if (!Allowed(segs_[stack.back()].refs.back().path))
          return Fail(error, "a segment outside the picture is not allowed");
      } else {
        return Fail(error, "unknown record \"" + rec + "\"");
      }
    }
    if (!stack.empty() || !rootDone) return Fail(error, "the file ends inside a block");
    for (const StSeg& s : segs_)
      for (const StRef& r : s.refs)
        if (r.path.empty() && (r.number < 0 || static_cast<size_t>(r.number) >= segs_.size()))
          return Fail(error, "a reference names no segment of the file");
    return true;
  }

  std::vector<StSeg> segs_;
  std::vector<size_t> outside_;

 private:
  bool Fail(std::string* error, const std::string& what) {
    *error = "line " + std::to_string(line_) + ": " + what;
    return false;
  }

  static bool Tokens(std::string_view line, TokenList* out) {
    size_t i = 0;
    while (i < line.size()) {
      if (line[i] == ' ') {
        ++i;
        continue;
      }
      Token& t = out->next();
      if (line[i] != '"') {
        const size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        t.text.assign(line.substr(start, i - start));
        continue;
      }
      t.quoted = true;
      ++i;
      for (;;) {
        if (i >= line.size()) return false;
        char c = line[i++];
        if (c == '"') break;
        if (c != '\\') {
          t.text += c;
          continue;
        }
        if (i >= line.size()) return false;
        char e = line[i++];
        if (e == '"' || e == '\\') t.text += e;
        else if (e == 'n') t.text += '\n';
        else if (e == 'r') t.text += '\r';
        else if (e == 't') t.text += '\t';
        else if (e == 'x' && i + 2 <= line.size()) {
          char hex[3] = {line[i], line[i + 1], 0};
          char* end = nullptr;
          long v = std::strtol(hex, &end, 16);
          if (end != hex + 2) return false;
          t.text += static_cast<char>(v);
          i += 2;
        } else {
          return false;
        }
      }
      if (i < line.size() && line[i] != ' ') return false;
    }
    return true;
  }

  static bool ValidName(const std::string& n) {
    if (n == "." || n == ".." || n == "...") return false;
    if (!n.empty() && n[0] == '@') return false;
    return n.find('/') == std::string::npos && n.find('*') == std::string::npos &&
           n.find('?') != 0;
  }

  static bool OutsidePath(const std::string& p) {
    if (p.empty() || p[0] != '/') return false;
    for (const std::string& part : SplitTopLevel(p.substr(1), '/'))
      if (part.empty() || NormName(part) != part || !ValidName(part)) return false;
    return true;
  }

  static bool Long(const Token& t, long* v, long lo, long hi) {
    if (t.quoted || t.text.empty()) return false;
    char* end = nullptr;
    long long x = std::strtoll(t.text.c_str(), &end, 10);
    if (!end || *end || x < lo || x > hi) return false;
    *v = static_cast<long>(x);
    return true;
  }

  static bool LocalKey(const Token& t, qd_key* key) {
    long v = 0;
    if (!Long(t, &v, 0, 0x7FFFFFFF)) return false;
    *key = static_cast<qd_key>(v);
    return true;
  }

  // A number as the writer writes it (%.9g), correctly rounded to single precision.
  static bool Float(const Token& t, float* v) {
    if (t.quoted || t.text.empty()) return false;
    const char* first = t.text.data();
    const char* last = first + t.text.size();
    if (*first == '+') ++first;  // strtof's sign, which from_chars does not take
    const std::from_chars_result r = std::from_chars(first, last, *v);
    return r.ec == std::errc() && r.ptr == last;
  }

  bool HasSibling(size_t parent, const std::string& name) const {
    if (name.empty()) return false;
    for (size_t c : segs_[parent].children)
      if (segs_[c].name == name) return true;
    return false;
  }

  // An attribute must be known, given once, and written in its canonical text
  // (what the writer writes): the text read back gives the same text. A graph
  // repeats the same few attribute texts on many segments, so each distinct one
  // is checked once.
  bool Attribute(const TokenList& t, StSeg& s) {
    if (t.size() != 3 || !t[1].quoted || !t[2].quoted) return false;
    // The writer writes each attribute's own name.
    int id = 0;
    while (id < kAttrCount && t[1].text != AttrName(id)) ++id;
    if (id == kAttrCount || id == kDriver) return false;
    if ((s.attrIds >> id) & 1u) return false;
    std::unordered_map<std::string, bool>& checked = checked_[id];
    auto known = checked.find(t[2].text);
    if (known == checked.end()) {
      AttrSet scratch;
      QuietScope quiet;
      const bool canonical = SetFromText(scratch, id, t[2].text, nullptr) && TextOf(scratch, id) == t[2].text;
      known = checked.emplace(t[2].text, canonical).first;
    }
    if (!known->second) return false;
    s.attrIds |= 1u << id;
    s.attrs.emplace_back(id, t[2].text);
    return true;
  }

  bool Geometry(const TokenList& t, StSeg& s) {
    if (t.size() < 3) return false;
    StGeom g;
    bool known = false;
    for (const GeomTypeWords& w : AllGeomTypeWords())
      if (t[1].text == w.fileName) g.type = w.type, known = true;
    if (!known || t[1].quoted || !LocalKey(t[2], &g.localKey)) return false;
    size_t first = 3;  // the first coordinate
    long count = 0;
    switch (g.type) {
      case GeomType::Marker: case GeomType::Light: count = 1; break;
      case GeomType::Line: count = 2; break;
      case GeomType::Ellipse: count = 3; break;
      case GeomType::Text: count = 1; break;
      case GeomType::Polyline:
      case GeomType::Polygon:
        if (t.size() < 4 || !Long(t[3], &count, 1, 1 << 26)) return false;
        first = 4;
        break;
      case GeomType::Mesh: {
        long rows = 0, cols = 0;
        if (t.size() < 5 || !Long(t[3], &rows, 1, 1 << 26) || !Long(t[4], &cols, 1, 1 << 26) ||
            rows > (1 << 26) / cols)
          return false;
        g.rows = static_cast<int>(rows), g.columns = static_cast<int>(cols);
        count = rows * cols;
        first = 5;
        break;
      }
    }
    // The line must hold exactly the announced coordinates (a count larger than
    // the line is refused before anything is allocated).
    size_t expect = first + 3 * static_cast<size_t>(count) + (g.type == GeomType::Text ? 1 : 0);
    if (t.size() != expect) return false;
    g.points.resize(3 * static_cast<size_t>(count));
    for (size_t i = 0; i < g.points.size(); ++i)
      if (!Float(t[first + i], &g.points[i])) return false;
    if (g.type == GeomType::Text) {
      if (!t.back().quoted) return false;
      g.text = t.back().text;
    }
    s.geoms.push_back(std::move(g));
    return true;
  }

  static bool Reference(const TokenList& t, StSeg& s) {
    if (t.size() != 2) return false;
    StRef r;
    r.style = t[0].text == "Y";
    if (t[1].quoted) {
      if (!OutsidePath(t[1].text)) return false;
      r.path = t[1].text;
    } else {
      if (t[1].text.size() < 2 || t[1].text[0] != '#') return false;
      Token n{t[1].text.substr(1), false};
      if (!Long(n, &r.number, 0, 0x7FFFFFFF)) return false;
    }
    s.refs.push_back(r);
    return true;
  }

  // An outside path ("" for a segment of the file) lies below an allowed root.
  bool Allowed(const std::string& path) const {
    if (!roots_ || path.empty()) return true;
    for (const std::string& root : *roots_)
      if (path.compare(0, root.size(), root) == 0 && (path.size() == root.size() || path[root.size()] == '/'))
        return true;
    return false;
  }

  int line_ = 0;
  const std::vector<std::string>* roots_ = nullptr;
  bool headerOnly_ = false;
  std::unordered_map<std::string, bool> checked_[kAttrCount];  // by attribute id, text: canonical
};

// ---- Merging: cannot fail once the file has been checked -----------------------------

// The user value of a point segment's record: the writer's decimal text of a value
// that fits 32 bits; false for anything else.
bool PointValue(const std::string& text, int32_t* value) {
  const char* first = text.data();
  const char* last = first + text.size();
  const std::from_chars_result r = std::from_chars(first, last, *value);
  return r.ec == std::errc() && r.ptr == last && !text.empty();
}

// A new anonymous segment read as the point form (what a plot makes of each of its
// points), when what the file gives it fits that form: no key of its own, no
// children or references, only marker attributes and a 32-bit user value, and at
// most one marker without a key of its own. It is made as the general form would
// be (the segment's key first, then its marker's), so the tree is the same as
// that of the points the plot drew. Null when it does not fit: nothing was made.
// A plot's points repeat the same marker attributes: the set last read from their
// texts, kept for the next point that gives the same texts.
struct PointAttrCache {
  std::vector<const std::pair<int, std::string>*> texts;
  std::unique_ptr<AttrSet> attrs;
  bool Same(const StSeg& st) const {
    size_t n = 0;
    for (const auto& a : st.attrs) {
      if (a.first == kUserValue) continue;
      if (n == texts.size() || *texts[n] != a) return false;
      ++n;
    }
    return attrs && n == texts.size();
  }
  const AttrSet& Of(const StSeg& st) {
    if (Same(st)) return *attrs;
    attrs = std::make_unique<AttrSet>();
    attrs->set = 0;
    attrs->marker = 0;
    attrs->markerSize = 1;
    attrs->colors.reset();
    texts.clear();
    QuietScope quiet;
    for (const auto& a : st.attrs) {
      if (a.first == kUserValue) continue;
      SetFromText(*attrs, a.first, a.second, nullptr);
      texts.push_back(&a);
    }
    return *attrs;
  }
};

Segment* MergePoint(const StSeg& st, Segment* parent, PointAttrCache& cache) {
  if (st.localKey > 0 || !st.name.empty() || !st.children.empty() || !st.refs.empty() || st.geoms.size() > 1)
    return nullptr;
  const StGeom* marker = st.geoms.empty() ? nullptr : &st.geoms[0];
  if (marker && (marker->type != GeomType::Marker || marker->localKey > 0 || marker->points.size() != 3))
    return nullptr;
  int32_t value = 0;
  bool hasValue = false;
  for (const auto& [id, text] : st.attrs) {
    if (id == kUserValue) {
      if (!PointValue(text, &value)) return nullptr;
      hasValue = true;
    } else if (!IsPointAttr(id)) {
      return nullptr;
    }
  }
  Segment* s = NewPointChild(parent);
  qd_key key = 0;
  if (marker && !InsertPointMarker(s, marker->points[0], marker->points[1], marker->points[2], &key)) {
    Geometry* g = AddGeometry(s, GeomType::Marker);  // expands: the general form then
    g->points = marker->points;
  }
  if (hasValue && !SetPointValue(s, value)) SetFromText(AttrsOf(s), kUserValue, std::to_string(value), nullptr);
  bool pointAttrs = false;
  for (const auto& a : st.attrs) pointAttrs = pointAttrs || a.first != kUserValue;
  if (!pointAttrs) return s;
  if (s->point) {
    SetPointAttrs(s, cache.Of(st));
  } else {
    QuietScope quiet;
    for (const auto& [id, text] : st.attrs)
      if (id != kUserValue) SetFromText(AttrsOf(s), id, text, nullptr);
  }
  return s;
}

void MergeSegment(std::vector<StSeg>& segs, size_t index, Segment* live, std::vector<Segment*>& map) {
  PointAttrCache cache;
  std::vector<std::pair<size_t, Segment*>> work{{index, live}};
  while (!work.empty()) {
    auto [i, s] = work.back();
    work.pop_back();
    map[i] = s;
    StSeg& st = segs[i];
    if (!st.attrs.empty()) {
      QuietScope quiet;
      std::sort(st.attrs.begin(), st.attrs.end(),
                [](const auto& a, const auto& b) { return a.first < b.first; });
      for (const auto& [id, text] : st.attrs) SetFromText(AttrsOf(s), id, text, nullptr);
    }
    for (StGeom& sg : st.geoms) {
      Geometry* g = AddGeometry(s, sg.type);
      g->rows = sg.rows;
      g->columns = sg.columns;
      g->points = std::move(sg.points);
      g->text = std::move(sg.text);
      if (sg.localKey > 0) {
        T().keys.Erase(g->key);
        g->key = sg.localKey;
      }
    }
    std::vector<std::pair<size_t, Segment*>> kids;  // made in file order
    for (size_t c : st.children) {
      StSeg& child = segs[c];
      Segment* into = child.name.empty() ? nullptr : FindChild(s, child.name);
      if (!into && (into = MergePoint(child, s, cache)) != nullptr) {
        map[c] = into;
        continue;
      }
      if (!into) {
        into = NewChild(s, child.name);
        if (child.localKey > 0) {
          T().keys.Erase(into->key);
          into->key = child.localKey;
          NoteLocalKey(into);
        }
      }
      kids.push_back({c, into});
    }
    work.insert(work.end(), kids.rbegin(), kids.rend());
  }
}

}  // namespace

bool ReadGraphFileText(const std::string& text, const std::string& segment, std::string* error,
                       const std::vector<std::string>* allowedRoots, bool headerOnly) {
  Parser p(allowedRoots, headerOnly);
  if (!p.Run(text, error)) return false;
  // The target is found (or made) only for a file without faults.
  Segment* target = Trim(segment).empty() ? NewChild(CurrentOrRoot(), "") : Resolve(segment, true);
  if (!target) return false;  // reported by Resolve
  std::vector<Segment*> map(p.segs_.size(), nullptr);
  MergeSegment(p.segs_, 0, target, map);
  for (size_t x : p.outside_)
    if (Segment* at = Resolve(p.segs_[x].outsidePath, true, true)) MergeSegment(p.segs_, x, at, map);
  for (size_t i = 0; i < p.segs_.size(); ++i) {
    for (const StRef& r : p.segs_[i].refs) {
      Segment* t = r.path.empty() ? map[static_cast<size_t>(r.number)] : Resolve(r.path, true, true);
      if (!t || !map[i]) continue;
      if (r.style) AddStyle(map[i], t);
      else AddInclude(map[i], t);
    }
  }
  return true;
}

}  // namespace qd

using namespace qd;

namespace {

int ReadMetafile(const char* file, const char* segment, const char* options,
                 const std::vector<std::string>* roots) {
  OptList opts;
  bool headerOnly = false;
  if (!ParseOptions(Str(options), &opts)) ReportOption(Str(options));
  for (const Opt& o : opts) {
    if (o.name == "header only") headerOnly = o.form != 1;
    else ReportOption(o.name);
  }
  std::string name = Str(file);
  FILE* f = std::fopen(name.c_str(), "rb");
  if (!f) {
    ReportError(err::kFile, err::kCannotOpenFile, "Cannot open \"" + name + "\" for reading.");
    return 0;
  }
  std::string text;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && text.size() <= kMaxFileSize) text.append(buf, n);
  bool readError = std::ferror(f) != 0;
  std::fclose(f);
  if (readError || text.size() > kMaxFileSize) {
    ReportError(err::kFile, err::kCannotOpenFile, "Cannot read \"" + name + "\".");
    return 0;
  }
  bool aliasOk = true;
  ExpandAliases(Str(segment), &aliasOk);
  if (!aliasOk) {
    Resolve(View(segment), false);  // reports the alias
    return 0;
  }
  std::string error;
  if (!ReadGraphFileText(text, Str(segment), &error, roots, headerOnly)) {
    if (!error.empty())
      ReportError(err::kGraphFile, err::kBadGraphFile, "\"" + name + "\" is not a valid graph file: " + error + ".");
    return 0;
  }
  return 1;
}

}  // namespace

extern "C" int qd_read_metafile(const char* file, const char* segment, const char* options) {
  ApiScope scope("qd_read_metafile");
  return ReadMetafile(file, segment, options, nullptr);
}

extern "C" int qd_read_metafile_within(const char* file, const char* segment, const char* options,
                                       const char* roots) {
  ApiScope scope("qd_read_metafile_within");
  std::vector<std::string> allowed;
  for (const std::string& root : SplitTopLevel(Str(roots), ';')) {
    std::string r = NormName(Trim(root));
    while (!r.empty() && r.back() == '/') r.pop_back();
    if (!r.empty()) allowed.push_back(r);
  }
  return ReadMetafile(file, segment, options, &allowed);
}
