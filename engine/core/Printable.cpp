/*
 * Makes one pass over the text, copying printable ASCII as it stands and handing bytes from 0x80
 * up to a UTF-8 decoder, whose returned length decides between copying a whole sequence and
 * escaping. Every branch advances by at least one byte, so malformed input cannot stall the loop.
 */
#include "engine/core/Printable.h"

namespace engine {
namespace {
// Takes an unsigned char because a negative value would index outside `digits`; 0x1b gives "1"
// then "b".
void escapeByte(std::string& out, unsigned char c) {
    static const char* digits = "0123456789abcdef";
    out += "\\x";
    out += digits[c >> 4];
    out += digits[c & 15];
}

// The length of the well-formed UTF-8 sequence at `text[i]` (2 to 4), or 0 when there is
// none: overlong forms, surrogates and code points past U+10FFFF are not well-formed.
size_t sequenceAt(std::string_view text, size_t i, char32_t& codePoint) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    char32_t least = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        codePoint = lead & 0x1f;
        least = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        codePoint = lead & 0x0f;
        least = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        codePoint = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    // Must come before the loop, which would otherwise read past the end on a truncated sequence.
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3f);
    }
    // `least` rejects overlong forms the lead byte lets through: e0 80 80 decodes to 0, below
    // 0x800.
    if (codePoint < least || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff)) return 0;
    return length;
}
}  // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (c == '\n' || c == '\r' || c == '\t') {
            out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
            ++i;
            continue;
        }
        char32_t codePoint = 0;
        const size_t length = c >= 0x80 ? sequenceAt(text, i, codePoint) : 0;
        // Length is tested first because a failed decode can leave `codePoint` partly built. The
        // bytes c2 9b decode to U+009B and come out as \xc2\x9b.
        if (length == 0 || codePoint <= 0x9f) {
            // A lone byte that is no character, or a control character: each byte shown.
            for (size_t k = 0; k < (length ? length : 1); ++k) escapeByte(out, static_cast<unsigned char>(text[i + k]));
            i += length ? length : 1;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace engine
