#include "driver/run_conversion.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "driver/detect_source_type.h"
#include "io/input_file.h"
#include "io/output_file.h"
#include "text/text_input.h"
#include "importers/import_across.h"
#include "importers/import_cwe.h"
#include "importers/import_ipuz.h"
#include "importers/import_jpz.h"
#include "importers/import_puz.h"
#include "importers/import_usatoday.h"
#include "importers/import_times.h"
#include "importers/import_xd.h"
#include "text/report.h"

namespace {

constexpr const char* BANNER =
    "Kestrel 1.0 - crossword puzzle converter for Palm OS handhelds\n"
    "Converts a USA Today text export, a CWE grid file, a binary puzzle file, an Across Lite text file, a London Times page, or an ipuz, JPZ or XD puzzle.\n"
    "Usage: kestrel filename [output-file-path]\n";

enum class InputMode { TEXT, BINARY };

using Importer = int (*)(std::string_view input, std::string& output, std::string_view base_name);

struct ImporterEntry {
  SourceType type;
  InputMode mode;
  Importer run;
};

// The CWE importer and the modern formats take the base name (a title); the others get this much.
int run_usatoday(std::string_view input, std::string& output, std::string_view) {
  return import_usatoday(input, output);
}
int run_puz(std::string_view input, std::string& output, std::string_view) { return import_puz(input, output); }
int run_times(std::string_view input, std::string& output, std::string_view) { return import_times(input, output); }

// A modern format: its describer's description, turned into the database by the described-puzzle
// layer.
template <Describer describe>
int run_described(std::string_view input, std::string& output, std::string_view base_name) {
  Messages messages;
  const bool converted = write_described_db(input, base_name, describe, output, messages);
  for (const std::string& line : messages.lines) report(line.c_str());
  if (!converted) report(messages.refusal.c_str());
  return converted ? 0 : -1;
}

// One row per source type that can be converted.
constexpr ImporterEntry IMPORTERS[] = {
    {SRC_USATODAY, InputMode::TEXT, run_usatoday},
    // The header and grid of a CWE file are binary; the importer reads its clue lines as text itself.
    {SRC_CWE, InputMode::BINARY, import_cwe},
    {SRC_PUZ, InputMode::BINARY, run_puz},
    {SRC_TIMES, InputMode::TEXT, run_times},
    // The modern formats read their UTF-8 bytes as stored; CR LF line ends are theirs to handle.
    {SRC_IPUZ, InputMode::BINARY, run_described<describe_ipuz>},
    {SRC_JPZ, InputMode::BINARY, run_described<describe_jpz>},
    {SRC_XD, InputMode::BINARY, run_described<describe_xd>},
    {SRC_ACROSS, InputMode::BINARY, run_described<describe_across>},
};

const ImporterEntry* find_importer(SourceType type) {
  for (const ImporterEntry& entry : IMPORTERS) {
    if (entry.type == type) return &entry;
  }
  return nullptr;
}

}  // namespace

FileNameParts split_file_name(std::string_view file_name) {
  const std::size_t slash = file_name.rfind('/');
  std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  while (start < file_name.size() && file_name[start] == '.') ++start;  // a leading dot hides, it does not split
  const std::size_t dot = file_name.find('.', start);
  if (dot == std::string_view::npos) return {file_name, {}};
  return {file_name.substr(0, dot), file_name.substr(dot + 1)};
}

int run_conversion(int argc, char** argv) {
  if (argc < 2) {
    std::fputs(BANNER, stderr);
    return 1;
  }
  if (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0) {
    std::fputs(BANNER, stdout);
    return 0;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::fputs("kestrel " KESTREL_VERSION "\n", stdout);
    return 0;
  }
  let_writes_fail_at_size_limit();
  try {
    const char* input_path = argv[1];
    const FileNameParts name = split_file_name(input_path);
    const std::string output_path = argc > 2 ? std::string(argv[2]) : std::string(name.base) + ".pdb";

    InputFile input;
    SourceType type = source_type_by_extension(name.extension);
    if (type == SRC_UNKNOWN) {
      if (!open_input(input_path, input)) {
        reportf("Couldn't open file %s", input_path);
        return 1;
      }
      read_input_up_to(input, SIGNATURE_BYTES);
      // An Across Lite text is known by its first line, after any blank lines: read until it is whole.
      while (needs_longer_head(name.extension, input.bytes()) && !input.at_end && !input.failed &&
             input.length <= MAX_INPUT_BYTES) {
        read_input_up_to(input, 2 * input.length);
      }
      type = detect_source_type(name.extension, input.bytes());
    }
    const ImporterEntry* importer = find_importer(type);
    if (importer == nullptr) {
      reportf("Unrecognized file type %d.", static_cast<int>(type));
      return 1;
    }
    if (!input.fd.valid() && !open_input(input_path, input)) {
      reportf("Couldn't open file %s", input_path);
      return 1;
    }
    switch (read_input_whole(input)) {
      case ReadResult::OK:
        break;
      case ReadResult::READ_ERROR:
        reportf("Couldn't read file %s", input_path);
        return 1;
      case ReadResult::TOO_LARGE:
        reportf("File too large: %s", input_path);
        return 1;
    }
    input.fd.reset();
    if (importer->mode == InputMode::TEXT) {
      input.length = text_mode_translate(input.buffer.get(), input.length);
    }

    OutputFile output;
    if (!open_output(output_path.c_str(), input.info, output)) {
      reportf("Couldn't open file %s for write", output_path.c_str());
      return 1;
    }
    std::string database;
    database.reserve(input.length + 4096);
    if (importer->run(input.bytes(), database, name.base) < 0) return 1;
    if (!commit_output(output, database)) {
      reportf("Couldn't write file %s", output_path.c_str());
      return 1;
    }
    return 0;
  } catch (const std::bad_alloc&) {
    report("Out of memory");
    return 1;
  }
}
