// The New York Times reader's parser events: what it keeps of a crossword as the JSON streams
// past. Its own file and import_nyt.cpp's finishing code read it; json_formats.cpp runs it beside
// the other JSON readers on one parse.
#pragma once

#include <array>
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
#include "text/markup.h"
#include "text/messages.h"
#include "text/text_number.h"

namespace nyt {


// Member names the reader watches for where they matter; every other name is OTHER.
enum class Name : unsigned char {
  OTHER,
  BODY,
  GAME_PAGE_DATA,
  PUZZLE_DATA,
  META,
  TITLE,
  CONSTRUCTORS,
  EDITOR,
  COPYRIGHT,
  PUBLICATION_DATE,
  SUBCATEGORY,
  NOTES,
  DIMENSIONS,
  WIDTH,
  HEIGHT,
  CELLS,
  CLUES,
  CLUE_LISTS,
  OVERLAYS,
  ANSWER,
  LABEL,
  TYPE,
  MORE_ANSWERS,
  VALID,
  DIRECTION,
  TEXT,
  PLAIN,
  FORMATTED,
  LIST_NAME,
  PLATFORMS,
  WEB,
};

// What an open array or object is to the reader.
enum class Role : unsigned char {
  OTHER,
  TOP,           // the file's object
  BODY_LIST,     // "body"
  PUZZLE,        // body[0] or gamePageData: the puzzle read
  META,          // gamePageData's "meta"
  CONSTRUCTORS,  // a "constructors" list
  NOTES,         // a "notes" list
  NOTE,          // one note
  PLATFORMS,     // a note's "platforms"
  DIMENSIONS,
  CELLS,
  CELL,
  MORE_ANSWERS,
  VALID,
  CLUES,
  CLUE,
  CLUE_CELLS,  // a clue's "cells"
  CLUE_TEXTS,  // a clue's "text" list
  CLUE_TEXT,   // its first part
  CLUE_LISTS,
  CLUE_LIST,
  LIST_CLUES,  // a list's "clues"
  OVERLAYS,
};

enum class Shape { NONE, BODY, PAGE };

// The way a clue goes: its own "direction", else its list's name.
enum class Way : unsigned char { NONE, ACROSS, DOWN, OTHER };

inline Way way_of(std::string_view name) {
  const auto is = [name](std::string_view word) {
    if (name.size() != word.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
      const char c = name[i] >= 'a' && name[i] <= 'z' ? static_cast<char>(name[i] - 'a' + 'A') : name[i];
      if (c != word[i]) return false;
    }
    return true;
  };
  return is("ACROSS") ? Way::ACROSS : is("DOWN") ? Way::DOWN : Way::OTHER;
}

// The most squares a grid can have: squares are kept this far, and only counted beyond.
constexpr std::size_t MAX_SQUARES = static_cast<std::size_t>(MAX_DESCRIBED_SIDE) * MAX_DESCRIBED_SIDE;

// The texts around the puzzle, wherever the shape keeps them.
struct Meta {
  std::string title;
  std::string publication_date;
  std::vector<std::string> constructors;
  std::string editor;
  std::optional<std::string> copyright;
  bool diagramless = false;
  struct Note {
    std::string text;  // cleaned of markup, UTF-8
    bool web = false;
  };
  std::vector<Note> notes;
};

// One square as the file gives it.
struct Cell {
  Square square = Square::BLOCK;
  char letter = ' ';
  bool several_letters = false;
  bool other_answers = false;
  std::int64_t type = 1;
  std::string label;
};

// One clue as the file gives it; its label and text are kept in one buffer for all the clues
// (ClueTexts), as a large file has many.
struct Clue {
  std::int64_t first_cell = -1;
  std::size_t label_at = 0;
  std::size_t text_at = 0;
  std::uint32_t label_size = 0;
  std::uint32_t text_size = 0;
  Way way = Way::NONE;
  bool object = false;  // a clue at all, not some other value
};

struct ClueList {
  Way way = Way::NONE;
  std::vector<std::uint32_t> clues;
};

// Appends the UTF-8 text `html` with its markup taken out: comments and tags removed, <sup>
// written '^' (as the plain texts write a power: "8^2"), <br> a space, then the references
// decoded, so that what a reference decodes to ("&lt;i&gt;") stays text. A '<' that opens no
// tag, or that no '>' closes, is text.
inline void append_unmarked(std::string_view html, std::string& out) {
  if (html.find('<') == std::string_view::npos) {  // no tags: most texts, which need only their references
    append_decoded_references(html, out);
    return;
  }
  // Without references, what the tags leave is the text itself, which goes straight to `out`
  // (taking the tags out adds no '&').
  const bool references = html.find('&') != std::string_view::npos;
  std::string kept;
  std::string& bare = references ? kept : out;
  bare.reserve(bare.size() + html.size());
  std::size_t i = 0;
  while (i < html.size()) {
    const std::size_t lt = html.find('<', i);
    if (lt == std::string_view::npos) {
      bare.append(html, i);
      break;
    }
    bare.append(html, i, lt - i);
    std::size_t end = std::string_view::npos;
    if (html.substr(lt).starts_with("<!--")) {
      end = html.find("-->", lt + 4);
      if (end != std::string_view::npos) end += 2;
    } else if (lt + 1 < html.size()) {
      const char c = html[lt + 1];
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/' || c == '!') end = html.find('>', lt + 1);
    }
    if (end == std::string_view::npos) {
      bare += '<';
      i = lt + 1;
      continue;
    }
    // The tag's name: letters after '<', in any case.
    std::string tag;
    for (std::size_t k = lt + 1; k < end && tag.size() < 4; ++k) {
      const char c = html[k];
      if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) break;
      tag += static_cast<char>(c | 0x20);
    }
    if (tag == "sup") bare += '^';
    if (tag == "br") bare += ' ';
    i = end + 1;
  }
  if (references) append_decoded_references(bare, out);
}

