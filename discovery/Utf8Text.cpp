/*
 * Walks through bytes step by step, checking each sequence against the range its lead byte
 * permits, and replaces every broken step with U+FFFD. Each step takes at least one byte, so the
 * loop in validUtf8 always reaches the end.
 */
#include "Utf8Text.h"

Utf8Step utf8StepAt(const std::string& bytes, size_t at)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return {1, true};
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    // 0xc0 and 0xc1 are left out because they could only start overlong two-byte forms.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : 0x80;   // no overlong forms
        high = lead == 0xed ? 0x9f : 0xbf;  // no surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;  // nothing beyond U+10FFFF
    } else {
        return {1, false};
    }
    // The second byte has the lead's own range, the others 0x80 to 0xbf.
    for (size_t i = 1; i < length; ++i) {
        const bool fits = at + i < bytes.size() && byte(at + i) >= (i == 1 ? low : 0x80) &&
                          byte(at + i) <= (i == 1 ? high : 0xbf);
        // The byte that fails is not taken and gets a step of its own: e2 82 41 gives a broken
        // step of 2, then a valid "A".
        if (!fits)
            return {i, false};
    }
    return {length, true};
}

std::string validUtf8(const std::string& bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (size_t at = 0; at < bytes.size();) {
        const auto step = utf8StepAt(bytes, at);
        if (step.valid)
            text.append(bytes, at, step.length);
        else
            text += "\xef\xbf\xbd";
        at += step.length;
    }
    return text;
}
