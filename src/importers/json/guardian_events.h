// The Guardian reader's parser events: the two places a crossword may stand, kept as the JSON
// streams past. import_guardian.cpp finishes the description from them; json_formats.cpp runs
// them beside the other JSON readers on one parse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "importers/described/described_puzzle.h"
#include "importers/json/json_library.h"
#include "text/charset.h"
#include "text/messages.h"
#include "text/text_number.h"

namespace guardian {

// ---- The crossword as it streams past ---------------------------------------------------------
//
// The real files give "dimensions" after "entries", so the entries are kept, compactly, until the
// whole crossword has been read: their texts in one buffer, the rest in a small record each.

// Member names the reader watches for where they matter; every other name is OTHER.
enum class Name : unsigned char {
  OTHER,
  DATA,  // the top-level object's first "data" member: a crossword may be there
  ENTRIES,
  DIMENSIONS,
  TITLE,  // the crossword's "name"
  ID,
  CREATOR,
  CREATOR_NAME,
  INSTRUCTIONS,
  COLS,
  ROWS,
  POSITION,
  X,
  Y,
  DIRECTION,
  LENGTH,
  NUMBER,
  CLUE,
  SOLUTION,
};

// A piece of CrosswordParts::texts.
struct TextSpan {
  std::uint32_t at = 0;
  std::uint32_t size = 0;
};

// An entry that may fit a grid, as the file gives it.
struct Entry {
  std::int32_t x;
  std::int32_t y;
  std::int32_t length;
  Direction direction;
  bool has_clue;
  TextSpan label;    // the number as written; empty when it is not a whole number
  TextSpan letters;  // the solution's letters ('A'..'Z', ' ' for none, NO_LETTER), at most a grid's side
  TextSpan clue;
};

// The members of the entry being read; each is the first of its name.
struct EntryParts {
  bool position_named, x_named, y_named, direction_named, length_named, number_named, clue_named, solution_named;
  std::optional<std::int64_t> x, y, length;
  std::optional<Direction> direction;
  bool has_clue;
  std::string label;
  std::string clue;
  std::string letters;

  // Forgets the last entry, keeping the buffers.
  void start() {
    position_named = x_named = y_named = direction_named = length_named = number_named = clue_named =
        solution_named = false;
    x.reset();
    y.reset();
    length.reset();
    direction.reset();
    has_clue = false;
    label.clear();
    clue.clear();
    letters.clear();
  }
};

// What one object that may be the crossword holds, as far as Kestrel reads it.
struct CrosswordParts {
  bool entries_named = false;
  bool entries_array = false;  // the first "entries" member is an array
  std::uint32_t entries_given = 0;  // the elements of that array
  bool dimensions_named = false;
  bool cols_named = false;
  bool rows_named = false;
  int cols = 0;  // 0 unless a whole number 1..MAX_DESCRIBED_SIDE
  int rows = 0;
  bool title_named = false;
  bool id_named = false;
  bool creator_named = false;
  bool creator_name_named = false;
  bool instructions_named = false;
  std::optional<std::string> title;
  std::optional<std::string> id;
  std::optional<std::string> creator;
  std::optional<std::string> instructions;

  std::vector<Entry> entries;
  std::string texts;  // the entries' texts, back to back
  int left_out = 0;   // entries that can fit no grid
  EntryParts entry;   // the one being read

