/*
 * Pins down the exact bytes of the big-endian writers and of the database prologue. Expected
 * strings that contain NUL bytes are built with explicit lengths, as a plain literal would end at
 * the first NUL. The prologue tests split the output at offset 32, so the padded name is checked
 * apart from the fixed bytes after it.
 */
#include "pdb/pdb_writer.h"

#include <gtest/gtest.h>

#include "pdb/crossword_record.h"

namespace {

std::string be16(int value) {
  std::string out;
  put_be16(value, out);
  return out;
}

TEST(PutBe16, WritesHighByteFirst) {
  EXPECT_EQ(std::string("\x00\x01", 2), be16(1));
  EXPECT_EQ(std::string("\x01\x00", 2), be16(256));
  EXPECT_EQ(std::string("\xFF\xFF", 2), be16(-1));
  EXPECT_EQ(std::string("\x12\x34", 2), be16(0x51234));  // only the low 16 bits
}

TEST(PutBe32, WritesMostSignificantByteFirst) {
  std::string out;
  put_be32(0xAE44D106, out);
  // A plain literal is enough here, since none of the four bytes is zero.
  EXPECT_EQ("\xAE\x44\xD1\x06", out);
}

TEST(WriteDbHeader, WritesTheFixedPrologue) {
  std::string out;
  write_db_header(out, "Sunday");
  ASSERT_EQ(88u, out.size());
  EXPECT_EQ(std::string("Sunday") + std::string(26, '\0'), out.substr(0, 32));
  // 12 + 16 + 8 + 8 + 12 = 56 bytes, the prologue without its 32-byte name.
  const std::string fixed =
      std::string("\0\0\0\0\xAE\x44\xD1\x06\xAE\x44\xD1\x06", 12) + std::string(16, '\0') + "DATaXWrd" +
      std::string(8, '\0') + std::string("\x00\x01\x00\x00\x00\x58\x40\x6F\x80\x00\x00\x00", 12);
  EXPECT_EQ(fixed, out.substr(32));
}

TEST(WriteDbHeader, CutsTheNameTo31Bytes) {
  struct Case {
    std::string title;
    std::string name;
  };
  const Case cases[] = {
      {"", std::string(32, '\0')},
      {std::string(31, 'a'), std::string(31, 'a') + '\0'},
      {std::string(32, 'b'), std::string(31, 'b') + '\0'},
      {std::string(100, 'c'), std::string(31, 'c') + '\0'},
      {std::string("ab\0cd", 5), std::string("ab") + std::string(30, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    std::string out;
    write_db_header(out, c.title);
    EXPECT_EQ(88u, out.size());
    EXPECT_EQ(c.name, out.substr(0, 32));
  }
}

}  // namespace
