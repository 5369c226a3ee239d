// Showing arbitrary bytes of a database to a person on one line, in the reader's messages.
#pragma once

#include <string>
#include <string_view>

// `bytes` with every byte outside 32..126 written as an escape: \n for a line feed, \r for a
// carriage return, \t for a tab, \xHH (two lower-case hex digits) for any other; a backslash is
// written \\ so that the result reads back unambiguously. No character set is assumed.
std::string escape_text(std::string_view bytes);
