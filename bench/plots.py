"""Draws the two pictures of docs/library.md's Python section, with matplotlib:

- accuracy.png: the share of equations whose real roots are the exact ones correctly rounded
  (or rightly none), per family, for quadratic, GSL's gsl_poly_solve_quadratic, Boost's
  quadratic_roots and NumPy's textbook formula, each held to the mpmath oracle of the tests;
  and below, for float32 equations, quadratic's float32 loop, the double library's roots
  rounded to float32, and NumPy's formula in float32, held to the oracle rounded once to float32;
- cost.png: nanoseconds per equation against n, for the ufunc, the C array form, NumPy's formula
  and a C loop of per-call quadratic_real_roots.

Run from the build tree of the bench preset, which builds the module and the helpers:
    PYTHONPATH=build/bench/python /usr/bin/python3 bench/plots.py build/bench bench
"""
import ctypes
import math
import os
import sys
import time

import matplotlib
import mpmath
import numpy as np

import quadratic

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402  (after the backend is chosen)

# The tests' oracle, and the benchmark's helpers beside this script, imported without leaving
# compiled files in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "python"))
from exact_roots import exact_real_roots, exact_roots  # noqa: E402
from python_bench import ArrayForm, c_arrays, textbook  # noqa: E402

PER_FAMILY = 2000


def families(rng, n):
    r = rng.uniform(-10, 10, n)
    a = rng.uniform(0.5, 2, n)
    return {
        "uniform\nin [−10, 10]": tuple(rng.uniform(-10, 10, n) for _ in range(3)),
        "close roots": (a, -2 * a * r, a * r * r * (1 + rng.integers(-8, 9, n) * 2.0 ** -52)),
        "large b\n(b² ≫ 4ac)": (rng.uniform(0.5, 2, n), rng.uniform(-1, 1, n) * 10.0 ** rng.uniform(4, 12, n),
                               rng.uniform(0.5, 2, n)),
        "across 2^±600": tuple(rng.uniform(-1, 1, n) * np.exp2(rng.integers(-600, 600, n).astype(float))
                              for _ in range(3)),
    }


def near_midpoints(rng, n):
    """float32 equations whose root lies about 2^-36 ulp from a midpoint between floats, where the
    double root rounded again to float32 is the wrong float half the time: integer a, b and
    c = 4C with a*M^2 + b*M*2^24 + c*2^48 = k small, M odd, solved modulo 2^24 and 2^26."""
    rows = []
    while len(rows) < n:
        m = int(rng.integers(1 << 23, 1 << 24)) * 2 + 1
        k = int(rng.choice([-1, 1])) * int(rng.integers(1, 1000))
        a = (k * pow(m * m, -1, 1 << 24)) % (1 << 24)
        a -= (1 << 24) if a >= 1 << 23 else 0
        t = (k - a * m * m) >> 24
        b = (t * pow(m, -1, 1 << 26)) % (1 << 26)
        b -= (1 << 26) if b >= 1 << 25 else 0
        c = (t - b * m) >> 26
        if a != 0 and abs(b) < 1 << 24 and abs(c) < 1 << 24:
            rows.append((a, b, 4 * c))
    return tuple(np.array(column, dtype=np.float32) for column in zip(*rows))


def single_families(rng, n):
    r = rng.uniform(-10, 10, n).astype(np.float32)
    a = rng.uniform(0.5, 2, n).astype(np.float32)
    return {
        "uniform\nin [−10, 10]": tuple(rng.uniform(-10, 10, n).astype(np.float32) for _ in range(3)),
        "close roots": (a, -2 * a * r, a * r * r * (1 + rng.integers(-8, 9, n).astype(np.float32) * 2.0 ** -23)),
        "near midpoints\nof floats": near_midpoints(rng, n),
        "across 2^±60": tuple((rng.uniform(-1, 1, n) * np.exp2(rng.integers(-60, 60, n).astype(float)))
                              .astype(np.float32) for _ in range(3)),
    }


def exact_float32_roots(a, b, c):
    """The exact real roots each rounded once to float32 (to nearest, 24 bits), or NaN twice."""
    roots = exact_real_roots(float(a), float(b), float(c))
    if not roots:
        return math.nan, math.nan
    rounded = []
    for root in roots:
        with mpmath.workprec(24):
            rounded.append(float(+root))
    return tuple(rounded)


def single_accuracy(sets):
    shares = {name: [] for name in ("quadratic, float32", "the double roots\nrounded to float32",
                                    "NumPy's formula\nin float32")}
    for a, b, c in sets.values():
        _, qx1, qx2 = quadratic.real_roots(a, b, c)
        _, dx1, dx2 = quadratic.real_roots(a.astype(np.float64), b.astype(np.float64), c.astype(np.float64))
        with np.errstate(invalid="ignore", over="ignore"):
            dx1, dx2 = dx1.astype(np.float32), dx2.astype(np.float32)
        _, nx1, nx2 = textbook(a, b, c)
        right = dict.fromkeys(shares, 0)
        for i in range(a.size):
            want = exact_float32_roots(a[i], b[i], c[i])
            answers = dict(zip(shares, [(qx1[i], qx2[i]), (dx1[i], dx2[i]), tuple(sorted((nx1[i], nx2[i])))]))
            for name, got in answers.items():
                right[name] += same(float(got[0]), want[0]) and same(float(got[1]), want[1])
        for name in shares:
            shares[name].append(100 * right[name] / a.size)
    return shares