inline std::string unmarked(std::string_view html) {
  std::string text;
  append_unmarked(html, text);
  return text;
}

// What a UTF-8 text holds once cleaned: anything but spaces, and a character the handheld's
// character set has no form for (an emoji), which would show as '?'.
struct TextHolds {
  bool text = false;
  bool unshowable = false;
};

inline TextHolds holds(std::string_view utf8) {
  TextHolds h;
  std::string form;
  std::size_t i = 0;
  while (i < utf8.size()) {
    // Most clue text is ASCII: runs of it are passed over eight bytes at a time once it holds a text.
    if (h.text) {
      std::uint64_t word;
      while (i + 8 <= utf8.size() && (std::memcpy(&word, utf8.data() + i, 8), (word & 0x8080808080808080u) == 0)) i += 8;
      while (i < utf8.size() && static_cast<unsigned char>(utf8[i]) < 0x80) ++i;
      if (i == utf8.size()) break;
    }
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      h.text = b > 0x20 && b != 0x7F;
      ++i;
      continue;
    }
    const Utf8Char d = decode_utf8_char(utf8.substr(i));
    i += d.length;
    form.clear();
    if (d.valid) append_cp1252_code_point(d.code_point, form, C1Chars::WINDOWS_1252);
    if (!d.valid || form == "?") {
      h.text = h.unshowable = true;
      break;
    }
    for (const char c : form) h.text = h.text || static_cast<unsigned char>(c) > 0x20;
  }
  return h;
}

// The placeholder some files give as the plain text of a clue they have only formatted.
inline bool is_placeholder(std::string_view plain) {
  while (!plain.empty() && static_cast<unsigned char>(plain.front()) <= 0x20) plain.remove_prefix(1);
  while (!plain.empty() && static_cast<unsigned char>(plain.back()) <= 0x20) plain.remove_suffix(1);
  return plain == "<<NO CLUE>>";
}

