// Incremental Delaunay triangulation in adjacency-list form (see Triangulation.h).
#include "graph/elements/Triangulation.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// 1-based access to the lists.
struct Lists {
  std::span<INT4> adj;
  std::span<INT4> end;
  INT4& A(INT4 p) const { return adj[static_cast<size_t>(p - 1)]; }
  INT4& E(INT4 k) const { return end[static_cast<size_t>(k - 1)]; }
  INT4 First(INT4 k) const { return k > 1 ? E(k - 1) + 1 : 1; }
  INT4 Last(INT4 k) const { return E(k); }
  INT4 Top(INT4 nodes) const { return nodes > 0 ? E(nodes) : 0; }
};

struct ConstLists {
  std::span<const INT4> adj;
  std::span<const INT4> end;
  INT4 A(INT4 p) const { return adj[static_cast<size_t>(p - 1)]; }
  INT4 E(INT4 k) const { return end[static_cast<size_t>(k - 1)]; }
  INT4 First(INT4 k) const { return k > 1 ? E(k - 1) + 1 : 1; }
  INT4 Last(INT4 k) const { return E(k); }
  bool Boundary(INT4 k) const { return A(Last(k)) == 0; }
  // The entry after neighbour v in node n's list, wrapping for an interior node;
  // 0 when v is a boundary node's last neighbour.
  INT4 After(INT4 n, INT4 v) const {
    const INT4 p = TRIINDEX(n, v, adj, end);
    return p < Last(n) ? A(p + 1) : A(First(n));
  }
  // A boundary node's previous node along the hull (its last neighbour).
  INT4 HullPrevious(INT4 n) const { return A(Last(n) - 1); }
  INT4 HullNext(INT4 n) const { return A(First(n)); }
};

ConstLists View(const Lists& l) { return ConstLists{l.adj, l.end}; }

struct Points {
  std::span<const double> x, y;
  double X(INT4 i) const { return x[static_cast<size_t>(i - 1)]; }
  double Y(INT4 i) const { return y[static_cast<size_t>(i - 1)]; }
};

// P0 lies on or to the left of the directed line P1 -> P2.
bool LeftOrOn(double x1, double y1, double x2, double y2, double x0, double y0) {
  return (x2 - x1) * (y0 - y1) >= (x0 - x1) * (y2 - y1);
}

// (px, py) lies strictly to the right of the directed line from node u to node v.
bool RightOf(const Points& p, INT4 u, INT4 v, double px, double py) {
  return !LeftOrOn(p.X(u), p.Y(u), p.X(v), p.Y(v), px, py);
}

// Inserts value at position pos, which belongs to owner's list (or is the place
// just after it), moving the lists behind it up by one.
void InsertAt(const Lists& l, INT4 nodes, INT4 owner, INT4 pos, INT4 value) {
  TRISHIFT(pos, l.Top(nodes), 1, l.adj);
  l.A(pos) = value;
  for (INT4 j = owner; j <= nodes; ++j) ++l.E(j);
}

void RemoveAt(const Lists& l, INT4 nodes, INT4 owner, INT4 pos) {
  TRISHIFT(pos + 1, l.Top(nodes), -1, l.adj);
  for (INT4 j = owner; j <= nodes; ++j) --l.E(j);
}

// Inserts value into node n's list between the consecutive neighbours a and b
// (a followed by b, possibly wrapping from the last entry to the first).
void InsertBetween(const Lists& l, INT4 nodes, INT4 n, INT4 a, INT4 value) {
  const INT4 pa = TRIINDEX(n, a, l.adj, l.end);
  InsertAt(l, nodes, n, pa + 1, value);
}

// Extends a visible hull edge u -> v to the whole chain of hull edges that see
// the point: i2 the chain's first node, i1 its last, counterclockwise.
void VisibleChain(const ConstLists& l, const Points& p, INT4 nodes, INT4 u, INT4 v, double px, double py, INT4& i1,
                  INT4& i2) {
  INT4 b = v;
  for (INT4 guard = 0; guard < nodes; ++guard) {
    const INT4 nb = l.HullNext(b);
    if (nb == u || !RightOf(p, b, nb, px, py)) break;
    b = nb;
  }
  INT4 a = u;
  for (INT4 guard = 0; guard < nodes; ++guard) {
    const INT4 pa = l.HullPrevious(a);
    if (pa == b || !RightOf(p, pa, a, px, py)) break;
    a = pa;
  }
  i1 = b;
  i2 = a;
}

