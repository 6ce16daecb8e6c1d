"""The ufuncs of quadratic over dask arrays: lazy, chunk by chunk, with no data gathered in one place.

real_roots(a, b, c), complex_roots(a, b, c) and real_root_bounds(a, b, c) take
dask arrays, or anything that dask.array.asarray takes, broadcast them as NumPy
would, and return a tuple of lazy dask arrays (count, root1, root2, or count and
the four bounds) with the chunks of the broadcast inputs, unified as dask's
elementwise operations unify them, and the dtypes of the NumPy ufunc (float32
roots for float32 inputs). Each chunk is solved by the NumPy ufunc of the same name where it lies,
on a thread of the local scheduler or on a worker of dask.distributed; every
answer is the ufunc's, bit for bit.

>>> import dask.array as da, quadratic.dask
>>> a = da.ones(10**6, chunks=10**5)
>>> count, x1, x2 = quadratic.dask.real_roots(a, -3.0, 2.0)
>>> int(count.sum().compute())
2000000
"""
import operator as _operator

import dask.array as _da
import numpy as _np

import quadratic as _quadratic

__all__ = ["complex_roots", "real_root_bounds", "real_roots"]


def _apply(ufunc, a, b, c):
    # A ufunc of several outputs is not one that dask's own ufunc wrapper takes (it answers
    # NotImplemented), nor does apply_gufunc take unknown chunk sizes. So the blocks go through
    # blockwise, as dask's elementwise operations do: it unifies the inputs' chunks as they do
    # (the common refinement, unknown sizes taken where they match), dimensions aligned from the
    # right as broadcasting aligns them. Each block is solved once, into a tuple of the ufunc's
    # outputs, and each output takes its part of every block.
    arrays = [_da.asarray(x) for x in (a, b, c)]
    ndim = max(x.ndim for x in arrays)
    pairs = []
    for x in arrays:
        pairs += [x, tuple(range(ndim - x.ndim, ndim))]
    # The dtypes that NumPy's own choice of loop gives these inputs: float32 roots for float32.
    empty = [_np.empty((0,) * x.ndim, dtype=x.dtype) for x in arrays]
    dtypes = [y.dtype for y in ufunc(*empty)]
    index = tuple(range(ndim))
    solved = _da.blockwise(ufunc, index, *pairs, dtype=dtypes[1], meta=_np.empty((0,) * ndim, dtype=dtypes[1]))
    return tuple(solved.map_blocks(_operator.getitem, k, dtype=dtype, meta=_np.empty((0,) * ndim, dtype=dtype))
                 for k, dtype in enumerate(dtypes))


def real_roots(a, b, c):
    """Lazy quadratic.real_roots over dask arrays: a tuple (count, x1, x2) of dask arrays."""
    return _apply(_quadratic.real_roots, a, b, c)


def complex_roots(a, b, c):
    """Lazy quadratic.complex_roots over dask arrays: a tuple (count, z1, z2) of dask arrays."""
    return _apply(_quadratic.complex_roots, a, b, c)


def real_root_bounds(a, b, c):
    """Lazy quadratic.real_root_bounds over dask arrays: (count, x1_low, x1_high, x2_low, x2_high)."""
    return _apply(_quadratic.real_root_bounds, a, b, c)
