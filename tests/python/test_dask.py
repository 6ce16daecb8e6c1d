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
def test_distributed_workers_give_the_ufuncs_answers(client, which):
    lazy_roots, ufunc = WRAPPERS[which]
    a, b, c = random_coefficients(10_000_000, 1_000_000)
    lazy = lazy_roots(a, b, c)
    assert len(client.scheduler_info()["workers"]) == 2
    got = client.compute(list(lazy), sync=True)
    assert_same_answers(got, ufunc(*client.compute([a, b, c], sync=True)))
