"""The ufuncs against the library's per-call functions, bit for bit, and as NumPy's ufuncs behave."""
import doctest
import os
import platform
import subprocess
import sys
import threading

import numpy as np
import pytest

import quadratic
from conftest import FAMILIES, assert_same_answers, special_equations

UFUNCS = {"real": quadratic.real_roots, "complex": quadratic.complex_roots, "bounds": quadratic.real_root_bounds}


@pytest.mark.parametrize("which", UFUNCS)
@pytest.mark.parametrize("family", FAMILIES)
def test_every_family_gives_the_per_call_bits(per_call, which, family):
    a, b, c = FAMILIES[family](np.random.default_rng(list(FAMILIES).index(family)), 3000)
    with np.errstate(all="raise"):  # no equation raises, or warns, whatever its roots
        got = UFUNCS[which](a, b, c)
    assert_same_answers(got, per_call.solve_all(which, a, b, c))


@pytest.mark.parametrize("which", UFUNCS)
def test_special_values_give_the_per_call_bits(per_call, which):
    a, b, c = special_equations()
    with np.errstate(all="raise"):
        got = UFUNCS[which](a, b, c)
    assert_same_answers(got, per_call.solve_all(which, a, b, c))


def test_the_counts_and_roots_that_the_contract_names():
    cases = [  # a, b, c, count, x1, x2
        (1.0, -3.0, 2.0, 2, 1.0, 2.0),
        (1.0, -2.0, 1.0, 1, 1.0, 1.0),
        (0.0, 2.0, 3.0, 1, -1.5, -1.5),
        (1.0, 0.0, 1.0, 0, np.nan, np.nan),
        (0.0, 0.0, 1.0, 0, np.nan, np.nan),
        (0.0, 0.0, 0.0, quadratic.EVERY_NUMBER, np.nan, np.nan),
        (1.0, np.inf, 1.0, 0, np.nan, np.nan),
        # x² + (1 + 2^−52)x + (¼ + 2^−53): two real roots, where np.roots gives complex ones.
        (1.0, 1 + 2.0 ** -52, 0.25 + 2.0 ** -53, 2, -0.5 - 2.0 ** -52, -0.5),
    ]
    a, b, c, count, x1, x2 = (np.array(column) for column in zip(*cases))
    got = quadratic.real_roots(a, b, c)
    assert np.array_equal(got[0], count)
    assert np.array_equal(got[1], x1, equal_nan=True) and np.array_equal(got[2], x2, equal_nan=True)
    assert quadratic.EVERY_NUMBER == -1


def test_bounds_are_the_roots_or_a_double_apart_around_them():
    a, b, c = (np.random.default_rng(36).uniform(-10, 10, 20000) for _ in range(3))
    count, x1_low, x1_high, x2_low, x2_high = quadratic.real_root_bounds(a, b, c)
    real_count, x1, x2 = quadratic.real_roots(a, b, c)
    assert np.array_equal(count, real_count)
    for low, high, nearest in [(x1_low, x1_high, x1), (x2_low, x2_high, x2)]:
        assert np.array_equal(np.isnan(low), count <= 0) and np.array_equal(np.isnan(high), count <= 0)
        real = count > 0
        low, high, nearest = low[real], high[real], nearest[real]
        assert np.all((high == low) | (high == np.nextafter(low, np.inf)))
        assert np.all((nearest == low) | (nearest == high))
    # A root beyond the double range, and a root that is a double.
    assert quadratic.real_root_bounds(2.0 ** -1074, -1.0, 0.5)[3:] == (np.finfo(np.float64).max, np.inf)
    assert quadratic.real_root_bounds(1.0, -3.0, 2.0) == (2, 1.0, 1.0, 2.0, 2.0)


def test_a_pair_whose_imaginary_part_rounds_to_zero_is_told_by_its_count():
    count, z1, z2 = quadratic.complex_roots(float.fromhex("0x1.ffffff0000003p+1023"),
                                            float.fromhex("0x1.ffffff8p-25"), 5e-324)
    assert count == 0
    assert np.signbit(z1.imag) and z2.imag == 0 and not np.signbit(z2.imag)


@pytest.mark.parametrize("which", UFUNCS)
def test_inputs_broadcast(per_call, which):
    a = np.linspace(-3, 3, 5).reshape(5, 1)
    b = np.array([-2.0, 0.0, 1.5, 7.0])
    got = UFUNCS[which](a, b, 1.0)
    assert got[0].shape == (5, 4)
    assert_same_answers(got, per_call.solve_all(which, a, b, 1.0))


