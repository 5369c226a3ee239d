// The ipuz reader's parser events: the clue lists read as they stream past, everything else
// passed on to a small document. import_ipuz.cpp finishes the description from them; json_formats.cpp
// runs them beside the other JSON readers on one parse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The library's set-up comes before any of its headers.
#include "importers/json/json_library.h"
#include <rapidjson/document.h>

#include "importers/described/described_puzzle.h"
#include "importers/json/import_ipuz.h"
#include "text/charset.h"
#include "text/messages.h"
#include "text/text_clean.h"
#include "text/text_number.h"

namespace ipuz {

// ---- The JSON library, set up for untrusted files --------------------------------------------

// The document's values live in a memory pool that is released as a whole, so freeing a deeply
// nested document never recurses.
using JsonDocument = rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<ThrowingAllocator>,
                                                ThrowingAllocator>;
using JsonValue = JsonDocument::ValueType;

// The parser recurses once per level of nesting, but the events refuse a level past
// MAX_JSON_DEPTH before the parser goes into it, so the stack never holds more than that many
// levels (the recursive parser needs about an eighth fewer instructions than the iterative one).
constexpr unsigned PARSE_FLAGS = JSON_PARSE_FLAGS;
static_assert(MAX_IPUZ_DEPTH == MAX_JSON_DEPTH);

// "0" or "-0": a coordinate that shows the file counts from 0. Sizes first, as every square of
// every clue's cells is checked.
inline bool is_zero(std::string_view number) {
  return (number.size() == 1 && number[0] == '0') || (number.size() == 2 && number[0] == '-' && number[1] == '0');
}

inline std::string_view text_of(const JsonValue& v) { return {v.GetString(), v.GetStringLength()}; }

// ---- Reading the clues as they stream past ---------------------------------------------------
//
// A file's clue lists can be nearly all of it, so they never become a document: each clue is
// described once its last part has arrived. The members read afterwards (title, size, grids,
// kind, ...) are small and are kept as a document; the puzzle object's other members are passed
// over, so that a large member no reader here looks at costs no memory.

// Member names the reader watches for where they matter; every other name is OTHER.
enum class Name : unsigned char {
  OTHER,
  CLUES,    // the first "clues" member of the puzzle object
  IGNORED,  // a member of the puzzle object that the description never reads
  ACROSS_LIST,
  DOWN_LIST,
  OTHER_LIST,  // a clue list of another direction or a variety puzzle's group
  NUMBER,
  NUMBERS,
  CLUE,
  ENUMERATION,
  CELLS,
  LABEL,
};

// One text part of a clue as it arrives; the buffer is kept from clue to clue.
struct CluePart {
  bool given = false;
  std::string text;  // as written (UTF-8, markup not yet removed)

  // Keeps the first value given.
  void take(std::string_view value) {
    if (given) return;
    given = true;
    text.assign(value);
  }
};

// The parts of one clue, as they arrive.
struct ClueParts {
  bool object = false;
  CluePart number;        // "number", or the first element of [number, text]
  CluePart first_number;  // the first of "numbers"
  CluePart label;         // "label"
  CluePart text;
  CluePart enumeration;
  std::optional<std::int64_t> column;  // the first of "cells", as written
  std::optional<std::int64_t> row;

  void start(bool is_object) {
    object = is_object;
    for (CluePart* part : {&number, &first_number, &label, &text, &enumeration}) part->given = false;
    column.reset();
    row.reset();
  }
};

// "Across", "down", "Down:Vertical": the direction of a clue list is its name up to any ':',
// in any letter case.
inline Name list_name(std::string_view name) {
  name = name.substr(0, name.find(':'));
  if (equals_ignoring_case(name, "across")) return Name::ACROSS_LIST;
  if (equals_ignoring_case(name, "down")) return Name::DOWN_LIST;
  return Name::OTHER_LIST;
}

inline Name clue_member_name(std::string_view name) {
  if (name == "number") return Name::NUMBER;
  if (name == "numbers") return Name::NUMBERS;
  if (name == "clue") return Name::CLUE;
  if (name == "enumeration") return Name::ENUMERATION;
  if (name == "cells") return Name::CELLS;
  if (name == "label") return Name::LABEL;
  return Name::OTHER;
}

// Whether the description reads the puzzle object's member `name` (kept in the document).
inline bool read_afterwards(std::string_view name) {
  for (const std::string_view kept : {"kind", "dimensions", "puzzle", "solution", "block", "empty", "styles", "title",
                                      "author", "copyright", "intro", "notes"}) {
    if (name == kept) return true;
  }
  return false;
}

// Coordinates are kept as written, within these bounds (a value beyond any grid stays beyond it).
constexpr std::int64_t MAX_KEPT_COORDINATE = 2 * MAX_DESCRIBED_SIDE;

// The parser's events. Outside the clue lists they are passed on to `doc`, which builds the
// document; the first "clues" member is read here into `puzzle`'s clue lists instead. Depths:
// 1 is inside the puzzle object, 2 inside "clues", 3 inside a list, 4 inside a clue.
class IpuzEvents : public JsonEvents<IpuzEvents, Name> {
 public:
  IpuzEvents(JsonDocument& doc, DescribedPuzzle& puzzle) : doc_(doc), puzzle_(puzzle) {}

