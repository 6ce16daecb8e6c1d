"""The ufuncs of quadratic over dask arrays: lazy, chunk by chunk, with no data gathered in one place.

real_roots(a, b, c), complex_roots(a, b, c) and real_root_bounds(a, b, c) take
dask arrays, or anything that dask.array.asarray takes, broadcast them as NumPy
would, and return a tuple of lazy dask arrays (count, root1, root2, or count and
the four bounds) with the chunks of the broadcast inputs. Each chunk is solved by the NumPy ufunc of the same name where it lies,
on a thread of the local scheduler or on a worker of dask.distributed; every
answer is the ufunc's, bit for bit.

>>> import dask.array as da, quadratic.dask
>>> a = da.ones(10**6, chunks=10**5)
>>> count, x1, x2 = quadratic.dask.real_roots(a, -3.0, 2.0)
>>> int(count.sum().compute())
2000000
"""
import dask.array as _da
import numpy as _np

import quadratic as _quadratic

__all__ = ["complex_roots", "real_root_bounds", "real_roots"]


def _apply(ufunc, root_type, a, b, c):
    # A ufunc of several outputs is not one that dask's own ufunc wrapper takes (it answers
    # NotImplemented), so each block goes through apply_gufunc, as a generalized ufunc of
    # scalar core dimensions: broadcasting and chunk alignment are dask's own.
    arrays = [_da.asarray(x) for x in (a, b, c)]
    roots = ufunc.nout - 1
    return _da.apply_gufunc(ufunc, "(),(),()->" + ",".join(["()"] * ufunc.nout), *arrays,
                            output_dtypes=(_np.int8,) + (root_type,) * roots)


def real_roots(a, b, c):
    """Lazy quadratic.real_roots over dask arrays: a tuple (count, x1, x2) of dask arrays."""
    return _apply(_quadratic.real_roots, _np.float64, a, b, c)


def complex_roots(a, b, c):
    """Lazy quadratic.complex_roots over dask arrays: a tuple (count, z1, z2) of dask arrays."""
    return _apply(_quadratic.complex_roots, _np.complex128, a, b, c)


def real_root_bounds(a, b, c):
    """Lazy quadratic.real_root_bounds over dask arrays: (count, x1_low, x1_high, x2_low, x2_high)."""
    return _apply(_quadratic.real_root_bounds, _np.float64, a, b, c)