// A first triangle (n0, a, b) at node n0: false when its list holds no two
// consecutive neighbours.
bool TriangleAt(const ConstLists& l, INT4 n0, INT4& a, INT4& b) {
  const INT4 first = l.First(n0), last = l.Last(n0);
  for (INT4 pos = first; pos <= last; ++pos) {
    const INT4 u = l.A(pos);
    const INT4 v = pos < last ? l.A(pos + 1) : l.A(first);
    if (u != 0 && v != 0 && u != v) {
      a = u;
      b = v;
      return true;
    }
  }
  return false;
}

// The search of every triangle and hull edge, for a walk that does not settle.
void FindByScan(const ConstLists& l, const Points& p, INT4 nodes, double px, double py, INT4& i1, INT4& i2,
                INT4& i3) {
  for (INT4 n = 1; n <= nodes; ++n) {
    const INT4 first = l.First(n), last = l.Last(n);
    for (INT4 pos = first; pos <= last; ++pos) {
      const INT4 a = l.A(pos);
      const INT4 b = pos < last ? l.A(pos + 1) : l.A(first);
      if (a == 0 || b == 0) continue;
      if (!RightOf(p, n, a, px, py) && !RightOf(p, a, b, px, py) && !RightOf(p, b, n, px, py)) {
        i1 = n;
        i2 = a;
        i3 = b;
        return;
      }
    }
  }
  for (INT4 n = 1; n <= nodes; ++n) {
    if (!l.Boundary(n)) continue;
    const INT4 v = l.HullNext(n);
    if (RightOf(p, n, v, px, py)) {
      VisibleChain(l, p, nodes, n, v, px, py, i1, i2);
      i3 = 0;
      return;
    }
  }
  i1 = i2 = i3 = 0;
}

// Whether node k lies on a hull edge of the triangle (i1, i2, i3): from -> to that
// edge counterclockwise along the hull, apex the triangle's third vertex. Joined
// to the three vertices, such a node would leave a triangle of no area on the
// hull that no swap can remove (the gridding cannot interpolate on it), so the
// edge is split instead.
bool OnHullEdge(const ConstLists& l, const Points& p, INT4 k, INT4 i1, INT4 i2, INT4 i3, INT4& from, INT4& to,
                INT4& apex) {
  const INT4 t[3] = {i1, i2, i3};
  for (int e = 0; e < 3; ++e) {
    const INT4 u = t[e], v = t[(e + 1) % 3];
    const double cross = (p.X(v) - p.X(u)) * (p.Y(k) - p.Y(u)) - (p.X(k) - p.X(u)) * (p.Y(v) - p.Y(u));
    if (cross != 0.0 || l.After(v, u) != 0) continue;
    from = u;
    to = v;
    apex = t[(e + 2) % 3];
    return true;
  }
  return false;
}

// Node k on the hull edge from -> to of the triangle (from, to, apex): the
// triangle becomes (from, k, apex) and (k, to, apex), and k a boundary node
// between from and to.
void SplitHullEdge(const Lists& l, INT4 k, INT4 from, INT4 to, INT4 apex) {
  const INT4 nodes = k - 1;
  l.A(l.First(from)) = k;  // from's next hull node was to
  l.A(l.Last(to) - 1) = k;  // to's previous hull node was from
  InsertBetween(l, nodes, apex, from, k);
  const INT4 top = l.Top(nodes);
  l.A(top + 1) = to;
  l.A(top + 2) = apex;
  l.A(top + 3) = from;
  l.A(top + 4) = 0;
  l.E(k) = top + 4;
}

}  // namespace

INT4 TRIINDEX(INT4 node, INT4 neighbour, std::span<const INT4> adjacency, std::span<const INT4> end) {
  const ConstLists l{adjacency, end};
  INT4 p = l.Last(node);
  while (l.A(p) != neighbour) --p;
  return p;
}

void TRISHIFT(INT4 first, INT4 last, INT4 k, std::span<INT4> array) {
  if (k == 0 || last < first) return;
  // std::copy_backward moves from the top (safe upwards), std::copy from the
  // bottom (safe downwards).
  const auto from = array.begin() + (first - 1), to = array.begin() + last;
  if (k > 0)
    std::copy_backward(from, to, to + k);
  else
    std::copy(from, to, from + k);
}

