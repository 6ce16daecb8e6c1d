// quadratic._ufuncs: the library's array forms as NumPy ufuncs, real_roots, complex_roots and
// real_root_bounds.
//
// Each ufunc has two loops, over float32 coefficients and over float64 ones, and NumPy picks one
// by the inputs' types (below). A loop hands NumPy's strided arrays straight to the library's
// strided forms, whose steps are bytes as NumPy passes them. The
// count is the library's int, stored as int8 for NumPy, so it goes through a block of ints on
// the stack; the roots are written in place. NumPy releases the GIL around a loop that touches no
// Python object, so threads solve side by side.
//
// The answers say everything in band (the count, NaN where there is no root, ±inf where a root
// lies beyond the double range), and the library raises the flags that its answers imply:
// overflow beside an infinite root, underflow beside a tiny one. NumPy, which reads the flags
// after the loop, would turn those into warnings, or errors under numpy.errstate(all="raise"),
// for equations whose answers are exact and complete. So a loop leaves the flags as it found
// them (feholdexcept and fesetenv, once per loop, not per equation): the module warns of
// nothing.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#include <numpy/ndarraytypes.h>
#include <numpy/ufuncobject.h>

#include <quadratic/roots.h>

#include <algorithm>
#include <cfenv>
#include <cstddef>
#include <cstdint>

