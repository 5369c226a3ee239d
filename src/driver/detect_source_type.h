// Which source format a puzzle file is in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/messages.h"

enum SourceType : std::int16_t {
  SRC_UNKNOWN = 0,
  SRC_USATODAY = 1,
  SRC_CWE = 2,
  SRC_PUZ = 3,
  SRC_TIMES = 4,
  SRC_IPUZ = 5,
  SRC_JPZ = 6,
  SRC_XD = 7,
};

inline constexpr std::size_t SIGNATURE_BYTES = 20;  // how much of a file the content tests read

// SRC_CWE for the extension "cwe", SRC_TIMES for "htm" (any letter case, whole extension);
// SRC_IPUZ, SRC_JPZ and SRC_XD by the last extension ("ipuz"; "jpz" or "xml"; "xd"), any letter
// case, so "nyt.2026-12-16.ipuz" is an ipuz file; SRC_UNKNOWN when only the file's first bytes can
// tell.
SourceType source_type_by_extension(std::string_view extension);

// The type told by the extension or else by `head`, the file's first bytes (at most
// SIGNATURE_BYTES are looked at). `head` is only consulted when the extension does not decide.
// With fewer than SIGNATURE_BYTES bytes adds the line "Read failed" to `messages` and gives
// SRC_UNKNOWN.
SourceType detect_source_type(std::string_view extension, std::string_view head, Messages& messages);
