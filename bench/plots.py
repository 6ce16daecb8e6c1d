"""Draws the two pictures of the README's Python section, with matplotlib:

- accuracy.png: the share of equations whose real roots are the exact ones correctly rounded
  (or rightly none), per family, for quadratic, GSL's gsl_poly_solve_quadratic, Boost's
  quadratic_roots and NumPy's textbook formula, each held to the mpmath oracle of the tests;
- cost.png: nanoseconds per equation against n, for the ufunc, the C array form, NumPy's formula
  and a C loop of per-call quadratic_real_roots.

Run from the build tree of the bench preset, which builds the module and the helpers:
    PYTHONPATH=build/bench/python /usr/bin/python3 bench/plots.py build/bench bench
"""
import ctypes
import os
import sys
import time

import matplotlib
import numpy as np

import quadratic

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402  (after the backend is chosen)

# The tests' oracle, and the benchmark's helpers beside this script, imported without leaving
# compiled files in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "python"))
from exact_roots import exact_roots  # noqa: E402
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


def draw_accuracy(shares, names, path):
    figure, axes = plt.subplots(figsize=(8, 4))
    width = 0.2
    for k, (solver, values) in enumerate(shares.items()):
        axes.bar(np.arange(len(names)) + (k - 1.5) * width, values, width, label=solver)
    axes.set_xticks(np.arange(len(names)), names)
    axes.set_ylabel("equations with both roots\ncorrectly rounded (%)")
    axes.set_ylim(0, 105)
    axes.set_title(f"Accuracy against an exact oracle, {PER_FAMILY} equations a family")
    axes.legend(loc="lower left", fontsize="small")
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
    draw_accuracy(shares, list(sets), os.path.join(out, "accuracy.png"))
    sizes, lines = cost(references, ArrayForm(build))
    for name, values in lines.items():
        print(f"{name:<34}" + "".join(f"{v:8.2f}" for v in values))
    draw_cost(sizes, lines, os.path.join(out, "cost.png"))


if __name__ == "__main__":
    main()