// The text of a clue from its formatted (already unmarked) and plain forms.
inline std::string_view clue_text_of(std::string_view formatted, std::string_view plain) {
  const TextHolds f = holds(formatted);
  if (!f.text) return plain;
  if (f.unshowable && !is_placeholder(plain)) {
    const TextHolds p = holds(plain);
    if (p.text && !p.unshowable) return plain;
  }
  return formatted;
}

// One open container: what it is, and which names it has had (the first of each counts).
struct Open {
  Role role = Role::OTHER;
  Meta* meta = nullptr;  // where the texts around the puzzle go, inside TOP and META
  std::uint64_t seen = 0;
};

// The parser's events.
class NytEvents : public JsonEvents<NytEvents, Name> {
 public:
  // No scalar of a member whose name is not watched where it stands is read.
  static constexpr bool PASSES_OVER_OTHER_MEMBERS = true;

  bool key(std::string_view name, Name& as) {
    Open& at = open_[static_cast<std::size_t>(depth())];
    as = watched(at, name);
    if (as == Name::OTHER) return true;
    const std::uint64_t bit = std::uint64_t{1} << static_cast<unsigned>(as);
    if (at.seen & bit) {
      as = Name::OTHER;
    } else {
      at.seen |= bit;
    }
    return true;
  }

  bool opening(bool object, std::uint32_t index) {
    const Open& parent = open_[static_cast<std::size_t>(depth())];
    const Name name = object_at(depth()) ? name_at(depth()) : Name::OTHER;
    Open child;
    child.role = role_of(parent, name, object, index);
    if (child.role == Role::META) child.meta = &page_meta;
    if (child.role == Role::TOP) child.meta = &top_meta;
    if (child.role == Role::CONSTRUCTORS || child.role == Role::NOTES || child.role == Role::NOTE ||
        child.role == Role::PLATFORMS) {
      child.meta = parent.meta;
    }
    // A value that is no object where an object stands for a square or a clue still takes its place.
    if (parent.role == Role::CELLS && !object) add_cell(Cell{});
    if (parent.role == Role::CLUES && !object) clues.emplace_back();
    if (parent.role == Role::VALID) ++valid_count_;
    switch (child.role) {
      case Role::CELL: cell_ = CellMembers{}; break;
      case Role::CLUE:
        clue_ = Clue{};
        clue_.object = true;
        label_.clear();
        formatted_.clear();
        plain_.clear();
        page_text_.clear();
        page_text_given_ = false;
        break;
      case Role::CLUE_LISTS: has_clue_lists = true; break;
      case Role::CLUE_LIST: clue_lists.emplace_back(); break;
      case Role::NOTE: note_ = Meta::Note{}; break;
      case Role::CELLS: has_cells = true; break;
      case Role::CLUES: has_clues = true; break;
      default: break;
    }
    if (parent.role == Role::TOP && name == Name::PUZZLE_DATA) puzzle_data = true;
    if (depth() + 1 < static_cast<int>(open_.size())) open_[static_cast<std::size_t>(depth() + 1)] = child;
    // Nothing inside a container of no role is read, nor inside "overlays", which only its count
    // tells.
    if (child.role == Role::OTHER || child.role == Role::OVERLAYS) skip_contents();
    return true;
  }

  bool closing(rapidjson::SizeType count) {
    const Open& at = open_[static_cast<std::size_t>(depth())];
    switch (at.role) {
      case Role::CELL: add_cell(finished_cell(count)); break;
      case Role::CLUE:
        clues.push_back(finished_clue());
        break;
      case Role::NOTE:
        if (at.meta != nullptr) at.meta->notes.push_back(std::move(note_));
        break;
      case Role::OVERLAYS: pictures = pictures || count > 0; break;
      default: break;
    }
    return true;
  }

