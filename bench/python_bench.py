"""The Python module's costs, side by side in one run, on 10^7 equations of each set:

- the ufunc quadratic.real_roots against the C array form quadratic_real_roots_array that it
  calls (through ctypes, one call for the whole array) and against NumPy's own textbook formula
  with its count;
- four threads, each solving a quarter, against one;
- quadratic.dask on a LocalCluster of two worker processes against the ufunc in this process.

Each contender answers the whole set in its turn, the order turning from round to round, and
keeps its fastest turn. Run from the build tree of the bench preset:
    PYTHONPATH=build/bench/python /usr/bin/python3 bench/python_bench.py build/bench
"""
import ctypes
import os
import sys
import threading
import time

import numpy as np

import quadratic

N = 10_000_000
ROUNDS = 5


def equation_sets(n):
    rng = np.random.default_rng(2026)
    uniform = tuple(rng.uniform(-10, 10, n) for _ in range(3))
    a = rng.uniform(0.5, 10, n) * rng.choice([-1.0, 1.0], n)
    r1, r2 = rng.uniform(-100, 100, n), rng.uniform(-100, 100, n)
    two_roots = (a, -a * (r1 + r2), a * r1 * r2)
    re, im = rng.uniform(-100, 100, n), rng.uniform(0.01, 100, n)
    pairs = (a, -2 * a * re, a * (re * re + im * im))
    return {"uniform in [-10, 10]": uniform, "two real roots": two_roots, "complex pairs": pairs}


def textbook(a, b, c):
    """NumPy's formula: the roots (-b ± √d)/2a of d = b² − 4ac in doubles, and their count."""
    with np.errstate(invalid="ignore", divide="ignore", over="ignore"):
        d = b * b - 4 * a * c
        count = np.where(d > 0, 2, np.where(d == 0, 1, 0)).astype(np.int8)
        s = np.sqrt(d)
        twice_a = 2 * a
        return count, (-b - s) / twice_a, (-b + s) / twice_a


def c_arrays(a, b, c):
    """The arguments of a C array function over a, b and c, with outputs of their own."""
    n = a.size
    outputs = (np.empty(n, np.intc), np.empty(n), np.empty(n))
    return (ctypes.c_size_t(n),) + tuple(np.ctypeslib.as_ctypes(x) for x in (a, b, c) + outputs)


class MadeOncePerSet:
    """What a contender makes once for each set of coefficients and reuses on every turn, kept
    with the set's arrays, whose ids then stay theirs."""

    def __init__(self, make):
        self.make = make
        self.made = {}

    def __call__(self, a, b, c):
        key = (id(a), id(b), id(c))
        if key not in self.made:
            self.made[key] = ((a, b, c), self.make(a, b, c))
        return self.made[key][1]


class ArrayForm:
    """quadratic_real_roots_array through ctypes, its arguments made once for each set."""

    def __init__(self, build):
        self.function = ctypes.CDLL(os.path.join(build, "libquadratic.so")).quadratic_real_roots_array
        self.function.restype = None
        self.arguments = MadeOncePerSet(c_arrays)

    def __call__(self, a, b, c):
        self.function(*self.arguments(a, b, c))


def ufunc_outputs(a, b, c):
    return np.empty(a.size, np.int8), np.empty(a.size), np.empty(a.size)


class IntoOutputs:
    """The ufunc into outputs made once for each set, as the C array form writes into its own:
    a fresh output costs the first touch of each of its pages, which is NumPy's and the
    kernel's, not the loop's. Split among threads, each solving a part of the arrays."""

    def __init__(self, threads=1):
        self.threads = threads
        self.outputs = MadeOncePerSet(ufunc_outputs)

    def __call__(self, a, b, c):
        outputs = self.outputs(a, b, c)
        if self.threads == 1:
            quadratic.real_roots(a, b, c, out=outputs)
            return
        bounds = np.linspace(0, a.size, self.threads + 1).astype(int)

        def part(lo, hi):
            quadratic.real_roots(a[lo:hi], b[lo:hi], c[lo:hi], out=tuple(o[lo:hi] for o in outputs))

        threads = [threading.Thread(target=part, args=(bounds[k], bounds[k + 1])) for k in range(self.threads)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()


def fastest(contenders, arguments):
    best = {name: float("inf") for name in contenders}
    names = list(contenders)
    for turn in range(ROUNDS):
        for name in names[turn % len(names):] + names[:turn % len(names)]:
            start = time.perf_counter()
            contenders[name](*arguments)
            best[name] = min(best[name], time.perf_counter() - start)
    return {name: seconds / arguments[0].size * 1e9 for name, seconds in best.items()}


def dask_figures(sets):
    import dask.array as da
    from distributed import Client, LocalCluster, wait

    import quadratic.dask
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                      dashboard_address=None) as cluster, Client(cluster) as client:
        figures = {}
        for name, (a, b, c) in sets.items():
            # The coefficients lie on the workers first, in chunks of 10^6; only the answers'
            # computing is timed, and they stay where they were computed.
            lazy = [da.from_array(x, chunks=1_000_000) for x in (a, b, c)]
            on_workers = client.persist(lazy)
            wait(on_workers)
            best = float("inf")
            wait(client.persist(list(quadratic.dask.real_roots(*on_workers))))  # a turn to warm up
            for _ in range(ROUNDS):
                start = time.perf_counter()
                answers = client.persist(list(quadratic.dask.real_roots(*on_workers)))
                wait(answers)
                best = min(best, time.perf_counter() - start)
                del answers
            figures[name] = best / a.size * 1e9
        return figures


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/bench"
    sets = equation_sets(N)
    array_form = ArrayForm(build)
    print(f"{N} equations a set; ns per equation, the fastest of {ROUNDS} turns; {os.cpu_count()} processors")
    print("ufunc: fresh outputs, as a call without out= makes them; into: out= made once, as the C")
    print("array form's are; 4 threads: into, a quarter each")
    print(f"{'set':<22} {'ufunc':>6} {'into':>6} {'C array':>8} {'NumPy':>6} {'4 thr.':>7} {'into/C':>7} "
          f"{'ufunc/NumPy':>12} {'1/4 threads':>12}")
    for name, arguments in sets.items():
        ns = fastest({"ufunc": quadratic.real_roots, "into": IntoOutputs(), "array": array_form,
                      "numpy": textbook, "threads": IntoOutputs(threads=4)}, arguments)
        print(f"{name:<22} {ns['ufunc']:6.2f} {ns['into']:6.2f} {ns['array']:8.2f} {ns['numpy']:6.2f} "
              f"{ns['threads']:7.2f} {ns['into'] / ns['array']:7.2f} {ns['ufunc'] / ns['numpy']:12.2f} "
              f"{ns['into'] / ns['threads']:12.2f}")
    print("quadratic.dask on 2 local worker processes, against the ufunc in one process:")
    ufunc_ns = {name: fastest({"ufunc": quadratic.real_roots}, arguments)["ufunc"] for name, arguments in sets.items()}
    for name, ns in dask_figures(sets).items():
        print(f"{name:<22} dask {ns:6.2f} ns, one process {ufunc_ns[name]:6.2f} ns: "
              f"{ufunc_ns[name] / ns:.2f} times as fast")


if __name__ == "__main__":
    main()
