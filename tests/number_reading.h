// Reading one number text through the program's reader, for the tests of number texts.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "equation_files.h"
#include "test_support.h"

namespace test_support {

// The text read as the coefficient a of the file "<text> 0 -1" in the directory, quietly; nothing
// when the reader refused it.
inline std::optional<double> read_as_coefficient(const ScratchDirectory& dir, const std::string& text) {
    write_file(dir / "input.txt", text + " 0 -1");
    double a = 0;
    double b = 0;
    double c = 0;
    testing::internal::CaptureStdout();
    const quadratic::ReadStatus status = read_coefficients((dir / "input.txt").string().c_str(), &a, &b, &c);
    testing::internal::GetCapturedStdout();
    return status == quadratic::ReadStatus::kOk ? std::optional<double>(a) : std::nullopt;
}

// The double in C's hexadecimal notation, every bit shown.
inline std::string hexadecimal(double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", x);
    return text;
}

// The start of a long text, for a failure's message.
inline std::string abbreviated(const std::string& text) {
    return text.size() > 120 ? text.substr(0, 120) + "…" : text;
}

}  // namespace test_support
