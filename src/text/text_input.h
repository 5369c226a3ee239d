// The text-mode reading that the line-oriented importers see.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr char TEXT_END_BYTE = 0x1A;  // Ctrl-Z: ends a text input as if the file ended there

// Translates `data` from offset `from` on, in place: the input ends at the first byte 0x1A, and
// every CR byte is dropped wherever it stands. Bytes before `from` are left as they are.
void text_mode_translate(std::string& data, std::size_t from = 0);

// The same on the first `size` bytes at `data`; returns the size after translation.
std::size_t text_mode_translate(char* data, std::size_t size, std::size_t from = 0);

// `text` without its CR bytes: `text` itself when it holds none, else a copy in `scratch`. For
// input that is read as text a line at a time; ending it at 0x1A is the caller's part.
std::string_view drop_carriage_returns(std::string_view text, std::string& scratch);
