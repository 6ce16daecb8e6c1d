"""A sample of the ufuncs' answers against an independent oracle: mpmath, with the discriminant
exact and the roots to thousands of bits, rounded to the nearest double once."""
import numpy as np
import pytest

import quadratic
from exact_roots import exact_real_roots
from exact_roots import exact_roots as oracle


def sample(rng, n):
    # Ordinary coefficients, coefficients far from 1 (exponents within ±600, so that the roots
    # stay normal), and close roots, where the discriminant cancels.
    uniform = [rng.uniform(-10, 10, n) for _ in range(3)]
    far = [rng.uniform(-1, 1, n) * np.exp2(rng.integers(-600, 600, n).astype(float)) for _ in range(3)]
    r = rng.uniform(-10, 10, n)
    close = [np.ones(n), -2 * r, r * r * (1 + rng.integers(-8, 9, n) * 2.0 ** -52)]
    return [np.concatenate(parts) for parts in zip(uniform, far, close)]


def test_roots_are_the_exact_roots_correctly_rounded():
    a, b, c = sample(np.random.default_rng(1221), 150)
    count, x1, x2 = quadratic.real_roots(a, b, c)
    ccount, z1, z2 = quadratic.complex_roots(a, b, c)
    assert np.array_equal(count, ccount)
    mismatches = []
    for i in range(a.size):
        want_count, want_x1, want_x2, want_re, want_im = oracle(a[i], b[i], c[i])
        if want_count == 0:
            got = (count[i], z2[i].real, z2[i].imag, z1[i].real, -z1[i].imag)
            want = (0, want_re, want_im, want_re, want_im)
        else:
            got = (count[i], x1[i], x2[i])
            want = (want_count, want_x1, want_x2)
        if got != want:
            mismatches.append((a[i].hex(), b[i].hex(), c[i].hex(), got, want))
    assert not mismatches, mismatches[:5]


def test_bounds_enclose_the_exact_roots_and_are_tight():
    a, b, c = sample(np.random.default_rng(36), 150)
    count, x1_low, x1_high, x2_low, x2_high = quadratic.real_root_bounds(a, b, c)
    wrong = []
    for i in range(a.size):
        roots = exact_real_roots(a[i], b[i], c[i])
        bounds = [(x1_low[i], x1_high[i]), (x2_low[i], x2_high[i])]
        if not roots:
            ok = count[i] == 0 and all(np.isnan(x) for pair in bounds for x in pair)
        else:
            ok = count[i] == (2 if roots[0] != roots[1] else 1)
            for root, (low, high) in zip(roots, bounds):
                tight = high == low if low == root else (low < root < high and high == np.nextafter(low, np.inf))
                ok = ok and tight
        if not ok:
            wrong.append((a[i].hex(), b[i].hex(), c[i].hex(), count[i], bounds))
    assert not wrong, wrong[:5]


@pytest.mark.parametrize("a, b, c", [(1.0, 1 + 2.0 ** -52, 0.25 + 2.0 ** -53),  # np.roots says complex
                                     (1e-300, 1.0, 1e-300), (3.0, 1e200, 3.0)])
def test_the_hard_cases_that_formulas_miss(a, b, c):
    want_count, want_x1, want_x2, _, _ = oracle(a, b, c)
    assert tuple(quadratic.real_roots(a, b, c)) == (want_count, want_x1, want_x2)


def test_float32_bounds_enclose_the_exact_roots_one_float_wide():
    with np.errstate(over="ignore", under="ignore"):  # far coefficients beyond float32 become inf or 0
        a, b, c = (x.astype(np.float32) for x in sample(np.random.default_rng(37), 150))
    count, x1_low, x1_high, x2_low, x2_high = quadratic.real_root_bounds(a, b, c)
    rcount, x1, x2 = quadratic.real_roots(a, b, c)
    assert x1.dtype == np.float32 and x1_low.dtype == np.float32 and np.array_equal(count, rcount)
    wrong = []
    for i in range(a.size):
        if a[i] == 0 or not np.isfinite([a[i], b[i], c[i]]).all():
            continue
        roots = exact_real_roots(float(a[i]), float(b[i]), float(c[i]))
        if not roots or not np.isfinite(x1_low[i]) or not np.isfinite(x2_high[i]):
            continue
        for root, low32, high32, nearest in zip(roots, (x1_low[i], x2_low[i]), (x1_high[i], x2_high[i]),
                                                (x1[i], x2[i])):
            next_above = float(np.nextafter(low32, np.float32(np.inf)))
            low, high = float(low32), float(high32)
            tight = high == low if low == root else (low < root < high and high == next_above)
            # to nearest, the nearer bound (an exact tie does not arise here)
            nearer = low if abs(root - low) < abs(high - root) else high
            if not (tight and float(nearest) == nearer):
                wrong.append((float(a[i]).hex(), float(b[i]).hex(), float(c[i]).hex(), low, high, nearest))
    assert not wrong, wrong[:5]
