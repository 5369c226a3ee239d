// The PuzzleMe reader's parser events: what it keeps of a crossword as the JSON streams past.
// Its own file and import_puzzleme.cpp's finishing code read it; json_formats.cpp runs it beside
// the other JSON readers on one parse.
#pragma once

#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

namespace puzzleme {


// Member names the reader watches for where they matter; every other name is OTHER.
enum class Name : unsigned char {
  OTHER,
  // the wrapper around a puzzle: data.attributes.amuse_data
  DATA,
  ATTRIBUTES,
  AMUSE_DATA,
  // the puzzle object
  BOX,
  CLUE_NUMS,
  CELL_INFOS,
  PLACED_WORDS,
  PRE_REVEAL,
  SHAPE_BOXES,
  IMAGES,
  CLUE_SECTIONS,
  PUZZLE_TYPE,
  WORD_LENGTHS_ENABLED,
  TITLE,
  AUTHOR,
  COPYRIGHT,
  DESCRIPTION,
  HELP,
  RAWC,
  // a "cellInfos" entry; X and Y also name a word's first square and a box of "boxesForWord"
  X,
  Y,
  IS_VOID,
  IS_CIRCLED,
  BG_COLOR,
  RIGHT_WALL,
  BOTTOM_WALL,
  LEFT_WALL,
  TOP_WALL,
  // a "placedWords" entry and its clue
  ACROSS_NOT_DOWN,
  CLUE_NUM,
  CLUE,
  N_BOXES,
  BOXES_FOR_WORD,
  WORD_LENS,
  CLUE_SECTION,
  CLUE_TEXT,
  MEDIA,
  COUNT,
};

// The most columns, and squares in a column, kept: one more than a grid can have, so that a box too
// large is still seen to be.
constexpr std::size_t MAX_KEPT_SIDE = MAX_DESCRIBED_SIDE + 1;
constexpr std::size_t MAX_SQUARES = static_cast<std::size_t>(MAX_DESCRIBED_SIDE) * MAX_DESCRIBED_SIDE;
// More entries than this many per square say nothing new.
constexpr std::size_t MAX_CELL_INFOS = 8 * MAX_SQUARES;
constexpr std::size_t MAX_SHAPE_BOXES = 8 * MAX_SQUARES;
constexpr std::size_t MAX_WORD_BOXES = 4 * MAX_DESCRIBED_SIDE;

// Which names have been seen in one object, so that the first of each counts.
class Seen {
 public:
  Name first(Name name) {
    const std::uint64_t bit = std::uint64_t{1} << static_cast<unsigned>(name);
    if ((bits_ & bit) != 0) return Name::OTHER;
    bits_ |= bit;
    return name;
  }

 private:
  static_assert(static_cast<unsigned>(Name::COUNT) <= 64);
  std::uint64_t bits_ = 0;
};

// One square of "box" as the file gives it.
struct BoxValue {
  bool block = false;
  bool several_letters = false;
  bool no_letter = false;
  char letter = ' ';
};

// A list of columns ([x][y]), kept as far as a grid reaches.
template <typename T>
struct Columns {
  bool given = false;  // the member is a list
  std::vector<std::vector<T>> columns;
  std::size_t column_count = 0;
  std::size_t first_length = 0;
  bool ragged = false;  // a column of another length, or an element that is no list