  bool scalar(JsonScalar v, std::uint32_t index) {
    const Open& at = open_[static_cast<std::size_t>(depth())];
    const Name name = object_at(depth()) ? name_at(depth()) : Name::OTHER;
    const bool text = v.type == JsonScalar::STRING;
    switch (at.role) {
      case Role::TOP:
      case Role::META:
        if (at.role == Role::TOP && name == Name::PUZZLE_DATA) puzzle_data = true;
        meta_value(*at.meta, name, v);
        break;
      case Role::CONSTRUCTORS:
        if (text && at.meta != nullptr) at.meta->constructors.emplace_back(v.text);
        break;
      case Role::NOTE:
        if (name == Name::TEXT && text) note_.text = unmarked(v.text);
        break;
      case Role::PLATFORMS:
        if (name == Name::WEB) note_.web = v.type == JsonScalar::BOOLEAN && v.text == "true";
        break;
      case Role::DIMENSIONS:
        if (name == Name::WIDTH) width = side(v);
        if (name == Name::HEIGHT) height = side(v);
        break;
      case Role::CELLS: add_cell(Cell{}); break;
      case Role::CELL:
        if (name == Name::ANSWER && text) cell_.answer = v.text;
        if (name == Name::LABEL && (text || v.type == JsonScalar::NUMBER)) cell_.label = v.text;
        if (name == Name::TYPE && v.type == JsonScalar::NUMBER) cell_.type = read_exact_integer(v.text).value_or(1);
        break;
      case Role::VALID:
        ++valid_count_;
        if (text && cell_.valid_letter == ' ') {
          cell_.valid_letter = solution_letter(v.text);
          cell_.valid_several = holds_several_characters(v.text);
        }
        break;
      case Role::CLUES: clues.emplace_back(); break;
      case Role::CLUE:
        if (name == Name::DIRECTION && text) clue_.way = way_of(v.text);
        if (name == Name::LABEL && (text || v.type == JsonScalar::NUMBER)) label_.assign(v.text);
        if (name == Name::TEXT && text) {  // gamePageData's one string
          append_unmarked(v.text, page_text_);
          page_text_given_ = true;
        }
        break;
      case Role::CLUE_CELLS:
        if (index == 0) clue_.first_cell = v.type == JsonScalar::NUMBER ? read_exact_integer(v.text).value_or(-1) : -1;
        break;
      case Role::CLUE_TEXT:
        if (name == Name::FORMATTED && text) append_unmarked(v.text, formatted_);
        if (name == Name::PLAIN && text) plain_.assign(v.text);
        break;
      case Role::CLUE_LIST:
        if (name == Name::LIST_NAME && text) clue_lists.back().way = way_of(v.text);
        break;
      case Role::LIST_CLUES:
        if (v.type == JsonScalar::NUMBER) {
          const std::optional<std::int64_t> n = read_exact_integer(v.text);
          if (n && *n >= 0 && *n < 0xFFFFFFFF) clue_lists.back().clues.push_back(static_cast<std::uint32_t>(*n));
        }
        break;
      default: break;
    }
    return true;
  }

  bool top_is_object = false;
  bool puzzle_data = false;
  Shape shape = Shape::NONE;
  bool has_cells = false;
  bool has_clues = false;
  bool has_clue_lists = false;
  bool pictures = false;
  std::int64_t width = 0;  // 0 unless a whole number
  std::int64_t height = 0;
  Meta top_meta;
  Meta page_meta;
  std::size_t cell_count = 0;
  std::vector<Cell> cells;
  std::vector<Clue> clues;
  std::string clue_texts;  // every clue's label and text, one after the other
  std::vector<ClueList> clue_lists;

