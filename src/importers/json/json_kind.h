// Which crossword a .json file holds, told by the members of its top-level object.
#pragma once

#include <string>
#include <string_view>

enum class JsonPuzzle { IPUZ, GUARDIAN, XWORDINFO, NONE };

// The reader for the JSON file `in` (a UTF-8 byte-order mark is skipped), by the members of its
// top-level object, the first of each name counting, in this order: a "kind" that names an ipuz
// kind (a text starting "http://ipuz.org/", or a list holding one) is ipuz; "entries" in it or in
// its "data" object is the Guardian's; "grid" with "size" is XWord Info's. NONE with `why` set to
// what is wrong ("not JSON", "not UTF-8", "JSON nested more than 64 levels deep", "the JSON value
// is not an object", or the object holding none of those members).
JsonPuzzle json_puzzle(std::string_view in, std::string& why);