  void start_column() {
    if (column_count++ < MAX_KEPT_SIDE) columns.emplace_back();
  }
  void end_column(std::size_t length) {
    if (column_count == 1) first_length = length;
    if (length != first_length) ragged = true;
  }
  void add(T value) {
    if (column_count == 0 || column_count > MAX_KEPT_SIDE) return;
    std::vector<T>& column = columns.back();
    if (column.size() < MAX_KEPT_SIDE) column.push_back(std::move(value));
  }
  const T* at(std::size_t x, std::size_t y) const {
    if (x >= columns.size() || y >= columns[x].size()) return nullptr;
    return &columns[x][y];
  }
};

// A number's text as a square's coordinate; -1 for anything but a whole number 0 .. side - 1.
[[gnu::noinline]] inline std::int32_t coordinate_of(std::string_view number) {
  const std::optional<std::int64_t> n = read_exact_integer(number);
  return n && *n >= 0 && *n < MAX_DESCRIBED_SIDE ? static_cast<std::int32_t>(*n) : -1;
}

// A whole number as a square's coordinate; -1 for anything else.
inline std::int32_t coordinate(JsonScalar v) {
  if (v.type != JsonScalar::NUMBER) return -1;
  // One or two digits, as nearly every coordinate is, are read at once (JSON writes no leading
  // zero); anything else as any number is.
  const std::string_view t = v.text;
  if (t.size() == 1 && t[0] >= '0' && t[0] <= '9') return t[0] - '0';
  if (t.size() == 2 && t[0] >= '1' && t[0] <= '9' && t[1] >= '0' && t[1] <= '9') {
    const int n = (t[0] - '0') * 10 + (t[1] - '0');
    return n < MAX_DESCRIBED_SIDE ? n : -1;
  }
  return coordinate_of(t);
}

inline bool is_true(JsonScalar v) { return v.type == JsonScalar::BOOLEAN && v.text == "true"; }

struct CellInfo {
  std::int32_t x = -1;
  std::int32_t y = -1;
  bool is_void = false;
  bool circled = false;
  bool shaded = false;
  unsigned char walls = 0;  // BAR_RIGHT, BAR_BOTTOM, BAR_LEFT, BAR_TOP
};

struct WordBox {
  std::int32_t x = -1;
  std::int32_t y = -1;
};

// A piece of PuzzleData::texts.
struct TextSpan {
  std::size_t at = 0;
  std::size_t size = 0;
};

struct Word {
  enum Way : unsigned char { NONE, ACROSS, DOWN } way = NONE;
  bool numbered = true;  // "clueNum" is not 0
  bool has_text = false;
  bool repeat = false;  // a clue at the same first square and direction as an earlier one
  std::int32_t x = -1;
  std::int32_t y = -1;
  std::int32_t boxes_count = 0;  // "nBoxes", clamped to a grid's side
  TextSpan text;     // the clue's text
  TextSpan lengths;  // "wordLens" as the enumeration: the numbers as written, joined by ", "
  // Its "boxesForWord", in PuzzleData::word_boxes.
  std::size_t boxes_from = 0;
  std::size_t boxes_size = 0;
};

// A clue's direction and first square as one number, for telling repeats: 0 .. CLUE_KEYS - 1.
constexpr std::size_t CLUE_KEY_SIDE = static_cast<std::size_t>(MAX_DESCRIBED_SIDE) + 1;  // -1 .. side - 1
constexpr std::size_t CLUE_KEYS = 2 * CLUE_KEY_SIDE * CLUE_KEY_SIDE;
inline std::size_t clue_key(Word::Way way, std::int32_t x, std::int32_t y) {
  const std::size_t across = way == Word::ACROSS ? 0 : 1;
  return (across * CLUE_KEY_SIDE + static_cast<std::size_t>(x + 1)) * CLUE_KEY_SIDE + static_cast<std::size_t>(y + 1);
}

// Everything one puzzle object says that the reader keeps.
struct PuzzleData {
  bool object = false;  // the puzzle is an object (for the wrapper: amuse_data is one)
  bool names_box = false;    // it has a member "box", of whatever value
  bool names_words = false;  // it has a member "placedWords"
  Seen seen;
  Columns<BoxValue> box;
  Columns<std::string> clue_nums;  // a square's label as written, "" for none
  Columns<unsigned char> pre_reveal;  // 1 where a square is given
  std::vector<CellInfo> cell_infos;
  std::vector<WordBox> shape_boxes;
  bool placed_words = false;  // "placedWords" is a list
  std::vector<Word> words;
  std::vector<WordBox> word_boxes;  // every word's "boxesForWord", back to back
  std::string texts;                // the words' texts, back to back
  bool pictures = false;
  bool rows_garden = false;
  std::optional<std::string> puzzle_type;
  bool word_lengths = false;
  std::vector<std::string> titles, authors, copyrights;
  std::optional<std::string> description, help;
  std::optional<std::string> rawc;
  std::bitset<CLUE_KEYS> clue_keys;  // the direction and first square of each clue kept
  // The repeats of those clues without "boxesForWord" are not kept as words: only counted, and
  // for each direction and first square the most squares one of them crosses from there ("nBoxes").
  std::size_t repeats = 0;
  std::vector<unsigned char> repeat_reach;  // by clue key, empty until a repeat comes

