// The PuzzleMe reader's parser events: what it keeps of a crossword as the JSON streams past.
// Its own file and import_puzzleme.cpp's finishing code read it; json_formats.cpp runs it beside
// the other JSON readers on one parse.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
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
    const auto bit = static_cast<std::size_t>(name);
    if (seen_[bit]) return Name::OTHER;
    seen_[bit] = true;
    return name;
  }

 private:
  bool seen_[static_cast<std::size_t>(Name::COUNT)] = {};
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

// A whole number as a square's coordinate; -1 for anything else.
inline std::int64_t coordinate(JsonScalar v) {
  if (v.type != JsonScalar::NUMBER) return -1;
  const std::optional<std::int64_t> n = read_exact_integer(v.text);
  return n && *n >= 0 && *n < MAX_DESCRIBED_SIDE ? *n : -1;
}

inline bool is_true(JsonScalar v) { return v.type == JsonScalar::BOOLEAN && v.text == "true"; }

struct CellInfo {
  std::int64_t x = -1;
  std::int64_t y = -1;
  bool is_void = false;
  bool circled = false;
  bool shaded = false;
  unsigned char walls = 0;  // BAR_RIGHT, BAR_BOTTOM, BAR_LEFT, BAR_TOP
};

struct WordBox {
  std::int64_t x = -1;
  std::int64_t y = -1;
};

struct Word {
  enum Way : unsigned char { NONE, ACROSS, DOWN } way = NONE;
  bool numbered = true;  // "clueNum" is not 0
  bool has_text = false;
  bool repeat = false;  // a clue at the same first square and direction as an earlier one
  std::string text;
  std::int64_t x = -1;
  std::int64_t y = -1;
  std::int64_t boxes_count = 0;  // "nBoxes", clamped to a grid's side
  std::vector<WordBox> boxes;
  std::vector<std::string> lengths;
};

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
  bool pictures = false;
  bool rows_garden = false;
  std::optional<std::string> puzzle_type;
  bool word_lengths = false;
  std::vector<std::string> titles, authors, copyrights;
  std::optional<std::string> description, help;
  std::optional<std::string> rawc;
  std::unordered_set<std::uint64_t> clue_keys;  // the direction and first square of each clue kept
};

inline bool rows_garden_section(std::string_view section) { return section == "Rows" || section == "Blooms"; }

// The parser's events. The puzzle object is the top-level object, or the one at
// data.attributes.amuse_data; each has its own PuzzleData. Below, "level r" counts from the
// puzzle object (level 1).
class PuzzleMeEvents : public JsonEvents<PuzzleMeEvents, Name> {
 public:
  bool key(std::string_view name, Name& as) {
    route();
    PuzzleData& p = *data_;
    if (r_ == 1) {
      as = puzzle_name(p, name);
    } else if (data_ == &top_ && r_ == 2 && nm(1) == Name::DATA) {
      if (name == "attributes") as = wrapper_.first(Name::ATTRIBUTES);
    } else if (data_ == &top_ && r_ == 3 && nm(1) == Name::DATA && nm(2) == Name::ATTRIBUTES) {
      if (name == "amuse_data") as = amuse_seen_.first(Name::AMUSE_DATA);
    } else if (r_ == 3 && nm(1) == Name::CELL_INFOS && arr(2)) {
      as = cell_info_name(name);
    } else if (r_ == 3 && nm(1) == Name::PLACED_WORDS && arr(2)) {
      as = word_name(name);
    } else if (r_ == 4 && in_word() && nm(3) == Name::CLUE) {
      if (name == "clue") as = clue_seen_.first(Name::CLUE_TEXT);
      if (name == "media") as = clue_seen_.first(Name::MEDIA);
    } else if (r_ == 5 && in_word() && nm(3) == Name::BOXES_FOR_WORD && arr(4)) {
      if (name == "x") as = box_seen_.first(Name::X);
      if (name == "y") as = box_seen_.first(Name::Y);
    }
    return true;
  }