 private:
  // What a member called `name` means in the container `at`.
  Name watched(const Open& at, std::string_view name) const {
    switch (at.role) {
      case Role::TOP:
        if (name == "body") return Name::BODY;
        if (name == "gamePageData") return Name::GAME_PAGE_DATA;
        if (name == "puzzle_data") return Name::PUZZLE_DATA;
        return meta_name(name);
      case Role::META: return meta_name(name);
      case Role::PUZZLE:
        if (name == "dimensions") return Name::DIMENSIONS;
        if (name == "cells") return Name::CELLS;
        if (name == "clues") return Name::CLUES;
        if (name == "clueLists") return Name::CLUE_LISTS;
        if (name == "overlays") return Name::OVERLAYS;
        if (name == "meta" && shape == Shape::PAGE) return Name::META;
        return Name::OTHER;
      case Role::DIMENSIONS:
        if (name == (shape == Shape::PAGE ? "columnCount" : "width")) return Name::WIDTH;
        if (name == (shape == Shape::PAGE ? "rowCount" : "height")) return Name::HEIGHT;
        return Name::OTHER;
      case Role::CELL:
        if (name == "answer") return Name::ANSWER;
        if (name == "label") return Name::LABEL;
        if (name == "type") return Name::TYPE;
        if (name == "moreAnswers") return Name::MORE_ANSWERS;
        return Name::OTHER;
      case Role::MORE_ANSWERS: return name == "valid" ? Name::VALID : Name::OTHER;
      case Role::CLUE:
        if (name == "cells") return Name::CELLS;
        if (name == "direction") return Name::DIRECTION;
        if (name == "label") return Name::LABEL;
        if (name == "text") return Name::TEXT;
        return Name::OTHER;
      case Role::CLUE_TEXT:
        if (name == "plain") return Name::PLAIN;
        if (name == "formatted") return Name::FORMATTED;
        return Name::OTHER;
      case Role::CLUE_LIST:
        if (name == "name") return Name::LIST_NAME;
        if (name == "clues") return Name::CLUES;
        return Name::OTHER;
      case Role::NOTE:
        if (name == "text") return Name::TEXT;
        if (name == "platforms") return Name::PLATFORMS;
        return Name::OTHER;
      case Role::PLATFORMS: return name == "web" ? Name::WEB : Name::OTHER;
      default: return Name::OTHER;
    }
  }

  static Name meta_name(std::string_view name) {
    if (name == "title") return Name::TITLE;
    if (name == "constructors") return Name::CONSTRUCTORS;
    if (name == "editor") return Name::EDITOR;
    if (name == "copyright") return Name::COPYRIGHT;
    if (name == "publicationDate") return Name::PUBLICATION_DATE;
    if (name == "subcategory") return Name::SUBCATEGORY;
    if (name == "notes") return Name::NOTES;
    return Name::OTHER;
  }

  // What a container opening as the member `name` (OTHER in a list) of `parent` is.
  Role role_of(const Open& parent, Name name, bool object, std::uint32_t index) {
    if (depth() == 0) {
      top_is_object = object;
      return object ? Role::TOP : Role::OTHER;
    }
    switch (parent.role) {
      case Role::TOP:
        if (name == Name::BODY && !object) return Role::BODY_LIST;
        if (name == Name::GAME_PAGE_DATA && object && shape == Shape::NONE) {
          shape = Shape::PAGE;
          return Role::PUZZLE;
        }
        [[fallthrough]];
      case Role::META:
        if (name == Name::CONSTRUCTORS && !object) return Role::CONSTRUCTORS;
        if (name == Name::NOTES && !object) return Role::NOTES;
        return Role::OTHER;
      case Role::BODY_LIST:
        if (index == 0 && object && shape == Shape::NONE) {
          shape = Shape::BODY;
          return Role::PUZZLE;
        }
        return Role::OTHER;
      case Role::PUZZLE:
        if (name == Name::DIMENSIONS && object) return Role::DIMENSIONS;
        if (name == Name::CELLS && !object) return Role::CELLS;
        if (name == Name::CLUES && !object) return Role::CLUES;
        if (name == Name::CLUE_LISTS && !object) return Role::CLUE_LISTS;
        if (name == Name::OVERLAYS) return Role::OVERLAYS;
        if (name == Name::META && object) return Role::META;
        return Role::OTHER;
      case Role::NOTES: return object ? Role::NOTE : Role::OTHER;
      case Role::NOTE: return name == Name::PLATFORMS && object ? Role::PLATFORMS : Role::OTHER;
      case Role::CELLS: return object ? Role::CELL : Role::OTHER;
      case Role::CELL: return name == Name::MORE_ANSWERS && object ? Role::MORE_ANSWERS : Role::OTHER;
      case Role::MORE_ANSWERS: return name == Name::VALID && !object ? Role::VALID : Role::OTHER;
      case Role::CLUES: return object ? Role::CLUE : Role::OTHER;
      case Role::CLUE:
        if (name == Name::CELLS && !object) return Role::CLUE_CELLS;
        if (name == Name::TEXT && !object) return Role::CLUE_TEXTS;
        return Role::OTHER;
      case Role::CLUE_TEXTS: return index == 0 && object ? Role::CLUE_TEXT : Role::OTHER;
      case Role::CLUE_LISTS: return object ? Role::CLUE_LIST : Role::OTHER;
      case Role::CLUE_LIST: return name == Name::CLUES && !object ? Role::LIST_CLUES : Role::OTHER;
      default: return Role::OTHER;
    }
  }

