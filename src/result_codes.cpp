/*
 * Turns a solver outcome into the number that goes to the report, and separately tells whether the
 * discriminant decided it.
 */
#include "result_codes.h"

namespace quadratic {

int result_code(Outcome outcome) {
    switch (outcome) {
        case Outcome::kNoEquation:
            return kResultNotQuadratic;
        case Outcome::kNoRealRoots:
            return kResultNoRealRoots;
        case Outcome::kTwoRoots:
            return kResultTwoRoots;
        case Outcome::kZeroConstant:
        case Outcome::kOneRoot:
            return kResultOneRoot;
        case Outcome::kNoRoots:
            break;
    }
    // Reached by kNoRoots, and by a value outside the enumeration.
    return kResultNoRoots;
}

// Needs the outcome itself: kZeroConstant and kOneRoot share a result code but differ here.
bool decided_by_discriminant(Outcome outcome) {
    return outcome != Outcome::kNoEquation && outcome != Outcome::kZeroConstant;
}

}  // namespace quadratic
