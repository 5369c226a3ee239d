// The one file inside a zip archive held in memory, as zipped JPZ puzzles come.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A zip archive starts with a local file header: "PK\3\4".
bool is_zip_archive(std::string_view bytes);

enum class ZipMemberResult {
  OK,
  BROKEN,          // not a readable archive: truncated, damaged, a checksum that does not match
  NO_MEMBER,       // no file in it but folders and Mac OS extras
  SEVERAL_MEMBERS, // more than one file that could be the puzzle
  ENCRYPTED,       // the file is encrypted
  UNKNOWN_METHOD,  // the file is packed some other way than stored or deflated
  TOO_LARGE,       // the file unpacks to more than the limit
};

// Unpacks the one file of `archive` into `member` (replacing what it held) with minizip, zlib's
// own zip reader, reading only from `archive`'s bytes: nothing is ever written to disk. Folders,
// everything under "__MACOSX/" and Finder's ".DS_Store" files are passed over. The declared size is checked before unpacking and the
// unpacked bytes are counted while unpacking, so a file that grows past `limit` bytes stops there,
// whatever its header says. `member` is unspecified unless the result is OK.
ZipMemberResult read_only_zip_member(std::string_view archive, std::size_t limit, std::string& member);
