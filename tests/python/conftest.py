"""What the Python tests share: the library's per-call C functions through ctypes, to hold the
ufuncs to, and the families of equations that the accuracy tests use."""
import ctypes
import os

import numpy as np
import pytest


class PerCall:
    """quadratic_real_roots, quadratic_complex_roots and quadratic_real_root_bounds, one equation
    at a time, and their float forms (the f names)."""

    def __init__(self, path):
        library = ctypes.CDLL(path)
        self._precisions = {}
        for suffix, number in (("", ctypes.c_double), ("f", ctypes.c_float)):
            pair = number * 2
            functions = {}
            for which, name, pairs in (("real", "quadratic_real_roots", 1), ("complex", "quadratic_complex_roots", 2),
                                       ("bounds", "quadratic_real_root_bounds", 2)):
                function = getattr(library, name + suffix)
                function.argtypes = [number] * 3 + [pair] * pairs
                function.restype = ctypes.c_int
                functions[which] = function
            self._precisions[suffix] = (pair, functions)

    def solve(self, which, a, b, c, single=False):
        """One equation's answer: (count, x1, x2), (count, z1, z2) or the count and four bounds."""
        pair, functions = self._precisions["f" if single else ""]
        if which == "real":
            roots = pair()
            count = functions["real"](a, b, c, roots)
            return count, roots[0], roots[1]
        first, second = pair(), pair()
        count = functions[which](a, b, c, first, second)
        if which == "complex":
            return count, complex(first[0], second[0]), complex(first[1], second[1])
        return count, first[0], second[0], first[1], second[1]

    def solve_all(self, which, a, b, c, dtype=np.float64):
        """The per-call answers over broadcast arrays, as arrays of the ufunc's dtypes: "real",
        "complex" or "bounds", through the float functions where dtype is float32."""
        a, b, c = np.broadcast_arrays(*(np.asarray(x, dtype=dtype) for x in (a, b, c)))
        single = np.dtype(dtype) == np.float32
        if which == "complex":
            root_type = np.complex64 if single else np.complex128
        else:
            root_type = np.float32 if single else np.float64
        answers = [self.solve(which, float(x), float(y), float(z), single) for x, y, z in zip(a.flat, b.flat, c.flat)]
        count = np.array([r[0] for r in answers], dtype=np.int8).reshape(a.shape)
        roots = [np.array([r[k] for r in answers], dtype=root_type).reshape(a.shape)
                 for k in range(1, 5 if which == "bounds" else 3)]
        return (count, *roots)


@pytest.fixture(scope="session")
def per_call():
    path = os.environ.get("QUADRATIC_LIBRARY")
    if not path:
        pytest.fail("QUADRATIC_LIBRARY must name the shared library libquadratic.so to compare with")
    return PerCall(path)


def same_bits(x, y):
    """True where two arrays of floats or complex numbers, of one dtype, hold the very same bits
    (NaN, -0 included)."""
    x, y = np.asarray(x), np.asarray(y)
    word = np.uint32 if x.dtype in (np.float32, np.complex64) else np.uint64
    return x.dtype == y.dtype and x.shape == y.shape and np.array_equal(x.view(word), y.view(word))


def assert_same_answers(got, expected):
    """Two answers (count, and the roots or bounds) alike: int8 counts equal, and roots of the
    same bits."""
    assert len(got) == len(expected)
    assert got[0].dtype == np.int8 and np.array_equal(got[0], expected[0])
    assert all(same_bits(x, y) for x, y in zip(got[1:], expected[1:]))


def _two_roots(rng, n):
    # a·(x − r1)(x − r2) rounded: mostly two real roots, some close together.
    a = rng.uniform(-10, 10, n)
    r1 = rng.uniform(-100, 100, n)
    r2 = r1 + rng.choice([1.0, 1e-4, 1e-9], n) * rng.uniform(-1, 1, n)
    return a, -a * (r1 + r2), a * r1 * r2


def _complex_pairs(rng, n):
    a = rng.uniform(-10, 10, n)
    re, im = rng.uniform(-100, 100, n), rng.uniform(1e-6, 100, n)
    return a, -2 * a * re, a * (re * re + im * im)


def _wide_range(rng, n):
    # Coefficients across 2^±1000, where b·b and 4·a·c overflow or underflow in doubles.
    return tuple(rng.uniform(-1, 1, n) * np.exp2(rng.integers(-1000, 1000, n).astype(float)) for _ in range(3))


def _near_double_roots(rng, n):
    # (x − r)² perturbed in its last bits: the discriminant cancels almost entirely.
    r = rng.uniform(-10, 10, n)
    a = rng.uniform(0.5, 2, n)
    b = -2 * a * r
    c = (a * r * r) * (1 + rng.integers(-4, 5, n) * 2.0 ** -52)
    return a, b, c


def _subnormal(rng, n):
    tiny = 2.0 ** -1074
    return (rng.uniform(-1, 1, n) * 2.0 ** rng.integers(-1074, -1000, n).astype(float),
            rng.integers(-2 ** 20, 2 ** 20, n) * tiny, rng.integers(-2 ** 20, 2 ** 20, n) * tiny)


FAMILIES = {
    "uniform": lambda rng, n: tuple(rng.uniform(-10, 10, n) for _ in range(3)),
    "two_roots": _two_roots,
    "complex_pairs": _complex_pairs,
    "wide_range": _wide_range,
    "near_double_roots": _near_double_roots,
    "subnormal": _subnormal,
}

SPECIAL_VALUES = [0.0, -0.0, 1.0, -2.5, 2.0 ** -1074, -(2.0 ** 1023), np.inf, -np.inf, np.nan]


def special_equations():
    """Every combination of the special values as a, b and c."""
    grid = np.array(np.meshgrid(SPECIAL_VALUES, SPECIAL_VALUES, SPECIAL_VALUES, indexing="ij"))
    return tuple(grid.reshape(3, -1))