void TRIFIND(INT4 start, INT4 nodes, double px, double py, std::span<const double> X, std::span<const double> Y,
             std::span<const INT4> adjacency, std::span<const INT4> end, INT4& i1, INT4& i2, INT4& i3) {
  const ConstLists l{adjacency, end};
  const Points p{X, Y};
  i1 = i2 = i3 = 0;
  if (nodes < 3) return;
  INT4 t[3] = {start < 1 || start > nodes ? 1 : start, 0, 0};
  if (!TriangleAt(l, t[0], t[1], t[2])) {
    bool found = false;
    for (INT4 n = 1; n <= nodes && !found; ++n) {
      t[0] = n;
      found = TriangleAt(l, n, t[1], t[2]);
    }
    if (!found) return;  // every node on one line
  }
  // Visibility walk: cross an edge that has the point strictly on its far side,
  // trying the three edges from a varying first one so that the walk cannot
  // circle; the scan of all triangles stands behind it.
  std::uint32_t state = 2463534242u;
  const INT4 limit = 4 * nodes + 100;
  for (INT4 step = 0; step < limit; ++step) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const int offset = static_cast<int>(state % 3u);
    bool crossed = false;
    for (int e = 0; e < 3 && !crossed; ++e) {
      const INT4 u = t[(offset + e) % 3], v = t[(offset + e + 1) % 3];
      if (!RightOf(p, u, v, px, py)) continue;
      const INT4 m = l.After(v, u);
      if (m == 0) {
        VisibleChain(l, p, nodes, u, v, px, py, i1, i2);
        i3 = 0;
        return;
      }
      t[0] = v;
      t[1] = u;
      t[2] = m;
      crossed = true;
    }
    if (!crossed) {
      i1 = t[0];
      i2 = t[1];
      i3 = t[2];
      return;
    }
  }
  FindByScan(l, p, nodes, px, py, i1, i2, i3);
}

bool TRISWPTST(INT4 in1, INT4 in2, INT4 io1, INT4 io2, std::span<const double> X, std::span<const double> Y) {
  const Points p{X, Y};
  const double dx11 = p.X(io1) - p.X(in1), dx12 = p.X(io2) - p.X(in1);
  const double dy11 = p.Y(io1) - p.Y(in1), dy12 = p.Y(io2) - p.Y(in1);
  const double dx21 = p.X(io1) - p.X(in2), dx22 = p.X(io2) - p.X(in2);
  const double dy21 = p.Y(io1) - p.Y(in2), dy22 = p.Y(io2) - p.Y(in2);
  const double cos1 = dx12 * dx11 + dy12 * dy11;
  const double cos2 = dx21 * dx22 + dy21 * dy22;
  if (cos1 >= 0.0 && cos2 >= 0.0) return false;
  if (cos1 < 0.0 && cos2 < 0.0) return true;
  const double sin1 = dy12 * dx11 - dy11 * dx12;
  const double sin2 = dy21 * dx22 - dy22 * dx21;
  return sin1 * cos2 + cos1 * sin2 < 0.0;
}

void TRISWAP(INT4 in1, INT4 in2, INT4 io1, INT4 io2, INT4 nodes, std::span<INT4> adjacency, std::span<INT4> end) {
  const Lists l{adjacency, end};
  RemoveAt(l, nodes, io1, TRIINDEX(io1, io2, adjacency, end));
  RemoveAt(l, nodes, io2, TRIINDEX(io2, io1, adjacency, end));
  InsertBetween(l, nodes, in1, io1, in2);
  InsertBetween(l, nodes, in2, io2, in1);
}

void TRIADDINT(INT4 k, INT4 i1, INT4 i2, INT4 i3, std::span<INT4> adjacency, std::span<INT4> end) {
  const Lists l{adjacency, end};
  const INT4 nodes = k - 1;
  InsertBetween(l, nodes, i1, i2, k);
  InsertBetween(l, nodes, i2, i3, k);
  InsertBetween(l, nodes, i3, i1, k);
  const INT4 top = l.Top(nodes);
  l.A(top + 1) = i1;
  l.A(top + 2) = i2;
  l.A(top + 3) = i3;
  l.E(k) = top + 3;
}

void TRIADDBDY(INT4 k, INT4 i1, INT4 i2, std::span<INT4> adjacency, std::span<INT4> end) {
  const Lists l{adjacency, end};
  const ConstLists c = View(l);
  const INT4 nodes = k - 1;
  std::vector<INT4> chain{i1};
  for (INT4 m = i1; m != i2 && static_cast<INT4>(chain.size()) <= nodes;) {
    m = c.HullPrevious(m);
    chain.push_back(m);
  }
  // The nodes strictly inside the chain become interior: k closes their lists.
  for (size_t j = 1; j + 1 < chain.size(); ++j) l.A(l.Last(chain[j])) = k;
  // k becomes i1's last neighbour (before its 0) and i2's first; the later
  // position first, so the earlier stays where it was found.
  const INT4 atI1 = l.Last(i1), atI2 = l.First(i2);
  if (atI1 > atI2) {
    InsertAt(l, nodes, i1, atI1, k);
    InsertAt(l, nodes, i2, atI2, k);
  } else {
    InsertAt(l, nodes, i2, atI2, k);
    InsertAt(l, nodes, i1, atI1, k);
  }
  INT4 pos = l.Top(nodes);
  for (const INT4 m : chain) l.A(++pos) = m;
  l.A(++pos) = 0;
  l.E(k) = pos;
}