class References:
    def __init__(self, build):
        library = ctypes.CDLL(os.path.join(build, "bench", "libreference_solvers.so"))
        pair = ctypes.c_double * 2
        self._pair = pair
        self._gsl = library.gsl_real_roots
        self._gsl.argtypes = [ctypes.c_double] * 3 + [pair]
        self._boost = library.boost_real_roots
        self._boost.argtypes = [ctypes.c_double] * 3 + [pair]
        self._boost.restype = None
        self.per_call = library.per_call_real_roots
        self.per_call.restype = None

    def gsl(self, a, b, c):
        roots = self._pair()
        count = self._gsl(a, b, c, roots)
        return (roots[0], roots[1]) if count > 0 else (np.nan, np.nan)

    def boost(self, a, b, c):
        roots = self._pair()
        self._boost(a, b, c, roots)
        return roots[0], roots[1]


def same(x, y):
    return x == y or (np.isnan(x) and np.isnan(y))


def accuracy(references, sets):
    shares = {name: [] for name in ("quadratic", "GSL", "Boost", "NumPy's formula")}
    for a, b, c in sets.values():
        _, qx1, qx2 = quadratic.real_roots(a, b, c)
        _, nx1, nx2 = textbook(a, b, c)
        right = dict.fromkeys(shares, 0)
        for i in range(a.size):
            want = exact_roots(a[i], b[i], c[i])[1:3]
            answers = {"quadratic": (qx1[i], qx2[i]), "GSL": references.gsl(a[i], b[i], c[i]),
                       "Boost": references.boost(a[i], b[i], c[i]),
                       "NumPy's formula": tuple(sorted((nx1[i], nx2[i])))}
            for name, got in answers.items():
                right[name] += same(got[0], want[0]) and same(got[1], want[1])
        for name in shares:
            shares[name].append(100 * right[name] / a.size)
    return shares


def draw_bars(axes, shares, names, title):
    width = 0.8 / len(shares)
    for k, (solver, values) in enumerate(shares.items()):
        axes.bar(np.arange(len(names)) + (k - (len(shares) - 1) / 2) * width, values, width, label=solver)
    axes.set_xticks(np.arange(len(names)), names)
    axes.set_ylabel("equations with both roots\ncorrectly rounded (%)")
    axes.set_ylim(0, 105)
    axes.set_title(title)
    axes.legend(loc="upper left", bbox_to_anchor=(1.01, 1), fontsize="small")


def draw_accuracy(shares, names, single_shares, single_names, path):
    figure, (double_axes, single_axes) = plt.subplots(2, 1, figsize=(10, 8))
    draw_bars(double_axes, shares, names, f"Accuracy against an exact oracle, {PER_FAMILY} equations a family")
    draw_bars(single_axes, single_shares, single_names, "float32 equations, roots rounded once to float32")
    figure.tight_layout()
    figure.savefig(path, dpi=100)


def cost(references, array_form):
    sizes = [10 ** k for k in range(2, 8)]
    rng = np.random.default_rng(3)
    lines = {"quadratic.real_roots (ufunc)": [], "quadratic_real_roots_array (C)": [],
             "NumPy's formula": [], "loop of quadratic_real_roots (C)": []}
    for n in sizes:
        a, b, c = (rng.uniform(-10, 10, n) for _ in range(3))
        per_call_arguments = c_arrays(a, b, c)
        contenders = [lambda: quadratic.real_roots(a, b, c), lambda: array_form(a, b, c),
                      lambda: textbook(a, b, c), lambda: references.per_call(*per_call_arguments)]
        repeats = max(3, 10 ** 7 // n // 10)
        for line, solve in zip(lines.values(), contenders):
            best = float("inf")
            for _ in range(repeats):
                start = time.perf_counter()
                solve()
                best = min(best, time.perf_counter() - start)
            line.append(best / n * 1e9)
    return sizes, lines


def draw_cost(sizes, lines, path):
    figure, axes = plt.subplots(figsize=(8, 4))
    for name, values in lines.items():
        axes.loglog(sizes, values, marker="o", label=name)
    axes.set_xlabel("equations n (uniform coefficients in [−10, 10])")
    axes.set_ylabel("ns per equation")
    axes.set_title("Cost against n, one thread")
    axes.grid(True, which="both", alpha=0.3)
    axes.legend(fontsize="small")
    figure.tight_layout()
    figure.savefig(path, dpi=100)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/bench"
    out = sys.argv[2] if len(sys.argv) > 2 else "bench"
    references = References(build)
    sets = families(np.random.default_rng(1221), PER_FAMILY)
    shares = accuracy(references, sets)
    for solver, values in shares.items():
        print(f"{solver:<16}" + "".join(f"{v:8.1f}" for v in values))
    single_sets = single_families(np.random.default_rng(37), PER_FAMILY)
    single_shares = single_accuracy(single_sets)
    for solver, values in single_shares.items():
        print(f"{solver.replace(chr(10), ' '):<34}" + "".join(f"{v:8.1f}" for v in values))
    draw_accuracy(shares, list(sets), single_shares, list(single_sets), os.path.join(out, "accuracy.png"))
    sizes, lines = cost(references, ArrayForm(build))
    for name, values in lines.items():
        print(f"{name:<34}" + "".join(f"{v:8.2f}" for v in values))
    draw_cost(sizes, lines, os.path.join(out, "cost.png"))


if __name__ == "__main__":
    main()