  std::string_view text(TextSpan span) const { return std::string_view(texts).substr(span.at, span.size); }
};

inline bool rows_garden_section(std::string_view section) { return section == "Rows" || section == "Blooms"; }

// The parser's events. The puzzle object is the top-level object, or the one at
// data.attributes.amuse_data; each has its own PuzzleData.
class PuzzleMeEvents : public JsonEvents<PuzzleMeEvents, Name> {
 public:
  // No scalar of a member of another name is read: where every member's value counts (an object
  // of "imagesInGrid", a clue's "media"), key() names each member.
  static constexpr bool PASSES_OVER_OTHER_MEMBERS = true;

  PuzzleMeEvents() = default;
  // It points into itself (data_).
  PuzzleMeEvents(const PuzzleMeEvents&) = delete;
  PuzzleMeEvents& operator=(const PuzzleMeEvents&) = delete;

  // The four events are kept out of the parser's loop, which the other formats' files share: code
  // of this reader inlined there made the compiler build that loop worse for all of them. Inside,
  // the placed words, nearly all of a large file, are read at once; the rest of the puzzle, and
  // whatever calls out, in functions of their own.
  [[gnu::noinline]] bool key(std::string_view name, Name& as) {
    switch (role_[static_cast<std::size_t>(depth())]) {
      case Role::WORD: as = word_member(name); break;
      case Role::CLUE:
        if (is_name(name, "clue")) as = clue_seen_.first(Name::CLUE_TEXT);
        if (is_name(name, "media")) as = clue_seen_.first(Name::MEDIA);
        break;
      case Role::NONE: break;
      default: other_key(name, as); break;
    }
    return true;
  }

  [[gnu::noinline]] bool opening(bool object, std::uint32_t) {
    const int d = depth();
    Role role = Role::NONE;
    switch (role_[static_cast<std::size_t>(d)]) {  // role_[0], around the top-level value, is NONE
      case Role::WORDS:
        if (object) {
          start_word(*data_);
          role = Role::WORD;
        }
        break;
      case Role::WORD:
        switch (name_at(d)) {
          case Name::CLUE:
            if (object) {
              clue_seen_ = Seen();
              role = Role::CLUE;
            }
            break;
          case Name::BOXES_FOR_WORD:
            if (!object) role = Role::WORD_BOXES;
            break;
          case Name::WORD_LENS:
            if (!object) role = Role::LENGTHS;
            break;
          default: break;
        }
        break;
      case Role::NONE:
        if (d == 0) role = top_opening(object);
        break;
      default: role = other_opening(d, object); break;
    }
    role_[static_cast<std::size_t>(d + 1)] = role;
    // Nothing inside a container that holds none of the crossword's parts is read.
    if (role == Role::NONE) skip_contents();
    return true;
  }

  [[gnu::noinline]] bool closing(rapidjson::SizeType count) {
    switch (role_[static_cast<std::size_t>(depth())]) {
      case Role::WORD: return end_word(*data_);
      case Role::CLUE:
      case Role::LENGTHS:
      case Role::NONE: return true;
      default: return other_closing(count);
    }
  }

  [[gnu::noinline]] bool scalar(JsonScalar v, std::uint32_t index) {
    const int d = depth();
    switch (role_[static_cast<std::size_t>(d)]) {
      case Role::WORD: return word_value(name_at(d), v);
      case Role::CLUE: return clue_value(name_at(d), v);
      case Role::LENGTHS: return word_length(v);
      case Role::NONE: return true;
      default: return other_scalar(v, index);
    }
  }

  PuzzleData top_;
  PuzzleData wrapped_;

