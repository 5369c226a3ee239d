// The New York Times reader's parser events: what it keeps of a crossword as the JSON streams
// past. Its own file and import_nyt.cpp's finishing code read it; json_formats.cpp runs it beside
// the other JSON readers on one parse.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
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
#include "text/text_clean.h"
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
  if (name == "Across") return Way::ACROSS;  // as the files write them
  if (name == "Down") return Way::DOWN;
  if (equals_ignoring_case(name, "across")) return Way::ACROSS;
  if (equals_ignoring_case(name, "down")) return Way::DOWN;
  return Way::OTHER;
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

// A piece of one clue's texts, from the clue's `at` on in its block.
struct CluePiece {
  std::uint32_t from = 0;
  std::uint32_t size = 0;
};

// One clue as the file gives it. Its label and texts are kept as the file writes them, back to
// back in a block of texts that many clues share, as a large file has many: most of them repeat a
// clue taken before and are only counted, so the markup is taken out and the text chosen
// (NytEvents::append_clue_text) only for a clue that is taken.
struct Clue {
  std::uint32_t block = 0;
  std::uint32_t at = 0;
  CluePiece label;
  CluePiece text;   // the formatted text, or a decoded page's one text
  CluePiece plain;  // the plain text, beside the formatted one
  // The index of its first square as the file gives it; any square outside every grid (a side is
  // at most MAX_DESCRIBED_SIDE) is kept as -1 or INT32_MAX.
  std::int32_t first_cell = -1;
  Way way = Way::NONE;
  bool object = false;     // a clue at all, not some other value
  bool page_text = false;  // `text` is a page's one text, which no plain text replaces
};

struct ClueList {
  Way way = Way::NONE;
  std::vector<std::uint32_t> clues;
};

// Appends the UTF-8 text `html` with its markup taken out: comments and tags removed, <sup>
// written '^' (as the plain texts write a power: "8^2"), <br> a space, then the references
// decoded, so that what a reference decodes to ("&lt;i&gt;") stays text. A '<' that opens no
// tag, or that no '>' closes, is text. `scratch` holds the text between the two steps; its
// content is left undefined.
inline void append_unmarked(std::string_view html, std::string& out, std::string& scratch) {
  const char* const in = html.data();
  const void* first_lt = html.empty() ? nullptr : std::memchr(in, '<', html.size());
  if (first_lt == nullptr) {  // no tags: most texts, which need only their references
    append_decoded_references(html, out);
    return;
  }
  // Without references, what the tags leave is the text itself, which goes straight to `out`
  // (taking the tags out adds no '&'). It is never longer than `html`: each tag or comment, three
  // bytes at least, leaves one byte at most.
  const bool references = std::memchr(in, '&', html.size()) != nullptr;
  std::string& bare = references ? scratch : out;
  const std::size_t from = references ? 0 : out.size();
  bare.resize(from + html.size());
  char* const start = bare.data() + from;
  char* to = start;
  std::size_t i = 0;
  std::size_t lt = static_cast<std::size_t>(static_cast<const char*>(first_lt) - in);
  while (true) {
    std::memcpy(to, in + i, lt - i);
    to += lt - i;
    std::size_t end = std::string_view::npos;
    if (html.substr(lt).starts_with("<!--")) {
      end = html.find("-->", lt + 4);
      if (end != std::string_view::npos) end += 2;
    } else if (lt + 1 < html.size()) {
      const char c = html[lt + 1];
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/' || c == '!') end = html.find('>', lt + 1);
    }
    if (end == std::string_view::npos) {
      *to++ = '<';
      i = lt + 1;
    } else {
      // The tag's name: letters after '<', in any case, up to four of them.
      char tag[4];
      std::size_t letters = 0;
      for (std::size_t k = lt + 1; k < end && letters < sizeof tag; ++k) {
        const char c = html[k];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) break;
        tag[letters++] = static_cast<char>(c | 0x20);
      }
      if (letters == 3 && std::memcmp(tag, "sup", 3) == 0) *to++ = '^';
      if (letters == 2 && std::memcmp(tag, "br", 2) == 0) *to++ = ' ';
      i = end + 1;
    }
    const void* next = i < html.size() ? std::memchr(in + i, '<', html.size() - i) : nullptr;
    if (next == nullptr) {
      std::memcpy(to, in + i, html.size() - i);
      to += html.size() - i;
      break;
    }
    lt = static_cast<std::size_t>(static_cast<const char*>(next) - in);
  }
  bare.resize(from + static_cast<std::size_t>(to - start));
  if (references) append_decoded_references(bare, out);
}

