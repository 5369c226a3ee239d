#include "driver/detect_source_type.h"

#include "text/text_clean.h"

namespace {

// The last extension ("xd" of "v2.xd"), the one the modern formats are named by.
std::string_view last_extension(std::string_view extension) {
  const std::size_t dot = extension.rfind('.');
  return dot == std::string_view::npos ? extension : extension.substr(dot + 1);
}

}  // namespace

SourceType source_type_by_extension(std::string_view extension) {
  if (equals_ignoring_case(extension, "cwe")) return SRC_CWE;
  if (equals_ignoring_case(extension, "htm")) return SRC_TIMES;
  // The modern formats are named by their last extension: archives name files by date and source
  // ("nyt.2026-12-16.ipuz"), and the extension is everything after the first dot.
  const std::string_view last = last_extension(extension);
  if (equals_ignoring_case(last, "ipuz")) return SRC_IPUZ;
  if (equals_ignoring_case(last, "jpz") || equals_ignoring_case(last, "xml")) return SRC_JPZ;
  if (equals_ignoring_case(last, "xd")) return SRC_XD;
  if (equals_ignoring_case(last, "json") || equals_ignoring_case(last, "html")) return SRC_GUARDIAN;
  return SRC_UNKNOWN;
}

bool is_guardian_page(std::string_view extension) { return equals_ignoring_case(last_extension(extension), "html"); }

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr std::string_view ACROSS_TAGS[] = {"<ACROSS PUZZLE>", "<ACROSS PUZZLE V2>"};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The formats told by their names, which the Across Lite text test leaves alone.
bool named_by_extension(std::string_view extension) {
  const std::string_view last = last_extension(extension);
  for (const std::string_view named : {"cwe", "htm", "ipuz", "jpz", "xml", "xd", "json", "html"}) {
    if (equals_ignoring_case(last, named)) return true;
  }
  return false;
}

bool older_content_test_matches(std::string_view head) {
  // Plain byte comparisons at fixed offsets, case-sensitive; bytes 13 to 19 are not looked at.
  return head.substr(0, 9) == "USA Today" || head.substr(2, 11) == "ACROSS&DOWN";
}

}  // namespace

std::optional<bool> starts_as_across_text(std::string_view head, bool whole) {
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
  for (const std::string_view tag : ACROSS_TAGS) {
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
  if (named_by_extension(extension)) return false;  // every format told by its name is among these
  if (head.size() < SIGNATURE_BYTES || older_content_test_matches(head)) return false;
  return !starts_as_across_text(head, false).has_value();
}

SourceType detect_source_type(std::string_view extension, std::string_view head, Messages& messages) {
  const SourceType by_name = source_type_by_extension(extension);
  if (by_name != SRC_UNKNOWN) return by_name;
  if (head.size() < SIGNATURE_BYTES) {
    note(messages, "Read failed");
    return SRC_UNKNOWN;
  }
  // Plain byte comparisons at fixed offsets, case-sensitive; bytes 13 to 19 are not looked at.
  if (head.substr(0, 9) == "USA Today") return SRC_USATODAY;
  if (head.substr(2, 11) == "ACROSS&DOWN") return SRC_PUZ;
  if (!named_by_extension(extension) && starts_as_across_text(head, true) == true) return SRC_ACROSS;
  return SRC_UNKNOWN;
}
