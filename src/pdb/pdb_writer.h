// The Palm database prologue and the big-endian writers through which every number of the output goes.
//
// An output database holds one record. The prologue is the 78-byte database header, a record list
// with one entry and two gap bytes: 88 bytes, so the record always starts at file offset 88.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::size_t DB_HEADER_SIZE = 88;
inline constexpr std::size_t DB_NAME_SIZE = 32;          // holds at most 31 bytes of name and a NUL
inline constexpr std::uint32_t DB_TIME_STAMP = 0xAE44D106;  // 1996-08-24 15:32:22, seconds since 1904
inline constexpr char DB_TYPE[] = "DATa";
inline constexpr char DB_CREATOR[] = "XWrd";

// Where the prologue keeps what a reader checks.
inline constexpr std::size_t DB_TYPE_OFFSET = 60;          // 4 characters, then the creator's 4
inline constexpr std::size_t DB_CREATOR_OFFSET = 64;
inline constexpr std::size_t DB_RECORD_COUNT_OFFSET = 76;  // 16-bit count of records
inline constexpr std::size_t DB_RECORD_DATA_OFFSET = 78;   // 32-bit file offset of record 0's data

// Appends the low 16 bits of `value` (two's complement for negatives), high byte first.
void put_be16(int value, std::string& out);

// Appends the 32 bits of `value`, most significant byte first.
void put_be32(std::uint32_t value, std::string& out);

// Appends the 88-byte prologue. The database name is `title` up to its first NUL, cut to 31 bytes.
void write_db_header(std::string& out, std::string_view title);

// Appends `text` (up to its first NUL, at most `field_size` - 1 bytes) and zero bytes up to
// `field_size`, so a fixed text field always ends in a NUL.
void put_text_field(std::string& out, std::string_view text, std::size_t field_size);
