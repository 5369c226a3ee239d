#include "driver/convert_bytes.h"

#include <iterator>
#include <new>

#include "importers/plaintext/import_across_lite.h"
#include "importers/classic/import_cwe.h"
#include "importers/json/import_guardian.h"
#include "importers/json/import_ipuz.h"
#include "importers/json/import_nyt.h"
#include "importers/xml/import_jpz.h"
#include "importers/classic/import_puz.h"
#include "importers/classic/import_times.h"
#include "importers/classic/import_usatoday.h"
#include "importers/plaintext/import_exolve.h"
#include "importers/plaintext/import_xd.h"
#include "importers/json/import_puzzleme.h"
#include "pdb/crossword_record.h"
#include "text/charset.h"
#include "text/text_input.h"

namespace {

// The CWE importer and the modern formats take the base name (a title); the binary puzzle takes
// all the options; the others need none.
int run_usatoday(std::string_view input, std::string& output, Messages& messages, const ImportOptions&) {
  return import_usatoday(input, output, messages);
}
int run_cwe(std::string_view input, std::string& output, Messages& messages, const ImportOptions& options) {
  return import_cwe(input, output, options.base_name, messages);
}
int run_times(std::string_view input, std::string& output, Messages& messages, const ImportOptions&) {
  return import_times(input, output, messages);
}

// A modern format: its describer reads the syntax, the described-puzzle layer writes the database.
template <Describer describe>
int run_described(std::string_view input, std::string& output, Messages& messages, const ImportOptions& options) {
  return write_described_db(input, options.base_name, describe, output, messages) ? 0 : -1;
}

// One row per source type that can be converted.
constexpr ImporterEntry IMPORTERS[] = {
    {SRC_USATODAY, InputMode::TEXT, run_usatoday},
    // The header and grid of a CWE file are binary; the importer reads its clue lines as text itself.
    {SRC_CWE, InputMode::BINARY, run_cwe},
    {SRC_PUZ, InputMode::BINARY, import_puz},
    {SRC_TIMES, InputMode::TEXT, run_times},
    // The described formats read their bytes as stored; CR LF line ends are theirs to handle.
    {SRC_IPUZ, InputMode::BINARY, run_described<describe_ipuz>},
    {SRC_JPZ, InputMode::BINARY, run_described<describe_jpz>},
    {SRC_XD, InputMode::BINARY, run_described<describe_xd>},
    {SRC_ACROSS_LITE, InputMode::BINARY, run_described<describe_across_lite>},
    {SRC_EXOLVE, InputMode::BINARY, run_described<describe_exolve>},
};

// ---- The page table: .html files --------------------------------------------------------------

// One format of saved page: the test that claims a page, and its importer.
struct PageFormat {
  bool (*claims)(std::string_view page);
  ImporterEntry importer;
};

// The Guardian's page is the last test and takes every page left: its reader refuses a page
// without its crossword ("This probably isn't a Guardian crossword page: ... Aborting").
bool any_page(std::string_view) { return true; }

// In the order tried: PuzzleMe's page, Exolve's, then the Guardian's.
constexpr PageFormat PAGE_FORMATS[] = {
    {is_puzzleme_page, {SRC_PUZZLEME, InputMode::BINARY, run_described<describe_puzzleme_page>}},
    {is_exolve_page, {SRC_EXOLVE, InputMode::BINARY, run_described<describe_exolve_page>}},
    {any_page, {SRC_GUARDIAN, InputMode::BINARY, run_described<describe_guardian_page>}},
};

}  // namespace

const ImporterEntry& page_importer(std::string_view page) {
  for (const PageFormat& format : PAGE_FORMATS) {
    if (format.claims(page)) return format.importer;
  }
  return PAGE_FORMATS[std::size(PAGE_FORMATS) - 1].importer;  // the last takes every page
}

