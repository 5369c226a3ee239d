// The Guardian reader's parser events: the two places a crossword may stand, kept as the JSON
// streams past. import_guardian.cpp finishes the description from them; json_formats.cpp runs
// them beside the other JSON readers on one parse.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The members of the entry being read; each is the first of its name. Its texts are appended to
// CrosswordParts::texts as they arrive, and taken back should the entry be left out.
struct EntryParts {
  bool position_named, x_named, y_named, direction_named, length_named, number_named, clue_named, solution_named;
  std::optional<std::int64_t> x, y, length;
  std::optional<Direction> direction;
  bool has_clue;
  std::uint32_t texts_from;  // where its texts begin in CrosswordParts::texts
  TextSpan label;
  TextSpan clue;
  TextSpan letters;

  // Forgets the last entry; its texts will follow those kept, from `texts_size`.
  void start(std::size_t texts_size) {
    position_named = x_named = y_named = direction_named = length_named = number_named = clue_named =
        solution_named = false;
    x.reset();
    y.reset();
    length.reset();
    direction.reset();
    has_clue = false;
    texts_from = static_cast<std::uint32_t>(texts_size);
    label = clue = letters = TextSpan{};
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
  return read_json_integer(v.text);
}

// What read_letters keeps for a character of an answer that gives no letter A to Z.
inline constexpr char NO_LETTER = '?';

// The solution's characters as solution letters, appended to `letters`, as many as a grid's side
// can take: NO_LETTER for a character that gives no letter (a digit, a symbol), a space for a blank.
inline void read_letters(std::string_view solution, std::string& letters) {
  const std::size_t limit = letters.size() + static_cast<std::size_t>(MAX_DESCRIBED_SIDE);
  std::size_t pos = 0;
  while (pos < solution.size() && letters.size() < limit) {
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

  GuardianEvents() = default;
  // It points into itself (place_).
  GuardianEvents(const GuardianEvents&) = delete;
  GuardianEvents& operator=(const GuardianEvents&) = delete;

  // An entry's members and its position's (most of a large file's events) are told inline in the
  // parser; every other event is a call.
  [[gnu::always_inline]] bool key(std::string_view name, Name& as) {
    if (role_[static_cast<std::size_t>(depth())] == Role::ENTRY) {
      as = entry_member_name(place_->entry, name);
      return true;
    }
    return other_key(name, as);
  }

  [[gnu::always_inline]] bool scalar(JsonScalar v, std::uint32_t) {
    const int d = depth();
    switch (role_[static_cast<std::size_t>(d)]) {
      case Role::ENTRY: entry_member(*place_, name_at(d), v); return true;
      case Role::POSITION:
        if (name_at(d) == Name::X) place_->entry.x = whole_number(v);
        if (name_at(d) == Name::Y) place_->entry.y = whole_number(v);
        return true;
      default: return other_scalar(v);
    }
  }

  bool opening(bool object, std::uint32_t) {
    const int d = depth();
    const Role around = role_[static_cast<std::size_t>(d)];
    Role role = Role::NONE;
    if (d == 0) {
      if (object) role = Role::PLACE;
    } else if (around == Role::PLACE) {
      switch (name_at(d)) {
        case Name::DATA:
          if (object) {
            role = Role::PLACE;
            place_ = &data_;
          }
          break;
        case Name::ENTRIES:
          place_->entries_array = !object;
          if (!object) {
            role = Role::ENTRIES;
            make_room(*place_);
          }
          break;
        case Name::DIMENSIONS:
          if (object) role = Role::DIMENSIONS;
          break;
        case Name::CREATOR:
          if (object) role = Role::CREATOR;
          break;
        default: break;
      }
    } else if (around == Role::ENTRIES) {
      CrosswordParts& c = *place_;
      ++c.entries_given;
      if (object) {
        c.entry.start(c.texts.size());
        role = Role::ENTRY;
      } else {
        ++c.left_out;  // a list is no entry
      }
    } else if (around == Role::ENTRY && object && name_at(d) == Name::POSITION) {
      role = Role::POSITION;
    }
    role_[static_cast<std::size_t>(d + 1)] = role;
    // Nothing inside a container that holds none of the crossword's parts is read.
    if (role == Role::NONE) skip_contents();
    return true;
  }

  bool closing(rapidjson::SizeType) {
    const int d = depth();
    const Role role = role_[static_cast<std::size_t>(d)];
    if (role == Role::ENTRY) {
      finish_entry(*place_);
    } else if (role == Role::PLACE && d == 2) {
      place_ = &root_;  // the "data" object ends
    }
    return true;
  }

  // The JSON text is `bytes` long: the entries' texts and records are given room for what a file
  // of that size may hold as their array opens, so that a large file's are never moved as they grow.
  void expect_size(std::size_t bytes) { expected_size_ = bytes; }

  // The crossword: the top-level object when it lists entries, else its "data" member when that
  // does; null when neither does.
  CrosswordParts* crossword() {
    if (root_.holds_crossword()) return &root_;
    if (data_.holds_crossword()) return &data_;
    return nullptr;
  }

 private:
  // The events key() and scalar() do not tell inline.
  [[gnu::noinline]] bool other_key(std::string_view name, Name& as) {
    switch (role_[static_cast<std::size_t>(depth())]) {
      case Role::PLACE:
        if (depth() == 1 && !data_named_ && is_name(name, "data")) {
          data_named_ = true;
          as = Name::DATA;
        } else {
          as = place_member(*place_, name);
        }
        break;
      case Role::POSITION:
        if (is_name(name, "x")) as = first(place_->entry.x_named, Name::X);
        if (is_name(name, "y")) as = first(place_->entry.y_named, Name::Y);
        break;
      case Role::DIMENSIONS:
        if (is_name(name, "cols")) as = first(place_->cols_named, Name::COLS);
        if (is_name(name, "rows")) as = first(place_->rows_named, Name::ROWS);
        break;
      case Role::CREATOR:
        if (is_name(name, "name")) as = first(place_->creator_name_named, Name::CREATOR_NAME);
        break;
      default: break;
    }
    return true;
  }

  [[gnu::noinline]] bool other_scalar(JsonScalar v) {
    const int d = depth();
    switch (role_[static_cast<std::size_t>(d)]) {
      case Role::PLACE:
        if (v.type != JsonScalar::STRING) break;
        switch (name_at(d)) {
          case Name::TITLE: place_->title = std::string(v.text); break;
          case Name::ID: place_->id = std::string(v.text); break;
          case Name::INSTRUCTIONS: place_->instructions = std::string(v.text); break;
          default: break;
        }
        break;
      case Role::ENTRIES:
        ++place_->entries_given;
        ++place_->left_out;  // a number or a text is no entry
        break;
      case Role::DIMENSIONS:
        if (name_at(d) == Name::COLS) place_->cols = side(v);
        if (name_at(d) == Name::ROWS) place_->rows = side(v);
        break;
      case Role::CREATOR:
        if (name_at(d) == Name::CREATOR_NAME && v.type == JsonScalar::STRING) place_->creator = std::string(v.text);
        break;
      default: break;  // NONE; an entry and its position are told by scalar()
    }
    return true;
  }

  // What an open array or object is to the crossword, kept for each depth as it opens so that each
  // event inside is told by one look: the object of a place (the top-level object or its "data"
  // object), its entries array, an entry, an entry's position, the dimensions, the creator; NONE
  // for any other container, whose contents are passed over.
  enum class Role : unsigned char { NONE, PLACE, ENTRIES, ENTRY, POSITION, DIMENSIONS, CREATOR };


  static Name place_member(CrosswordParts& c, std::string_view name) {
    switch (name.size()) {
      case 2:
        if (is_name(name, "id")) return first(c.id_named, Name::ID);
        break;
      case 4:
        if (is_name(name, "name")) return first(c.title_named, Name::TITLE);
        break;
      case 7:
        if (is_name(name, "entries")) return first(c.entries_named, Name::ENTRIES);
        if (is_name(name, "creator")) return first(c.creator_named, Name::CREATOR);
        break;
      case 10:
        if (is_name(name, "dimensions")) return first(c.dimensions_named, Name::DIMENSIONS);
        break;
      case 12:
        if (is_name(name, "instructions")) return first(c.instructions_named, Name::INSTRUCTIONS);
        break;
      default: break;
    }
    return Name::OTHER;
  }

  // Told apart by their lengths first: an entry has many members, most of other names.
  static Name entry_member_name(EntryParts& e, std::string_view name) {
    switch (name.size()) {
      case 4:
        if (is_name(name, "clue")) return first(e.clue_named, Name::CLUE);
        break;
      case 6:
        if (is_name(name, "length")) return first(e.length_named, Name::LENGTH);
        if (is_name(name, "number")) return first(e.number_named, Name::NUMBER);
        break;
      case 8:
        if (is_name(name, "position")) return first(e.position_named, Name::POSITION);
        if (is_name(name, "solution")) return first(e.solution_named, Name::SOLUTION);
        break;
      case 9:
        if (is_name(name, "direction")) return first(e.direction_named, Name::DIRECTION);
        break;
      default: break;
    }
    return Name::OTHER;
  }

  // The texts of the entries are at most the file's bytes (a clue, a number and the solution's
  // letters are no longer than they are written), and a real entry takes well over a hundred
  // bytes of the file. Room given and never used costs no memory: pages are only taken as written.
  void make_room(CrosswordParts& c) const {
    c.texts.reserve(expected_size_ / 2);
    c.entries.reserve(expected_size_ / 128);
  }

  // Appends `text` to the place's texts, where `span` then finds it.
  static void keep(CrosswordParts& c, std::string_view text, TextSpan& span) {
    span = TextSpan{static_cast<std::uint32_t>(c.texts.size()), static_cast<std::uint32_t>(text.size())};
    c.texts.append(text);
  }

  static void entry_member(CrosswordParts& c, Name name, JsonScalar v) {
    EntryParts& e = c.entry;
    switch (name) {
      case Name::DIRECTION:
        if (v.type == JsonScalar::STRING && v.text == "across") e.direction = Direction::ACROSS;
        if (v.type == JsonScalar::STRING && v.text == "down") e.direction = Direction::DOWN;
        break;
      case Name::LENGTH:
        e.length = whole_number(v);
        break;
      case Name::NUMBER:
        if (v.type == JsonScalar::NUMBER && is_whole_number(v.text)) keep(c, v.text, e.label);
        break;
      case Name::CLUE:
        if (v.type == JsonScalar::STRING) {
          e.has_clue = true;
          keep(c, v.text, e.clue);
        }
        break;
      case Name::SOLUTION:
        if (v.type == JsonScalar::STRING) {
          const std::size_t at = c.texts.size();
          read_letters(v.text, c.texts);
          e.letters = TextSpan{static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(c.texts.size() - at)};
        }
        break;
      default:
        break;
    }
  }

  // An entry's last event has passed: keeps it when it may fit a grid, else counts it left out and
  // takes its texts back.
  static void finish_entry(CrosswordParts& c) {
    const EntryParts& e = c.entry;
    constexpr std::int64_t SIDE = MAX_DESCRIBED_SIDE;
    const bool fits = e.x && e.y && e.length && e.direction && *e.x >= 0 && *e.y >= 0 && *e.length >= 1 &&
                      *e.x < SIDE && *e.y < SIDE && *e.length <= SIDE &&
                      (*e.direction == Direction::ACROSS ? *e.x + *e.length : *e.y + *e.length) <= SIDE;
    if (!fits) {
      ++c.left_out;
      c.texts.resize(e.texts_from);
      return;
    }
    c.entries.push_back(Entry{static_cast<std::int32_t>(*e.x), static_cast<std::int32_t>(*e.y),
                              static_cast<std::int32_t>(*e.length), *e.direction, e.has_clue, e.label, e.letters,
                              e.clue});
  }

  bool data_named_ = false;
  std::size_t expected_size_ = 0;
  CrosswordParts root_;
  CrosswordParts data_;
  CrosswordParts* place_ = &root_;  // the place whose object holds the events at hand
  std::array<Role, MAX_JSON_DEPTH + 1> role_{};  // role_[1..depth()] are open; role_[0] is NONE
};

// Finishes the description from `events` once the parse has ended as `parsed`: what
// describe_guardian does after its parse, with its refusals.
bool finish(GuardianEvents& events, JsonParsed parsed, DescribedPuzzle& puzzle, Messages& messages);

}  // namespace guardian