  bool opening(bool object, std::uint32_t) {
    if (depth() == 0) {
      top_.object = object;
      return true;
    }
    route();
    PuzzleData& p = *data_;
    if (data_ == &top_ && r_ == 3 && nm(1) == Name::DATA && nm(2) == Name::ATTRIBUTES && nm(3) == Name::AMUSE_DATA) {
      wrapped_.object = object;
    }
    if (r_ == 1) {
      switch (nm(1)) {
        case Name::BOX: p.box.given = !object; break;
        case Name::CLUE_NUMS: p.clue_nums.given = !object; break;
        case Name::PRE_REVEAL: p.pre_reveal.given = !object; break;
        case Name::PLACED_WORDS: p.placed_words = !object; break;
        case Name::OTHER: skip_contents(); break;  // nothing inside a member of another name is read
        default: break;
      }
      return true;
    }
    if (r_ == 2 && arr(2)) {
      switch (nm(1)) {
        case Name::BOX: column(p.box, object); break;
        case Name::CLUE_NUMS: column(p.clue_nums, object); break;
        case Name::PRE_REVEAL: column(p.pre_reveal, object); break;
        case Name::CELL_INFOS:
          cell_kept_ = object && p.cell_infos.size() < MAX_CELL_INFOS;
          if (cell_kept_) {
            p.cell_infos.emplace_back();
            cell_seen_ = Seen();
          }
          break;
        case Name::SHAPE_BOXES:
          shape_kept_ = !object && p.shape_boxes.size() < MAX_SHAPE_BOXES;
          if (shape_kept_) p.shape_boxes.emplace_back();
          break;
        case Name::PLACED_WORDS:
          if (object) {
            p.words.emplace_back();
            word_seen_ = Seen();
          }
          break;
        default: break;
      }
    }
    if (r_ == 2 && nm(1) == Name::IMAGES) p.pictures = true;
    // A list or object where a square's value should be: no text (a white square), no label, not given.
    if (r_ == 3 && arr(3) && arr(2)) {
      if (nm(1) == Name::BOX) p.box.add(BoxValue{});
      if (nm(1) == Name::CLUE_NUMS) p.clue_nums.add(std::string());
      if (nm(1) == Name::PRE_REVEAL) p.pre_reveal.add(0);
    }
    if (r_ == 3 && in_word() && nm(3) == Name::CLUE && object) clue_seen_ = Seen();
    if (r_ == 4 && in_word() && nm(3) == Name::BOXES_FOR_WORD && arr(4) && object) {
      Word& word = p.words.back();
      box_kept_ = word.boxes.size() < MAX_WORD_BOXES;
      if (box_kept_) word.boxes.emplace_back();
      box_seen_ = Seen();
    }
    return true;
  }

  bool closing(rapidjson::SizeType count) {
    route();
    PuzzleData& p = *data_;
    if (r_ == 3 && arr(3) && arr(2)) {
      switch (nm(1)) {
        case Name::BOX: p.box.end_column(count); break;
        case Name::CLUE_NUMS: p.clue_nums.end_column(count); break;
        case Name::PRE_REVEAL: p.pre_reveal.end_column(count); break;
        default: break;
      }
    }
    if (r_ == 5 && in_word() && nm(3) == Name::CLUE && nm(4) == Name::MEDIA && count > 0) p.pictures = true;
    if (r_ == 3 && in_word()) end_word(p.words.back());  // the word's object ends
    return true;
  }