namespace {

template <class Float>
using StridedRoots = void (*)(std::size_t, const Float*, std::ptrdiff_t, const Float*, std::ptrdiff_t,
                              const Float*, std::ptrdiff_t, int*, std::ptrdiff_t, Float*, std::ptrdiff_t,
                              Float*, std::ptrdiff_t) noexcept;

template <class Float>
using StridedBounds = void (*)(std::size_t, const Float*, std::ptrdiff_t, const Float*, std::ptrdiff_t,
                               const Float*, std::ptrdiff_t, int*, std::ptrdiff_t, Float*, std::ptrdiff_t,
                               Float*, std::ptrdiff_t, Float*, std::ptrdiff_t, Float*,
                               std::ptrdiff_t) noexcept;

// Equations per call of the library: many of its blocks of 128, and the ints of the counts stay
// in the first level of the cache.
constexpr npy_intp kEquationsPerCall = 2048;

// The library's int counts as NumPy's int8 ones. A contiguous output, the usual one, has a loop
// of its own that the compiler makes vector code.
void store_counts(const int* counts, npy_intp length, char* out, npy_intp step) {
    if (step == 1) {
        auto* const bytes = reinterpret_cast<std::int8_t*>(out);
        for (npy_intp i = 0; i < length; ++i) {
            bytes[i] = static_cast<std::int8_t>(counts[i]);
        }
        return;
    }
    for (npy_intp i = 0; i < length; ++i, out += step) {
        *reinterpret_cast<std::int8_t*>(out) = static_cast<std::int8_t>(counts[i]);
    }
}

// The loop's equations in chunks of kEquationsPerCall, the caller's flags held around them:
// `solve(length, at, counts)` answers one chunk, whose argument k starts at at(k), into counts,
// which go to output 3 as int8.
template <class SolveChunk>
void in_chunks(char** args, const npy_intp* dimensions, const npy_intp* steps, SolveChunk solve) {
    std::fenv_t caller_environment;
    std::feholdexcept(&caller_environment);
    int counts[kEquationsPerCall];
    const npy_intp n = dimensions[0];
    for (npy_intp first = 0; first < n; first += kEquationsPerCall) {
        const npy_intp length = std::min(kEquationsPerCall, n - first);
        const auto at = [&](int k) { return args[k] + first * steps[k]; };
        solve(static_cast<std::size_t>(length), at, counts);
        store_counts(counts, length, at(3), steps[3]);
    }
    std::fesetenv(&caller_environment);
}

template <class Float>
const Float* coefficients(char* at) {
    return reinterpret_cast<const Float*>(at);
}

template <class Float>
Float* results(char* at) {
    return reinterpret_cast<Float*>(at);
}

// args: a, b, c, count, root1, root2; steps in bytes. root1 and root2 are reals or (re, im)
// pairs, as the library function takes them.
template <class Float, StridedRoots<Float> solve>
void roots_loop(char** args, const npy_intp* dimensions, const npy_intp* steps, void* /*data*/) {
    in_chunks(args, dimensions, steps, [steps](std::size_t length, const auto& at, int* counts) {
        solve(length, coefficients<Float>(at(0)), steps[0], coefficients<Float>(at(1)), steps[1],
              coefficients<Float>(at(2)), steps[2], counts, sizeof(int), results<Float>(at(4)), steps[4],
              results<Float>(at(5)), steps[5]);
    });
}

// args: a, b, c, count, x1_lower, x1_upper, x2_lower, x2_upper; steps in bytes.
template <class Float, StridedBounds<Float> bound>
void bounds_loop(char** args, const npy_intp* dimensions, const npy_intp* steps, void* /*data*/) {
    in_chunks(args, dimensions, steps, [steps](std::size_t length, const auto& at, int* counts) {
        bound(length, coefficients<Float>(at(0)), steps[0], coefficients<Float>(at(1)), steps[1],
              coefficients<Float>(at(2)), steps[2], counts, sizeof(int), results<Float>(at(4)), steps[4],
              results<Float>(at(5)), steps[5], results<Float>(at(6)), steps[6], results<Float>(at(7)),
              steps[7]);
    });
}

// Two loops each, float32 first: NumPy takes the first loop that every input casts to safely, so
// float32 (and float16, int8, int16, which float32 holds exactly) gets float32 roots, and float64,
// wider integers or float32 beside float64 get float64 ones.
constexpr int kLoops = 2;
PyUFuncGenericFunction real_loops[] = {roots_loop<float, quadratic_real_roots_stridedf>,
                                       roots_loop<double, quadratic_real_roots_strided>};
PyUFuncGenericFunction complex_loops[] = {roots_loop<float, quadratic_complex_roots_stridedf>,
                                          roots_loop<double, quadratic_complex_roots_strided>};
PyUFuncGenericFunction bounds_loops[] = {bounds_loop<float, quadratic_real_root_bounds_stridedf>,
                                         bounds_loop<double, quadratic_real_root_bounds_strided>};
void* no_data[] = {nullptr, nullptr};
char real_types[] = {NPY_FLOAT,  NPY_FLOAT,  NPY_FLOAT,  NPY_INT8, NPY_FLOAT,  NPY_FLOAT,
                     NPY_DOUBLE, NPY_DOUBLE, NPY_DOUBLE, NPY_INT8, NPY_DOUBLE, NPY_DOUBLE};
char complex_types[] = {NPY_FLOAT,  NPY_FLOAT,  NPY_FLOAT,  NPY_INT8, NPY_CFLOAT,  NPY_CFLOAT,
                        NPY_DOUBLE, NPY_DOUBLE, NPY_DOUBLE, NPY_INT8, NPY_CDOUBLE, NPY_CDOUBLE};
char bounds_types[] = {NPY_FLOAT,  NPY_FLOAT,  NPY_FLOAT,  NPY_INT8,   NPY_FLOAT,  NPY_FLOAT,
                       NPY_FLOAT,  NPY_FLOAT,  NPY_DOUBLE, NPY_DOUBLE, NPY_DOUBLE, NPY_INT8,
                       NPY_DOUBLE, NPY_DOUBLE, NPY_DOUBLE, NPY_DOUBLE};

const char real_roots_doc[] = R"(The real roots of a*x**2 + b*x + c = 0, each correctly rounded.

(The signature above, NumPy's own, names the inputs a, b and c x1, x2 and x3.)

Returns (count, x1, x2): count (int8) is the number of distinct real roots of the
exact equation, whatever b*b - 4*a*c rounds to in doubles:
   2  two roots, x1 < x2 as exact numbers (they may round to one double);
   1  one root, in both x1 and x2: a double root, or -c/b where a = 0;
   0  none, x1 and x2 NaN: complex roots, b = 0 = a with c != 0, or an
      infinite or NaN coefficient;
  -1  (quadratic.EVERY_NUMBER) a = b = c = 0, x1 and x2 NaN.
Each root is the exact root of the given numbers rounded to nearest, subnormal
results included; a root beyond the range is +-inf (real_root_bounds
gives the roots rounded downward and upward). An exact zero root
is +0. No equation raises: count and NaN say what there is, as numpy.sqrt(-1)
says it with NaN.

The inputs broadcast, and out=, where= and views work as for any ufunc; an
output may be an input's own array. float32 inputs (and float16, int8 and int16
ones, which float32 holds exactly) give float32 roots, each the exact root
rounded once to float32; float64, wider integers, and float32 beside float64
give float64 roots. The GIL is released while it solves. For dask arrays, use
quadratic.dask.real_roots, which keeps them lazy.

>>> import quadratic
>>> quadratic.real_roots(1, -3, 2)
(2, 1.0, 2.0)
>>> count, x1, x2 = quadratic.real_roots([1, 1], [2, 0], [1, 1])
>>> count
array([1, 0], dtype=int8))";

