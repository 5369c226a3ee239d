#include "driver/run_conversion.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "driver/convert_bytes.h"
#include "driver/detect_source_type.h"
#include "driver/format_list.h"
#include "io/input_file.h"
#include "io/memory_advice.h"
#include "io/output_file.h"

namespace {

constexpr const char* USAGE = "Usage: kestrel [--unlock | --key NNNN] filename [output-file-path]";

constexpr const char* BANNER_START =
    "Kestrel 1.0 - crossword puzzle converter for Palm OS handhelds\n"
    "Converts a crossword puzzle file into a Palm OS database; kestrel --formats lists the formats it reads.\n";

// The banner: its two lines and the usage line.
void print_banner(std::FILE* to) {
  std::fputs(BANNER_START, to);
  std::fputs(USAGE, to);
  std::fputc('\n', to);
}

// The output path that sends the database to standard output.
constexpr std::string_view STANDARD_OUTPUT = "-";

constexpr const char* BAD_KEY = "A key is four digits, such as 7844.\n";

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
  const bool to_standard_output = output_arg != nullptr && output_path == STANDARD_OUTPUT;

  InputFile input;
  // A JSON file or a saved page is told by its whole content, read before the output is opened.
  const bool json = is_json_file(name.extension);
  const bool page = is_page_file(name.extension);
  const ImporterEntry* importer = nullptr;
  if (!json && !page) {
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
        read_input_up_to(input, std::min(2 * input.length, MAX_HEAD_BYTES));
      }
      if (too_large_to_tell(name.extension, input.bytes())) {
        refusef(messages, "File too large: %s", input_path);
        return 1;
      }
      type = detect_source_type(name.extension, input.bytes(), messages);
    }
    importer = find_importer(type, messages);
    if (importer == nullptr) return 1;
  }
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
  const std::string_view bytes(input.buffer.get(), input.length);
  JsonFileReading json_reading;
  if (json && !read_json_file(bytes, json_reading, messages)) return 1;
  if (page) importer = &page_importer(bytes);

  OutputFile output;
  if (!to_standard_output && !open_output(output_path.c_str(), input.info, output)) {
    refusef(messages, "Couldn't open file %s for write", output_path.c_str());
    return 1;
  }
  std::string database;
  database.reserve(database_room(input.length));  // as run_importer will, so that the advice covers it
  advise_huge_pages(database.data(), database.capacity());
  const ImportOptions options{name.base, name.extension, unlock};
  if (json ? write_json_file(json_reading, name.base, database, messages) < 0
           : run_importer(*importer, input.buffer.get(), input.length, options, database, messages) < 0) {
    return 1;
  }
  if (to_standard_output) {
    // Standard output takes the database; a title the source shows goes to standard error.
    std::fwrite(messages.output.data(), 1, messages.output.size(), stderr);
    messages.output.clear();
    if (!print_output(database)) {
      refuse(messages, "Couldn't write standard output");
      return 1;
    }
    return 0;
  }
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

bool is(const char* arg, const char* option) { return std::strcmp(arg, option) == 0; }

// "--key=NNNN": the key after the '='; null for any other argument.
const char* joined_key(const char* arg) { return std::strncmp(arg, "--key=", 6) == 0 ? arg + 6 : nullptr; }

// What the first of -h, --help, --version, --formats or an unknown option, before "--", asks for;
// NONE when the arguments hold none of them and the run converts.
enum class FirstWord { NONE, HELP, VERSION, FORMATS, UNKNOWN };

FirstWord first_word(int argc, char** argv, const char*& unknown) {
  for (int arg = 1; arg < argc; ++arg) {
    const char* a = argv[arg];
    if (is(a, "--")) break;
    if (is(a, "--key")) {
      ++arg;  // its key, whatever it is spelt
      continue;
    }
    if (is(a, "--unlock") || joined_key(a) != nullptr) continue;
    if (is(a, "-h") || is(a, "--help")) return FirstWord::HELP;
    if (is(a, "--version")) return FirstWord::VERSION;
    if (is(a, "--formats")) return FirstWord::FORMATS;
    if (a[0] == '-' && a[1] != '\0') {  // "-" alone is a file name
      unknown = a;
      return FirstWord::UNKNOWN;
    }
  }
  return FirstWord::NONE;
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

int run_conversion(int argc, char** argv) {
  if (argc < 2) {
    print_banner(stderr);
    return 1;
  }
  // Help, the version and the list of formats are asked for wherever they stand, and an unknown
  // option is refused before anything is read; the first of them from the left counts.
  const char* unknown = nullptr;
  switch (first_word(argc, argv, unknown)) {
    case FirstWord::HELP:
      print_banner(stdout);
      return 0;
    case FirstWord::VERSION:
      std::fputs("kestrel " KESTREL_VERSION "\n", stdout);
      return 0;
    case FirstWord::FORMATS:
      return print_output(format_listing()) ? 0 : 1;
    case FirstWord::UNKNOWN:
      std::fprintf(stderr, "Unknown option %s. %s\n", unknown, USAGE);
      return 1;
    case FirstWord::NONE:
      break;
  }
  // The options may stand anywhere among the arguments, and "--" ends them; every other argument
  // names a file: the input, then the output ("-" sends the database to standard output). With
  // both options, the key counts.
  UnlockRequest unlock;
  const char* files[2] = {nullptr, nullptr};
  int file_count = 0;
  bool options = true;
  for (int arg = 1; arg < argc; ++arg) {
    if (options && std::strcmp(argv[arg], "--") == 0) {
      options = false;
    } else if (options && std::strcmp(argv[arg], "--unlock") == 0) {
      unlock.search = true;
    } else if (options && (std::strcmp(argv[arg], "--key") == 0 || joined_key(argv[arg]) != nullptr)) {
      const char* key = joined_key(argv[arg]);
      if (key == nullptr && arg + 1 < argc) key = argv[++arg];
      unlock.key = key != nullptr ? parse_key(key) : NO_KEY;
      if (unlock.key == NO_KEY) {
        std::fputs(BAD_KEY, stderr);
        return 1;
      }
    } else if (file_count < 2) {
      files[file_count++] = argv[arg];
    }
  }
  if (files[0] == nullptr) {
    print_banner(stderr);
    return 1;
  }
  let_writes_fail_at_size_limit();
  Messages messages;
  int status = 1;
  try {
    status = convert_file(files[0], files[1], unlock, messages);
  } catch (const std::bad_alloc&) {
    refuse(messages, "Out of memory");
    status = 1;
  }
  print_messages(messages);
  return status;
}
