// The caller's strided arrays, steps in bytes as NumPy passes them, for the array forms of both
// precisions: elements read and written through memcpy, as a step need not keep them aligned,
// and a block of them gathered or scattered, by a plain loop where the array is contiguous, which
// the compiler makes vector code (a call of the C library's memcpy costs more for a block this
// small, and more still in some runtimes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace quadratic {

using Byte = unsigned char;

inline const Byte* element(const void* base, std::ptrdiff_t step, std::size_t i) {
    return static_cast<const Byte*>(base) + static_cast<std::ptrdiff_t>(i) * step;
}

inline Byte* element(void* base, std::ptrdiff_t step, std::size_t i) {
    return static_cast<Byte*>(base) + static_cast<std::ptrdiff_t>(i) * step;
}

template <class T>
T load(const T* base, std::ptrdiff_t step, std::size_t i) {
    T value;
    std::memcpy(&value, element(base, step, i), sizeof value);
    return value;
}

template <class T>
void store(T* base, std::ptrdiff_t step, std::size_t i, T value) {
    std::memcpy(element(base, step, i), &value, sizeof value);
}

// Complex numbers as (re, im) pairs, a step from one pair to the next.
template <class T>
void store_pair(T* base, std::ptrdiff_t step, std::size_t i, T re, T im) {
    Byte* pair = element(base, step, i);
    std::memcpy(pair, &re, sizeof re);
    std::memcpy(pair + sizeof re, &im, sizeof im);
}

// Elements start to start + m − 1 of an input: the caller's contiguous array itself, or a copy
// in `room`.
template <class T, std::size_t N>
const T* coefficients(const T* from, std::ptrdiff_t step, std::size_t start, std::size_t m, T (&room)[N]) {
    if (step == sizeof(T)) {
        return from + start;
    }
    for (std::size_t i = 0; i < m; ++i) {
        room[i] = load(from, step, start + i);
    }
    return room;
}

// m answers to elements start to start + m − 1 of an output, converted to its type (the counts
// are held as floating-point numbers in the blocks).
template <class To, class From>
void scatter(To* to, std::ptrdiff_t step, std::size_t start, const From* from, std::size_t m) {
    if (step == sizeof(To)) {
        for (std::size_t i = 0; i < m; ++i) {
            to[start + i] = static_cast<To>(from[i]);
        }
        return;
    }
    for (std::size_t i = 0; i < m; ++i) {
        store(to, step, start + i, static_cast<To>(from[i]));
    }
}

template <class T>
void scatter_pairs(T* to, std::ptrdiff_t step, std::size_t start, const T* re, const T* im, std::size_t m) {
    for (std::size_t i = 0; i < m; ++i) {
        store_pair(to, step, start + i, re[i], im[i]);
    }
}

// The same from an array of pairs, as the float complex form's blocks hold them.
template <class T>
void scatter_pairs(T* to, std::ptrdiff_t step, std::size_t start, const T* pairs, std::size_t m) {
    for (std::size_t i = 0; i < m; ++i) {
        store_pair(to, step, start + i, pairs[2 * i], pairs[2 * i + 1]);
    }
}

// A run of bytes in memory, and whether two overlap.
struct Bytes {
    const void* start;
    std::size_t size;
};

inline bool overlap(Bytes p, Bytes q) {
    const auto first = reinterpret_cast<std::uintptr_t>(p.start);
    const auto second = reinterpret_cast<std::uintptr_t>(q.start);
    return first < second + q.size && second < first + p.size;
}

// The caller's output from element `start` where it is contiguous (elements of `width` values of
// T, as a complex root is two), or null.
template <class T>
T* contiguous_from(T* base, std::ptrdiff_t step, std::size_t start, std::size_t width) {
    const auto element_size = static_cast<std::ptrdiff_t>(sizeof(T) * width);
    return step == element_size ? base + start * width : nullptr;
}

}  // namespace quadratic