  bool scalar(JsonScalar v, std::uint32_t index) {
    route();
    PuzzleData& p = *data_;
    if (r_ == 1) {
      top_value(p, nm(1), v);
    } else if (r_ == 2 && arr(2)) {
      switch (nm(1)) {
        case Name::BOX: p.box.ragged = true; break;  // a square where a column should be
        case Name::IMAGES: p.pictures = true; break;
        case Name::CLUE_SECTIONS:
          if (v.type == JsonScalar::STRING && rows_garden_section(v.text)) p.rows_garden = true;
          break;
        default: break;
      }
    } else if (r_ == 2 && nm(1) == Name::IMAGES) {
      p.pictures = true;
    } else if (r_ == 3 && arr(3) && arr(2)) {
      switch (nm(1)) {
        case Name::BOX: p.box.add(box_value(v)); break;
        case Name::CLUE_NUMS: p.clue_nums.add(label(v)); break;
        case Name::PRE_REVEAL: p.pre_reveal.add(is_true(v) ? 1 : 0); break;
        case Name::SHAPE_BOXES:
          if (shape_kept_ && index < 2) (index == 0 ? p.shape_boxes.back().x : p.shape_boxes.back().y) = coordinate(v);
          break;
        default: break;
      }
    } else if (r_ == 3 && nm(1) == Name::CELL_INFOS && arr(2)) {
      if (cell_kept_) cell_info_value(p.cell_infos.back(), nm(3), v);
    } else if (r_ == 3 && in_word()) {
      word_value(p, p.words.back(), nm(3), v);
    } else if (r_ == 4 && in_word() && nm(3) == Name::CLUE) {
      Word& word = p.words.back();
      if (nm(4) == Name::CLUE_TEXT && v.type == JsonScalar::STRING) {
        word.has_text = true;
        word.text = v.text;
      }
      if (nm(4) == Name::MEDIA && v.type == JsonScalar::STRING && !v.text.empty()) p.pictures = true;
    } else if (r_ == 4 && in_word() && nm(3) == Name::WORD_LENS && arr(4)) {
      Word& word = p.words.back();
      if (v.type == JsonScalar::NUMBER && word.lengths.size() < MAX_WORD_BOXES) word.lengths.emplace_back(v.text);
    } else if (r_ == 5 && in_word() && nm(3) == Name::BOXES_FOR_WORD && arr(4)) {
      Word& word = p.words.back();
      if (box_kept_ && nm(5) == Name::X) word.boxes.back().x = coordinate(v);
      if (box_kept_ && nm(5) == Name::Y) word.boxes.back().y = coordinate(v);
    } else if (r_ == 5 && in_word() && nm(3) == Name::CLUE && nm(4) == Name::MEDIA) {
      p.pictures = true;
    }
    return true;
  }

  PuzzleData top_;
  PuzzleData wrapped_;

 private:
  // Which puzzle object the event at hand is in, and its level there.
  void route() {
    if (depth() >= 4 && object_at(1) && name_at(1) == Name::DATA && object_at(2) && name_at(2) == Name::ATTRIBUTES &&
        object_at(3) && name_at(3) == Name::AMUSE_DATA) {
      data_ = &wrapped_;
      offset_ = 3;
    } else {
      data_ = &top_;
      offset_ = 0;
    }
    r_ = depth() - offset_;
  }
  Name nm(int r) const {
    const int d = r + offset_;
    return d >= 1 && d <= depth() ? name_at(d) : Name::OTHER;
  }
  bool arr(int r) const { return array_at(r + offset_); }
  // Inside an entry (an object) of "placedWords", at level 3 or deeper.
  bool in_word() const {
    return r_ >= 3 && nm(1) == Name::PLACED_WORDS && arr(2) && object_at(3 + offset_) && !data_->words.empty();
  }

  template <typename T>
  static void column(Columns<T>& columns, bool object) {
    if (object) {
      columns.ragged = true;
      columns.start_column();  // counted, holding nothing
      return;
    }
    columns.start_column();
  }

  Name puzzle_name(PuzzleData& p, std::string_view name) {
    static constexpr std::pair<std::string_view, Name> NAMES[] = {
        {"box", Name::BOX},
        {"clueNums", Name::CLUE_NUMS},
        {"cellInfos", Name::CELL_INFOS},
        {"placedWords", Name::PLACED_WORDS},
        {"preRevealIdxs", Name::PRE_REVEAL},
        {"backgroundShapeBoxes", Name::SHAPE_BOXES},
        {"imagesInGrid", Name::IMAGES},
        {"clueSections", Name::CLUE_SECTIONS},
        {"puzzleType", Name::PUZZLE_TYPE},
        {"wordLengthsEnabled", Name::WORD_LENGTHS_ENABLED},
        {"title", Name::TITLE},
        {"author", Name::AUTHOR},
        {"copyright", Name::COPYRIGHT},
        {"description", Name::DESCRIPTION},
        {"help", Name::HELP},
        {"rawc", Name::RAWC},
    };
    for (const auto& [text, meaning] : NAMES) {
      if (name != text) continue;
      if (meaning == Name::BOX) p.names_box = true;
      if (meaning == Name::PLACED_WORDS) p.names_words = true;
      return p.seen.first(meaning);
    }
    if (&p == &top_ && name == "data") return p.seen.first(Name::DATA);
    return Name::OTHER;
  }

