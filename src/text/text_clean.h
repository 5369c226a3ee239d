// Small cleaners and comparisons for lines and fragments of puzzle text, shared by the importers
// and the source detection.
//
// Text is 8-bit bytes with no character set. Callers cut a line at its first NUL before handing
// it here, so a view's bytes are exactly the text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Replaces every byte outside 32..126 (as unsigned) by a space, in place.
void to_printable(std::string& text);

// Copies `src` with every comma written as " , ", so that a tokenizer that merges runs of commas
// still sees one field between two adjacent commas and one before a leading or after a trailing comma.
std::string space_commas(std::string_view src);

// The text without its leading and trailing blanks: space, tab, LF and CR only.
std::string_view trim_whitespace(std::string_view text);

// Whether `a` and `b` are the same text when ASCII letters are compared without their case
// ("Across" and "ACROSS"; other bytes must be equal).
bool equals_ignoring_case(std::string_view a, std::string_view b);

// The text after the first double quote, up to the next double quote or the end of `src`, and at
// most `capacity` - 1 bytes of it. No value when `src` holds no double quote.
std::optional<std::string> extract_quoted(std::string_view src, std::size_t capacity);

// Copies `src` without its markup runs: each '<' up to and including the next '>'. An unclosed '<'
// drops the rest; a '>' that no '<' opened is kept.
std::string strip_markup(std::string_view src);

// The same into `dst`, which is cleared first, so that a caller going through many lines can
// reuse one buffer.
void strip_markup(std::string_view src, std::string& dst);

// The line without the LF and CR bytes at its very end.
std::string_view chop_line_end(std::string_view line);