  bool key(std::string_view name, Name& as) {
    if (depth() == 1) {
      if (name == "clues" && !clues_seen_) {
        clues_seen_ = true;
        missed_clues_ = !reading_clues_;
        as = reading_clues_ ? Name::CLUES : Name::IGNORED;  // counted as the clues member all the same
        return true;
      }
      if (!read_afterwards(name)) {
        as = Name::IGNORED;
        ++ignored_;
        return true;
      }
      return doc_.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()), true);
    }
    if (ignored()) return true;
    if (!in_clues()) return doc_.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()), true);
    if (depth() == 2) {
      as = list_name(name);
    } else if (depth() == 4 && in_list()) {
      as = clue_member_name(name);
    }
    return true;
  }

  bool opening(bool object, std::uint32_t index) {
    if (ignored() || cell_) {  // nothing inside a square's [column, row] is read
      skip_contents();
      return true;
    }
    const bool clues = in_clues();
    if (clues) {
      if (depth() == 2 && level(2).object && !object) {
        saw_clue_list_ = saw_clue_list_ || name_at(2) == Name::ACROSS_LIST || name_at(2) == Name::DOWN_LIST;
      } else if (depth() == 3 && in_list()) {
        clue_.start(object);
      } else if (depth() == 5 && !object && in_list() && clue_.object && name_at(4) == Name::CELLS && array_at(5)) {
        // A square of a clue's "cells": most of a large file, so its numbers take a short way.
        cell_ = true;
        first_cell_ = index == 0;
      }
      return true;
    }
    return object ? doc_.StartObject() : doc_.StartArray();
  }

  // A square of a clue's "cells" (most of a large file's events) takes the short way, inline in
  // the parser; every other event a call.
  [[gnu::always_inline]] bool closing(rapidjson::SizeType count) {
    if (cell_ && depth() == 6) {
      cell_ = false;
      return true;
    }
    return close_other(count);
  }

  [[gnu::always_inline]] bool scalar(JsonScalar v, std::uint32_t index) {
    if (cell_) {
      cell_number(v, index);
      return true;
    }
    return other_scalar(v, index);
  }

  bool saw_clue_list() const { return saw_clue_list_; }
  bool cells_count_from_zero() const { return zero_coordinate_; }

  // Whether the clue lists are read (they are unless told otherwise). Beside the other JSON
  // readers, ipuz leaves them until an ipuz kind has claimed the file: another format's clue
  // lists would otherwise be read twice.
  void read_clues(bool read) { reading_clues_ = read; }
  // The first "clues" member came while the clue lists were not read: the file must be read again.
  bool missed_clues() const { return missed_clues_; }

 private:
  [[gnu::noinline]] bool close_other(rapidjson::SizeType count) {
    if (depth() >= 2 && ignored()) return true;
    const bool clues = depth() >= 2 && in_clues();
    if (depth() == 4 && in_list()) finish_clue();
    if (clues) return true;
    // The puzzle object loses the "clues" member that was read here and the members passed over.
    if (depth() == 1 && level(1).object) count -= ignored_ + (clues_seen_ ? 1 : 0);
    return level(depth()).object ? doc_.EndObject(count) : doc_.EndArray(count);
  }

  [[gnu::noinline]] bool other_scalar(JsonScalar v, std::uint32_t index) {
    if (ignored()) return true;
    if (!in_clues()) return forward(v);
    if (depth() == 3 && in_list()) {
      if (!across_or_down()) return true;
      if (v.type == JsonScalar::STRING) {  // a clue without a number
        DescribedClue clue;
        clue.text = v.text;
        add_clue(puzzle_, direction(), std::move(clue));
      } else {
        ++puzzle_.left_out_clues;
      }
      return true;
    }
    if (depth() >= 4 && in_list()) clue_part(v, index);
    return true;
  }

  // True while the events belong to a member of the puzzle object that is passed over.
  bool ignored() const { return depth() >= 1 && level(1).object && name_at(1) == Name::IGNORED; }
  // True while the events belong to the value of the first "clues" member.
  bool in_clues() const { return depth() >= 1 && level(1).object && name_at(1) == Name::CLUES; }
  // True while the events belong to a clue list (or one of its clues): an array in the "clues" object.
  bool in_list() const { return in_clues() && depth() >= 3 && level(2).object && !level(3).object; }
  bool across_or_down() const { return name_at(2) == Name::ACROSS_LIST || name_at(2) == Name::DOWN_LIST; }
  Direction direction() const { return name_at(2) == Name::DOWN_LIST ? Direction::DOWN : Direction::ACROSS; }

  // A scalar inside a clue: [number, text], or a member of {"number": ..., "clue": ...,
  // "enumeration": ..., "cells": [[column, row], ...], "numbers": [...], "label": ...}.
  void clue_part(JsonScalar v, std::uint32_t index) {
    const bool label_like = v.type == JsonScalar::NUMBER || v.type == JsonScalar::STRING;
    if (depth() == 4 && !clue_.object) {
      if (index == 0 && label_like) clue_.number.take(v.text);
      if (index == 1 && v.type == JsonScalar::STRING) clue_.text.take(v.text);
      return;
    }
    if (depth() == 4) {
      switch (name_at(4)) {
        case Name::NUMBER:
          if (label_like) clue_.number.take(v.text);
          break;
        case Name::CLUE:
          if (v.type == JsonScalar::STRING) clue_.text.take(v.text);
          break;
        case Name::ENUMERATION:
          if (label_like) clue_.enumeration.take(v.text);
          break;
        case Name::LABEL:
          if (label_like) clue_.label.take(v.text);
          break;
        default:
          break;
      }
      return;
    }
    if (!clue_.object) return;
    // "numbers": [first, ...]
    if (depth() == 5 && name_at(4) == Name::NUMBERS && !level(5).object) {
      if (index == 0 && label_like) clue_.first_number.take(v.text);
      return;
    }
  }

  // A number of a square [column, row] of a clue's "cells": every one tells whether the file counts
  // from 0; the first square's give the clue its place.
  [[gnu::always_inline]] void cell_number(JsonScalar v, std::uint32_t index) {
    if (v.type != JsonScalar::NUMBER || index >= 2) return;
    if (is_zero(v.text)) zero_coordinate_ = true;
    if (first_cell_) first_cell_number(v, index);  // only the first square counts
  }
  [[gnu::noinline]] void first_cell_number(JsonScalar v, std::uint32_t index) {
    const std::optional<std::int64_t> n = read_exact_integer(v.text);
    if (!n) return;
    std::optional<std::int64_t>& coordinate = index == 0 ? clue_.column : clue_.row;
    if (!coordinate) coordinate = *n > MAX_KEPT_COORDINATE ? MAX_KEPT_COORDINATE : *n;
  }

  // A clue's last event has passed: describe it, or count it as one that could not be.
  void finish_clue() {
    if (!across_or_down()) return;
    if (!clue_.text.given) {
      ++puzzle_.left_out_clues;
      return;
    }
    const CluePart& label = clue_.number.given ? clue_.number : clue_.first_number.given ? clue_.first_number : clue_.label;
    // Coordinates as written for now; which base they count from is known only at the end.
    int first_col = -1;
    int first_row = -1;
    if (clue_.column && clue_.row && *clue_.column >= 0 && *clue_.row >= 0) {
      first_col = static_cast<int>(*clue_.column);
      first_row = static_cast<int>(*clue_.row);
    }
    DescribedClue clue;
    if (label.given) clue.label = label.text;
    clue.first_col = first_col;
    clue.first_row = first_row;
    if (clue_.enumeration.given) clue.enumeration = clue_.enumeration.text;
    add_clue(puzzle_, direction(), std::move(clue), clue_.text.text);
  }

  // Passes a scalar on to the document. A number that is a whole 64-bit integer is kept as one;
  // any other number (a fraction, an exponent, too many digits) is kept as its text.
  bool forward(JsonScalar v) {
    switch (v.type) {
      case JsonScalar::NUL:
        return doc_.Null();
      case JsonScalar::BOOLEAN:
        return doc_.Bool(v.text == "true");
      case JsonScalar::NUMBER:
        if (const std::optional<std::int64_t> n = read_exact_integer(v.text)) return doc_.Int64(*n);
        break;
      case JsonScalar::STRING:
        break;
    }
    return doc_.String(v.text.data(), static_cast<rapidjson::SizeType>(v.text.size()), true);
  }

  JsonDocument& doc_;
  DescribedPuzzle& puzzle_;
  bool clues_seen_ = false;
  bool saw_clue_list_ = false;
  bool zero_coordinate_ = false;
  bool cell_ = false;        // inside a square [column, row] of a clue's "cells"
  bool first_cell_ = false;  // ... and it is the clue's first square
  bool reading_clues_ = true;
  bool missed_clues_ = false;
  std::uint32_t ignored_ = 0;  // members of the puzzle object passed over
  ClueParts clue_;
};

// How the parse of an ipuz text ended, as the refusals tell it: offsets are into the JSON text
// parsed (the file without any ipuz( ... ) wrapping).
struct ParseEnd {
  bool too_deep = false;
  rapidjson::ParseErrorCode code = rapidjson::kParseErrorNone;
  std::size_t error_offset = 0;
  std::size_t stopped_at = 0;  // where the parser stopped reading
};

// Finishes the description once the parse of `in`'s JSON text (from `json_start`, `json_size`
// bytes) into `events` and `doc` has ended as `end`: what describe_ipuz does after its parse,
// with its refusals.
bool finish(std::string_view in, std::size_t json_start, std::size_t json_size, const ParseEnd& end,
            IpuzEvents& events, JsonDocument& doc, DescribedPuzzle& puzzle, Messages& messages);

}  // namespace ipuz