 private:
  // What an open array or object is to the crossword, kept for each depth as it opens so that each
  // event inside is told by one look. NONE for any container that holds none of the puzzle's
  // parts, whose contents are passed over.
  enum class Role : unsigned char {
    NONE,
    PUZZLE,           // the puzzle object
    WRAP_DATA,        // the top-level object's "data" object
    WRAP_ATTRIBUTES,  // its "attributes" object, whose "amuse_data" may be the puzzle object
    BOX_COLUMNS,      // "box", and a column of it
    BOX_COLUMN,
    NUMS_COLUMNS,  // "clueNums"
    NUMS_COLUMN,
    REVEAL_COLUMNS,  // "preRevealIdxs"
    REVEAL_COLUMN,
    CELLS,   // "cellInfos", and an entry kept
    CELL,
    SHAPES,  // "backgroundShapeBoxes", and an entry kept
    SHAPE,
    IMAGES,    // "imagesInGrid"
    SECTIONS,  // "clueSections"
    WORDS,     // "placedWords", and an entry of it
    WORD,
    CLUE,        // a word's "clue" object
    MEDIA,       // the clue's "media", when a list or object
    LENGTHS,     // a word's "wordLens"
    WORD_BOXES,  // a word's "boxesForWord", and an entry kept
    WORD_BOX,
  };

  [[gnu::noinline]] void other_key(std::string_view name, Name& as) {
    switch (role_[static_cast<std::size_t>(depth())]) {
      case Role::PUZZLE: as = puzzle_member(*data_, name); break;
      case Role::WORD_BOX:
        if (is_name(name, "x")) as = box_seen_.first(Name::X);
        if (is_name(name, "y")) as = box_seen_.first(Name::Y);
        break;
      case Role::CELL: as = cell_member(name); break;
      case Role::WRAP_DATA:
        if (is_name(name, "attributes")) as = wrapper_.first(Name::ATTRIBUTES);
        break;
      case Role::WRAP_ATTRIBUTES:
        if (is_name(name, "amuse_data")) as = amuse_seen_.first(Name::AMUSE_DATA);
        break;
      // Every member's value counts, whatever its name.
      case Role::IMAGES: as = Name::IMAGES; break;
      case Role::MEDIA: as = Name::MEDIA; break;
      default: break;
    }
  }

  // The top-level value opens.
  [[gnu::noinline]] Role top_opening(bool object) {
    top_.object = object;
    return object ? Role::PUZZLE : Role::NONE;
  }

  // A container opens at depth `d` + 1 inside one of the puzzle's parts other than a word.
  [[gnu::noinline]] Role other_opening(int d, bool object) {
    PuzzleData& p = *data_;
    switch (role_[static_cast<std::size_t>(d)]) {
      case Role::PUZZLE: return puzzle_value(p, name_at(d), object);
      case Role::WRAP_DATA: return object && name_at(d) == Name::ATTRIBUTES ? Role::WRAP_ATTRIBUTES : Role::NONE;
      case Role::WRAP_ATTRIBUTES:
        if (name_at(d) != Name::AMUSE_DATA) return Role::NONE;
        wrapped_.object = object;
        if (!object) return Role::NONE;
        data_ = &wrapped_;
        return Role::PUZZLE;
      case Role::BOX_COLUMNS:
        p.box.start_column();
        if (object) p.box.ragged = true;  // counted, holding nothing
        return object ? Role::NONE : Role::BOX_COLUMN;
      case Role::NUMS_COLUMNS:
        p.clue_nums.start_column();
        if (object) p.clue_nums.ragged = true;
        return object ? Role::NONE : Role::NUMS_COLUMN;
      case Role::REVEAL_COLUMNS:
        p.pre_reveal.start_column();
        if (object) p.pre_reveal.ragged = true;
        return object ? Role::NONE : Role::REVEAL_COLUMN;
      // A list or object where a square's value should be: no text (a white square), no label, not given.
      case Role::BOX_COLUMN: p.box.add(BoxValue{}); break;
      case Role::NUMS_COLUMN: p.clue_nums.add(std::string()); break;
      case Role::REVEAL_COLUMN: p.pre_reveal.add(0); break;
      case Role::CELLS:
        if (!object || p.cell_infos.size() >= MAX_CELL_INFOS) break;
        p.cell_infos.emplace_back();
        cell_seen_ = Seen();
        return Role::CELL;
      case Role::SHAPES:
        if (object || p.shape_boxes.size() >= MAX_SHAPE_BOXES) break;
        p.shape_boxes.emplace_back();
        return Role::SHAPE;
      case Role::IMAGES: p.pictures = true; break;
      case Role::WORD_BOXES:
        if (!object) break;
        box_seen_ = Seen();
        if (word_.boxes_size >= MAX_WORD_BOXES) break;
        p.word_boxes.emplace_back();
        ++word_.boxes_size;
        return Role::WORD_BOX;
      case Role::CLUE: return name_at(d) == Name::MEDIA ? Role::MEDIA : Role::NONE;
      default: break;
    }
    return Role::NONE;
  }

