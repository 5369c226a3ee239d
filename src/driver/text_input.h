// The text-mode reading that the line-oriented importers see.
#pragma once

#include <cstddef>
#include <string>

inline constexpr char TEXT_END_BYTE = 0x1A;  // Ctrl-Z: ends a text input as if the file ended there

// Translates `data` from offset `from` on, in place: the input ends at the first byte 0x1A, and
// every CR byte is dropped wherever it stands. Bytes before `from` are left as they are.
void text_mode_translate(std::string& data, std::size_t from = 0);
