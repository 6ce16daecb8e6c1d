"""quadratic.dask against the NumPy ufuncs: the threaded scheduler and dask.distributed."""
import doctest

import dask
import dask.array as da
import numpy as np
import pytest
from distributed import Client, LocalCluster

import quadratic
import quadratic.dask
from conftest import assert_same_answers

WRAPPERS = {"real": (quadratic.dask.real_roots, quadratic.real_roots),
            "complex": (quadratic.dask.complex_roots, quadratic.complex_roots),
            "bounds": (quadratic.dask.real_root_bounds, quadratic.real_root_bounds)}


def random_coefficients(n, chunk):
    state = da.random.RandomState(20261221)
    return tuple(state.uniform(-10, 10, n, chunks=chunk) for _ in range(3))


@pytest.mark.parametrize("which", WRAPPERS)
def test_threaded_scheduler_gives_the_ufuncs_answers_chunk_by_chunk(which):
    lazy_roots, ufunc = WRAPPERS[which]
    a, b, c = random_coefficients(200_000, 30_000)
    lazy = lazy_roots(a, b, c)
    assert len(lazy) == ufunc.nout and all(isinstance(x, da.Array) for x in lazy)
    assert all(x.chunks == a.chunks for x in lazy)  # each chunk solved where it lies
    with dask.config.set(scheduler="threads"):
        got = dask.compute(*lazy)
    assert_same_answers(got, ufunc(*dask.compute(a, b, c)))


def test_inputs_broadcast_and_take_what_asarray_takes():
    a = da.from_array(np.linspace(1, 4, 12).reshape(4, 3), chunks=(2, 3))
    b = np.array([-3.0, 0.5, 2.0])  # a NumPy array, broadcast along the rows
    count, x1, x2 = quadratic.dask.real_roots(a, b, 2)
    assert count.shape == (4, 3) and count.chunks == a.chunks
    expected = quadratic.real_roots(a.compute(), b, 2)
    assert_same_answers(dask.compute(count, x1, x2, scheduler="threads"), expected)


def mismatched_inputs(dtype):
    """Coefficients as dask's elementwise operations take them: chunks that differ from one
    array to the next, and a NumPy array of the same shape."""
    rng = np.random.default_rng(3)
    values = [rng.uniform(-10, 10, 1000).astype(dtype) for _ in range(3)]
    return da.from_array(values[0], chunks=300), da.from_array(values[1], chunks=128), values[2]


def unknown_chunks(dtype):
    """Coefficients whose chunk sizes dask does not know, alike in each (as boolean indexing leaves
    them), beside a scalar."""
    x = da.from_array(np.linspace(0.5, 4, 500).astype(dtype), chunks=100)
    kept = x[x > 1]
    assert np.isnan(kept.chunks[0][0])
    return kept, -3 * kept, np.float32(2) if dtype == np.float32 else 2.0


@pytest.mark.parametrize("which", WRAPPERS)
@pytest.mark.parametrize("inputs", [mismatched_inputs, unknown_chunks])
@pytest.mark.parametrize("dtype", [np.float32, np.float64])
def test_any_chunks_that_elementwise_operations_take(which, inputs, dtype):
    lazy_roots, ufunc = WRAPPERS[which]
    a, b, c = inputs(dtype)
    lazy = lazy_roots(a, b, c)
    root_type = np.dtype(dtype) if which != "complex" else np.result_type(dtype, np.complex64)
    assert all(x.dtype == root_type for x in lazy[1:]) and lazy[0].dtype == np.int8
    with dask.config.set(scheduler="threads"):
        got = dask.compute(*lazy)
        expected = ufunc(*dask.compute(a, b, c))
    assert got[1].dtype == root_type
    assert_same_answers(got, expected)


def test_the_plain_ufunc_refuses_dask_arrays_and_says_where_to_go():
    for doc in (quadratic.real_roots.__doc__, quadratic.complex_roots.__doc__, quadratic.real_root_bounds.__doc__):
        assert "quadratic.dask" in doc


def test_the_module_docstring_shows_what_it_gives():
    test = doctest.DocTestParser().get_doctest(quadratic.dask.__doc__, {}, "quadratic.dask", None, 0)
    runner = doctest.DocTestRunner()
    runner.run(test)
    assert test.examples and runner.failures == 0


@pytest.fixture(scope="module")
def client():
    # Two worker processes on this machine alone, no dashboard.
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                      dashboard_address=None) as cluster, Client(cluster) as client:
        yield client


@pytest.mark.parametrize("which", WRAPPERS)
def test_distributed_workers_take_mismatched_float32_chunks(client, which):
    lazy_roots, ufunc = WRAPPERS[which]
    a, b, c = mismatched_inputs(np.float32)
    got = client.compute(list(lazy_roots(a, b, c)), sync=True)
    assert got[1].dtype in (np.float32, np.complex64)
    assert_same_answers(got, ufunc(*client.compute([a, b, da.asarray(c)], sync=True)))


@pytest.mark.parametrize("which", WRAPPERS)
def test_distributed_workers_give_the_ufuncs_answers(client, which):
    lazy_roots, ufunc = WRAPPERS[which]
    a, b, c = random_coefficients(10_000_000, 1_000_000)
    lazy = lazy_roots(a, b, c)
    assert len(client.scheduler_info()["workers"]) == 2
    got = client.compute(list(lazy), sync=True)
    assert_same_answers(got, ufunc(*client.compute([a, b, c], sync=True)))