bool read_json_file(std::string_view bytes, JsonFileReading& reading, Messages& messages) {
  std::string_view json = bytes;
  if (json.starts_with(BYTE_ORDER_MARK)) json.remove_prefix(BYTE_ORDER_MARK.size());
  reading.read = describe_json_file(json, reading.puzzle, reading.messages);
  // A file read whole is UTF-8 (the parser checks every text): only a refused one may be
  // Windows-1252, and is read again so.
  if (reading.read != JsonRead::DESCRIBED && read_as_windows_1252(json, reading.decoded)) {
    reading.puzzle = DescribedPuzzle{};
    reading.messages = Messages{};
    reading.read = describe_json_file(reading.decoded, reading.puzzle, reading.messages);
  }
  if (reading.read != JsonRead::UNCLAIMED) return true;
  refuse(messages, reading.messages.refusal);
  return false;
}

int write_json_file(JsonFileReading& reading, std::string_view base_name, std::string& database, Messages& messages) {
  database.clear();
  if (reading.read != JsonRead::DESCRIBED) {
    refuse(messages, reading.messages.refusal);
    return -1;
  }
  reading.puzzle.base_name = base_name;
  return write_described_puzzle(reading.puzzle, database, messages) ? 0 : -1;
}

const ImporterEntry* find_importer(SourceType type, Messages& messages) {
  for (const ImporterEntry& entry : IMPORTERS) {
    if (entry.type == type) return &entry;
  }
  refusef(messages, "Unrecognized file type %d.", static_cast<int>(type));
  return nullptr;
}

bool too_large_to_tell(std::string_view extension, std::string_view head) {
  return head.size() > MAX_INPUT_BYTES && needs_longer_head(extension, head);
}

std::size_t database_room(std::size_t input_length) { return input_length + 4096; }

int run_importer(const ImporterEntry& importer, char* bytes, std::size_t length, const ImportOptions& options,
                 std::string& database, Messages& messages) {
  if (importer.mode == InputMode::TEXT) length = text_mode_translate(bytes, length);
  database.clear();
  database.reserve(database_room(length));
  return importer.run(std::string_view(bytes, length), database, messages, options);
}

FileNameParts split_file_name(std::string_view file_name) {
  const std::size_t slash = file_name.rfind('/');
  std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  while (start < file_name.size() && file_name[start] == '.') ++start;  // a leading dot hides, it does not split
  const std::size_t dot = file_name.find('.', start);
  if (dot == std::string_view::npos) return {file_name, {}};
  return {file_name.substr(0, dot), file_name.substr(dot + 1)};
}

int convert_bytes(std::string_view file_name, std::string_view bytes, std::string& database, Messages& messages,
                  const UnlockRequest& unlock) {
  try {
    const FileNameParts name = split_file_name(file_name);
    // The kind is told from the head the command line reads, so that the two refuse alike.
    const std::string_view head = bytes.substr(0, MAX_HEAD_BYTES);
    if (too_large_to_tell(name.extension, head)) {
      refusef(messages, "File too large: %.*s", static_cast<int>(file_name.size()), file_name.data());
      return -1;
    }
    const bool json = is_json_file(name.extension);
    const bool page = is_page_file(name.extension);
    const ImporterEntry* importer = nullptr;
    if (!json && !page) {
      importer = find_importer(detect_source_type(name.extension, head, messages), messages);
      if (importer == nullptr) return -1;
    }
    if (bytes.size() > MAX_INPUT_BYTES) {
      refusef(messages, "File too large: %.*s", static_cast<int>(file_name.size()), file_name.data());
      return -1;
    }
    if (json) {
      JsonFileReading reading;
      if (!read_json_file(bytes, reading, messages)) return -1;
      database.reserve(database_room(bytes.size()));
      return write_json_file(reading, name.base, database, messages) < 0 ? -1 : 0;
    }
    if (page) importer = &page_importer(bytes);
    std::string copy(bytes);
    const ImportOptions options{name.base, name.extension, unlock};
    return run_importer(*importer, copy.data(), copy.size(), options, database, messages) < 0 ? -1 : 0;
  } catch (const std::bad_alloc&) {
    database.clear();
    refuse(messages, "Out of memory");
    return -1;
  }
}
