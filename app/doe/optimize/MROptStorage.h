// The stored form of an optimization plot: the bytes of the stream "MROptPlot"
// (all integers signed 32-bit and reals 64-bit IEEE, little-endian; texts as bytes
// without terminator). In order: m, k, t, the best vertex, the importance sum; the
// factor and response labels (count, then length and bytes of each); the lists of
// lower and upper acceptable values, targets, goals, weights, importances, starting
// values and factor columns (each count and elements); the vertex desirabilities,
// factor lows and highs and line positions (count and doubles); the final simplex,
// predictions, desirabilities and coefficients (rows, columns, doubles row by row).
//
// The reader distrusts its input: m and k at least 1 (and at most 1000), t equal
// to 1 + 2k + k(k-1)/2, the best vertex from 0 to k, every count the one its item
// requires (the starting values 0 or k), every label and array within the bytes
// left. A stream that fails any of these, or is cut short, or runs on, fills
// nothing.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "doe/optimize/MROptimizer.h"

inline constexpr const char* kMROptStreamName = "MROptPlot";
inline constexpr const char* kMROptUserType = "Quorvex MROpt Plot";

std::vector<std::uint8_t> mMROptEncode(const MROptimizer& o);
// 0 when the bytes were read into the optimizer; 1 when they are not a valid
// stored form (the optimizer is then unchanged).
INT4 mMROptDecode(std::span<const std::uint8_t> bytes, MROptimizer& o);
