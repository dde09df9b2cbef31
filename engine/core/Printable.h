// Text from outside the game (a recording's or a script's line, a downloaded descriptor's
// fields, a store id, a file name) made safe to quote in a message that reaches a terminal or
// a log: control characters are shown as escapes instead of acting (an ESC sequence would
// recolour or move the cursor, a newline would split one message into two that look like
// separate log lines). The result is for reading, not for reading back: a backslash stays as
// it is, so "\x1b" typed in the input and an ESC byte look alike.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Newline, carriage return and tab as \n, \r and \t; every other C0 control character, DEL, a
// C1 control character (U+0080 to U+009F, which some terminals obey as ESC sequences) and
// each byte that is not part of well-formed UTF-8 as \xHH, one escape a byte. Everything else,
// other scripts and emoji included, is kept.
[[nodiscard]] std::string printable(std::string_view text);

}  // namespace engine
