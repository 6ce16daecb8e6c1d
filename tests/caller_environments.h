// The floating-point environments that a caller of the library may set, for the tests: each
// rounding direction, with x86's flush-to-zero and denormals-are-zero bits on or off, and the
// invalid and divide-by-zero traps enabled throughout, so that a call that raised either kills
// the test. Set and read through MXCSR, as on Linux so on Windows.
#pragma once

#include <immintrin.h>

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace caller_environments {

inline constexpr unsigned kInvalid = 0x01;
inline constexpr unsigned kDivideByZero = 0x04;
inline constexpr unsigned kOverflow = 0x08;
inline constexpr unsigned kUnderflow = 0x10;
inline constexpr unsigned kInexact = 0x20;
inline constexpr unsigned kFlags = 0x3F;
inline constexpr unsigned kDenormalsAreZero = 0x40;
inline constexpr unsigned kFlushToZero = 0x8000;
inline constexpr unsigned kInvalidMask = 0x80;
inline constexpr unsigned kDivideByZeroMask = 0x200;
inline constexpr unsigned kOverflowMask = 0x400;
inline constexpr unsigned kUnderflowMask = 0x800;

enum class Direction { kToNearest, kUpward, kDownward, kTowardZero };

struct Environment {
    Direction direction;
    bool flush_to_zero;
    bool denormals_are_zero;
    bool overflow_and_underflow_trapped = false;  // the invalid and divide-by-zero traps always are

    std::string name() const {
        static const char* const kNames[] = {"to nearest", "upward", "downward", "toward zero"};
        std::string text = kNames[static_cast<int>(direction)];
        if (flush_to_zero) {
            text += ", flush-to-zero";
        }
        if (denormals_are_zero) {
            text += ", denormals-are-zero";
        }
        if (overflow_and_underflow_trapped) {
            text += ", overflow and underflow trapped";
        }
        return text;
    }
};

// Every direction with both bits off and both on, and to nearest with each alone.
inline std::vector<Environment> every_environment() {
    std::vector<Environment> environments;
    for (const Direction direction :
         {Direction::kToNearest, Direction::kUpward, Direction::kDownward, Direction::kTowardZero}) {
        environments.push_back({direction, false, false});
        environments.push_back({direction, true, true});
    }
    environments.push_back({Direction::kToNearest, true, false});
    environments.push_back({Direction::kToNearest, false, true});
    return environments;
}

// The MXCSR of an environment, its flags clear and the invalid and divide-by-zero traps enabled.
inline unsigned control_of(const Environment& environment) {
    static const unsigned kRounding[] = {0x0000, 0x4000, 0x2000, 0x6000};
    unsigned control = 0x1F80 | kRounding[static_cast<int>(environment.direction)];
    control &= ~(kInvalidMask | kDivideByZeroMask);
    if (environment.flush_to_zero) {
        control |= kFlushToZero;
    }
    if (environment.denormals_are_zero) {
        control |= kDenormalsAreZero;
    }
    if (environment.overflow_and_underflow_trapped) {
        control &= ~(kOverflowMask | kUnderflowMask);
    }
    return control;
}

// While it lives, the environment is the caller's: set on construction, the test's own given
// back on destruction. Nothing but calls of the library should run inside.
class InEnvironment {
public:
    explicit InEnvironment(const Environment& environment)
        : saved_(_mm_getcsr()), control_(control_of(environment)) {
        _mm_setcsr(control_);
    }
    InEnvironment(const InEnvironment&) = delete;
    InEnvironment& operator=(const InEnvironment&) = delete;
    ~InEnvironment() { _mm_setcsr(saved_); }

    // The flags raised since the last call of this, and the control bits that must be unchanged.
    unsigned take_flags() {
        const unsigned status = _mm_getcsr();
        _mm_setcsr(control_);
        return status & kFlags;
    }
    bool control_kept() const { return (_mm_getcsr() & ~kFlags) == control_; }

private:
    unsigned saved_;
    unsigned control_;
};

// What is wrong with the flags that a call raised, beside the parts that it gave, or "" where
// nothing is: invalid and divide-by-zero never, overflow only beside an infinite or largest
// part and always beside an infinite one, underflow only beside one below the normal range (or
// 0). Inexact is not judged.
inline std::string unimplied_flags(unsigned flags, std::initializer_list<double> parts) {
    bool infinite = false;
    bool largest = false;
    bool tiny = false;
    for (const double part : parts) {
        infinite |= std::isinf(part);
        largest |= std::fabs(part) == DBL_MAX;
        tiny |= std::fabs(part) < DBL_MIN;
    }
    if ((flags & kInvalid) != 0) {
        return "invalid raised";
    }
    if ((flags & kDivideByZero) != 0) {
        return "divide-by-zero raised";
    }
    if ((flags & kOverflow) != 0 && !infinite && !largest) {
        return "overflow raised";
    }
    if ((flags & kOverflow) == 0 && infinite) {
        return "overflow not raised";
    }
    if ((flags & kUnderflow) != 0 && !tiny) {
        return "underflow raised";
    }
    return "";
}

}  // namespace caller_environments
