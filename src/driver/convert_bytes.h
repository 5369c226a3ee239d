// A conversion of a puzzle file held in memory: the file name's parts, the importer table and the
// conversion itself. Nothing here opens a file, so the web page's module is built from it; the
// command line's file handling is run_conversion's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "driver/detect_source_type.h"
#include "importers/described/described_puzzle.h"
#include "importers/import_options.h"
#include "importers/json/json_formats.h"
#include "pdb/crossword_record.h"
#include "text/messages.h"

// A file name split at its first dot: the dot is the first '.' of the last path component that
// does not stand at the very start of that component. With no such dot, `base` is the whole name
// and `extension` is empty.
struct FileNameParts {
  std::string_view base;       // everything before the dot, directory part kept
  std::string_view extension;  // everything after it, further dots included
};

FileNameParts split_file_name(std::string_view file_name);

// How an importer's input is read: text mode ends it at the first Ctrl-Z and drops every CR byte
// (text/text_input.h); binary mode hands the bytes over as they are.
enum class InputMode { TEXT, BINARY };

// Every importer takes the same arguments; `options` tells it what it needs of the file's name and
// of the command line.
using Importer = int (*)(std::string_view input, std::string& output, Messages& messages, const ImportOptions& options);

struct ImporterEntry {
  SourceType type;
  InputMode mode;
  Importer run;
};

// The importer for `type`, a type told by a file's name or its first bytes (detect_source_type);
// nullptr, after the refusal "Unrecognized file type N.", when there is none.
const ImporterEntry* find_importer(SourceType type, Messages& messages);

// ---- Files told by their content --------------------------------------------------------------
//
// Where a file's name does not decide, a table lists the formats with the test that claims a
// file, tried in order. A saved page (is_page_file) goes to the importer of the page table's
// first row that claims it; a JSON file (is_json_file) to the reader of the JSON table's first
// row (importers/json/json_formats.h), told and read on one parse before the output is opened.

// The importer of the saved page `page`, the whole file.
const ImporterEntry& page_importer(std::string_view page);

// A JSON file read ahead of its database.
struct JsonFileReading {
  std::string decoded;  // the file read as Windows-1252, when it is not UTF-8
  DescribedPuzzle puzzle;
  JsonRead read = JsonRead::UNCLAIMED;
  Messages messages;  // the claiming reader's refusal
};

// Tells and describes the JSON file `bytes` (the whole file) into `reading`. False, with the
// content table's refusal in `messages`, when no format claims it.
bool read_json_file(std::string_view bytes, JsonFileReading& reading, Messages& messages);

// Writes the database of a JSON file that read_json_file read, into `database` (cleared first),
// `base_name` being the title of a puzzle without one: 0, or -1 with the refusal set (the
// claiming reader's, or the described layer's).
int write_json_file(JsonFileReading& reading, std::string_view base_name, std::string& database, Messages& messages);

// Source detection reads no more of a file than one byte past the size limit: a file whose kind
// its first 16 MiB leave open (an Across Lite text after that much blank space, or not) is over
// the limit whatever the rest would show, and is refused as too large without reading on.
inline constexpr std::size_t MAX_HEAD_BYTES = MAX_INPUT_BYTES + 1;

// True when `head`, the first bytes of a file (at most MAX_HEAD_BYTES), leaves its kind open with
// the limit already passed.
bool too_large_to_tell(std::string_view extension, std::string_view head);

// The room made for a database at the start: the input's size and a little more holds it whole for
// every format, so that it is never copied as it grows.
std::size_t database_room(std::size_t input_length);

// Runs the importer on the whole input held in `bytes`, which text-mode reading may shorten, into
// `database` (cleared first), with `options`. Returns what the importer returns: 0, or -1 with
// the refusal set.
int run_importer(const ImporterEntry& importer, char* bytes, std::size_t length, const ImportOptions& options,
                 std::string& database, Messages& messages);

// Converts the puzzle file named `file_name` whose bytes are `bytes`, in memory: what kestrel does
// with a file once it has read it (source detection, the text-mode reading of the line-oriented
// formats, the importer), a locked binary puzzle opened as `unlock` asks (as `kestrel --unlock`
// or `kestrel --key NNNN` does). Returns 0 with the whole database in `database`, or -1 with
// `messages.refusal` set; warnings, and a title the source shows, are in `messages` either way.
int convert_bytes(std::string_view file_name, std::string_view bytes, std::string& database, Messages& messages,
                  const UnlockRequest& unlock = {});
