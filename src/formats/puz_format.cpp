#include "formats/puz_format.h"

namespace {

constexpr std::size_t SECTION_HEAD_SIZE = 8;  // name, length, checksum

}  // namespace

unsigned puz_byte_at(std::string_view bytes, std::size_t at) {
  return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0u;
}

unsigned puz_word_at(std::string_view bytes, std::size_t at) {
  return puz_byte_at(bytes, at) | (puz_byte_at(bytes, at + 1) << 8);
}

bool puz_header_is_standard(std::string_view header) {
  unsigned checksum = 0;
  for (std::size_t i = PUZ_WIDTH_OFFSET; i < PUZ_HEADER_SIZE; ++i) checksum = puz_checksum_step(checksum, puz_byte_at(header, i));
  return puz_word_at(header, PUZ_HEADER_CHECKSUM_OFFSET) == checksum;
}

std::array<char, 8> puz_masked_checksums(const std::array<std::uint16_t, 4>& checksums) {
  std::array<char, 8> masked{};
  for (std::size_t i = 0; i < 4; ++i) {
    masked[i] = static_cast<char>(PUZ_CHECKSUM_MASK[i] ^ (checksums[i] & 0xFF));
    masked[4 + i] = static_cast<char>(PUZ_CHECKSUM_MASK[4 + i] ^ (checksums[i] >> 8));
  }
  return masked;
}

bool is_puz_extension(std::string_view extension) {
  const std::size_t dot = extension.rfind('.');
  const std::string_view last = dot == std::string_view::npos ? extension : extension.substr(dot + 1);
  if (last.size() != 3) return false;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return lower(last[0]) == 'p' && lower(last[1]) == 'u' && lower(last[2]) == 'z';
}

std::size_t puz_header_start(std::string_view head, bool named_puz) {
  const std::string_view magic_name = PUZ_MAGIC.substr(0, PUZ_MAGIC.size() - 1);
  if (head.size() < PUZ_MAGIC_OFFSET) return std::string_view::npos;
  if (named_puz && head.substr(PUZ_MAGIC_OFFSET, PUZ_MAGIC.size()) != PUZ_MAGIC) {
    const std::size_t found = head.substr(0, PUZ_PREAMBLE_SEARCH_BYTES).find(PUZ_MAGIC, PUZ_MAGIC_OFFSET + 1);
    if (found != std::string_view::npos) return found - PUZ_MAGIC_OFFSET;
  }
  if (head.substr(PUZ_MAGIC_OFFSET, magic_name.size()) == magic_name) return 0;
  return std::string_view::npos;
}

std::vector<PuzSection> puz_sections(std::string_view tail) {
  std::vector<PuzSection> sections;
  std::size_t at = 0;
  while (tail.size() - at >= SECTION_HEAD_SIZE) {
    const std::size_t length = puz_word_at(tail, at + 4);
    const std::size_t data_at = at + SECTION_HEAD_SIZE;
    if (tail.size() - data_at < length + 1 || tail[data_at + length] != '\0') break;
    const std::string_view data = tail.substr(data_at, length);
    if (puz_checksum(data) == puz_word_at(tail, at + 6)) sections.push_back({tail.substr(at, 4), data});
    at = data_at + length + 1;
  }
  return sections;
}
