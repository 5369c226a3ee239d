// Which source format a puzzle file is in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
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
  SRC_ACROSS_LITE = 8,
  SRC_GUARDIAN = 9,  // the Guardian's crossword JSON, or its saved page
  SRC_XWORDINFO = 10,
  SRC_PUZZLEME = 11,  // a PuzzleMe crossword's JSON, or its saved page
  SRC_NYT = 12,       // the New York Times crossword JSON
  SRC_EXOLVE = 13,    // an Exolve crossword: a .exolve file, or a page holding one
};

inline constexpr std::size_t SIGNATURE_BYTES = 20;  // how much of a file the content tests read

// SRC_CWE for the extension "cwe", SRC_TIMES for "htm" (any letter case, whole extension);
// SRC_IPUZ, SRC_JPZ, SRC_XD and SRC_GUARDIAN by the last extension ("ipuz"; "jpz" or "xml"; "xd";
// "html"), any letter case, so "nyt.2026-12-16.ipuz" is an ipuz file; SRC_UNKNOWN when only the
// file's bytes can tell (a .json file is told by its top-level object).
SourceType source_type_by_extension(std::string_view extension);

// Whether a file of SRC_GUARDIAN named with `extension` is the saved page (the last extension
// "html", any letter case) rather than the JSON file.
bool is_guardian_page(std::string_view extension);

// The type told by the extension or else by `head`, the file's first bytes. `head` is only
// consulted when the extension does not decide. A file whose last extension is "json" (any letter
// case) is told by its top-level object, `head` being the whole file (see json_puzzle): SRC_IPUZ,
// SRC_GUARDIAN or SRC_XWORDINFO, or SRC_UNKNOWN with the refusal "This probably isn't a crossword
// JSON file: <what>. Aborting". Otherwise: its first SIGNATURE_BYTES bytes for the USA Today
// and binary puzzle tests (of a file whose last extension is puz, its first 1,024 bytes for a
// header after a preamble: puz_header_start), then, when the last extension is none of the formats named by one (cwe,
// htm, ipuz, jpz, xml, xd, json, html), its first line for an Across Lite text (see
// starts_as_across_lite_text).
// With fewer than SIGNATURE_BYTES bytes adds the line "Read failed" to `messages` and gives
// SRC_UNKNOWN.
SourceType detect_source_type(std::string_view extension, std::string_view head, Messages& messages);

// Whether `head`, the first bytes of a file, begins an Across Lite text: after an optional UTF-8
// byte-order mark and any blank lines (spaces and tabs only), the first line, trimmed of spaces and
// tabs, is "<ACROSS PUZZLE>" or "<ACROSS PUZZLE V2>" in any letter case. Lines end at LF or CR.
// When `head` is not the whole file (`whole` false) and ends before the answer is known, no value:
// more of the file is needed.
std::optional<bool> starts_as_across_lite_text(std::string_view head, bool whole);

// True when detect_source_type needs more of the file than `head` to decide (a .json file, which
// it reads whole; a file that may be an Across Lite text whose first line `head` does not yet hold
// in full; a .puz file whose header may stand after a preamble within the first 1,024 bytes that
// `head` does not yet hold).
bool needs_longer_head(std::string_view extension, std::string_view head);
