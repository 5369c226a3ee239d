// The XWord Info reader's parser events: what it keeps of a crossword as the JSON streams past.
// Its own file and import_xwordinfo.cpp's finishing code read it; json_formats.cpp runs it beside
// the other JSON readers on one parse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "importers/described/described_puzzle.h"
#include "importers/json/json_library.h"
#include "text/charset.h"
#include "text/messages.h"
#include "text/text_number.h"

namespace xwordinfo {

// Member names the reader watches for where they matter; every other name is OTHER.
enum class Name : unsigned char {
  OTHER,
  SIZE,
  COLS,
  ROWS,
  GRID,
  GRIDNUMS,
  CLUES,
  ACROSS,
  DOWN,
  CIRCLES,
  SHADECIRCLES,
  BBARS,
  RBARS,
  TITLE,
  AUTHOR,
  NOTEPAD,
};

// The most squares a grid can have: lists are kept this far, and only counted beyond.
constexpr std::size_t MAX_SQUARES = static_cast<std::size_t>(MAX_DESCRIBED_SIDE) * MAX_DESCRIBED_SIDE;
// A bar list names two numbers per bar; more than four bars a square say nothing new.
constexpr std::size_t MAX_BAR_NUMBERS = 8 * MAX_SQUARES;

// One square of "grid" as the file gives it.
struct GridSquare {
  bool block = false;
  bool several_letters = false;
  bool no_letter = false;
  char letter = ' ';
};

// A list of one value per square, kept as far as a grid can reach.
template <typename T>
struct SquareList {
  bool given = false;  // the member is a list
  std::size_t count = 0;
  std::vector<T> values;

  void add(T value) {
    if (count++ < MAX_SQUARES) values.push_back(std::move(value));
  }
};

// The first of each name counts: which names have been seen.
struct Seen {
  bool size, cols, rows, grid, gridnums, clues, across, down, circles, shadecircles, bbars, rbars, title, author,
      notepad;
};

// The parser's events. Depth 1 is inside the puzzle object, 2 inside one of its members.
class XwordInfoEvents : public JsonEvents<XwordInfoEvents, Name> {
 public:
  // No scalar of a member of another name is read.
  static constexpr bool PASSES_OVER_OTHER_MEMBERS = true;

  explicit XwordInfoEvents(DescribedPuzzle& puzzle) : puzzle_(puzzle) {}

  bool key(std::string_view name, Name& as) {
    if (depth() == 1) {
      as = top_name(name);
    } else if (depth() == 2 && name_at(1) == Name::SIZE) {
      if (name == "cols") as = first(seen_.cols, Name::COLS);
      if (name == "rows") as = first(seen_.rows, Name::ROWS);
    } else if (depth() == 2 && name_at(1) == Name::CLUES) {
      if (name == "across") as = first(seen_.across, Name::ACROSS);
      if (name == "down") as = first(seen_.down, Name::DOWN);
    }
    return true;
  }

  bool opening(bool object, std::uint32_t) {
    if (depth() == 0) top_is_object_ = object;
    if (depth() == 1 && !object) {
      switch (name_at(1)) {
        case Name::GRID: grid.given = true; break;
        case Name::GRIDNUMS: gridnums.given = true; break;
        case Name::CIRCLES: circles.given = true; break;
        default: break;
      }
    }
    if (depth() == 1 && object && name_at(1) == Name::CLUES) clues_object_ = true;
    if (depth() == 2 && !object && object_at(1) && name_at(1) == Name::CLUES &&
        (name_at(2) == Name::ACROSS || name_at(2) == Name::DOWN)) {
      clue_list_ = true;
    }
    if (in_list_of(Name::CLUES)) {
      ++puzzle_.left_out_clues;  // a list or object is no clue
      skip_contents();
    }
    if (in_list()) {
      square_value(JsonScalar{JsonScalar::NUL, {}});
      skip_contents();
    }
    // Nothing inside a member of another name is read.
    if (object_at(depth()) && name_at(depth()) == Name::OTHER) skip_contents();
    return true;
  }

  bool closing(rapidjson::SizeType) { return true; }

  bool scalar(JsonScalar v, std::uint32_t) {
    if (depth() == 1) {
      top_value(name_at(1), v);
    } else if (depth() == 2 && object_at(1) && name_at(1) == Name::SIZE) {
      if (name_at(2) == Name::COLS) cols = side(v);
      if (name_at(2) == Name::ROWS) rows = side(v);
    } else if (in_list_of(Name::CLUES)) {
      clue(v);
    } else if (in_list()) {
      square_value(v);
    }
    return true;
  }

  bool top_is_object() const { return top_is_object_; }
  bool has_clue_list() const { return clues_object_ && clue_list_; }

  std::int64_t cols = 0;  // 0 unless a whole number
  std::int64_t rows = 0;
  SquareList<GridSquare> grid;
  SquareList<std::string> gridnums;  // a square's number as written; "" for none
  SquareList<bool> circles;
  bool shade_circles = false;
  std::vector<std::int64_t> bbars;  // row, column, row, column, ...
  std::vector<std::int64_t> rbars;

