/*
 * Maps a solve's outcome to the code written in the report, and tells whether the discriminant
 * decided it.
 */
#include "result_codes.h"

namespace quadratic {

int result_code(Outcome outcome) {
    switch (outcome) {
        case Outcome::kNotQuadratic:
        case Outcome::kEveryNumberSolves:
            return kResultNotQuadratic;
        case Outcome::kPurelyImaginaryRoots:
            return kResultNoRealRoots;
        case Outcome::kTwoRoots:
            return kResultTwoRoots;
        case Outcome::kZeroConstant:
        case Outcome::kOneRoot:
            return kResultOneRoot;
        case Outcome::kNoRoots:
            break;
    }
    // Reached by kNoRoots, and by any value no case names, so every path returns a code.
    return kResultNoRoots;
}

// Names only the exceptions: an outcome added later counts as decided unless excluded here.
bool decided_by_discriminant(Outcome outcome) {
    return outcome != Outcome::kNotQuadratic && outcome != Outcome::kEveryNumberSolves
           && outcome != Outcome::kZeroConstant;
}

}  // namespace quadratic
