#include "driver/run_conversion.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "driver/detect_source_type.h"
#include "io/input_file.h"
#include "io/memory_advice.h"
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

namespace {

constexpr const char* BANNER =
    "Kestrel 1.0 - crossword puzzle converter for Palm OS handhelds\n"
    "Converts a USA Today text export, a CWE grid file, a binary puzzle file, an Across Lite text file, a London Times page, or an ipuz, JPZ or XD puzzle.\n"
    "Usage: kestrel [--unlock | --key NNNN] filename [output-file-path]\n";

enum class InputMode { TEXT, BINARY };

using Importer = int (*)(std::string_view input, std::string& output, std::string_view base_name, Messages& messages);

struct ImporterEntry {
  SourceType type;
  InputMode mode;
  Importer run;
};

// The CWE importer and the modern formats take the base name (a title); the others get this much.
int run_usatoday(std::string_view input, std::string& output, std::string_view, Messages& messages) {
  return import_usatoday(input, output, messages);
}
int run_puz(std::string_view input, std::string& output, std::string_view, Messages& messages) {
  return import_puz(input, output, messages);
}
int run_times(std::string_view input, std::string& output, std::string_view, Messages& messages) {
  return import_times(input, output, messages);
}

// A modern format: its describer reads the syntax, the described-puzzle layer writes the database.
template <Describer describe>
int run_described(std::string_view input, std::string& output, std::string_view base_name, Messages& messages) {
  return write_described_db(input, base_name, describe, output, messages) ? 0 : -1;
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

// The importer for `type`; nullptr, after the refusal, when there is none.
const ImporterEntry* find_importer(SourceType type, Messages& messages) {
  for (const ImporterEntry& entry : IMPORTERS) {
    if (entry.type == type) return &entry;
  }
  refusef(messages, "Unrecognized file type %d.", static_cast<int>(type));
  return nullptr;
}

// The room made for a database at the start: the input's size and a little more holds it whole for
// every format, so that it is never copied as it grows.
std::size_t database_room(std::size_t input_length) { return input_length + 4096; }

// Runs the importer on the whole input held in `bytes`, which text-mode reading may shorten.
int run_importer(const ImporterEntry& importer, char* bytes, std::size_t length, std::string_view base_name,
                 const UnlockRequest& unlock, std::string& database, Messages& messages) {
  if (importer.mode == InputMode::TEXT) length = text_mode_translate(bytes, length);
  database.clear();
  database.reserve(database_room(length));
  // Only a binary puzzle can be locked, so only its importer hears of the request.
  if (importer.type == SRC_PUZ && asks_to_unlock(unlock)) {
    return import_puz(std::string_view(bytes, length), database, messages, unlock);
  }
  return importer.run(std::string_view(bytes, length), database, base_name, messages);
}

// Writes `text` to standard output; false when it could not take it all.
bool print_output(const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  return std::fflush(stdout) == 0 && written && !std::ferror(stdout);
}

// Prints what the run has to say: the lines and the refusal on standard error, the output on
// standard output.
void print_messages(const Messages& messages) {
  for (const std::string& line : messages.lines) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (!messages.output.empty()) print_output(messages.output);
  if (!messages.refusal.empty()) {
    std::fwrite(messages.refusal.data(), 1, messages.refusal.size(), stderr);
    std::fputc('\n', stderr);
  }
}

// Everything up to the committed output; the messages are printed by the caller.
int convert_file(const char* input_path, const char* output_arg, const UnlockRequest& unlock, Messages& messages) {
  const FileNameParts name = split_file_name(input_path);
  const std::string output_path = output_arg != nullptr ? std::string(output_arg) : std::string(name.base) + ".pdb";

  InputFile input;
  SourceType type = source_type_by_extension(name.extension);
  if (type == SRC_UNKNOWN) {
    if (!open_input(input_path, input)) {
      refusef(messages, "Couldn't open file %s", input_path);
      return 1;
    }
    read_input_up_to(input, SIGNATURE_BYTES);
    // An Across Lite text is known by its first line, after any blank lines: read until it is whole.
    while (needs_longer_head(name.extension, input.bytes()) && !input.at_end && !input.failed &&
           input.length <= MAX_INPUT_BYTES) {
      read_input_up_to(input, 2 * input.length);
    }
    type = detect_source_type(name.extension, input.bytes(), messages);
  }
  const ImporterEntry* importer = find_importer(type, messages);
  if (importer == nullptr) return 1;
  if (!input.fd.valid() && !open_input(input_path, input)) {
    refusef(messages, "Couldn't open file %s", input_path);
    return 1;
  }
  switch (read_input_whole(input)) {
    case ReadResult::OK:
      break;
    case ReadResult::READ_ERROR:
      refusef(messages, "Couldn't read file %s", input_path);
      return 1;
    case ReadResult::TOO_LARGE:
      refusef(messages, "File too large: %s", input_path);
      return 1;
  }
  input.fd.reset();

  OutputFile output;
  if (!open_output(output_path.c_str(), input.info, output)) {
    refusef(messages, "Couldn't open file %s for write", output_path.c_str());
    return 1;
  }
  std::string database;
  database.reserve(database_room(input.length));  // as run_importer will, so that the advice covers it
  advise_huge_pages(database.data(), database.capacity());
  if (run_importer(*importer, input.buffer.get(), input.length, name.base, unlock, database, messages) < 0) return 1;
  // A title the source shows goes to standard output before the database is put in place: when it
  // cannot be written, the run fails and the output path keeps what it held.
  if (!messages.output.empty()) {
    const bool shown = print_output(messages.output);
    messages.output.clear();
    if (!shown) {
      refuse(messages, "Couldn't write standard output");
      return 1;
    }
  }
  if (!commit_output(output, database)) {
    refusef(messages, "Couldn't write file %s", output_path.c_str());
    return 1;
  }
  return 0;
}

// The key of `--key NNNN`: exactly four digits, 0000 to 9999; NO_KEY for anything else.
int parse_key(const char* text) {
  int key = 0;
  for (int i = 0; i < 4; ++i) {
    if (text[i] < '0' || text[i] > '9') return NO_KEY;
    key = key * 10 + (text[i] - '0');
  }
  return text[4] == '\0' ? key : NO_KEY;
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

int convert_bytes(std::string_view file_name, std::string_view bytes, std::string& database, Messages& messages) {
  return convert_bytes(file_name, bytes, database, messages, UnlockRequest{});
}

int convert_bytes(std::string_view file_name, std::string_view bytes, std::string& database, Messages& messages,
                  const UnlockRequest& unlock) {
  try {
    const FileNameParts name = split_file_name(file_name);
    const SourceType type = detect_source_type(name.extension, bytes, messages);
    const ImporterEntry* importer = find_importer(type, messages);
    if (importer == nullptr) return -1;
    if (bytes.size() > MAX_INPUT_BYTES) {
      refusef(messages, "File too large: %.*s", static_cast<int>(file_name.size()), file_name.data());
      return -1;
    }
    std::string copy(bytes);
    return run_importer(*importer, copy.data(), copy.size(), name.base, unlock, database, messages) < 0 ? -1 : 0;
  } catch (const std::bad_alloc&) {
    database.clear();
    refuse(messages, "Out of memory");
    return -1;
  }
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
  // The options come before the file name; with both, the key counts.
  UnlockRequest unlock;
  int arg = 1;
  for (; arg < argc; ++arg) {
    if (std::strcmp(argv[arg], "--unlock") == 0) {
      unlock.search = true;
    } else if (std::strcmp(argv[arg], "--key") == 0 && arg + 1 < argc) {
      unlock.key = parse_key(argv[++arg]);
      if (unlock.key == NO_KEY) {
        std::fputs("A key is four digits, such as 7844.\n", stderr);
        return 1;
      }
    } else if (std::strcmp(argv[arg], "--key") == 0) {
      arg = argc;  // a key option with nothing after it names no file
    } else {
      break;
    }
  }
  if (arg >= argc) {
    std::fputs(BANNER, stderr);
    return 1;
  }
  let_writes_fail_at_size_limit();
  Messages messages;
  int status = 1;
  try {
    status = convert_file(argv[arg], arg + 1 < argc ? argv[arg + 1] : nullptr, unlock, messages);
  } catch (const std::bad_alloc&) {
    refuse(messages, "Out of memory");
    status = 1;
  }
  print_messages(messages);
  return status;
}