@pytest.mark.parametrize("which", UFUNCS)
def test_views_and_strides_give_what_contiguous_copies_give(which):
    rng = np.random.default_rng(7)
    grid = rng.uniform(-10, 10, (3, 40, 30))
    views = [grid[0, ::3, ::2], grid[1, ::-3, 1::2], grid[2].T[::2, ::3].T]
    got = UFUNCS[which](*views)
    assert_same_answers(got, UFUNCS[which](*(np.ascontiguousarray(v) for v in views)))


def test_outputs_may_be_the_inputs_own_arrays():
    rng = np.random.default_rng(8)
    a, b, c = (rng.uniform(-10, 10, 5000) for _ in range(3))
    expected = quadratic.real_roots(a, b, c)
    count = np.empty(a.shape, np.int8)
    got = quadratic.real_roots(a, b, c, out=(count, a, b))
    assert got[0] is count and got[1] is a and got[2] is b
    assert_same_answers(got, expected)


@pytest.mark.parametrize("which", UFUNCS)
def test_each_output_takes_its_own_step(which):
    # One output at a time a view of every other element, the rest contiguous, the counts'
    # int8 among them: each is written with its own step, and the elements between are left.
    rng = np.random.default_rng(9)
    a, b, c = (rng.uniform(-10, 10, 10) for _ in range(3))
    expected = UFUNCS[which](a, b, c)
    for strided in range(len(expected)):
        bases = [np.zeros(20 if k == strided else 10, x.dtype) for k, x in enumerate(expected)]
        outs = tuple(base[::2] if k == strided else base for k, base in enumerate(bases))
        got = UFUNCS[which](a, b, c, out=outs)
        assert all(x is y for x, y in zip(got, outs))
        assert_same_answers(tuple(np.ascontiguousarray(x) for x in got), expected)
        assert not bases[strided][1::2].any(), f"output {strided} wrote between its elements"


@pytest.mark.skipif(platform.machine() not in ("x86_64", "AMD64"), reason="the trap bits are x86-64's")
def test_traps_that_the_caller_enabled_fire_on_no_lane(tmp_path):
    # Traps on invalid, division by zero and overflow, enabled in the interpreter itself through
    # ctypes: a loop whose lanes compute what they discard (b = 0, a pair for c > 0) must keep them
    # from firing, and leave them enabled. In a process of its own, which a trap would kill.
    script = tmp_path / "traps.py"
    script.write_text(
        "import ctypes, numpy as np, quadratic\n"
        "libm = ctypes.CDLL('libm.so.6')\n"
        "traps = 0x01 | 0x04 | 0x08  # FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW on x86-64\n"
        "libm.feenableexcept(traps)\n"
        "ones = np.ones(64)\n"
        "count, x1, x2 = quadratic.real_roots(ones, 0.0, ones)\n"
        "z = quadratic.complex_roots(ones, 0.0, ones)\n"
        "assert (count == 0).all() and (z[0] == 0).all()\n"
        "print(libm.fegetexcept() & traps == traps)\n")
    run = subprocess.run([sys.executable, str(script)], capture_output=True, text=True, timeout=120,
                         env=dict(os.environ))
    assert run.returncode == 0, f"status {run.returncode}: {run.stderr}"
    assert run.stdout.strip() == "True"


def test_where_leaves_the_masked_outputs_alone():
    a = np.array([1.0, 1.0, 1.0])
    mask = np.array([True, False, True])
    count = np.full(3, 99, np.int8)
    x1, x2 = np.full(3, 42.0), np.full(3, 43.0)
    quadratic.real_roots(a, -3.0, 2.0, out=(count, x1, x2), where=mask)
    assert count.tolist() == [2, 99, 2]
    assert x1.tolist() == [1.0, 42.0, 1.0] and x2.tolist() == [2.0, 43.0, 2.0]


@pytest.mark.parametrize("which", UFUNCS)
def test_wide_integers_and_float32_beside_float64_are_solved_as_doubles(which):
    a32 = np.array([1.1, 3.0, -0.7], dtype=np.float32)
    ints = np.array([-5, 0, 9], dtype=np.int64)
    got = UFUNCS[which](a32, ints, np.int32(2))
    assert_same_answers(got, UFUNCS[which](a32.astype(np.float64), ints.astype(np.float64), 2.0))
    mixed = UFUNCS[which](a32, np.array([0.5, -3.0, 1.0]), a32)
    assert mixed[1].dtype in (np.float64, np.complex128)
    with pytest.raises(TypeError):
        UFUNCS[which](np.array([1 + 1j]), 1.0, 1.0)  # complex coefficients are not its equations