  [[gnu::noinline]] bool other_closing(rapidjson::SizeType count) {
    switch (role_[static_cast<std::size_t>(depth())]) {
      case Role::BOX_COLUMN: data_->box.end_column(count); break;
      case Role::NUMS_COLUMN: data_->clue_nums.end_column(count); break;
      case Role::REVEAL_COLUMN: data_->pre_reveal.end_column(count); break;
      case Role::MEDIA:
        if (count > 0) data_->pictures = true;
        break;
      case Role::PUZZLE: data_ = &top_; break;  // the wrapped puzzle's object ends
      default: break;
    }
    return true;
  }

  [[gnu::noinline]] bool other_scalar(JsonScalar v, std::uint32_t index) {
    const int d = depth();
    PuzzleData& p = *data_;
    switch (role_[static_cast<std::size_t>(d)]) {
      case Role::WORD_BOX:
        if (name_at(d) == Name::X) p.word_boxes.back().x = coordinate(v);
        if (name_at(d) == Name::Y) p.word_boxes.back().y = coordinate(v);
        break;
      case Role::MEDIA: p.pictures = true; break;
      case Role::PUZZLE: top_value(p, name_at(d), v); break;
      case Role::BOX_COLUMNS: p.box.ragged = true; break;  // a square where a column should be
      case Role::BOX_COLUMN: p.box.add(box_value(v)); break;
      case Role::NUMS_COLUMN: p.clue_nums.add(label(v)); break;
      case Role::REVEAL_COLUMN: p.pre_reveal.add(is_true(v) ? 1 : 0); break;
      case Role::CELL: cell_info_value(p.cell_infos.back(), name_at(d), v); break;
      case Role::SHAPE:
        if (index < 2) (index == 0 ? p.shape_boxes.back().x : p.shape_boxes.back().y) = coordinate(v);
        break;
      case Role::IMAGES: p.pictures = true; break;
      case Role::SECTIONS:
        if (v.type == JsonScalar::STRING && rows_garden_section(v.text)) p.rows_garden = true;
        break;
      default: break;
    }
    return true;
  }

  // A scalar of the word's "clue" object.
  [[gnu::noinline]] bool clue_value(Name name, JsonScalar v) {
    if (name == Name::CLUE_TEXT && v.type == JsonScalar::STRING) {
      PuzzleData& p = *data_;
      word_.has_text = true;
      word_.text = TextSpan{p.texts.size(), v.text.size()};
      p.texts.append(v.text);
    }
    if (name == Name::MEDIA && v.type == JsonScalar::STRING && !v.text.empty()) data_->pictures = true;
    return true;
  }

  // An element of the word's "wordLens".
  [[gnu::noinline]] bool word_length(JsonScalar v) {
    if (v.type != JsonScalar::NUMBER || lengths_count_ == MAX_WORD_BOXES) return true;
    PuzzleData& p = *data_;
    if (lengths_count_++ == 0) {
      word_.lengths.at = p.texts.size();
    } else {
      p.texts += ", ";
    }
    p.texts.append(v.text);
    word_.lengths.size = p.texts.size() - word_.lengths.at;
    return true;
  }


  // The length of a literal name, for telling names apart by their lengths first.
  template <std::size_t N>
  static constexpr std::size_t length(const char (&)[N]) {
    return N - 1;
  }