  static std::int64_t side(JsonScalar v) {
    if (v.type != JsonScalar::NUMBER) return 0;
    return read_exact_integer(v.text).value_or(0);
  }

  static void meta_value(Meta& meta, Name name, JsonScalar v) {
    const bool text = v.type == JsonScalar::STRING;
    switch (name) {
      case Name::TITLE:
        if (text) meta.title = v.text;
        break;
      case Name::PUBLICATION_DATE:
        if (text) meta.publication_date = v.text;
        break;
      case Name::EDITOR:
        if (text) meta.editor = v.text;
        break;
      case Name::COPYRIGHT:
        if (text || v.type == JsonScalar::NUMBER) meta.copyright = std::string(v.text);
        break;
      case Name::SUBCATEGORY:
        meta.diagramless = v.type == JsonScalar::NUMBER && read_exact_integer(v.text) == 3;
        break;
      default: break;
    }
  }

  // What a cell object's members say, as they pass.
  struct CellMembers {
    std::string answer;
    std::string label;
    std::int64_t type = 1;
    char valid_letter = ' ';
    bool valid_several = false;
  };

  Cell finished_cell(rapidjson::SizeType members) {
    Cell cell;
    const std::size_t valid = std::exchange(valid_count_, 0);
    if (members == 0 || cell_.type == 0 || cell_.type == 4) {
      cell.square = cell_.type == 4 ? Square::NO_SQUARE : Square::BLOCK;
      return cell;
    }
    cell.square = Square::WHITE;
    cell.type = cell_.type;
    cell.label = std::move(cell_.label);
    cell.letter = solution_letter(cell_.answer);
    if (cell.letter != ' ') {
      cell.several_letters = holds_several_characters(cell_.answer);
      cell.other_answers = valid > 0;
    } else if (cell_.valid_letter != ' ') {
      cell.letter = cell_.valid_letter;
      cell.several_letters = cell_.valid_several;
    }
    return cell;
  }

  Clue finished_clue() {
    const std::string_view text = page_text_given_ ? std::string_view(page_text_) : clue_text_of(formatted_, plain_);
    clue_.label_at = clue_texts.size();
    clue_.label_size = static_cast<std::uint32_t>(label_.size());
    clue_texts += label_;
    clue_.text_at = clue_texts.size();
    clue_.text_size = static_cast<std::uint32_t>(text.size());
    clue_texts += text;
    return clue_;
  }

  void add_cell(Cell cell) {
    if (cell_count++ < MAX_SQUARES) cells.push_back(std::move(cell));
  }

  std::array<Open, MAX_JSON_DEPTH + 2> open_{};  // open_[d]: the container at depth d
  CellMembers cell_;
  std::size_t valid_count_ = 0;
  Clue clue_;
  // The clue at hand's label and texts; reused from clue to clue.
  std::string label_;
  std::string formatted_;
  std::string plain_;
  std::string page_text_;
  bool page_text_given_ = false;
  Meta::Note note_;
};

// Finishes the description of `puzzle` from what `events` kept, once the parse has ended as
// `parsed`: what describe_nyt does after its parse, with its refusals.
bool finish(NytEvents& events, JsonParsed parsed, DescribedPuzzle& puzzle, Messages& messages);

}  // namespace nyt
