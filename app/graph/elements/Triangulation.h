// The Delaunay triangulation of scattered points in adjacency-list form, built
// by incremental insertion with Lawson's diagonal swaps (the list layout of
// R. J. Renka's triangulation method).
//
// Layout. Nodes 1..N have coordinates X(i), Y(i). The adjacency array holds the
// neighbour lists of all nodes one after the other in node order: node K's list
// takes positions END(K-1)+1 .. END(K) (END(0) = 0) and names K's neighbours in
// counterclockwise order around K. An interior node's list is cyclic; a boundary
// node's list starts with its next node along the hull (counterclockwise) and
// ends with its previous one followed by the entry 0. A triangle (i, j, k) in
// counterclockwise order appears as the consecutive entries j, k of i's list.
// Callers give 6N places for the adjacency array and N for the end array.
//
// Every routine works in place on 1-based views of the arrays: adjacency[p - 1] is
// position p, end[k - 1] is END(k).
#pragma once
#include <span>

#include "qvxtypes.h"

// Position of neighbour in node's list, scanning back from END(node). The
// neighbour must be in the list.
INT4 TRIINDEX(INT4 node, INT4 neighbour, std::span<const INT4> adjacency, std::span<const INT4> end);

// Moves the entries first..last of array by k places (up for k > 0, down for
// k < 0), so that overlapping source and target ranges are safe. Nothing happens
// for k = 0 or last < first.
void TRISHIFT(INT4 first, INT4 last, INT4 k, std::span<INT4> array);

// Locates (px, py) in the triangulation of the nodes named by the end array's
// first `nodes` entries, walking from start (node 1 when below 1):
// - inside a triangle or on its border: i1, i2, i3 its vertices counterclockwise;
// - outside: i1 and i2 the two ends of the chain of hull nodes that see the point
//   (the chain runs from i2 to i1 counterclockwise along the hull), i3 = 0;
// - no triangle at all (every node on one line): i1 = i2 = i3 = 0.
void TRIFIND(INT4 start, INT4 nodes, double px, double py, std::span<const double> X, std::span<const double> Y,
             std::span<const INT4> adjacency, std::span<const INT4> end, INT4& i1, INT4& i2, INT4& i3);

// True when in the convex quadrilateral with the diagonal io1-io2 and the opposite
// vertices in1, in2 the diagonal must be replaced by in1-in2 (the angles at in1
// and in2 add up to more than 180 degrees). A sum of exactly 180 degrees keeps
// the diagonal.
bool TRISWPTST(INT4 in1, INT4 in2, INT4 io1, INT4 io2, std::span<const double> X, std::span<const double> Y);

// Replaces the diagonal io1-io2 by in1-in2 in the four lists concerned; nodes is
// the number of nodes whose lists are in the array.
void TRISWAP(INT4 in1, INT4 in2, INT4 io1, INT4 io2, INT4 nodes, std::span<INT4> adjacency, std::span<INT4> end);

// Adds node k, outside the triangulation of nodes 1..k-1, joined to the hull
// chain from i2 to i1 that sees it (as TRIFIND returns them).
void TRIADDBDY(INT4 k, INT4 i1, INT4 i2, std::span<INT4> adjacency, std::span<INT4> end);

// Adds node k, inside the triangle (i1, i2, i3) of nodes 1..k-1, joined to its
// three vertices.
void TRIADDINT(INT4 k, INT4 i1, INT4 i2, INT4 i3, std::span<INT4> adjacency, std::span<INT4> end);

// Adds node k to the triangulation of nodes 1..k-1 and restores the Delaunay
// property by swaps. status 0 on success, 1 when nodes 1..k-1 all lie on one
// line (nothing changed).
void TRIADDNODE(INT4 k, std::span<const double> X, std::span<const double> Y, std::span<INT4> adjacency,
                std::span<INT4> end, INT4& status);

// Triangulates the N points: status 0 built, 1 fewer than 3 points, 2 all
// points on one line (the arrays are then not a triangulation).
void GTRIMESH(INT4 N, std::span<const double> X, std::span<const double> Y, std::span<INT4> adjacency,
              std::span<INT4> end, INT4& status);
