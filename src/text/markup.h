// Cleaning the texts of the modern formats (titles, notes, clues) into what the handheld shows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Both cleanings read the characters U+0080..U+009F as the numeric references 128..159 are read,
// as the Windows-1252 characters of those bytes (C1Chars::WINDOWS_1252: U+0092 is ’, and the five
// bytes without a character become spaces), whether the text holds them or a reference names them.

// HTML-bearing UTF-8 text (ipuz and JPZ texts) into cleaned Windows-1252: tags removed (<br>
// becomes a space), entities decoded (the named entities of HTML 4 and numeric ones, where 128..159
// stand for the Windows-1252 characters of those bytes as in browsers; an entity that is not
// recognised stays as written), then the character-set conversion, then tidy_spaces. Linear time.
std::string clean_html_text(std::string_view utf8);
// The same, appended to `out`: what was there before is left as it stands. A caller building many
// texts reuses one buffer instead of making a string for each.
void append_clean_html_text(std::string_view utf8, std::string& out);

// Plain UTF-8 text (no markup) into cleaned Windows-1252: the character-set conversion, then
// tidy_spaces.
std::string clean_plain_text(std::string_view utf8);
void append_clean_plain_text(std::string_view utf8, std::string& out);

// Appends `text` to `out` with its character references decoded into UTF-8, the way
// append_clean_html_text decodes them (named HTML 4 entities and numeric references, each ending
// in ';'; one that is not recognised stays as written). Nothing else changes: tags, bytes that are
// not UTF-8 and the text a reference decodes to are kept as they are. Linear time.
void append_decoded_references(std::string_view text, std::string& out);

// In place on Windows-1252 text: control characters become spaces, runs of spaces become one
// space (the no-break space 0xA0 is kept as it is), leading and trailing spaces are cut. Only the
// part from `from` on is tidied, as a text of its own; the bytes before it stay as they are.
void tidy_spaces(std::string& text, std::size_t from = 0);
