"""The exact roots of a quadratic equation of doubles, rounded to the nearest double once: an
oracle independent of the library, with mpmath. The discriminant is exact, and the roots are
worked out to thousands of bits."""
import math

import mpmath

# b² − 4ac of doubles whose exponents lie within ±600 is exact at this precision, and a root
# computed at it rounds to the double that the exact root rounds to, but within 2^−2900 of a
# midpoint (an exact midpoint then also ties as the exact root does). The roots must be normal
# doubles: mpmath rounds a subnormal twice.
PRECISION = 3000


def exact_roots(a, b, c):
    """(count, x1, x2, re, im) of the exact roots, for finite a ≠ 0, each rounded to nearest:
    count 2, 1 or 0 by the sign of the exact discriminant; x1 ≤ x2 the real roots (NaN for 0);
    re and im, im > 0, the parts of a complex pair (None for real roots)."""
    with mpmath.workprec(PRECISION):
        a, b, c = mpmath.mpf(a), mpmath.mpf(b), mpmath.mpf(c)
        d = b * b - 4 * a * c
        if d < 0:
            return 0, math.nan, math.nan, float(-b / (2 * a)), float(mpmath.sqrt(-d) / (2 * abs(a)))
        roots = sorted([(-b - mpmath.sqrt(d)) / (2 * a), (-b + mpmath.sqrt(d)) / (2 * a)])
        return (2 if d > 0 else 1), float(roots[0]), float(roots[1]), None, None


def exact_real_roots(a, b, c):
    """The real roots x1 ≤ x2 as mpmath numbers of PRECISION bits, for finite a ≠ 0, or () where
    the exact discriminant is negative. A root that is a double is so exactly; any other lies
    within 2^−2900 of itself, so that a double is told below or above it."""
    with mpmath.workprec(PRECISION):
        a, b, c = mpmath.mpf(a), mpmath.mpf(b), mpmath.mpf(c)
        d = b * b - 4 * a * c
        if d < 0:
            return ()
        return tuple(sorted([(-b - mpmath.sqrt(d)) / (2 * a), (-b + mpmath.sqrt(d)) / (2 * a)]))