void TRIADDNODE(INT4 k, std::span<const double> X, std::span<const double> Y, std::span<INT4> adjacency,
                std::span<INT4> end, INT4& status) {
  const Lists l{adjacency, end};
  const Points p{X, Y};
  INT4 i1 = 0, i2 = 0, i3 = 0;
  TRIFIND(k - 1, k - 1, p.X(k), p.Y(k), X, Y, adjacency, end, i1, i2, i3);
  if (i1 == 0) {
    status = 1;
    return;
  }
  INT4 from = 0, to = 0, apex = 0;
  if (i3 == 0)
    TRIADDBDY(k, i1, i2, adjacency, end);
  else if (OnHullEdge(View(l), p, k, i1, i2, i3, from, to, apex))
    SplitHullEdge(l, k, from, to, apex);
  else
    TRIADDINT(k, i1, i2, i3, adjacency, end);

  // Swap loop over the edges opposite k, k's neighbours taken in turn. Every swap
  // moves k's list (the lists before it grow), so its place is read afresh.
  INT4 in1 = l.A(l.First(k));
  INT4 io2 = l.A(l.First(k) + 1);
  for (;;) {
    const INT4 pos = TRIINDEX(in1, io2, adjacency, end);
    INT4 io1 = pos > l.First(in1) ? l.A(pos - 1) : l.A(l.Last(in1));
    if (io1 != 0 && TRISWPTST(io1, k, io2, in1, X, Y)) {
      TRISWAP(io1, k, io2, in1, k, adjacency, end);
      io2 = io1;
      continue;
    }
    if (io2 == l.A(l.First(k))) break;
    in1 = io2;
    const INT4 at = TRIINDEX(k, io2, adjacency, end);
    io2 = at < l.Last(k) ? l.A(at + 1) : l.A(l.First(k));
    if (io2 == 0) break;
  }
  status = 0;
}

void GTRIMESH(INT4 N, std::span<const double> X, std::span<const double> Y, std::span<INT4> adjacency,
              std::span<INT4> end, INT4& status) {
  if (N < 3) {
    status = 1;
    return;
  }
  const Points p{X, Y};
  const Lists l{adjacency, end};
  // The chain of leading collinear points, in their order along the line.
  std::vector<INT4> chain{1, 2};
  INT4 K = 3;
  double cross = 0.0;
  for (;; ++K) {
    if (K > N) {
      status = 2;
      return;
    }
    const INT4 f = chain.front(), e = chain.back();
    const double dx = p.X(e) - p.X(f), dy = p.Y(e) - p.Y(f);
    cross = (p.Y(K) - p.Y(f)) * dx - (p.X(K) - p.X(f)) * dy;
    if (cross != 0.0) break;
    if ((p.Y(K) - p.Y(f)) * dy + (p.X(K) - p.X(f)) * dx < 0.0) {
      chain.insert(chain.begin(), K);
      continue;
    }
    auto at = chain.end();
    for (auto it = chain.begin() + 1; it != chain.end(); ++it) {
      const INT4 q = *it;
      if ((p.Y(f) - p.Y(q)) * (p.Y(K) - p.Y(q)) + (p.X(f) - p.X(q)) * (p.X(K) - p.X(q)) >= 0.0) {
        at = it;
        break;
      }
    }
    chain.insert(at, K);
  }
  // K to the right of the chain's direction, so that the fan runs counterclockwise.
  if (cross > 0.0) std::reverse(chain.begin(), chain.end());
  const INT4 n = K - 1;
  std::vector<INT4> place(static_cast<size_t>(n) + 1, 0);
  for (INT4 m = 1; m <= n; ++m) place[static_cast<size_t>(chain[static_cast<size_t>(m - 1)])] = m;
  INT4 pos = 0;
  for (INT4 node = 1; node <= n; ++node) {
    const INT4 m = place[static_cast<size_t>(node)];
    if (m > 1) l.A(++pos) = chain[static_cast<size_t>(m - 2)];
    l.A(++pos) = K;
    if (m < n) l.A(++pos) = chain[static_cast<size_t>(m)];
    l.A(++pos) = 0;
    l.E(node) = pos;
  }
  for (INT4 m = n; m >= 1; --m) l.A(++pos) = chain[static_cast<size_t>(m - 1)];
  l.A(++pos) = 0;
  l.E(K) = pos;
  for (INT4 j = K + 1; j <= N; ++j) {
    INT4 ignored = 0;
    TRIADDNODE(j, X, Y, adjacency, end, ignored);
  }
  status = 0;
}
