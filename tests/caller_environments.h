// The floating-point environments that a caller of the library may set, for the tests: each
// rounding direction, with x86's flush-to-zero and denormals-are-zero bits on or off, and the
// invalid and divide-by-zero traps enabled throughout, so that a call that raised either kills
// the test. Set and read through MXCSR, as on Linux so on Windows.
#pragma once

#include <immintrin.h>

#include <cfenv>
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

enum class Direction { kToNearest, kUpward, kDownward, kTowardZero };

struct Environment {
    Direction direction;
    bool flush_to_zero;
    bool denormals_are_zero;

    std::string name() const {
        static const char* const kNames[] = {"to nearest", "upward", "downward", "toward zero"};
        std::string text = kNames[static_cast<int>(direction)];
        if (flush_to_zero) {
            text += ", flush-to-zero";
        }
        if (denormals_are_zero) {
            text += ", denormals-are-zero";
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

// The MXCSR of an environment, its flags clear and the two traps enabled.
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
    return control;
}

// While it lives, the environment is the caller's: set on construction, the test's own given
// back on destruction. Nothing but calls of the library should run inside.
class InEnvironment {
public:
    explicit InEnvironment(const Environment& environment) : saved_(_mm_getcsr()), control_(control_of(environment)) {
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

}  // namespace caller_environments