inline std::string unmarked(std::string_view html) {
  std::string text;
  std::string scratch;
  append_unmarked(html, text, scratch);
  return text;
}

// What a UTF-8 text holds once cleaned: anything but spaces, and a character the handheld's
// character set has no form for (an emoji), which would show as '?'.
struct TextHolds {
  bool text = false;
  bool unshowable = false;
};

// What the Windows-1252 form of each code point holds, as holds() asks it: worked out once for a
// code point of the Basic Multilingual Plane, the first time it is asked (clue texts use few).
class CharacterForms {
 public:
  static constexpr std::uint8_t KNOWN = 1;
  static constexpr std::uint8_t TEXT = 2;        // a byte that is no blank
  static constexpr std::uint8_t UNSHOWABLE = 4;  // '?'

  std::uint8_t of(char32_t code_point) {
    if (code_point >= PLANE) return form_of(code_point);
    if (forms_.empty()) forms_.assign(PLANE, 0);
    std::uint8_t& form = forms_[code_point];
    if (form == 0) form = form_of(code_point);
    return form;
  }

 private:
  static constexpr char32_t PLANE = 0x10000;

  static std::uint8_t form_of(char32_t code_point) {
    std::string form;
    append_cp1252_code_point(code_point, form, C1Chars::WINDOWS_1252);
    if (form == "?") return KNOWN | UNSHOWABLE;
    std::uint8_t holds = KNOWN;
    for (const char c : form) {
      if (static_cast<unsigned char>(c) > 0x20) holds |= TEXT;
    }
    return holds;
  }

  std::vector<std::uint8_t> forms_;
};

inline TextHolds holds(std::string_view utf8, CharacterForms& forms) {
  TextHolds h;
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
    const std::uint8_t form = d.valid ? forms.of(d.code_point) : CharacterForms::UNSHOWABLE;
    if (form & CharacterForms::UNSHOWABLE) {
      h.text = h.unshowable = true;
      break;
    }
    h.text = h.text || (form & CharacterForms::TEXT) != 0;
  }
  return h;
}

// The placeholder some files give as the plain text of a clue they have only formatted.
inline bool is_placeholder(std::string_view plain) {
  while (!plain.empty() && static_cast<unsigned char>(plain.front()) <= 0x20) plain.remove_prefix(1);
  while (!plain.empty() && static_cast<unsigned char>(plain.back()) <= 0x20) plain.remove_suffix(1);
  return plain == "<<NO CLUE>>";
}

// Whether a clue's plain text replaces its formatted one (already unmarked): when the formatted
// text holds none, or holds a character the handheld cannot show where the plain text, not the
// placeholder, holds a text without one.
inline bool plain_replaces(std::string_view formatted, std::string_view plain, CharacterForms& forms) {
  const TextHolds f = holds(formatted, forms);
  if (!f.text) return true;
  if (f.unshowable && !is_placeholder(plain)) {
    const TextHolds p = holds(plain, forms);
    if (p.text && !p.unshowable) return true;
  }
  return false;
}

