// The binary puzzle file (the Across Lite layout), as its readers and its writer share it: a
// 52-byte header, the solution grid, the player's grid (width x height bytes each, row-major),
// then NUL-terminated strings: title, author, copyright, the clues in the format's order, the
// notepad. Extra sections may follow. Every number is little-endian.
//
// Header:  0x00 file checksum          0x02 "ACROSS&DOWN\0"      0x0E header checksum
//          0x10 eight masked checksum bytes ("ICHEATED")       0x18 version, "1.3\0"
//          0x1C reserved word          0x1E checksum of a locked puzzle's real letters
//          0x20 twelve reserved bytes  0x2C width  0x2D height  0x2E clue count
//          0x30 puzzle type            0x32 solution state
//
// Every checksum is one running sum over bytes (checksum_step): rotate the 16 bits right by one,
// then add the byte. The header checksum covers bytes 0x2C..0x33. An extra section is a 4-byte
// name, its length and the checksum of its data (two words), the data, and a NUL.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

inline constexpr std::size_t PUZ_FILE_CHECKSUM_OFFSET = 0x00;
inline constexpr std::size_t PUZ_MAGIC_OFFSET = 0x02;
inline constexpr std::string_view PUZ_MAGIC{"ACROSS&DOWN\0", 12};
inline constexpr std::size_t PUZ_HEADER_CHECKSUM_OFFSET = 0x0E;  // its low byte was once the solution state
inline constexpr std::size_t PUZ_MASKED_CHECKSUMS_OFFSET = 0x10;
inline constexpr std::size_t PUZ_VERSION_OFFSET = 0x18;
inline constexpr std::size_t PUZ_LOCKED_CHECKSUM_OFFSET = 0x1E;
inline constexpr std::size_t PUZ_WIDTH_OFFSET = 0x2C;
inline constexpr std::size_t PUZ_HEIGHT_OFFSET = 0x2D;
inline constexpr std::size_t PUZ_CLUE_COUNT_OFFSET = 0x2E;
inline constexpr std::size_t PUZ_TYPE_OFFSET = 0x30;
inline constexpr std::size_t PUZ_SOLUTION_STATE_OFFSET = 0x32;
inline constexpr std::size_t PUZ_HEADER_SIZE = 0x34;  // the solution grid starts here

// The puzzle type word.
inline constexpr unsigned PUZ_TYPE_NORMAL = 0x0001;
inline constexpr unsigned PUZ_TYPE_DIAGRAMLESS = 0x0401;

// The solution state word of a standard header: the solution is given, or none is; every other
// value means the letters are locked (scrambled with a key), PUZ_SOLUTION_LOCKED as lockers write.
inline constexpr unsigned PUZ_SOLUTION_GIVEN = 0;
inline constexpr unsigned PUZ_SOLUTION_NONE = 2;
inline constexpr unsigned PUZ_SOLUTION_LOCKED = 4;

// The bytes a header without a matching checksum (an older file) keeps at byte 14 when its
// solution is present; any other value there means scrambled.
inline constexpr unsigned PUZ_OLD_STATE_PRESENT_1 = 1;
inline constexpr unsigned PUZ_OLD_STATE_PRESENT_2 = 2;

// The mask of the eight checksum bytes at 0x10.
inline constexpr std::string_view PUZ_CHECKSUM_MASK = "ICHEATED";

// How far into a .puz file a preamble may push the header's "ACROSS&DOWN\0".
inline constexpr std::size_t PUZ_PREAMBLE_SEARCH_BYTES = 1024;

// The extra sections the importer reads: circled squares (GEXT, bit 0x80 of a square's byte),
// squares of several letters (GRBS, one byte a square: n > 0 is RTBL entry n - 1) and their table
// (RTBL, "%2d:WORD;" entries).
inline constexpr std::string_view PUZ_SECTION_GEXT = "GEXT";
inline constexpr std::string_view PUZ_SECTION_GRBS = "GRBS";
inline constexpr std::string_view PUZ_SECTION_RTBL = "RTBL";
inline constexpr unsigned PUZ_GEXT_CIRCLED = 0x80;

// One step of every checksum of the file: the 16 bits rotated right by one, plus the byte.
constexpr unsigned puz_checksum_step(unsigned checksum, unsigned byte) {
  return (((checksum >> 1) | ((checksum & 1) << 15)) + byte) & 0xFFFF;
}

// The running checksum of `bytes` continued from `checksum`.
constexpr unsigned puz_checksum(std::string_view bytes, unsigned checksum = 0) {
  for (const char b : bytes) checksum = puz_checksum_step(checksum, static_cast<unsigned char>(b));
  return checksum;
}

// The byte at `at` of `bytes`, 0 past the end.
unsigned puz_byte_at(std::string_view bytes, std::size_t at);

// The little-endian word at `at` of `bytes`, a byte past the end counting as 0.
unsigned puz_word_at(std::string_view bytes, std::size_t at);

// Whether `header` (at least the bytes up to 0x34, missing ones counting as 0) is standard: the
// checksum at 0x0E is the checksum of bytes 0x2C..0x33.
bool puz_header_is_standard(std::string_view header);

// The eight bytes at 0x10: the low bytes, then the high bytes, of the header, solution, grid and
// text checksums, each masked with a letter of "ICHEATED".
std::array<char, 8> puz_masked_checksums(const std::array<std::uint16_t, 4>& checksums);

// Whether a file named with `extension` (everything after the name's first dot) is named as a
// binary puzzle: its last extension is "puz", any letter case.
bool is_puz_extension(std::string_view extension);

// Where the header of a binary puzzle file starts: 0 when "ACROSS&DOWN" stands at byte 2. A file
// whose last extension is puz (`named_puz`) may carry a preamble, a line before the header: when
// byte 2 does not start "ACROSS&DOWN\0" and it occurs further on, wholly within the first 1,024
// bytes, the header starts two bytes before it. npos for every other file.
std::size_t puz_header_start(std::string_view head, bool named_puz);

// An extra section whose length and checksum hold.
struct PuzSection {
  std::string_view name;  // four bytes
  std::string_view data;
};

// The extra sections of `tail`, the bytes after the notepad's NUL, in order. A section whose
// checksum does not hold is skipped; one that does not fit (too short a tail, no NUL after its
// data) ends the list, as nothing after it can be found.
std::vector<PuzSection> puz_sections(std::string_view tail);