const char complex_roots_doc[] = R"(The complex roots of a*x**2 + b*x + c = 0, each part correctly rounded.

(The signature above, NumPy's own, names the inputs a, b and c x1, x2 and x3.)

Returns (count, z1, z2): count (int8) is what quadratic.real_roots gives for the
same coefficients, and z1, z2 are complex128 (complex64 for float32 inputs).
   0 with parts that are not NaN: a complex pair; z1 = re - i*im, z2 = re + i*im,
     with re = -b/(2a) and im = sqrt(4ac - b*b)/(2|a|) of the exact numbers, each
     correctly rounded. im may round to +0 (then z1's imaginary part is -0): the
     count, not the parts, tells a pair from a real double root;
   2, 1: the real roots as real_roots gives them, imaginary parts +0;
   0 with NaN parts, or -1: no root, or every number; every part NaN.
No equation raises. Broadcasting, out=, where= and casting work as for
quadratic.real_roots, and so does quadratic.dask.complex_roots for dask arrays.
The GIL is released while it solves.

>>> import quadratic
>>> quadratic.complex_roots(1, 2, 5)
(0, (-1-2j), (-1+2j)))";

const char real_root_bounds_doc[] =
    R"(The tightest bounds of doubles around each real root of a*x**2 + b*x + c = 0.

(The signature above, NumPy's own, names the inputs a, b and c x1, x2 and x3.)

Returns (count, x1_low, x1_high, x2_low, x2_high): count (int8) is what
quadratic.real_roots gives for the same coefficients; x1_low and x1_high are the
exact first root rounded downward and upward, x2_low and x2_high the second's.
A pair is equal where the root is a double, and otherwise x_high is the double
next above x_low: an enclosure of the exact root one double wide, as interval
arithmetic takes it. A root beyond the double range lies between the largest
double and inf. Where there is no real root, or every number is one, all four
are NaN. No equation raises. Broadcasting, out=, where= and casting work as
for quadratic.real_roots (float32 inputs give float32 bounds), and so does
quadratic.dask.real_root_bounds for dask arrays. The GIL is released while it
solves.

>>> import quadratic
>>> count, x1_low, x1_high, x2_low, x2_high = quadratic.real_root_bounds(1, 0, -2)
>>> x2_low, x2_high
(1.414213562373095, 1.4142135623730951)
>>> quadratic.real_root_bounds(1, -3, 2)
(2, 1.0, 1.0, 2.0, 2.0))";

struct UfuncDefinition {
    const char* name;
    PyUFuncGenericFunction* loops;
    char* types;
    int outputs;
    const char* doc;
};

// One ufunc of three inputs, with its loops, added to the module.
bool add_ufunc(PyObject* module, const UfuncDefinition& definition) {
    PyObject* ufunc =
        PyUFunc_FromFuncAndData(definition.loops, no_data, definition.types, kLoops, 3, definition.outputs,
                                PyUFunc_None, definition.name, definition.doc, 0);
    if (ufunc == nullptr) {
        return false;
    }
    if (PyModule_AddObject(module, definition.name, ufunc) != 0) {  // takes the reference only on success
        Py_DECREF(ufunc);
        return false;
    }
    return true;
}

PyModuleDef module_definition = {
    PyModuleDef_HEAD_INIT,
    "quadratic._ufuncs",
    "The library's array forms as NumPy ufuncs.",
    -1,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

}  // namespace

PyMODINIT_FUNC PyInit__ufuncs() {
    import_array();
    import_umath();
    PyObject* module = PyModule_Create(&module_definition);
    if (module == nullptr) {
        return nullptr;
    }
    const bool added =
        add_ufunc(module, {"real_roots", real_loops, real_types, 3, real_roots_doc})
        && add_ufunc(module, {"complex_roots", complex_loops, complex_types, 3, complex_roots_doc})
        && add_ufunc(module, {"real_root_bounds", bounds_loops, bounds_types, 5, real_root_bounds_doc})
        && PyModule_AddIntConstant(module, "EVERY_NUMBER", QUADRATIC_EVERY_NUMBER) == 0
        && PyModule_AddStringConstant(module, "__version__", QUADRATIC_PYTHON_VERSION) == 0;
    if (!added) {
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}