  // The object is a crossword: it lists entries.
  bool holds_crossword() const { return entries_array && entries_given != 0; }
};

// Whether `text` is a JSON number without fraction or exponent.
inline bool is_whole_number(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A side of the grid: a whole number 1..MAX_DESCRIBED_SIDE, or 0 for anything else.
inline int side(JsonScalar v) {
  if (v.type != JsonScalar::NUMBER) return 0;
  const std::optional<std::int64_t> n = read_exact_integer(v.text);
  return n && *n >= 1 && *n <= MAX_DESCRIBED_SIDE ? static_cast<int>(*n) : 0;
}

inline std::optional<std::int64_t> whole_number(JsonScalar v) {
  if (v.type != JsonScalar::NUMBER) return std::nullopt;
  return read_exact_integer(v.text);
}

// What read_letters keeps for a character of an answer that gives no letter A to Z.
inline constexpr char NO_LETTER = '?';

// The solution's characters as solution letters, as many as a grid's side can take: NO_LETTER for
// a character that gives no letter (a digit, a symbol), a space for a blank.
inline void read_letters(std::string_view solution, std::string& letters) {
  std::size_t pos = 0;
  while (pos < solution.size() && letters.size() < static_cast<std::size_t>(MAX_DESCRIBED_SIDE)) {
    const auto byte = static_cast<unsigned char>(solution[pos]);
    if (byte < 0x80) {  // an ASCII letter in upper case, a blank none, any other character no letter
      if (byte >= 'a' && byte <= 'z') {
        letters += static_cast<char>(byte - 'a' + 'A');
      } else if (byte >= 'A' && byte <= 'Z') {
        letters += static_cast<char>(byte);
      } else {
        letters += holds_no_letter(solution.substr(pos, 1)) ? NO_LETTER : ' ';
      }
      ++pos;
      continue;
    }
    const Utf8Char c = decode_utf8_char(solution.substr(pos));
    const std::string_view one = solution.substr(pos, c.length);
    letters += holds_no_letter(one) ? NO_LETTER : solution_letter(one);
    pos += c.length;
  }
}

// The parser's events, read into the two places a crossword may be: the top-level object and its
// "data" member. Depth 1 is inside the top-level object.
class GuardianEvents : public JsonEvents<GuardianEvents, Name> {
 public:
  // No scalar of a member of another name is read.
  static constexpr bool PASSES_OVER_OTHER_MEMBERS = true;

  bool key(std::string_view name, Name& as) {
    if (depth() == 1 && name == "data" && !data_named_) {
      data_named_ = true;
      as = Name::DATA;
      return true;
    }
    int base = 0;
    if (CrosswordParts* c = owner(base)) as = member_name(*c, base, name);
    return true;
  }

  bool opening(bool object, std::uint32_t) {
    int base = 0;
    if (CrosswordParts* c = owner(base)) {
      if (depth() == base && name_at(base) == Name::ENTRIES) {
        c->entries_array = !object;
      } else if (depth() == base + 1 && in_entries(base)) {
        ++c->entries_given;
        if (object) {
          c->entry.start();
        } else {
          ++c->left_out;  // a list is no entry
          skip_contents();
        }
      }
    }
    // Nothing inside a member of another name is read.
    if (object_at(depth()) && name_at(depth()) == Name::OTHER) skip_contents();
    return true;
  }

  bool closing(rapidjson::SizeType) {
    int base = 0;
    if (CrosswordParts* c = owner(base); c != nullptr && depth() == base + 2 && in_entry(base)) finish_entry(*c);
    return true;
  }

  bool scalar(JsonScalar v, std::uint32_t) {
    int base = 0;
    CrosswordParts* c = owner(base);
    if (c == nullptr) return true;
    const int at = depth() - base;
    if (at == 0) {
      if (v.type != JsonScalar::STRING) return true;
      switch (name_at(base)) {
        case Name::TITLE: c->title = std::string(v.text); break;
        case Name::ID: c->id = std::string(v.text); break;
        case Name::INSTRUCTIONS: c->instructions = std::string(v.text); break;
        default: break;
      }
    } else if (at == 1 && in_entries(base)) {
      ++c->entries_given;
      ++c->left_out;  // a number or a text is no entry
    } else if (at == 1) {
      switch (name_at(base + 1)) {
        case Name::COLS: c->cols = side(v); break;
        case Name::ROWS: c->rows = side(v); break;
        case Name::CREATOR_NAME:
          if (v.type == JsonScalar::STRING) c->creator = std::string(v.text);
          break;
        default: break;
      }
    } else if (at == 2 && in_entry(base)) {
      entry_member(c->entry, name_at(base + 2), v);
    } else if (at == 3 && in_position(base)) {
      if (name_at(base + 3) == Name::X) c->entry.x = whole_number(v);
      if (name_at(base + 3) == Name::Y) c->entry.y = whole_number(v);
    }
    return true;
  }

  // The crossword: the top-level object when it lists entries, else its "data" member when that
  // does; null when neither does.
  CrosswordParts* crossword() {
    if (root_.holds_crossword()) return &root_;
    if (data_.holds_crossword()) return &data_;
    return nullptr;
  }

 private:
  // The place whose events these are, and the depth of its object; null when they belong to none.
  CrosswordParts* owner(int& base) {
    if (depth() >= 2 && name_at(1) == Name::DATA && level(2).object) {
      base = 2;
      return &data_;
    }
    if (depth() >= 1 && level(1).object) {
      base = 1;
      return &root_;
    }
    return nullptr;
  }

  // Inside the entries array (depth base + 1), an entry (base + 2), its position (base + 3).
  bool in_entries(int base) const {
    return depth() >= base + 1 && name_at(base) == Name::ENTRIES && !level(base + 1).object;
  }
  bool in_entry(int base) const { return depth() >= base + 2 && in_entries(base) && level(base + 2).object; }
  bool in_position(int base) const {
    return depth() >= base + 3 && in_entry(base) && name_at(base + 2) == Name::POSITION && level(base + 3).object;
  }

  Name member_name(CrosswordParts& c, int base, std::string_view name) {
    const int at = depth() - base;
    if (at == 0) {
      if (name == "entries") return first(c.entries_named, Name::ENTRIES);
      if (name == "dimensions") return first(c.dimensions_named, Name::DIMENSIONS);
      if (name == "name") return first(c.title_named, Name::TITLE);
      if (name == "id") return first(c.id_named, Name::ID);
      if (name == "creator") return first(c.creator_named, Name::CREATOR);
      if (name == "instructions") return first(c.instructions_named, Name::INSTRUCTIONS);
      return Name::OTHER;
    }
    if (at == 1 && name_at(base) == Name::DIMENSIONS) {
      if (name == "cols") return first(c.cols_named, Name::COLS);
      if (name == "rows") return first(c.rows_named, Name::ROWS);
      return Name::OTHER;
    }
    if (at == 1 && name_at(base) == Name::CREATOR) {
      return name == "name" ? first(c.creator_name_named, Name::CREATOR_NAME) : Name::OTHER;
    }
    if (at == 2 && in_entry(base)) {
      // Told apart by their lengths first: an entry has many members, most of other names.
      EntryParts& e = c.entry;
      switch (name.size()) {
        case 4:
          if (name == "clue") return first(e.clue_named, Name::CLUE);
          break;
        case 6:
          if (name == "length") return first(e.length_named, Name::LENGTH);
          if (name == "number") return first(e.number_named, Name::NUMBER);
          break;
        case 8:
          if (name == "position") return first(e.position_named, Name::POSITION);
          if (name == "solution") return first(e.solution_named, Name::SOLUTION);
          break;
        case 9:
          if (name == "direction") return first(e.direction_named, Name::DIRECTION);
          break;
        default:
          break;
      }
      return Name::OTHER;
    }
    if (at == 3 && in_position(base)) {
      if (name == "x") return first(c.entry.x_named, Name::X);
      if (name == "y") return first(c.entry.y_named, Name::Y);
    }
    return Name::OTHER;
  }

  static void entry_member(EntryParts& e, Name name, JsonScalar v) {
    switch (name) {
      case Name::DIRECTION:
        if (v.type == JsonScalar::STRING && v.text == "across") e.direction = Direction::ACROSS;
        if (v.type == JsonScalar::STRING && v.text == "down") e.direction = Direction::DOWN;
        break;
      case Name::LENGTH:
        e.length = whole_number(v);
        break;
      case Name::NUMBER:
        if (v.type == JsonScalar::NUMBER && is_whole_number(v.text)) e.label.assign(v.text);
        break;
      case Name::CLUE:
        if (v.type == JsonScalar::STRING) {
          e.has_clue = true;
          e.clue.assign(v.text);
        }
        break;
      case Name::SOLUTION:
        if (v.type == JsonScalar::STRING) read_letters(v.text, e.letters);
        break;
      default:
        break;
    }
  }

  // An entry's last event has passed: keeps it when it may fit a grid, else counts it left out.
  static void finish_entry(CrosswordParts& c) {
    const EntryParts& e = c.entry;
    constexpr std::int64_t SIDE = MAX_DESCRIBED_SIDE;
    const bool fits = e.x && e.y && e.length && e.direction && *e.x >= 0 && *e.y >= 0 && *e.length >= 1 &&
                      *e.x < SIDE && *e.y < SIDE && *e.length <= SIDE &&
                      (*e.direction == Direction::ACROSS ? *e.x + *e.length : *e.y + *e.length) <= SIDE;
    if (!fits) {
      ++c.left_out;
      return;
    }
    const auto keep = [&c](std::string_view text) {
      const TextSpan span{static_cast<std::uint32_t>(c.texts.size()), static_cast<std::uint32_t>(text.size())};
      c.texts.append(text);
      return span;
    };
    c.entries.push_back(Entry{static_cast<std::int32_t>(*e.x), static_cast<std::int32_t>(*e.y),
                              static_cast<std::int32_t>(*e.length), *e.direction, e.has_clue, keep(e.label),
                              keep(e.letters), keep(e.clue)});
  }

  bool data_named_ = false;
  CrosswordParts root_;
  CrosswordParts data_;
};

// Finishes the description from `events` once the parse has ended as `parsed`: what
// describe_guardian does after its parse, with its refusals.
bool finish(GuardianEvents& events, JsonParsed parsed, DescribedPuzzle& puzzle, Messages& messages);

}  // namespace guardian
