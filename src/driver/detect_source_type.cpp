#include "driver/detect_source_type.h"

#include "text/text_clean.h"

SourceType source_type_by_extension(std::string_view extension) {
  if (equals_ignoring_case(extension, "cwe")) return SRC_CWE;
  if (equals_ignoring_case(extension, "htm")) return SRC_TIMES;
  // The modern formats are named by their last extension: archives name files by date and source
  // ("nyt.2026-12-16.ipuz"), and the extension is everything after the first dot.
  const std::size_t dot = extension.rfind('.');
  const std::string_view last = dot == std::string_view::npos ? extension : extension.substr(dot + 1);
  if (equals_ignoring_case(last, "ipuz")) return SRC_IPUZ;
  if (equals_ignoring_case(last, "jpz") || equals_ignoring_case(last, "xml")) return SRC_JPZ;
  if (equals_ignoring_case(last, "xd")) return SRC_XD;
  return SRC_UNKNOWN;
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
  return SRC_UNKNOWN;
}