 private:
  Name top_name(std::string_view name) {
    if (name == "size") return first(seen_.size, Name::SIZE);
    if (name == "grid") return first(seen_.grid, Name::GRID);
    if (name == "gridnums") return first(seen_.gridnums, Name::GRIDNUMS);
    if (name == "clues") return first(seen_.clues, Name::CLUES);
    if (name == "circles") return first(seen_.circles, Name::CIRCLES);
    if (name == "shadecircles") return first(seen_.shadecircles, Name::SHADECIRCLES);
    if (name == "bbars") return first(seen_.bbars, Name::BBARS);
    if (name == "rbars") return first(seen_.rbars, Name::RBARS);
    if (name == "title") return first(seen_.title, Name::TITLE);
    if (name == "author") return first(seen_.author, Name::AUTHOR);
    if (name == "notepad") return first(seen_.notepad, Name::NOTEPAD);
    return Name::OTHER;
  }

  // Inside a list that is the value of the puzzle's member `name` (for clues: a list of "clues").
  bool in_list_of(Name name) const {
    if (name == Name::CLUES) {
      return depth() == 3 && object_at(1) && name_at(1) == Name::CLUES && object_at(2) &&
             (name_at(2) == Name::ACROSS || name_at(2) == Name::DOWN) && array_at(3);
    }
    return depth() == 2 && object_at(1) && name_at(1) == name && array_at(2);
  }
  // Inside one of the lists of squares or bars.
  bool in_list() const {
    if (depth() != 2 || !object_at(1) || !array_at(2)) return false;
    const Name name = name_at(1);
    return name == Name::GRID || name == Name::GRIDNUMS || name == Name::CIRCLES || name == Name::BBARS ||
           name == Name::RBARS;
  }

  // The whole number `v` holds, or `none` when it holds none.
  static std::int64_t whole_number_or(JsonScalar v, std::int64_t none) {
    if (v.type != JsonScalar::NUMBER) return none;
    return read_exact_integer(v.text).value_or(none);
  }

  static std::int64_t side(JsonScalar v) {
    if (v.type != JsonScalar::NUMBER) return 0;
    return read_exact_integer(v.text).value_or(0);
  }

  void top_value(Name name, JsonScalar v) {
    const bool text = v.type == JsonScalar::STRING;
    switch (name) {
      case Name::SHADECIRCLES: shade_circles = v.text == "true"; break;  // true, or the text "true"
      case Name::TITLE:
        if (text) puzzle_.titles.emplace_back(v.text);
        break;
      case Name::AUTHOR:
        if (text) puzzle_.authors.emplace_back(v.text);
        break;
      case Name::NOTEPAD:
        if (text) puzzle_.instructions.emplace_back(v.text);
        break;
      default: break;
    }
  }

  // An element of one of the square lists (null for an array or object).
  void square_value(JsonScalar v) {
    switch (name_at(1)) {
      case Name::GRID: {
        GridSquare square;
        if (v.type == JsonScalar::STRING) {
          square.block = v.text == ".";
          square.letter = solution_letter(v.text);
          square.several_letters = holds_several_characters(v.text);
          square.no_letter = !square.block && holds_no_letter(v.text);
        }
        grid.add(square);
        break;
      }
      case Name::GRIDNUMS: {
        gridnums.add(whole_number_or(v, 0) > 0 ? std::string(v.text) : std::string());
        break;
      }
      case Name::CIRCLES: {
        circles.add(whole_number_or(v, 0) != 0);
        break;
      }
      case Name::BBARS:
      case Name::RBARS: {
        std::vector<std::int64_t>& bars = name_at(1) == Name::BBARS ? bbars : rbars;
        if (bars.size() < MAX_BAR_NUMBERS) bars.push_back(whole_number_or(v, -1));
        break;
      }
      default: break;
    }
  }

  // A clue "N. text": its number is its label.
  void clue(JsonScalar v) {
    if (v.type != JsonScalar::STRING) {
      ++puzzle_.left_out_clues;
      return;
    }
    DescribedClue clue;
    std::string_view text = v.text;
    std::size_t digits = 0;  // the digits it begins with, told apart byte by byte
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    if (digits != 0 && digits < text.size() && text[digits] == '.') {
      clue.label = text.substr(0, digits);
      text.remove_prefix(digits + 1);
      while (text.starts_with(' ')) text.remove_prefix(1);
    }
    add_clue(puzzle_, name_at(2) == Name::DOWN ? Direction::DOWN : Direction::ACROSS, std::move(clue), text);
  }

  DescribedPuzzle& puzzle_;
  Seen seen_{};
  bool top_is_object_ = false;
  bool clues_object_ = false;
  bool clue_list_ = false;
};

// Finishes the description of `puzzle`, which `events` has been filling, once the parse has ended
// as `parsed`: what describe_xwordinfo does after its parse, with its refusals.
bool finish(XwordInfoEvents& events, JsonParsed parsed, DescribedPuzzle& puzzle, Messages& messages);

}  // namespace xwordinfo
