#include "importers/xml/zip_member.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// minizip reads an archive through file callbacks; these serve it from the bytes in memory.
struct MemoryArchive {
  const char* data;
  std::size_t size;
  std::size_t pos = 0;
  bool short_read = false;  // minizip takes a short read for success unless the error callback says otherwise
};

voidpf ZCALLBACK open_archive(voidpf opaque, const void*, int mode) {
  if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
  return opaque;
}

uLong ZCALLBACK read_archive(voidpf, voidpf stream, void* buf, uLong size) {
  auto* archive = static_cast<MemoryArchive*>(stream);
  const std::size_t n = std::min<std::size_t>(size, archive->size - archive->pos);
  if (n > 0) std::memcpy(buf, archive->data + archive->pos, n);
  archive->pos += n;
  if (n < size) archive->short_read = true;
  return static_cast<uLong>(n);
}

uLong ZCALLBACK write_archive(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK tell_archive(voidpf, voidpf stream) { return static_cast<MemoryArchive*>(stream)->pos; }

// A seek to anywhere from the start to the very end succeeds; anything past the end fails.
long ZCALLBACK seek_archive(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* archive = static_cast<MemoryArchive*>(stream);
  std::size_t base = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
      base = 0;
      break;
    case ZLIB_FILEFUNC_SEEK_CUR:
      base = archive->pos;
      break;
    case ZLIB_FILEFUNC_SEEK_END:
      base = archive->size;
      break;
    default:
      return -1;
  }
  if (offset > archive->size - base) return -1;
  archive->pos = base + static_cast<std::size_t>(offset);
  return 0;
}

int ZCALLBACK close_archive(voidpf, voidpf) { return 0; }
int ZCALLBACK archive_error(voidpf, voidpf stream) { return static_cast<MemoryArchive*>(stream)->short_read ? 1 : 0; }

// Archives made on a Mac carry resource forks under "__MACOSX/" and Finder's ".DS_Store" files
// beside the real file; folders are entries of their own, with names ending in '/'.
bool could_be_the_puzzle(std::string_view name) {
  if (name.empty() || name.back() == '/' || name.starts_with("__MACOSX/")) return false;
  const std::size_t slash = name.rfind('/');
  return name.substr(slash == std::string_view::npos ? 0 : slash + 1) != ".DS_Store";
}

// Compression methods minizip unpacks: stored and deflated.
constexpr uLong METHOD_STORED = 0;
constexpr uLong METHOD_DEFLATED = 8;
constexpr uLong FLAG_ENCRYPTED = 1;  // bit 0 of the general purpose flags

constexpr unsigned UNPACK_CHUNK = 64 * 1024;

}  // namespace

bool is_zip_archive(std::string_view bytes) { return bytes.starts_with(std::string_view("PK\3\4", 4)); }

ZipMemberResult read_only_zip_member(std::string_view archive, std::size_t limit, std::string& member) {
  MemoryArchive source{archive.data(), archive.size()};
  zlib_filefunc64_def io{};
  io.zopen64_file = open_archive;
  io.zread_file = read_archive;
  io.zwrite_file = write_archive;
  io.ztell64_file = tell_archive;
  io.zseek64_file = seek_archive;
  io.zclose_file = close_archive;
  io.zerror_file = archive_error;
  io.opaque = &source;
  const std::unique_ptr<void, decltype(&unzClose)> zip(unzOpen2_64("", &io), unzClose);
  if (zip == nullptr) return ZipMemberResult::BROKEN;

  // Find the one file among the entries of the central directory.
  bool found = false;
  unz64_file_pos position{};
  unz_file_info64 info{};
  std::string name;
  for (int status = unzGoToFirstFile(zip.get()); status != UNZ_END_OF_LIST_OF_FILE;
       status = unzGoToNextFile(zip.get())) {
    if (status != UNZ_OK) return ZipMemberResult::BROKEN;
    if (unzGetCurrentFileInfo64(zip.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
      return ZipMemberResult::BROKEN;
    }
    name.assign(info.size_filename, '\0');
    if (unzGetCurrentFileInfo64(zip.get(), &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0,
                                nullptr, 0) != UNZ_OK) {
      return ZipMemberResult::BROKEN;
    }
    if (!could_be_the_puzzle(name)) continue;
    if (found) return ZipMemberResult::SEVERAL_MEMBERS;
    found = true;
    if (unzGetFilePos64(zip.get(), &position) != UNZ_OK) return ZipMemberResult::BROKEN;
  }
  if (!found) return ZipMemberResult::NO_MEMBER;
  if (unzGoToFilePos64(zip.get(), &position) != UNZ_OK ||
      unzGetCurrentFileInfo64(zip.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
    return ZipMemberResult::BROKEN;
  }
  if ((info.flag & FLAG_ENCRYPTED) != 0) return ZipMemberResult::ENCRYPTED;
  if (info.compression_method != METHOD_STORED && info.compression_method != METHOD_DEFLATED) {
    return ZipMemberResult::UNKNOWN_METHOD;
  }
  if (info.uncompressed_size > limit) return ZipMemberResult::TOO_LARGE;

  // Unpack. The header's size is only a hint: the bytes are counted as they come.
  if (unzOpenCurrentFile(zip.get()) != UNZ_OK) return ZipMemberResult::BROKEN;
  member.clear();
  member.reserve(static_cast<std::size_t>(info.uncompressed_size));
  std::vector<char> chunk(UNPACK_CHUNK);
  for (;;) {
    const int n = unzReadCurrentFile(zip.get(), chunk.data(), UNPACK_CHUNK);
    if (n < 0) {
      unzCloseCurrentFile(zip.get());
      return ZipMemberResult::BROKEN;
    }
    if (n == 0) break;
    if (static_cast<std::size_t>(n) > limit - member.size()) {
      unzCloseCurrentFile(zip.get());
      return ZipMemberResult::TOO_LARGE;
    }
    member.append(chunk.data(), static_cast<std::size_t>(n));
  }
  // Closing checks the unpacked bytes against the archive's CRC-32, but only when as many came as
  // the header promised: a packed stream that ends early must be caught here.
  if (unzCloseCurrentFile(zip.get()) != UNZ_OK || member.size() != info.uncompressed_size) {
    return ZipMemberResult::BROKEN;
  }
  return ZipMemberResult::OK;
}
