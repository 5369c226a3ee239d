// The crossword formats a .json file may hold, told apart by its top-level object while the file
// is read: one parse feeds the detection and every reader still in the running.
#pragma once

#include <string>
#include <string_view>

#include "importers/described/described_puzzle.h"
#include "text/messages.h"

// The JSON formats, in the order their tests are tried.
enum class JsonFormat { IPUZ, GUARDIAN, XWORDINFO, PUZZLEME, NYT, NONE };

// The content table of .json files. The first format whose test holds claims the file, the tests
// looking at the top-level object's members, the first of each name counting:
//   ipuz           a "kind" that names an ipuz kind (a text starting "http://ipuz.org/", or a list
//                  holding one); this decides at once, even when bad JSON follows
//   the Guardian   "entries" in the object or in its "data" object
//   XWord Info     "grid" and "size"
//   PuzzleMe       "box" or "placedWords"; or "data" whose "attributes" has an "amuse_data"
//                  object; or a "rawc" text
//   the New York Times  "body" whose first element has "cells" and "clues"; or "gamePageData"
//                  with "cells" and "clues"; or "puzzle_data"
// The other tests need the whole file to be JSON whose value is an object. A file none claims is
// refused: "This probably isn't a crossword JSON file: <why>. Aborting", <why> being "not JSON",
// "not UTF-8", "JSON nested more than 64 levels deep", "the JSON value is not an object", or
// "no ipuz kind, no entries, and no grid with a size".

// The format that claims the JSON text `in` (a UTF-8 byte-order mark is skipped), or NONE with
// `why` set as the refusal gives it. The test alone: describe_json_file tells it while reading.
JsonFormat json_format(std::string_view in, std::string& why);

enum class JsonRead {
  DESCRIBED,  // `puzzle` holds the description
  REFUSED,    // the reader of the format that claimed the file refused it
  UNCLAIMED,  // no format claimed it: the content table's refusal
};

// Reads the .json file's JSON text `in` (without its byte-order mark) into
// `puzzle` (see Describer) by the reader of the format that claims it, on one parse. The refusals
// are the claiming reader's own (as describe_ipuz, describe_guardian and describe_xwordinfo give
// them) or the content table's.
JsonRead describe_json_file(std::string_view in, DescribedPuzzle& puzzle, Messages& messages);

// A .json file that is not UTF-8 is Windows-1252: true, with `decoded` set to `json` decoded to
// UTF-8, when `json` is not UTF-8 and holds no byte that Windows-1252 leaves unassigned (0x81,
// 0x8D, 0x8F, 0x90, 0x9D); false for a file to take as it is (refused as not UTF-8 if it is not).
bool read_as_windows_1252(std::string_view json, std::string& decoded);