  Name cell_info_name(std::string_view name) {
    static constexpr std::pair<std::string_view, Name> NAMES[] = {
        {"x", Name::X},
        {"y", Name::Y},
        {"isVoid", Name::IS_VOID},
        {"isCircled", Name::IS_CIRCLED},
        {"bgColor", Name::BG_COLOR},
        {"rightWall", Name::RIGHT_WALL},
        {"bottomWall", Name::BOTTOM_WALL},
        {"leftWall", Name::LEFT_WALL},
        {"topWall", Name::TOP_WALL},
    };
    for (const auto& [text, meaning] : NAMES) {
      if (name == text) return cell_seen_.first(meaning);
    }
    return Name::OTHER;
  }

  Name word_name(std::string_view name) {
    static constexpr std::pair<std::string_view, Name> NAMES[] = {
        {"acrossNotDown", Name::ACROSS_NOT_DOWN},
        {"clueNum", Name::CLUE_NUM},
        {"clue", Name::CLUE},
        {"nBoxes", Name::N_BOXES},
        {"x", Name::X},
        {"y", Name::Y},
        {"boxesForWord", Name::BOXES_FOR_WORD},
        {"wordLens", Name::WORD_LENS},
        {"clueSection", Name::CLUE_SECTION},
    };
    for (const auto& [text, meaning] : NAMES) {
      if (name == text) return word_seen_.first(meaning);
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

  static void word_value(PuzzleData& p, Word& word, Name name, JsonScalar v) {
    switch (name) {
      case Name::ACROSS_NOT_DOWN:
        if (v.type == JsonScalar::BOOLEAN) word.way = v.text == "true" ? Word::ACROSS : Word::DOWN;
        break;
      case Name::CLUE_NUM:
        word.numbered = !((v.type == JsonScalar::NUMBER || v.type == JsonScalar::STRING) && v.text == "0");
        break;
      case Name::X: word.x = coordinate(v); break;
      case Name::Y: word.y = coordinate(v); break;
      case Name::N_BOXES: {
        const std::optional<std::int64_t> n =
            v.type == JsonScalar::NUMBER ? read_exact_integer(v.text) : std::nullopt;
        word.boxes_count = n ? std::clamp<std::int64_t>(*n, 0, MAX_DESCRIBED_SIDE) : 0;
        break;
      }
      case Name::CLUE_SECTION:
        if (v.type == JsonScalar::STRING && rows_garden_section(v.text)) p.rows_garden = true;
        break;
      default: break;
    }
  }

  // A clue that repeats an earlier one's first square and direction could never be placed: its
  // text is dropped as it ends, so that a file of many copies of its clues holds each text once.
  void end_word(Word& word) {
    if (!word.numbered || !word.has_text || word.way == Word::NONE) return;
    const std::uint64_t key = (static_cast<std::uint64_t>(word.way) << 40) |
                              (static_cast<std::uint64_t>(word.x + 1) << 20) | static_cast<std::uint64_t>(word.y + 1);
    if (data_->clue_keys.insert(key).second) return;
    word.repeat = true;
    std::string().swap(word.text);
    std::vector<std::string>().swap(word.lengths);
  }

  PuzzleData* data_ = &top_;
  int offset_ = 0;
  int r_ = 0;
  Seen wrapper_;
  Seen amuse_seen_;
  Seen cell_seen_;
  Seen word_seen_;
  Seen clue_seen_;
  Seen box_seen_;
  // Whether the entry being read (of cellInfos, backgroundShapeBoxes, a word's boxesForWord) is
  // kept: entries past their list's limit are read past.
  bool cell_kept_ = false;
  bool shape_kept_ = false;
  bool box_kept_ = false;
};

// Finishes the description of `puzzle` from what `events` kept, once the parse has ended as
// `parsed`: what describe_puzzleme does after its parse, with its refusals (a "rawc" is decoded
// and its JSON parsed here).
bool finish(PuzzleMeEvents& events, JsonParsed parsed, DescribedPuzzle& puzzle, Messages& messages);

}  // namespace puzzleme
