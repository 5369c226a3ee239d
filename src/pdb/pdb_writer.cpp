#include "pdb/pdb_writer.h"

void put_be16(int value, std::string& out) {
  const auto v = static_cast<std::uint16_t>(value);
  out += static_cast<char>(v >> 8);
  out += static_cast<char>(v & 0xFF);
}

void put_be32(std::uint32_t value, std::string& out) {
  out += static_cast<char>(value >> 24);
  out += static_cast<char>((value >> 16) & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
  out += static_cast<char>(value & 0xFF);
}

void put_text_field(std::string& out, std::string_view text, std::size_t field_size) {
  if (field_size == 0) return;
  text = text.substr(0, text.find('\0'));
  text = text.substr(0, field_size - 1);
  out.append(text);
  out.append(field_size - text.size(), '\0');
}

void write_db_header(std::string& out, std::string_view title) {
  put_text_field(out, title, DB_NAME_SIZE);
  put_be16(0, out);  // attributes
  put_be16(0, out);  // version
  put_be32(DB_TIME_STAMP, out);  // created
  put_be32(DB_TIME_STAMP, out);  // modified
  put_be32(0, out);  // last backup
  put_be32(0, out);  // modification number
  put_be32(0, out);  // application-info block: none
  put_be32(0, out);  // sort-info block: none
  out.append(DB_TYPE, 4);
  out.append(DB_CREATOR, 4);
  put_be32(0, out);  // unique-ID seed
  put_be32(0, out);  // next record list: none
  put_be16(1, out);  // one record
  // The record entry: data offset 88, attributes 0x40 (dirty), unique ID 6F 80 00.
  put_be16(0, out);
  put_be16(static_cast<int>(DB_HEADER_SIZE), out);
  put_be16(0x406F, out);
  put_be16(0x8000, out);
  put_be16(0, out);  // gap
}
