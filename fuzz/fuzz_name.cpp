// File-name splitting, source detection and the in-memory conversion on arbitrary names and files.
// The input is the file name, a NUL, then the file's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_check.h"

#include "driver/detect_source_type.h"
#include "driver/convert_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = all.find('\0');
  const std::string_view name = all.substr(0, nul);
  const std::string_view head = nul == std::string_view::npos ? std::string_view() : all.substr(nul + 1);

  const FileNameParts parts = split_file_name(name);
  // The parts are pieces of the name: base, the dot, extension, or the whole name alone.
  if (parts.base.data() != name.data()) std::abort();
  if (parts.extension.empty()) {
    if (parts.base.size() != name.size() && parts.base.size() + 1 != name.size()) std::abort();
  } else if (parts.base.size() + 1 + parts.extension.size() != name.size() || name[parts.base.size()] != '.') {
    std::abort();
  }
  // The split dot is the first one after the leading dots of the last component.
  const std::string_view last = parts.base.substr(parts.base.rfind('/') + 1);
  const std::size_t inner = last.find_first_not_of('.');
  if (inner != std::string_view::npos && last.find('.', inner) != std::string_view::npos) std::abort();

  Messages detection;
  const SourceType type = detect_source_type(parts.extension, head, detection);
  if (type < SRC_UNKNOWN || type > SRC_EXOLVE) std::abort();

  // The whole conversion in memory, as the web page runs it, with the bytes as the file.
  std::string database;
  Messages messages;
  check_result(convert_bytes(name, head, database, messages), database, messages);
  return 0;
}
