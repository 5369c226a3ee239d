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
// SRC_IPUZ, SRC_JPZ and SRC_XD by the last extension ("ipuz"; "jpz" or "xml"; "xd"), any letter
// case, so "nyt.2026-12-16.ipuz" is an ipuz file; SRC_UNKNOWN when only the file's bytes can tell
// (among them the files told by their content, below).
SourceType source_type_by_extension(std::string_view extension);

// Whether a file named with `extension` is told by its whole content, its last extension (any
// letter case) being "json" (a JSON file: importers/json/json_formats.h) or "html" (a saved page:
// convert_bytes.h's page table).
bool is_json_file(std::string_view extension);
bool is_page_file(std::string_view extension);

// The type told by the extension or else by `head`, the file's first bytes, for a file that is
// not told by its content (is_json_file, is_page_file: SRC_UNKNOWN, no message). `head` is only
// consulted when the extension does not decide: its first SIGNATURE_BYTES bytes for the USA Today
// and binary puzzle tests (of a file whose last extension is puz, its first 1,024 bytes for a
// header after a preamble: puz_header_start), then, when the last extension is none of the
// formats named by one (cwe, htm, ipuz, jpz, xml, xd, json, html), its first line for an Across
// Lite text (see starts_as_across_lite_text).
// With fewer than SIGNATURE_BYTES bytes adds the line "Read failed" to `messages` and gives
// SRC_UNKNOWN.
SourceType detect_source_type(std::string_view extension, std::string_view head, Messages& messages);

// Whether `head`, the first bytes of a file, begins an Across Lite text: after an optional UTF-8
// byte-order mark and any blank lines (spaces and tabs only), the first line, trimmed of spaces and
// tabs, is "<ACROSS PUZZLE>" or "<ACROSS PUZZLE V2>" in any letter case. Lines end at LF or CR.
// When `head` is not the whole file (`whole` false) and ends before the answer is known, no value:
// more of the file is needed.
std::optional<bool> starts_as_across_lite_text(std::string_view head, bool whole);

// True when detect_source_type needs more of the file than `head` to decide (a file told by its
// content, which is read whole; a file that may be an Across Lite text whose first line `head` does not yet hold
// in full; a .puz file whose header may stand after a preamble within the first 1,024 bytes that
// `head` does not yet hold).
bool needs_longer_head(std::string_view extension, std::string_view head);