  Name puzzle_member(PuzzleData& p, std::string_view name) {
    switch (name.size()) {
      case length("box"):
        if (is_name(name, "box")) {
          p.names_box = true;
          return p.seen.first(Name::BOX);
        }
        break;
      case length("help"):
        if (is_name(name, "help")) return p.seen.first(Name::HELP);
        if (is_name(name, "rawc")) return p.seen.first(Name::RAWC);
        if (&p == &top_ && is_name(name, "data")) return p.seen.first(Name::DATA);
        break;
      case length("title"):
        if (is_name(name, "title")) return p.seen.first(Name::TITLE);
        break;
      case length("author"):
        if (is_name(name, "author")) return p.seen.first(Name::AUTHOR);
        break;
      case length("clueNums"):
        if (is_name(name, "clueNums")) return p.seen.first(Name::CLUE_NUMS);
        break;
      case length("cellInfos"):
        if (is_name(name, "cellInfos")) return p.seen.first(Name::CELL_INFOS);
        if (is_name(name, "copyright")) return p.seen.first(Name::COPYRIGHT);
        break;
      case length("puzzleType"):
        if (is_name(name, "puzzleType")) return p.seen.first(Name::PUZZLE_TYPE);
        break;
      case length("placedWords"):
        if (is_name(name, "placedWords")) {
          p.names_words = true;
          return p.seen.first(Name::PLACED_WORDS);
        }
        if (is_name(name, "description")) return p.seen.first(Name::DESCRIPTION);
        break;
      case length("imagesInGrid"):
        if (is_name(name, "imagesInGrid")) return p.seen.first(Name::IMAGES);
        if (is_name(name, "clueSections")) return p.seen.first(Name::CLUE_SECTIONS);
        break;
      case length("preRevealIdxs"):
        if (is_name(name, "preRevealIdxs")) return p.seen.first(Name::PRE_REVEAL);
        break;
      case length("wordLengthsEnabled"):
        if (is_name(name, "wordLengthsEnabled")) return p.seen.first(Name::WORD_LENGTHS_ENABLED);
        break;
      case length("backgroundShapeBoxes"):
        if (is_name(name, "backgroundShapeBoxes")) return p.seen.first(Name::SHAPE_BOXES);
        break;
      default: break;
    }
    return Name::OTHER;
  }

  // What the value of the puzzle's member `name` is, as it opens.
  static Role puzzle_value(PuzzleData& p, Name name, bool object) {
    switch (name) {
      case Name::BOX:
        p.box.given = !object;
        return object ? Role::NONE : Role::BOX_COLUMNS;
      case Name::CLUE_NUMS:
        p.clue_nums.given = !object;
        return object ? Role::NONE : Role::NUMS_COLUMNS;
      case Name::PRE_REVEAL:
        p.pre_reveal.given = !object;
        return object ? Role::NONE : Role::REVEAL_COLUMNS;
      case Name::PLACED_WORDS:
        p.placed_words = !object;
        return object ? Role::NONE : Role::WORDS;
      case Name::CELL_INFOS: return object ? Role::NONE : Role::CELLS;
      case Name::SHAPE_BOXES: return object ? Role::NONE : Role::SHAPES;
      case Name::CLUE_SECTIONS: return object ? Role::NONE : Role::SECTIONS;
      case Name::IMAGES: return Role::IMAGES;  // anything in it, list or object, is a picture
      case Name::DATA: return object ? Role::WRAP_DATA : Role::NONE;
      default: return Role::NONE;
    }
  }

  Name cell_member(std::string_view name) {
    switch (name.size()) {
      case length("x"):
        if (is_name(name, "x")) return cell_seen_.first(Name::X);
        if (is_name(name, "y")) return cell_seen_.first(Name::Y);
        break;
      case length("isVoid"):
        if (is_name(name, "isVoid")) return cell_seen_.first(Name::IS_VOID);
        break;
      case length("bgColor"):
        if (is_name(name, "bgColor")) return cell_seen_.first(Name::BG_COLOR);
        if (is_name(name, "topWall")) return cell_seen_.first(Name::TOP_WALL);
        break;
      case length("leftWall"):
        if (is_name(name, "leftWall")) return cell_seen_.first(Name::LEFT_WALL);
        break;
      case length("isCircled"):
        if (is_name(name, "isCircled")) return cell_seen_.first(Name::IS_CIRCLED);
        if (is_name(name, "rightWall")) return cell_seen_.first(Name::RIGHT_WALL);
        break;
      case length("bottomWall"):
        if (is_name(name, "bottomWall")) return cell_seen_.first(Name::BOTTOM_WALL);
        break;
      default: break;
    }
    return Name::OTHER;
  }

