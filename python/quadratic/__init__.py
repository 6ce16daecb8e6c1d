"""Correctly rounded roots of quadratic equations a*x**2 + b*x + c = 0, as NumPy ufuncs.

real_roots(a, b, c) -> (count, x1, x2) and complex_roots(a, b, c) -> (count, z1, z2)
solve every equation of their broadcast inputs. Each root, or each part of a
complex root, is the exact root of the given doubles rounded to nearest; the
count follows the sign of the exact discriminant, wherever b*b - 4*a*c would
cancel or overflow in doubles. real_root_bounds(a, b, c) -> (count, x1_low,
x1_high, x2_low, x2_high) gives each real root rounded downward and upward: the
tightest enclosure of doubles. All are numpy.ufunc objects: broadcasting,
out=, where= and views work as for numpy.sqrt, and the GIL is released while
they solve, so threads solve side by side.

quadratic.dask gives the same for dask arrays, chunk by chunk.

>>> import quadratic
>>> quadratic.real_roots(1, -3, 2)
(2, 1.0, 2.0)
"""
from quadratic._ufuncs import EVERY_NUMBER, __version__, complex_roots, real_root_bounds, real_roots

__all__ = ["EVERY_NUMBER", "__version__", "complex_roots", "real_root_bounds", "real_roots"]
