#include "engine/core/Printable.h"

#include <gtest/gtest.h>

using engine::printable;

TEST(Printable, ControlCharactersAreShownAndTextIsKept) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"UI/Main Canves/CutButton", "UI/Main Canves/CutButton"},
        {"", ""},
        {"\x1b[2J\x1b[31mred", "\\x1b[2J\\x1b[31mred"},      // clears the screen, recolours
        {"id\nwarning: forged", "id\\nwarning: forged"},    // would read as a second log line
        {"a\rb\tc", "a\\rb\\tc"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"bell\x07 del\x7f", "bell\\x07 del\\x7f"},
        {"\xc2\x9b" "31m", "\\xc2\\x9b31m"},                 // U+009B, a terminal's one-byte CSI
        {"\xc2\x85", "\\xc2\\x85"},                           // U+0085, a next-line
        {"caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x90\xba", "caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x90\xba"},
        {"\xc2\xa0", "\xc2\xa0"},                             // U+00A0, the first past the C1 range
        {"\xff\xfe", "\\xff\\xfe"},                           // never in UTF-8
        {"\x9b" "31m", "\\x9b31m"},                           // a lone continuation byte
        {"\xc3", "\\xc3"},                                    // a sequence cut short at the end
        {"\xc3(", "\\xc3("},                                  // ... or by a character
        {"\xc0\x8a", "\\xc0\\x8a"},                           // an overlong newline
        {"\xe0\x80\x8a", "\\xe0\\x80\\x8a"},                  // ... in three bytes
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                  // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},         // past U+10FFFF
        {"back\\slash", "back\\slash"},                      // kept: the result is for reading
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        const std::string out = printable(c.in);
        EXPECT_EQ(out, c.out);
        for (unsigned char b : out) EXPECT_TRUE(b >= 0x20 && b != 0x7f) << "a control byte got through";
        EXPECT_EQ(printable(out), out) << "escaping twice changes nothing";
    }
}