  // Told apart by their lengths first: a file may hold many thousands of words.
  Name word_member(std::string_view name) {
    switch (name.size()) {
      case length("x"):
        if (name[0] == 'x') return word_seen_.first(Name::X);
        if (name[0] == 'y') return word_seen_.first(Name::Y);
        break;
      case length("clue"):
        if (is_name(name, "clue")) return word_seen_.first(Name::CLUE);
        break;
      case length("nBoxes"):
        if (is_name(name, "nBoxes")) return word_seen_.first(Name::N_BOXES);
        break;
      case length("clueNum"):
        if (is_name(name, "clueNum")) return word_seen_.first(Name::CLUE_NUM);
        break;
      case length("wordLens"):
        if (is_name(name, "wordLens")) return word_seen_.first(Name::WORD_LENS);
        break;
      case length("clueSection"):
        if (is_name(name, "clueSection")) return word_seen_.first(Name::CLUE_SECTION);
        break;
      case length("boxesForWord"):
        if (is_name(name, "boxesForWord")) return word_seen_.first(Name::BOXES_FOR_WORD);
        break;
      case length("acrossNotDown"):
        if (is_name(name, "acrossNotDown")) return word_seen_.first(Name::ACROSS_NOT_DOWN);
        break;
      default: break;
    }
    return Name::OTHER;
  }

  static void top_value(PuzzleData& p, Name name, JsonScalar v) {
    const bool text = v.type == JsonScalar::STRING;
    switch (name) {
      case Name::PUZZLE_TYPE: p.puzzle_type = std::string(v.text); break;
      case Name::WORD_LENGTHS_ENABLED: p.word_lengths = is_true(v); break;
      case Name::TITLE:
        if (text) p.titles.emplace_back(v.text);
        break;
      case Name::AUTHOR:
        if (text) p.authors.emplace_back(v.text);
        break;
      case Name::COPYRIGHT:
        if (text) p.copyrights.emplace_back(v.text);
        break;
      case Name::DESCRIPTION:
        if (text) p.description = std::string(v.text);
        break;
      case Name::HELP:
        if (text) p.help = std::string(v.text);
        break;
      case Name::RAWC:
        if (text) p.rawc = std::string(v.text);
        break;
      default: break;
    }
  }

  static BoxValue box_value(JsonScalar v) {
    BoxValue square;
    if (v.type == JsonScalar::NUL) square.block = true;
    if (v.type != JsonScalar::STRING) return square;
    const std::string_view t = v.text;
    if (t.empty() || t == std::string_view("\0", 1) || t == "." || t == "#" || t == "-") {
      square.block = true;
      return square;
    }
    square.letter = solution_letter(t);
    // A value with no letter A to Z first counts for that alone, however many characters it has.
    square.no_letter = square.letter == ' ';
    square.several_letters = !square.no_letter && holds_several_characters(t);
    return square;
  }

  // A label of "clueNums": a number or a string, "" for 0, null and anything else.
  static std::string label(JsonScalar v) {
    if (v.type != JsonScalar::NUMBER && v.type != JsonScalar::STRING) return {};
    if (v.text == "0") return {};
    return std::string(v.text);
  }

  static void cell_info_value(CellInfo& cell, Name name, JsonScalar v) {
    switch (name) {
      case Name::X: cell.x = coordinate(v); break;
      case Name::Y: cell.y = coordinate(v); break;
      case Name::IS_VOID: cell.is_void = is_true(v); break;
      case Name::IS_CIRCLED: cell.circled = is_true(v); break;
      case Name::BG_COLOR: cell.shaded = v.type == JsonScalar::STRING && !v.text.empty() && !is_white_colour(v.text); break;
      case Name::RIGHT_WALL: cell.walls |= is_true(v) ? BAR_RIGHT : 0; break;
      case Name::BOTTOM_WALL: cell.walls |= is_true(v) ? BAR_BOTTOM : 0; break;
      case Name::LEFT_WALL: cell.walls |= is_true(v) ? BAR_LEFT : 0; break;
      case Name::TOP_WALL: cell.walls |= is_true(v) ? BAR_TOP : 0; break;
      default: break;
    }
  }