@pytest.mark.parametrize("which", UFUNCS)
@pytest.mark.parametrize("family", FAMILIES)
def test_float32_gives_float32_roots_with_the_per_call_bits(per_call, which, family):
    with np.errstate(over="ignore"):  # the wide range's coefficients beyond float32's become inf
        a, b, c = (x.astype(np.float32) for x in FAMILIES[family](np.random.default_rng(37), 300))
    got = UFUNCS[which](a, b, c)
    expected = per_call.solve_all(which, a, b, c, dtype=np.float32)
    assert got[1].dtype == (np.complex64 if which == "complex" else np.float32)
    assert_same_answers(got, expected)


@pytest.mark.parametrize("which", UFUNCS)
def test_float16_and_small_integers_take_the_float32_loop(which):
    half = np.array([1, 1, 2], dtype=np.float16)
    small = np.array([-3, 0, 1], dtype=np.int8)
    got = UFUNCS[which](half, small, np.array([2, 4, -1], dtype=np.int16))
    assert got[1].dtype == (np.complex64 if which == "complex" else np.float32)
    single = UFUNCS[which](half.astype(np.float32), small.astype(np.float32), np.array([2, 4, -1], np.float32))
    assert_same_answers(got, single)


def test_zero_dimensional_inputs_give_scalars():
    count, x1, x2 = quadratic.real_roots(np.array(1.0), 0.0, -4.0)
    assert isinstance(count, np.int8) and isinstance(x1, np.float64)
    assert (count, x1, x2) == (2, -2.0, 2.0)
    count, z1, z2 = quadratic.complex_roots(1, 2, 5)
    assert isinstance(z1, np.complex128) and (count, z1, z2) == (0, -1 - 2j, -1 + 2j)


def test_empty_arrays_give_empty_answers():
    got = quadratic.complex_roots(np.empty((0, 3)), 1.0, 1.0)
    assert [x.shape for x in got] == [(0, 3)] * 3


def test_threads_solve_side_by_side_with_the_gil_released():
    n = 4_000_000
    rng = np.random.default_rng(9)
    a, b, c = (rng.uniform(-10, 10, n) for _ in range(3))
    count = np.full(n, 99, np.int8)
    x1, x2 = np.empty(n), np.empty(n)
    started = threading.Event()

    def solve():
        started.set()
        quadratic.real_roots(a, b, c, out=(count, x1, x2))

    worker = threading.Thread(target=solve)
    worker.start()
    started.wait()
    # The counts are written block by block as the loop goes. Seeing some written and the last
    # one not yet means that this thread ran Python while the other was inside the ufunc.
    seen_midway = False
    while worker.is_alive() and not seen_midway:
        seen_midway = count[0] != 99 and count[-1] == 99
    worker.join()
    assert seen_midway, "the ufunc held the GIL while it solved"
    assert np.array_equal(count, quadratic.real_roots(a, b, c)[0])

    # Several threads at once give what one gives.
    chunks = np.array_split(np.arange(n), 4)
    answers = [None] * 4

    def solve_chunk(k):
        answers[k] = quadratic.complex_roots(a[chunks[k]], b[chunks[k]], c[chunks[k]])

    threads = [threading.Thread(target=solve_chunk, args=(k,)) for k in range(4)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    joined = [np.concatenate(parts) for parts in zip(*answers)]
    whole = quadratic.complex_roots(a, b, c)
    assert_same_answers(joined, whole)


def test_the_module_says_what_it_is():
    assert isinstance(quadratic.real_roots, np.ufunc) and isinstance(quadratic.complex_roots, np.ufunc)
    for ufunc in UFUNCS.values():
        assert ufunc.nin == 3 and ufunc.nout == (5 if ufunc is quadratic.real_root_bounds else 3)
        assert "rounded" in ufunc.__doc__
    assert quadratic.__version__ == os.environ["QUADRATIC_VERSION"]
    # The examples in the docstrings give what they show.
    for text, name in [(quadratic.__doc__, "quadratic"), (quadratic.real_roots.__doc__, "real_roots"),
                       (quadratic.complex_roots.__doc__, "complex_roots"),
                       (quadratic.real_root_bounds.__doc__, "real_root_bounds")]:
        test = doctest.DocTestParser().get_doctest(text, {}, name, None, 0)
        assert test.examples
        runner = doctest.DocTestRunner()
        runner.run(test)
        assert runner.failures == 0
