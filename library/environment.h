// The caller's floating-point environment, as the library meets it: the rounding direction, the
// x86 flush-to-zero and denormals-are-zero bits, the trap masks and the sticky flags. The
// library's answers depend on none of them.
//
// Method. Every root is computed to nearest, in the default environment, with a ternary: the sign
// of the exact root less that rounded root, decided exactly (root_sides.h). The root rounded in
// another direction follows from the two: upward it is the rounded root, or the next double above
// it where the exact root lies above; and so on. So the solver itself never runs in another
// direction.
//   - A cheap probe (one inexact sum) tells whether the caller rounds to nearest. Reading the
//     control register is dear (about 4 ns on x86-64, as much as the common case of a call), so
//     the per-call functions read it only off their common path.
//   - The common case (coefficients within 2^±257, none subnormal: scaled_equation.h) has no
//     subnormal operand or result anywhere, so flush-to-zero and denormals-are-zero cannot change
//     it, and it raises no flag but inexact. There the probe alone decides.
//   - Everywhere else, and for every directed direction, the call saves the caller's register,
//     computes in the default one with every exception masked, and gives the caller's register
//     back with the flags that the answer implies, raised by operations of their own, so that an
//     enabled trap fires as the answer asks of it. A caller already in the default control (to
//     nearest, no flush, every trap masked: nearly every caller) is left in it, and only its
//     flags are written back where the steps raised others: one read of the register, not two
//     writes.
// On x86-64 the register is MXCSR, through the compiler's intrinsics (no C library call, so the
// console program loads no libm); elsewhere <cfenv>, whose flush-to-zero, if any, is not seen.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "compiler.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>
#define QUADRATIC_MXCSR 1
#else
#include <cfenv>
#define QUADRATIC_MXCSR 0
#endif

namespace quadratic {

enum class Direction { kToNearest, kUpward, kDownward, kTowardZero };

// The flags that an answer implies, as bits of our own.
inline constexpr unsigned kInexact = 1;
inline constexpr unsigned kUnderflow = 2;
inline constexpr unsigned kOverflow = 4;

// A value that the compiler cannot see through, so that the probe is computed at run time in
// the caller's direction.
QUADRATIC_INLINE double opaque(double x) {
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
    __asm__("" : "+x"(x));
#elif (defined(__GNUC__) || defined(__clang__)) && defined(__aarch64__)
    __asm__("" : "+w"(x));
#else
    volatile double hidden = x;
    x = hidden;
#endif
    return x;
}

// Whether the caller rounds to nearest: (1 + 2^−60) + (1 − 2^−60) is 2 to nearest, above 2
// upward, and below it downward and toward zero. It raises inexact alone.
QUADRATIC_INLINE bool rounds_to_nearest() {
    const double tiny = opaque(0x1p-60);
    return (1.0 + tiny) + (1.0 - tiny) == 2.0;
}

// The caller's environment while the library works in the default one.
class DefaultEnvironment {
public:
    // Saves the caller's environment and enters the default one: to nearest, no flush-to-zero or
    // denormals-are-zero, every exception masked, no flag raised.
    // A caller whose control is the default one already is left in it, the register untouched:
    // only its flags are set right on the way out.
    // With kKeepDirection, the caller's rounding direction is kept, and the rest made default.
    enum Rounding { kToNearest, kKeepDirection };
    explicit DefaultEnvironment(Rounding rounding = kToNearest) {
#if QUADRATIC_MXCSR
        caller_ = _mm_getcsr();
        const unsigned control =
            rounding == kKeepDirection ? kDefaultControl | (caller_ & kDirectionBits) : kDefaultControl;
        entered_ = (caller_ & ~kFlagBits) != control;
        if (entered_) {
            _mm_setcsr(control);
        }
#else
        caller_direction_ = std::fegetround();
        std::feholdexcept(&caller_);
        if (rounding == kToNearest) {
            std::fesetround(FE_TONEAREST);
        }
#endif
    }
    DefaultEnvironment(const DefaultEnvironment&) = delete;
    DefaultEnvironment& operator=(const DefaultEnvironment&) = delete;

    // Gives the caller's environment back, with the flags that the answer implies raised in it.
    ~DefaultEnvironment() {
#if QUADRATIC_MXCSR
        if (!entered_) {
            settle_flags();
            return;
        }
        _mm_setcsr(caller_);
#else
        std::fesetenv(&caller_);
#endif
        raise(implied_);
    }

    Direction direction() const {
#if QUADRATIC_MXCSR
        switch ((caller_ >> 13) & 3) {
            case 1:
                return Direction::kDownward;
            case 2:
                return Direction::kUpward;
            case 3:
                return Direction::kTowardZero;
            default:
                return Direction::kToNearest;
        }
#else
        switch (caller_direction_) {
            case FE_DOWNWARD:
                return Direction::kDownward;
            case FE_UPWARD:
                return Direction::kUpward;
            case FE_TOWARDZERO:
                return Direction::kTowardZero;
            default:
                return Direction::kToNearest;
        }
#endif
    }

    // Whether the caller's environment is the default one but for its flags: then the answers
    // to nearest are already the caller's, and only the flags need care.
    bool caller_is_default() const {
#if QUADRATIC_MXCSR
        return (caller_ & ~kFlagBits) == kDefaultControl;
#else
        return caller_direction_ == FE_TONEAREST;
#endif
    }

    void imply(unsigned flags) { implied_ |= flags; }