  bool word_value(Name name, JsonScalar v) {
    Word& word = word_;
    switch (name) {
      case Name::ACROSS_NOT_DOWN:
        if (v.type == JsonScalar::BOOLEAN) word.way = is_true(v) ? Word::ACROSS : Word::DOWN;
        break;
      case Name::CLUE_NUM:
        word.numbered = !((v.type == JsonScalar::NUMBER || v.type == JsonScalar::STRING) && v.text == "0");
        break;
      case Name::X: word.x = coordinate(v); break;
      case Name::Y: word.y = coordinate(v); break;
      case Name::N_BOXES: {
        // 0 .. side - 1 read at once, the rest out of line.
        const std::int32_t n = coordinate(v);
        word.boxes_count = n >= 0 ? n : boxes_count(v);
        break;
      }
      case Name::CLUE_SECTION:
        if (v.type == JsonScalar::STRING && rows_garden_section(v.text)) data_->rows_garden = true;
        break;
      default: break;
    }
    return true;
  }

  // "nBoxes" clamped to a grid's side, 0 for anything but a whole number.
  [[gnu::noinline]] static std::int32_t boxes_count(JsonScalar v) {
    const std::optional<std::int64_t> n = v.type == JsonScalar::NUMBER ? read_exact_integer(v.text) : std::nullopt;
    return n ? static_cast<std::int32_t>(std::clamp<std::int64_t>(*n, 0, MAX_DESCRIBED_SIDE)) : 0;
  }

  // A word's object opens: the word is read into word_, its texts and boxes after those kept.
  void start_word(PuzzleData& p) {
    word_ = Word();
    word_.boxes_from = p.word_boxes.size();
    word_seen_ = Seen();
    texts_from_ = p.texts.size();
    lengths_count_ = 0;
  }

  // A clue that repeats an earlier one's first square and direction could never be placed: its
  // texts are taken back as it ends, so that a file of many copies of its clues holds each text
  // once. It still counts, and still crosses its squares: when those are its first square and
  // "nBoxes", the most squares any such repeat crosses from there is all that is kept of it.
  [[gnu::noinline]] bool end_word(PuzzleData& p) {
    Word& word = word_;
    if (word.numbered && word.has_text && word.way != Word::NONE) {
      const std::size_t key = clue_key(word.way, word.x, word.y);
      if (p.clue_keys[key]) {
        p.texts.resize(texts_from_);
        if (word.boxes_size == 0) {
          ++p.repeats;
          if (p.repeat_reach.empty()) p.repeat_reach.resize(CLUE_KEYS);
          unsigned char& reach = p.repeat_reach[key];
          reach = std::max(reach, static_cast<unsigned char>(word.boxes_count));  // 0 .. MAX_DESCRIBED_SIDE
          return true;
        }
        word.repeat = true;
        word.text = TextSpan{};
        word.lengths = TextSpan{};
      } else {
        p.clue_keys[key] = true;
      }
    }
    p.words.push_back(word);
    return true;
  }

  PuzzleData* data_ = &top_;  // the puzzle whose object holds the events at hand
  std::array<Role, MAX_JSON_DEPTH + 1> role_{};  // role_[1..depth()] are open; role_[0] is NONE
  Seen wrapper_;
  Seen amuse_seen_;
  Seen cell_seen_;
  Seen word_seen_;
  Seen clue_seen_;
  Seen box_seen_;
  // The word being read: kept in its puzzle's words as its object ends.
  Word word_;
  std::size_t texts_from_ = 0;     // where its texts begin in its puzzle's texts
  std::size_t lengths_count_ = 0;  // the numbers of its "wordLens" kept
};

// Finishes the description of `puzzle` from what `events` kept, once the parse has ended as
// `parsed`: what describe_puzzleme does after its parse, with its refusals (a "rawc" is decoded
// and its JSON parsed here).
bool finish(PuzzleMeEvents& events, JsonParsed parsed, DescribedPuzzle& puzzle, Messages& messages);

}  // namespace puzzleme
