#!/usr/bin/env python3
# The three-factor transcripts of the optimizer (mrop_target_ridge.qvx,
# mrop_start_on_edge.qvx, mrop_start_ridge.qvx), checked apart from the optimizer:
# the responses of the central composite design (standard order, axial 2^(3/4), six
# centre runs) from the scripts' formulas and noise, their least-squares quadratics
# (normal equations, Gauss-Jordan), and the predictions and composite desirability
# at the points the transcripts print and at points named beside them.
#   python3 app/doe/optimize/tests/mropt_points.py
import math

A = 2 ** 0.75
RUNS = ([[x1, x2, x3] for x3 in (-1, 1) for x2 in (-1, 1) for x1 in (-1, 1)]
        + [[-A, 0, 0], [A, 0, 0], [0, -A, 0], [0, A, 0], [0, 0, -A], [0, 0, A]] + [[0, 0, 0]] * 6)


def terms(x):
    t = [1.0] + list(x) + [v * v for v in x]
    for p in range(len(x)):
        for q in range(p + 1, len(x)):
            t.append(x[p] * x[q])
    return t


def quadratic(noise, lin, sq, cross):
    y = [50 + n + sum(c * t for c, t in zip(list(lin) + list(sq) + list(cross), terms(x)[1:]))
         for n, x in zip(noise, RUNS)]
    T = [terms(x) for x in RUNS]
    n = len(T[0])
    M = [[sum(r[i] * r[j] for r in T) for j in range(n)] + [sum(r[i] * v for r, v in zip(T, y))] for i in range(n)]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(M[r][c]))
        M[c], M[p] = M[p], M[c]
        for r in range(n):
            if r != c:
                f = M[r][c] / M[c][c]
                M[r] = [u - f * v for u, v in zip(M[r], M[c])]
    return [M[i][n] / M[i][i] for i in range(n)]


def desirability(y, goal, L, T, U, w):
    if goal == 1:
        return 0.0 if y > U else ((U - y) / (U - T)) ** w if y >= T else 1.0
    if goal == 3:
        return 0.0 if y < L else ((y - L) / (T - L)) ** w if y <= T else 1.0
    if L <= y <= T:
        return ((y - L) / (T - L)) ** w
    return ((U - y) / (U - T)) ** w if T < y <= U else 0.0


def report(name, case, points):
    b = [quadratic(*r) for r in case["responses"]]
    for label, x in points.items():
        y = [sum(c * t for c, t in zip(br, terms(x))) for br in b]
        d = [desirability(v, *s) for v, s in zip(y, zip(case["goal"], case["L"], case["T"], case["U"], case["w"]))]
        D = 0.0 if min(d) == 0 else math.exp(sum(i * math.log(v) for i, v in zip(case["imp"], d)) / sum(case["imp"]))
        print(name, label, "x", x, "y", ["%.6f" % v for v in y], "d", ["%.9f" % v for v in d], "D %.9f" % D)


RIDGE = {
    "responses": [([0.037, -0.151, 0.199, -0.255, 0.172, -0.105, -0.09, 0.005, -0.058, -0.159, -0.015, -0.092, 0.071,
                    -0.091, 0.039, 0.059, -0.091, -0.064, 0.25, 0.096], (0.3, 1.71, 0.54), (1.43, 2.18, -0.39),
                   (0.61, 0.29, 2.61)),
                  ([-0.102, 0.149, 0.179, -0.222, -0.081, -0.104, -0.071, 0.125, -0.029, -0.049, 0.149, -0.133,
                    -0.183, 0.261, 0.16, 0.256, -0.446, -0.138, -0.254, -0.303], (2.57, -2.08, 0.68),
                   (0.71, -1.89, -0.95), (1.64, -0.13, -1.14))],
    "goal": (2, 1), "L": (49.42, 36.16), "T": (54.55, 42.16), "U": (59.04, 50.59), "w": (1, 1), "imp": (2, 1)}
EDGE = {
    "responses": [([-0.014, -0.168, -0.331, 0.028, 0.029, -0.218, 0.179, -0.192, 0.108, -0.228, -0.032, 0.031, 0.158,
                    -0.025, 0.255, 0.096, -0.149, 0.014, 0.003, 0.036], (1.88, -0.84, 0.54), (-1.91, -1.63, 1.58),
                   (-2.87, 0.11, -1.97)),
                  ([0.005, -0.059, -0.379, 0.061, 0.209, -0.486, 0.109, 0.129, 0.112, 0.221, -0.279, 0.303, -0.111,
                    -0.115, -0.215, 0.057, -0.097, 0.086, 0.01, 0.194], (0.12, -1.24, 0.11), (2.6, -2.13, -2.03),
                   (0.04, 2.44, -1.55))],
    "goal": (1, 2), "L": (36.44, 43.16), "T": (39.44, 48.36), "U": (51.01, 57.15), "w": (0.3, 1), "imp": (1, 1)}
START_RIDGE = {
    "responses": [([-0.183, -0.013, -0.216, 0.185, -0.143, 0.172, -0.321, 0.063, -0.293, 0.253, -0.088, -0.197, 0.05,
                    0.415, -0.045, 0.232, 0.318, 0.035, 0.238, 0.039], (0.4, 2.79, -0.63), (2.91, 1.08, -0.07),
                   (-2.04, 0.29, -1.44)),
                  ([0.261, -0.291, -0.086, -0.055, -0.026, 0.173, -0.25, -0.175, -0.043, 0.152, 0.194, -0.152, -0.205,
                    0.092, 0.226, -0.01, 0.187, 0.313, 0.187, 0.229], (0.21, 0.62, -2.94), (-1.37, -0.59, 0.34),
                   (-2.03, -2.12, -1.92))],
    "goal": (3, 2), "L": (48.74, 44.42), "T": (59.71, 46.02), "U": (65.71, 54.16), "w": (0.1, 0.3), "imp": (2, 1)}

if __name__ == "__main__":
    report("ridge", RIDGE, {"solution": [-0.2114, 1.5308, -0.6313]})
    report("edge", EDGE, {"withoutSTART": [1.34589, 1.54625, -0.07010]})
    report("startRidge", START_RIDGE, {"solution": [1.5502, 1.3282, -0.3939], "stoppedShort": [1.6817, 0.6678, -0.2165],
                                       "along": [1.6809, 0.9730, -0.3416]})
