#pragma once

#include <cstddef>
#include <string>

// Device strings are bytes from the network. Wherever they become text, one
// rule decides what is valid UTF-8 and what is not.

struct Utf8Step
{
    // Bytes taken: a whole valid sequence, or the longest start of one that
    // is cut short or broken (at least one byte), which counts as one error.
    size_t length = 0;
    bool valid = false;
};

// The step at `at` (less than bytes.size()). Overlong forms, surrogates and
// anything beyond U+10FFFF are invalid.
Utf8Step utf8StepAt(const std::string& bytes, size_t at);

// The bytes with every invalid step written as U+FFFD.
std::string validUtf8(const std::string& bytes);
