// The statuses of the two file functions, which the texts tell apart as well.
#pragma once

namespace quadratic {

// Statuses of read_coefficients.
enum class ReadStatus {
    kOk = 0,
    kCannotOpen = -1,
    kTooFewNumbers = -2,
    kExtraCharacters = -3,
};

// Statuses of write_results.
enum class WriteStatus {
    kOk = 0,
    kFailed = -1,
};

}  // namespace quadratic
