#include "driver/detect_source_type.h"

#include <string>

#include "formats/puz_format.h"
#include "text/charset.h"
#include "text/text_clean.h"

namespace {

// The last extension ("xd" of "v2.xd"), the one the modern formats are named by.
std::string_view last_extension(std::string_view extension) {
  const std::size_t dot = extension.rfind('.');
  return dot == std::string_view::npos ? extension : extension.substr(dot + 1);
}

// The formats told by their names, any letter case. The older two go by the whole extension; the
// modern formats by their last extension: archives name files by date and source
// ("nyt.2026-12-16.ipuz"), and the extension is everything after the first dot.
struct NamedFormat {
  std::string_view extension;
  SourceType type;
  bool whole_extension;
};
constexpr NamedFormat NAMED_FORMATS[] = {
    {"cwe", SRC_CWE, true},   {"htm", SRC_TIMES, true}, {"ipuz", SRC_IPUZ, false},
    {"jpz", SRC_JPZ, false},  {"xml", SRC_JPZ, false},  {"xd", SRC_XD, false},
    {"json", SRC_UNKNOWN, false},  {"html", SRC_UNKNOWN, false},
    {"exolve", SRC_EXOLVE, false},
};

}  // namespace

SourceType source_type_by_extension(std::string_view extension) {
  const std::string_view last = last_extension(extension);
  for (const NamedFormat& format : NAMED_FORMATS) {
    if (equals_ignoring_case(format.whole_extension ? extension : last, format.extension)) return format.type;
  }
  return SRC_UNKNOWN;
}

bool is_json_file(std::string_view extension) { return equals_ignoring_case(last_extension(extension), "json"); }
bool is_page_file(std::string_view extension) { return equals_ignoring_case(last_extension(extension), "html"); }

namespace {

constexpr std::string_view ACROSS_LITE_TAGS[] = {"<ACROSS PUZZLE>", "<ACROSS PUZZLE V2>"};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Whether the last extension is one a format is named by (of any of them, the whole-extension
// ones too: "v2.cwe"). The Across Lite text test leaves such files alone.
bool named_by_extension(std::string_view extension) {
  const std::string_view last = last_extension(extension);
  for (const NamedFormat& format : NAMED_FORMATS) {
    if (equals_ignoring_case(last, format.extension)) return true;
  }
  return false;
}

// The type the older content tests give `head`, which holds at least SIGNATURE_BYTES bytes: plain
// byte comparisons at fixed offsets, case-sensitive; bytes 13 to 19 are not looked at. A file
// named .puz may hold its binary puzzle header after a preamble (puz_header_start).
SourceType older_content_type(std::string_view extension, std::string_view head) {
  if (head.substr(0, 9) == "USA Today") return SRC_USATODAY;
  if (puz_header_start(head, is_puz_extension(extension)) != std::string_view::npos) return SRC_PUZ;
  return SRC_UNKNOWN;
}

}  // namespace

std::optional<bool> starts_as_across_lite_text(std::string_view head, bool whole) {
  if (head.starts_with(BYTE_ORDER_MARK)) head.remove_prefix(BYTE_ORDER_MARK.size());
  std::size_t i = 0;
  for (;;) {  // past blank lines, to the first byte of the first line with more
    while (i < head.size() && is_blank(head[i])) ++i;
    if (i == head.size()) return whole ? std::optional<bool>(false) : std::nullopt;
    if (head[i] != '\n' && head[i] != '\r') break;
    ++i;
  }
  const std::size_t end = head.find_first_of("\r\n", i);
  std::string_view line = head.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
  const std::size_t full = line.size();
  while (!line.empty() && is_blank(line.back())) line.remove_suffix(1);
  const bool line_complete = whole || end != std::string_view::npos;
  for (const std::string_view tag : ACROSS_LITE_TAGS) {
    if (equals_ignoring_case(line, tag)) return line_complete ? std::optional<bool>(true) : std::nullopt;
    // Cut short by the end of `head` within the tag itself: the rest may still come.
    if (!line_complete && line.size() == full && line.size() < tag.size() &&
        equals_ignoring_case(line, tag.substr(0, line.size()))) {
      return std::nullopt;
    }
  }
  return false;
}

bool needs_longer_head(std::string_view extension, std::string_view head) {
  if (is_json_file(extension) || is_page_file(extension)) return true;  // told by the whole file
  if (named_by_extension(extension)) return false;  // every format told by its name is among these
  if (head.size() < SIGNATURE_BYTES || older_content_type(extension, head) != SRC_UNKNOWN) return false;
  if (is_puz_extension(extension) && head.size() < PUZ_PREAMBLE_SEARCH_BYTES) return true;  // a preamble may end later
  return !starts_as_across_lite_text(head, false).has_value();
}

SourceType detect_source_type(std::string_view extension, std::string_view head, Messages& messages) {
  if (is_json_file(extension) || is_page_file(extension)) return SRC_UNKNOWN;
  const SourceType by_name = source_type_by_extension(extension);
  if (by_name != SRC_UNKNOWN) return by_name;
  if (head.size() < SIGNATURE_BYTES) {
    note(messages, "Read failed");
    return SRC_UNKNOWN;
  }
  if (const SourceType by_content = older_content_type(extension, head); by_content != SRC_UNKNOWN) return by_content;
  if (!named_by_extension(extension) && starts_as_across_lite_text(head, true) == true) return SRC_ACROSS_LITE;
  return SRC_UNKNOWN;
}