    // Operations that raise each flag in the environment that they run in, and trap where it asks.
    static void raise(unsigned flags) {
        if (flags == 0) {
            return;
        }
        volatile double x = 0;
        if ((flags & kOverflow) != 0) {
            x = 0x1p1023;
            x = x * 0x1p1023;
        }
        if ((flags & kUnderflow) != 0) {
            x = 0x1p-1022;
            x = x * 0x1p-60;
        }
        if ((flags & kInexact) != 0) {
            x = 1.0;
            x = x + 0x1p-60;
        }
    }

    // The flags raised since the default environment was entered (and, where the caller's
    // control was the default one, those that the caller had raised before).
    unsigned raised() const {
#if QUADRATIC_MXCSR
        const unsigned status = _mm_getcsr();
        return ((status & 0x20) != 0 ? kInexact : 0) | ((status & 0x10) != 0 ? kUnderflow : 0)
               | ((status & 0x08) != 0 ? kOverflow : 0);
#else
        return (std::fetestexcept(FE_INEXACT) != 0 ? kInexact : 0)
               | (std::fetestexcept(FE_UNDERFLOW) != 0 ? kUnderflow : 0)
               | (std::fetestexcept(FE_OVERFLOW) != 0 ? kOverflow : 0);
#endif
    }

private:
#if QUADRATIC_MXCSR
    // Where the caller's control is the default one (no trap enabled), its flags as they were
    // with the implied ones added: written straight, and only where the steps raised others.
    void settle_flags() const {
        const unsigned wanted = caller_ | ((implied_ & kInexact) != 0 ? 0x20 : 0)
                                | ((implied_ & kUnderflow) != 0 ? 0x10 : 0)
                                | ((implied_ & kOverflow) != 0 ? 0x08 : 0);
        if (_mm_getcsr() != wanted) {
            _mm_setcsr(wanted);
        }
    }
#endif

#if QUADRATIC_MXCSR
    static constexpr unsigned kDefaultControl = 0x1F80;  // every exception masked, to nearest
    static constexpr unsigned kFlagBits = 0x3F;
    static constexpr unsigned kDirectionBits = 0x6000;
    unsigned caller_;
    bool entered_;
#else
    std::fenv_t caller_;
    int caller_direction_;
#endif
    unsigned implied_ = 0;
};

// Inside a DefaultEnvironment that keeps the caller's direction: to nearest for the scope, and
// back to that direction after it. Flags raised inside are left to the DefaultEnvironment,
// which keeps only the implied ones.
class ToNearestScope {
public:
    explicit ToNearestScope(Direction direction) : directed_(direction != Direction::kToNearest) {
        if (directed_) {
#if QUADRATIC_MXCSR
            saved_ = _mm_getcsr();
            _mm_setcsr(saved_ & ~0x6000u);
#else
            saved_ = std::fegetround();
            std::fesetround(FE_TONEAREST);
#endif
        }
    }
    ToNearestScope(const ToNearestScope&) = delete;
    ToNearestScope& operator=(const ToNearestScope&) = delete;
    ~ToNearestScope() {
        if (directed_) {
#if QUADRATIC_MXCSR
            _mm_setcsr(saved_);
#else
            std::fesetround(saved_);
#endif
        }
    }

private:
    bool directed_;
#if QUADRATIC_MXCSR
    unsigned saved_ = 0;
#else
    int saved_ = 0;
#endif
};

// ---------------------------------------------------------------------------------------------
// Directed rounding from the rounding to nearest. `side` is the sign of the exact value less
// `nearest`, its rounding to nearest (an exact zero is +0 with side 0).

// The next double (or float) above x, and below: on the bits, as nextafter and nextafterf
// (which are in libm).
template <class Float>
Float next_up(Float x) {
    using Bits = std::conditional_t<sizeof(Float) == sizeof(std::uint64_t), std::uint64_t, std::uint32_t>;
    if (std::isnan(x) || x == std::numeric_limits<Float>::infinity()) {
        return x;
    }
    if (x == 0) {
        return std::numeric_limits<Float>::denorm_min();
    }
    const auto bits = std::bit_cast<Bits>(x);
    return std::bit_cast<Float>(std::signbit(x) ? bits - 1 : bits + 1);
}

template <class Float>
Float next_down(Float x) {
    return -next_up(-x);
}

// An infinite rounding to nearest stands for a finite exact value beyond the range (every exact
// root is finite), whatever side was found for it: that value lies toward zero from it.
inline int side_of(double nearest, int side) {
    return std::isinf(nearest) ? (std::signbit(nearest) ? 1 : -1) : side;
}

inline double rounded_in(Direction direction, double nearest, int side) {
    side = side_of(nearest, side);
    if (side == 0 || direction == Direction::kToNearest) {
        return nearest;
    }
    if (nearest == 0 && direction == Direction::kTowardZero) {
        return std::copysign(0.0, side);  // an exact value this small is a zero of its sign
    }
    // Toward zero is upward for a negative value, downward for a positive one.
    const bool up =
        direction == Direction::kUpward || (direction == Direction::kTowardZero && std::signbit(nearest));
    if (up) {
        return side > 0 ? next_up(nearest) : nearest;
    }
    return side < 0 ? next_down(nearest) : nearest;
}

// The flags that a value rounded in `direction` implies: inexact unless exact; overflow where
// the exact value is beyond the double range as it rounds; underflow where it is inexact and
// the result lies below the normal range.
inline unsigned flags_of(Direction direction, double nearest, int side) {
    side = side_of(nearest, side);
    if (side == 0 || std::isnan(nearest)) {
        return 0;
    }
    const double result = rounded_in(direction, nearest, side);
    unsigned flags = kInexact;
    if (std::isinf(nearest) || std::isinf(result)) {
        flags |= kOverflow;
    }
    if (std::isless(std::fabs(result), 0x1p-1022)) {
        flags |= kUnderflow;
    }
    return flags;
}

}  // namespace quadratic