// One open container: what it is to the crossword, set once as it opens so that each event inside
// is told by one look, and which names it has had (the first of each counts).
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

  [[gnu::always_inline]] bool key(std::string_view name, Name& as) {
    Open& at = open_[static_cast<std::size_t>(depth())];
    as = watched(at.role, name);
    if (as == Name::OTHER) return true;
    const std::uint64_t bit = name_bit(as);
    if (at.seen & bit) {
      as = Name::OTHER;
    } else {
      at.seen |= bit;
    }
    return true;
  }

  // The clues' own containers, most of the events of a large file, are told first; every other
  // container goes through opening_elsewhere.
  [[gnu::always_inline]] bool opening(bool object, std::uint32_t index) {
    const int d = depth();
    switch (open_[static_cast<std::size_t>(d)].role) {
      case Role::CLUES:
        if (object) {
          start_clue();
          open_child(d, Role::CLUE);
        } else {
          // A value that is no object where a clue stands still takes its place.
          clues.emplace_back();
          open_child(d, Role::OTHER);
          skip_contents();
        }
        return true;
      case Role::CLUE: {
        const Name name = name_at(d);
        Role role = Role::OTHER;
        if (!object && name == Name::CELLS) role = Role::CLUE_CELLS;
        if (!object && name == Name::TEXT) role = Role::CLUE_TEXTS;
        open_child(d, role);
        if (role == Role::OTHER) skip_contents();
        return true;
      }
      case Role::CLUE_TEXTS:
        if (index == 0 && object) {
          open_child(d, Role::CLUE_TEXT);
        } else {
          open_child(d, Role::OTHER);
          skip_contents();
        }
        return true;
      default: return opening_elsewhere(object, index);
    }
  }

  [[gnu::always_inline]] bool closing(rapidjson::SizeType count) {
    switch (open_[static_cast<std::size_t>(depth())].role) {
      case Role::CLUE: clues.push_back(clue_); return true;
      case Role::CLUE_CELLS:
      case Role::CLUE_TEXTS:
      case Role::CLUE_TEXT:
      case Role::OTHER: return true;
      default: return closing_elsewhere(count);
    }
  }

  // As opening(), the clues' scalars first.
  [[gnu::always_inline]] bool scalar(JsonScalar v, std::uint32_t index) {
    const int d = depth();
    switch (open_[static_cast<std::size_t>(d)].role) {
      case Role::CLUE_CELLS:
        if (index == 0) clue_.first_cell = v.type == JsonScalar::NUMBER ? square_index(v.text) : -1;
        return true;
      case Role::CLUE: clue_member(name_at(d), v); return true;
      case Role::CLUE_TEXT: clue_text_member(name_at(d), v); return true;
      case Role::LIST_CLUES:
        if (v.type == JsonScalar::NUMBER) {
          const std::int64_t n = integer_or(v.text, -1);
          if (n >= 0 && n < 0xFFFFFFFF) clue_lists.back().clues.push_back(static_cast<std::uint32_t>(n));
        }
        return true;
      default: return scalar_elsewhere(v, index);
    }
  }

  // The text of `clue`, one of `clues`, appended to `text`: its formatted text (or its page's one
  // text) with the markup taken out, unless its plain text replaces that (plain_replaces).
  void append_clue_text(const Clue& clue, std::string& text) {
    const std::size_t from = text.size();
    append_unmarked(piece(clue, clue.text), text, scratch_);
    if (clue.page_text) return;
    const std::string_view plain = piece(clue, clue.plain);
    if (plain_replaces(std::string_view(text).substr(from), plain, forms_)) {
      text.resize(from);
      text.append(plain);
    }
  }

  std::string_view label_of(const Clue& clue) const { return piece(clue, clue.label); }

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
  std::deque<Clue> clues;  // grown without moving what it holds: a large file has many
  std::vector<ClueList> clue_lists;

 private:
  static std::uint64_t name_bit(Name name) { return std::uint64_t{1} << static_cast<unsigned>(name); }

  void open_child(int d, Role role) { open_[static_cast<std::size_t>(d + 1)] = Open{role, nullptr, 0}; }


  // A whole number as read_json_integer reads it, `otherwise` for anything else.
  static std::int64_t integer_or(std::string_view text, std::int64_t otherwise) {
    return read_json_integer(text).value_or(otherwise);
  }

  // A clue's first square as Clue::first_cell keeps it.
  static std::int32_t square_index(std::string_view text) {
    const std::int64_t n = integer_or(text, -1);
    return n < 0 ? -1 : n > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(n);
  }

  // A clue object opens: its texts will follow the last clue's in the last block.
  void start_clue() {
    clue_ = Clue{};
    clue_.object = true;
    if (text_blocks_.empty()) text_blocks_.emplace_back().reserve(FIRST_TEXT_BLOCK);
    clue_.block = static_cast<std::uint32_t>(text_blocks_.size() - 1);
    clue_.at = static_cast<std::uint32_t>(text_blocks_.back().size());
  }

  // Appends `text` to the clue's texts as one of its pieces.
  CluePiece keep(std::string_view text) {
    std::string* block = &text_blocks_.back();
    if (block->capacity() - block->size() < text.size()) block = &new_text_block(text.size());
    const CluePiece piece{static_cast<std::uint32_t>(block->size() - clue_.at), static_cast<std::uint32_t>(text.size())};
    block->append(text);
    return piece;
  }

  // A new last block with room for the clue's texts so far and `more` bytes, where they move.
  [[gnu::noinline]] std::string& new_text_block(std::size_t more) {
    std::string& last = text_blocks_.back();
    const std::size_t kept = last.size() - clue_.at;
    std::string block;
    block.reserve(std::max(std::min(2 * last.capacity(), MAX_TEXT_BLOCK), kept + more));
    block.append(last, clue_.at, kept);
    last.resize(clue_.at);
    clue_.block = static_cast<std::uint32_t>(text_blocks_.size());
    clue_.at = 0;
    return text_blocks_.emplace_back(std::move(block));
  }

  std::string_view piece(const Clue& clue, CluePiece piece) const {
    return std::string_view(text_blocks_[clue.block]).substr(std::size_t{clue.at} + piece.from, piece.size);
  }

  void clue_member(Name name, JsonScalar v) {
    const bool text = v.type == JsonScalar::STRING;
    switch (name) {
      case Name::DIRECTION:
        if (text) clue_.way = way_of(v.text);
        break;
      case Name::LABEL:
        if (text || v.type == JsonScalar::NUMBER) clue_.label = keep(v.text);
        break;
      case Name::TEXT:  // gamePageData's one string
        if (text) {
          clue_.text = keep(v.text);
          clue_.page_text = true;
        }
        break;
      default: break;
    }
  }

  // A member of the clue's first "text" part.
  void clue_text_member(Name name, JsonScalar v) {
    if (v.type != JsonScalar::STRING) return;
    if (name == Name::FORMATTED) clue_.text = keep(v.text);
    if (name == Name::PLAIN) clue_.plain = keep(v.text);
  }

  // What a member called `name` means in a container of `role`: told by its length first, then
  // its bytes.
  [[gnu::always_inline]] Name watched(Role role, std::string_view name) const {
    switch (role) {
      case Role::CLUE:
        switch (name.size()) {
          case 4: return is_name(name, "text") ? Name::TEXT : Name::OTHER;
          case 5: return is_name(name, "cells") ? Name::CELLS : is_name(name, "label") ? Name::LABEL : Name::OTHER;
          case 9: return is_name(name, "direction") ? Name::DIRECTION : Name::OTHER;
          default: return Name::OTHER;
        }
      case Role::CLUE_TEXT:
        switch (name.size()) {
          case 5: return is_name(name, "plain") ? Name::PLAIN : Name::OTHER;
          case 9: return is_name(name, "formatted") ? Name::FORMATTED : Name::OTHER;
          default: return Name::OTHER;
        }
      default: return watched_elsewhere(role, name);
    }
  }

  [[gnu::noinline]] Name watched_elsewhere(Role role, std::string_view name) const {
    switch (role) {
      case Role::TOP:
        if (is_name(name, "body")) return Name::BODY;
        if (is_name(name, "gamePageData")) return Name::GAME_PAGE_DATA;
        if (is_name(name, "puzzle_data")) return Name::PUZZLE_DATA;
        return meta_name(name);
      case Role::META: return meta_name(name);
      case Role::PUZZLE:
        switch (name.size()) {
          case 4: return is_name(name, "meta") && shape == Shape::PAGE ? Name::META : Name::OTHER;
          case 5: return is_name(name, "cells") ? Name::CELLS : is_name(name, "clues") ? Name::CLUES : Name::OTHER;
          case 8: return is_name(name, "overlays") ? Name::OVERLAYS : Name::OTHER;
          case 9: return is_name(name, "clueLists") ? Name::CLUE_LISTS : Name::OTHER;
          case 10: return is_name(name, "dimensions") ? Name::DIMENSIONS : Name::OTHER;
          default: return Name::OTHER;
        }
      case Role::DIMENSIONS:
        if (shape == Shape::PAGE) {
          if (is_name(name, "columnCount")) return Name::WIDTH;
          if (is_name(name, "rowCount")) return Name::HEIGHT;
        } else {
          if (is_name(name, "width")) return Name::WIDTH;
          if (is_name(name, "height")) return Name::HEIGHT;
        }
        return Name::OTHER;
      case Role::CELL:
        switch (name.size()) {
          case 4: return is_name(name, "type") ? Name::TYPE : Name::OTHER;
          case 5: return is_name(name, "label") ? Name::LABEL : Name::OTHER;
          case 6: return is_name(name, "answer") ? Name::ANSWER : Name::OTHER;
          case 11: return is_name(name, "moreAnswers") ? Name::MORE_ANSWERS : Name::OTHER;
          default: return Name::OTHER;
        }
      case Role::MORE_ANSWERS: return is_name(name, "valid") ? Name::VALID : Name::OTHER;
      case Role::CLUE_LIST:
        if (is_name(name, "name")) return Name::LIST_NAME;
        if (is_name(name, "clues")) return Name::CLUES;
        return Name::OTHER;
      case Role::NOTE:
        if (is_name(name, "text")) return Name::TEXT;
        if (is_name(name, "platforms")) return Name::PLATFORMS;
        return Name::OTHER;
      case Role::PLATFORMS: return is_name(name, "web") ? Name::WEB : Name::OTHER;
      default: return Name::OTHER;
    }
  }

  static Name meta_name(std::string_view name) {
    switch (name.size()) {
      case 5:
        if (is_name(name, "title")) return Name::TITLE;
        if (is_name(name, "notes")) return Name::NOTES;
        break;
      case 6: return is_name(name, "editor") ? Name::EDITOR : Name::OTHER;
      case 9: return is_name(name, "copyright") ? Name::COPYRIGHT : Name::OTHER;
      case 11: return is_name(name, "subcategory") ? Name::SUBCATEGORY : Name::OTHER;
      case 12: return is_name(name, "constructors") ? Name::CONSTRUCTORS : Name::OTHER;
      case 15: return is_name(name, "publicationDate") ? Name::PUBLICATION_DATE : Name::OTHER;
      default: break;
    }
    return Name::OTHER;
  }

  // Any container but the clues' own: those around the puzzle, the cells, the clue lists.
  [[gnu::noinline]] bool opening_elsewhere(bool object, std::uint32_t index) {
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
      case Role::CLUE: start_clue(); break;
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

  // Any container but the clues' own ends.
  [[gnu::noinline]] bool closing_elsewhere(rapidjson::SizeType count) {
    const Open& at = open_[static_cast<std::size_t>(depth())];
    switch (at.role) {
      case Role::CELL: add_cell(finished_cell(count)); break;
      case Role::NOTE:
        if (at.meta != nullptr) at.meta->notes.push_back(std::move(note_));
        break;
      case Role::OVERLAYS: pictures = pictures || count > 0; break;
      default: break;
    }
    return true;
  }

  // Any scalar but those of the clues and their lists.
  [[gnu::noinline]] bool scalar_elsewhere(JsonScalar v, std::uint32_t) {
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
      case Role::CLUE_LIST:
        if (name == Name::LIST_NAME && text) clue_lists.back().way = way_of(v.text);
        break;
      default: break;
    }
    return true;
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

  void add_cell(Cell cell) {
    if (cell_count++ < MAX_SQUARES) cells.push_back(std::move(cell));
  }

  std::array<Open, MAX_JSON_DEPTH + 2> open_{};  // open_[d]: the container at depth d
  CellMembers cell_;
  std::size_t valid_count_ = 0;
  Clue clue_;  // the clue at hand
  // The clues' labels and texts. A block is made with the room it keeps, and grows no further, so
  // that a large file's texts are written once, never copied again as one buffer would be to grow.
  static constexpr std::size_t FIRST_TEXT_BLOCK = 4096;
  static constexpr std::size_t MAX_TEXT_BLOCK = std::size_t{1} << 20;
  std::vector<std::string> text_blocks_;
  std::string scratch_;  // append_unmarked's
  CharacterForms forms_;
  Meta::Note note_;
};

// Finishes the description of `puzzle` from what `events` kept, once the parse has ended as
// `parsed`: what describe_nyt does after its parse, with its refusals.
bool finish(NytEvents& events, JsonParsed parsed, DescribedPuzzle& puzzle, Messages& messages);

}  // namespace nyt
