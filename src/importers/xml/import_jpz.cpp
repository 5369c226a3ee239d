#include "importers/xml/import_jpz.h"

#include <expat.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "importers/xml/zip_member.h"
#include "text/charset.h"
#include "text/cp1252_decode.h"
#include "text/markup.h"
#include "text/text_clean.h"
#include "text/text_number.h"

namespace {

// A zipped puzzle may unpack to as much as a plain file may hold.
constexpr std::size_t MAX_UNPACKED_BYTES = 16 * 1024 * 1024;
// Real files nest a handful of levels; anything deeper is refused before it costs memory.
constexpr std::size_t MAX_DEPTH = 256;
// The XML goes to the parser in slices, so that it never holds a second copy of the whole file.
constexpr std::size_t PARSE_SLICE = 64 * 1024;
// Element names quoted in a message are cut to this many bytes.
constexpr std::size_t MAX_QUOTED_NAME = 40;

// ---- Small readers of names and attribute values ----

// An element or attribute name without its namespace prefix: files give the namespaces, leave them
// out or give wrong ones, so elements are known by their local names alone.
std::string_view local_name(const XML_Char* name) {
  const std::string_view full(name);
  const std::size_t colon = full.rfind(':');
  return colon == std::string_view::npos ? full : full.substr(colon + 1);
}

// Numbers in attributes beyond every grid are held here.
constexpr int MAX_ATTRIBUTE_NUMBER = 1000000;

// The whole number `text` spells (blanks around it allowed), or -1.
int whole_number(std::string_view text) {
  return read_digits(trim_whitespace(text), MAX_ATTRIBUTE_NUMBER).value_or(-1);
}

// The first number of a coordinate or a range of them: "3" and "3-7" both give 3; -1 for none.
int range_start(std::string_view text) {
  text = trim_whitespace(text);
  return whole_number(text.substr(0, text.find('-')));
}

bool says_true(std::string_view value) {
  value = trim_whitespace(value);
  if (value == "1") return true;
  if (value.size() != 4) return false;
  for (std::size_t i = 0; i < 4; ++i) {
    if ((value[i] | 0x20) != "true"[i]) return false;
  }
  return true;
}

// `name` cut to MAX_QUOTED_NAME bytes, never inside a UTF-8 sequence, for quoting in a message.
std::string quotable(std::string_view name) {
  if (name.size() <= MAX_QUOTED_NAME) return std::string(name);
  std::size_t end = MAX_QUOTED_NAME;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  return std::string(name.substr(0, end)) + "...";
}

// ---- The document, read with expat ----

// What an element is to the reader, known from its local name and its parent's part.
enum class Part {
  OTHER,
  ROOT,          // crossword-compiler-applet or crossword-compiler
  SETTINGS,      // the applet's settings, which may repeat the title and copyright
  PUZZLE,        // rectangular-puzzle
  METADATA,
  META_FIELD,    // title, creator, copyright or rights inside metadata
  INSTRUCTIONS,  // what the solver is told before solving, inside metadata or the puzzle
  CROSSWORD,
  GRID,
  CELL,
  WORD,
  WORD_CELLS,    // a cells element inside a word
  CLUES,
  CLUES_TITLE,
  CLUE,
};

// Why the parser was stopped before the end of the document.
enum class Stop { NONE, NOT_A_PUZZLE, OWN_DOCTYPE, TOO_DEEP, OUT_OF_MEMORY };

enum MetaField { META_TITLE, META_CREATOR, META_COPYRIGHT, META_RIGHTS, META_FIELDS };
constexpr std::string_view META_NAMES[META_FIELDS] = {"title", "creator", "copyright", "rights"};
// The applet's settings may carry a title and a copyright too; they count when the metadata's are empty.
enum SettingsField { SETTINGS_TITLE, SETTINGS_COPYRIGHT, SETTINGS_FIELDS };
constexpr std::string_view SETTINGS_NAMES[SETTINGS_FIELDS] = {"title", "copyright"};

// One clues element: its title and its clues (raw, markup and all), each with its word's id.
struct ClueList {
  bool titled = false;
  std::string title;
  std::vector<DescribedClue> clues;
  std::vector<std::string> words;
};

struct Position {
  int row = -1;
  int col = -1;
};

struct JpzReader {
  XML_Parser parser = nullptr;
  DescribedPuzzle& puzzle;

  std::vector<Part> parts;  // the parts of the open elements, outermost first
  Stop stop = Stop::NONE;
  XML_Size stop_line = 0;
  XML_Size stop_column = 0;
  std::string root_name;

  bool seen_settings = false;
  bool seen_puzzle = false;
  bool seen_metadata = false;
  bool seen_crossword = false;
  bool seen_grid = false;
  std::string other_kind;  // the first element of the puzzle that is neither metadata nor crossword

  bool grid_in_range = false;
  bool cell_outside = false;
  std::vector<unsigned char> square_seen;

  bool meta_seen[META_FIELDS] = {};
  std::string meta[META_FIELDS];
  // The first instructions of the metadata and of the puzzle itself, in the order they came.
  bool instructions_seen[2] = {};  // [0] in metadata, [1] in the puzzle
  std::vector<std::string> instructions;
  bool settings_seen[SETTINGS_FIELDS] = {};
  std::string settings[SETTINGS_FIELDS];

  std::unordered_map<std::string, Position> words;  // a word's id: its first square, 0-based
  std::string open_word;     // the id of the word element being read
  bool open_word_placed = true;

  std::vector<ClueList> lists;

  // Where the text being collected goes once its element ends.
  enum class Into { NOTHING, META, SETTINGS, INSTRUCTIONS, LIST_TITLE, CLUE };
  // The character data of the element whose text is wanted, with everything inside it (clue texts
  // hold markup as child elements), owned here until the element ends and it is handed over: no
  // pointer into the lists, which grow meanwhile, is ever kept.
  std::string text;
  Into text_into = Into::NOTHING;
  int text_field = 0;          // META and SETTINGS: which field
  std::size_t text_depth = 0;  // how many elements are open while it is collected

  explicit JpzReader(DescribedPuzzle& p) : puzzle(p) {}

  void halt(Stop why) {
    stop = why;
    stop_line = XML_GetCurrentLineNumber(parser);
    stop_column = XML_GetCurrentColumnNumber(parser);
    XML_StopParser(parser, XML_FALSE);
  }

  bool collecting() const { return text_into != Into::NOTHING; }

  void collect_into(Into into, int field = 0) {
    text.clear();
    text_into = into;
    text_field = field;
    text_depth = parts.size();
  }

  // The collected text to its place, when the element it belongs to ends.
  void hand_over_text() {
    switch (text_into) {
      case Into::META:
        meta[text_field] = std::move(text);
        break;
      case Into::SETTINGS:
        settings[text_field] = std::move(text);
        break;
      case Into::INSTRUCTIONS:
        instructions.push_back(std::move(text));
        break;
      case Into::LIST_TITLE:
        lists.back().title = std::move(text);
        break;
      case Into::CLUE:
        // Copied, not moved: `text` keeps its room for the next clue, so a file of long clues
        // grows it once rather than once for every clue.
        lists.back().clues.back().text = text;
        break;
      case Into::NOTHING:
        break;
    }
    text.clear();
    text_into = Into::NOTHING;
  }

  void start(std::string_view name, const XML_Char** atts) {
    if (parts.size() >= MAX_DEPTH) {
      halt(Stop::TOO_DEEP);
      return;
    }
    const Part parent = parts.empty() ? Part::OTHER : parts.back();
    Part part = Part::OTHER;
    if (parts.empty()) {
      if (name == "crossword-compiler-applet" || name == "crossword-compiler") {
        part = Part::ROOT;
      } else if (name == "rectangular-puzzle") {
        part = Part::PUZZLE;
      } else {
        root_name = quotable(name);
        halt(Stop::NOT_A_PUZZLE);
        return;
      }
    } else if (parent == Part::ROOT) {
      if (name == "rectangular-puzzle" && !seen_puzzle) {
        part = Part::PUZZLE;
      } else if (name == "applet-settings" && !seen_settings) {
        part = Part::SETTINGS;
        seen_settings = true;
      }
    } else if (parent == Part::SETTINGS) {
      for (int f = 0; f < SETTINGS_FIELDS; ++f) {
        if (name == SETTINGS_NAMES[f] && !settings_seen[f]) {
          settings_seen[f] = true;
          part = Part::META_FIELD;
          parts.push_back(part);
          collect_into(Into::SETTINGS, f);
          return;
        }
      }
    } else if (parent == Part::PUZZLE) {
      if (name == "metadata" && !seen_metadata) {
        part = Part::METADATA;
      } else if (name == "crossword" && !seen_crossword) {
        part = Part::CROSSWORD;
      } else if (name == "instructions") {
        if (start_instructions(1)) return;
      } else if (name != "metadata" && name != "crossword" && other_kind.empty()) {
        other_kind = quotable(name);
      }
    } else if (parent == Part::METADATA) {
      if (name == "instructions" && start_instructions(0)) return;
      for (int f = 0; f < META_FIELDS; ++f) {
        if (name == META_NAMES[f] && !meta_seen[f]) {
          meta_seen[f] = true;
          part = Part::META_FIELD;
          parts.push_back(part);
          collect_into(Into::META, f);
          return;
        }
      }
    } else if (parent == Part::CROSSWORD) {
      if (name == "grid" && !seen_grid) {
        part = Part::GRID;
      } else if (name == "word") {
        part = Part::WORD;
      } else if (name == "clues") {
        part = Part::CLUES;
      }
    } else if (parent == Part::GRID) {
      if (name == "cell") part = Part::CELL;
    } else if (parent == Part::WORD) {
      if (name == "cells") part = Part::WORD_CELLS;
    } else if (parent == Part::CLUES) {
      if (name == "title") {
        part = Part::CLUES_TITLE;
      } else if (name == "clue") {
        part = Part::CLUE;
      }
    }
    parts.push_back(part);

    switch (part) {
      case Part::PUZZLE:
        seen_puzzle = true;
        break;
      case Part::METADATA:
        seen_metadata = true;
        break;
      case Part::CROSSWORD:
        seen_crossword = true;
        break;
      case Part::GRID:
        seen_grid = true;
        start_grid(atts);
        break;
      case Part::CELL:
        read_cell(atts);
        break;
      case Part::WORD:
        start_word(atts);
        break;
      case Part::WORD_CELLS:
        if (!open_word_placed) place_word(atts);
        break;
      case Part::CLUES:
        lists.emplace_back();
        break;
      case Part::CLUES_TITLE:
        lists.back().titled = true;
        collect_into(Into::LIST_TITLE);
        break;
      case Part::CLUE:
        start_clue(atts);
        break;
      case Part::OTHER:
        // A line break inside a text reads as a space.
        if (collecting() && name == "br") text.push_back(' ');
        break;
      default:
        break;
    }
  }

  // Starts collecting the text of an instructions element found in `place` (0 metadata, 1 the
  // puzzle) and returns true, unless that place has given its instructions already.
  bool start_instructions(int place) {
    if (instructions_seen[place]) return false;
    instructions_seen[place] = true;
    parts.push_back(Part::INSTRUCTIONS);
    collect_into(Into::INSTRUCTIONS);
    return true;
  }

  void end() {
    if (parts.empty()) return;
    if (collecting() && parts.size() == text_depth) hand_over_text();
    const Part part = parts.back();
    parts.pop_back();
    if (part == Part::WORD) {
      open_word.clear();
      open_word_placed = true;
    }
  }

  void start_grid(const XML_Char** atts) {
    int width = -1;
    int height = -1;
    for (std::size_t i = 0; atts[i] != nullptr; i += 2) {
      const std::string_view key = local_name(atts[i]);
      if (key == "width") width = whole_number(atts[i + 1]);
      if (key == "height") height = whole_number(atts[i + 1]);
    }
    if (!::start_grid(puzzle, width, height)) return;
    grid_in_range = true;
    // A square the grid lists no cell for is no square of the puzzle.
    std::fill(puzzle.square.begin(), puzzle.square.end(), Square::NO_SQUARE);
    square_seen.assign(puzzle.square.size(), 0);
  }

  void read_cell(const XML_Char** atts) {
    std::string_view x, y, type, solution, number, shape, colour;
    unsigned char bars = 0;  // BAR_LEFT, BAR_TOP, and BAR_RIGHT, BAR_BOTTOM of this square
    bool barred = false;
    for (std::size_t i = 0; atts[i] != nullptr; i += 2) {
      const std::string_view key = local_name(atts[i]);
      const std::string_view value = atts[i + 1];
      if (key == "x") {
        x = value;
      } else if (key == "y") {
        y = value;
      } else if (key == "type") {
        type = trim_whitespace(value);
      } else if (key == "solution") {
        solution = value;
      } else if (key == "number") {
        number = value;
      } else if (key == "background-shape") {
        shape = trim_whitespace(value);
      } else if (key == "background-color") {
        colour = trim_whitespace(value);
      } else if (key.ends_with("-bar") && says_true(value)) {  // top-bar, left-bar, ...
        barred = true;
        if (key == "left-bar") bars |= BAR_LEFT;
        if (key == "top-bar") bars |= BAR_TOP;
        if (key == "right-bar") bars |= BAR_RIGHT;
        if (key == "bottom-bar") bars |= BAR_BOTTOM;
      }
    }
    if (barred) puzzle.barred = true;
    if (!grid_in_range) return;
    const int col = range_start(x);
    const int row = range_start(y);
    if (col < 1 || col > puzzle.width || row < 1 || row > puzzle.height) {
      cell_outside = true;
      return;
    }
    const auto square = static_cast<std::size_t>((row - 1) * puzzle.width + (col - 1));
    if (square_seen[square]) return;  // the first cell for a square counts
    square_seen[square] = 1;
    put_bars(puzzle, square, bars);
    // A "void" cell is no square at all; a "clue" cell is a square that holds a clue, unless it
    // holds a solution too, and then it is a given letter.
    if (type == "void") {
      puzzle.square[square] = Square::NO_SQUARE;
      return;
    }
    const bool block = type == "block" || (type == "clue" && solution.empty());
    puzzle.square[square] = block ? Square::BLOCK : Square::WHITE;
    if (block) return;
    puzzle.letter[square] = static_cast<unsigned char>(solution_letter(solution));
    puzzle.label[square] = number;
    // What the handheld cannot show of a square: its circle, its colour, its letters after the first.
    if (equals_ignoring_case(shape, "circle")) ++puzzle.losses.circled;
    if (!colour.empty() && !is_white_colour(colour)) ++puzzle.losses.shaded;
    if (holds_several_characters(solution)) ++puzzle.losses.several_letters;
    if (holds_no_letter(solution)) ++puzzle.losses.no_letter;
  }

  // A word names its squares by ranges (x="1-4" y="3") or by cells children, each of which may be a
  // range too; its first square is what a clue needs.
  void start_word(const XML_Char** atts) {
    open_word.clear();
    open_word_placed = true;
    bool has_id = false;
    bool has_x = false;
    bool has_y = false;
    for (std::size_t i = 0; atts[i] != nullptr; i += 2) {
      const std::string_view key = local_name(atts[i]);
      if (key == "id") {
        open_word = atts[i + 1];
        has_id = true;
      }
      has_x = has_x || key == "x";
      has_y = has_y || key == "y";
    }
    if (!has_id || words.contains(open_word)) return;  // the first word of an id counts
    if (has_x && has_y) {
      place_word(atts);
    } else {
      open_word_placed = false;
    }
  }

  void place_word(const XML_Char** atts) {
    Position first;
    for (std::size_t i = 0; atts[i] != nullptr; i += 2) {
      const std::string_view key = local_name(atts[i]);
      if (key == "x") first.col = range_start(atts[i + 1]) - 1;
      if (key == "y") first.row = range_start(atts[i + 1]) - 1;
    }
    if (first.row < 0 || first.col < 0) first = Position();
    words.emplace(open_word, first);
    open_word_placed = true;
  }

  void start_clue(const XML_Char** atts) {
    ClueList& list = lists.back();
    DescribedClue& clue = list.clues.emplace_back();
    std::string& word = list.words.emplace_back();
    for (std::size_t i = 0; atts[i] != nullptr; i += 2) {
      const std::string_view key = local_name(atts[i]);
      if (key == "word") {
        word = atts[i + 1];
      } else if (key == "number") {
        clue.label = atts[i + 1];
      } else if (key == "format") {
        clue.enumeration = atts[i + 1];
      }
    }
    collect_into(Into::CLUE);
  }
};

// Expat calls C functions; nothing may be thrown through it, so running out of memory in a
// handler stops the parser and is reported once parsing has returned.
template <typename Step>
void guarded(JpzReader& reader, Step step) {
  if (reader.stop != Stop::NONE) return;
  try {
    step();
  } catch (...) {
    reader.stop = Stop::OUT_OF_MEMORY;
    XML_StopParser(reader.parser, XML_FALSE);
  }
}

void XMLCALL on_start(void* data, const XML_Char* name, const XML_Char** atts) {
  auto& reader = *static_cast<JpzReader*>(data);
  guarded(reader, [&] { reader.start(local_name(name), atts); });
}

void XMLCALL on_end(void* data, const XML_Char*) {
  auto& reader = *static_cast<JpzReader*>(data);
  guarded(reader, [&] { reader.end(); });
}

void XMLCALL on_text(void* data, const XML_Char* s, int len) {
  auto& reader = *static_cast<JpzReader*>(data);
  if (!reader.collecting() || len <= 0) return;
  guarded(reader, [&] { reader.text.append(s, static_cast<std::size_t>(len)); });
}

// A document type with declarations of its own could declare entities that expand a few bytes
// into gigabytes, or attribute defaults that do the same to every cell: it is refused outright.
// A document type that only names an outside file is harmless, as that file is never read.
void XMLCALL on_doctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int has_internal_subset) {
  auto& reader = *static_cast<JpzReader*>(data);
  if (has_internal_subset && reader.stop == Stop::NONE) reader.halt(Stop::OWN_DOCTYPE);
}

void XMLCALL on_entity(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                       const XML_Char*, const XML_Char*) {
  auto& reader = *static_cast<JpzReader*>(data);
  if (reader.stop == Stop::NONE) reader.halt(Stop::OWN_DOCTYPE);
}

// Windows-1252, which expat does not know by itself: files written on Windows may declare it.
bool names_cp1252(std::string_view name) {
  return equals_ignoring_case(name, "windows-1252") || equals_ignoring_case(name, "cp1252") ||
         equals_ignoring_case(name, "x-cp1252");
}

int XMLCALL on_unknown_encoding(void*, const XML_Char* name, XML_Encoding* info) {
  if (!names_cp1252(name)) return XML_STATUS_ERROR;
  // Bytes 0x80..0x9F are Windows-1252's own characters, -1 (no character) where it has none; every
  // other byte is the character of its number.
  for (int b = 0; b < 256; ++b) {
    const char32_t c = cp1252_char(static_cast<unsigned char>(b));
    info->map[b] = b < 0x80 || b >= 0xA0 ? b : c == 0 ? -1 : static_cast<int>(c);
  }
  info->data = nullptr;
  info->convert = nullptr;
  info->release = nullptr;
  return XML_STATUS_OK;
}

unsigned long shown_column(XML_Size column) { return static_cast<unsigned long>(column) + 1; }

// Parses `xml` into `reader`; sets the refusal and returns false when the document is not
// well-formed XML or was refused while reading.
bool parse_document(std::string_view document, JpzReader& reader, Messages& messages) {
  const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr), XML_ParserFree);
  if (parser == nullptr) throw std::bad_alloc();
  reader.parser = parser.get();
  XML_SetUserData(parser.get(), &reader);
  XML_SetElementHandler(parser.get(), on_start, on_end);
  XML_SetCharacterDataHandler(parser.get(), on_text);
  XML_SetStartDoctypeDeclHandler(parser.get(), on_doctype);
  XML_SetEntityDeclHandler(parser.get(), on_entity);
  XML_SetUnknownEncodingHandler(parser.get(), on_unknown_encoding, nullptr);

  std::size_t done = 0;
  XML_Status status = XML_STATUS_OK;
  do {
    const std::size_t slice = std::min(PARSE_SLICE, document.size() - done);
    const bool last = done + slice == document.size();
    status = XML_Parse(parser.get(), document.data() + done, static_cast<int>(slice), last ? XML_TRUE : XML_FALSE);
    done += slice;
  } while (status == XML_STATUS_OK && done < document.size());

  switch (reader.stop) {
    case Stop::NONE:
      break;
    case Stop::OUT_OF_MEMORY:
      throw std::bad_alloc();
    case Stop::NOT_A_PUZZLE:
      refusef(messages, "This probably isn't a JPZ file: its root element is %s", reader.root_name.c_str());
      return false;
    case Stop::OWN_DOCTYPE:
      refusef(messages, "This probably isn't a JPZ file: it declares a document type of its own at line %lu, column %lu",
              static_cast<unsigned long>(reader.stop_line), shown_column(reader.stop_column));
      return false;
    case Stop::TOO_DEEP:
      refusef(messages, "This probably isn't a JPZ file: elements nested more than %zu deep at line %lu, column %lu",
              MAX_DEPTH, static_cast<unsigned long>(reader.stop_line), shown_column(reader.stop_column));
      return false;
  }
  if (status != XML_STATUS_OK) {
    const XML_Error error = XML_GetErrorCode(parser.get());
    if (error == XML_ERROR_NO_MEMORY) throw std::bad_alloc();
    refusef(messages, "This probably isn't a JPZ file: %s at line %lu, column %lu", XML_ErrorString(error),
            static_cast<unsigned long>(XML_GetCurrentLineNumber(parser.get())),
            shown_column(XML_GetCurrentColumnNumber(parser.get())));
    return false;
  }
  return true;
}

// ---- From the document to the description ----

bool starts_with_word(std::string_view text, std::string_view word) {
  return text.size() >= word.size() && equals_ignoring_case(text.substr(0, word.size()), word);
}

// Each list goes by its title ("Across", "<b>DOWN</b>", "Across clues"); a list without a title
// goes by its place, the first one Across and the second Down. Lists of other names are ignored.
// False when there is neither an Across nor a Down list.
bool place_clue_lists(JpzReader& reader) {
  bool any_list = false;
  for (std::size_t i = 0; i < reader.lists.size(); ++i) {
    ClueList& list = reader.lists[i];
    const std::string title = clean_html_text(list.title);
    std::optional<Direction> into;
    if (starts_with_word(title, "across") || (title.empty() && i == 0)) {
      into = Direction::ACROSS;
    } else if (starts_with_word(title, "down") || (title.empty() && i == 1)) {
      into = Direction::DOWN;
    }
    if (!into) continue;
    any_list = true;
    for (std::size_t k = 0; k < list.clues.size(); ++k) {
      DescribedClue& clue = list.clues[k];
      const auto word = reader.words.find(list.words[k]);
      if (word != reader.words.end()) {
        clue.first_row = word->second.row;
        clue.first_col = word->second.col;
      }
      add_clue(reader.puzzle, *into, std::move(clue));
    }
  }
  return any_list;
}

bool is_vowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

}  // namespace

bool describe_jpz(std::string_view in, DescribedPuzzle& puzzle, Messages& messages) {
  std::string unpacked;
  std::string_view xml = in;
  if (is_zip_archive(in)) {
    switch (read_only_zip_member(in, MAX_UNPACKED_BYTES, unpacked)) {
      case ZipMemberResult::OK:
        break;
      case ZipMemberResult::BROKEN:
        refuse(messages, "This probably isn't a JPZ file: its zip archive is broken");
        return false;
      case ZipMemberResult::NO_MEMBER:
        refuse(messages, "This probably isn't a JPZ file: its zip archive holds no file");
        return false;
      case ZipMemberResult::SEVERAL_MEMBERS:
        refuse(messages, "This probably isn't a JPZ file: its zip archive holds more than one file");
        return false;
      case ZipMemberResult::ENCRYPTED:
        refuse(messages, "This probably isn't a JPZ file: its zip archive is encrypted");
        return false;
      case ZipMemberResult::UNKNOWN_METHOD:
        refuse(messages, "This probably isn't a JPZ file: its zip archive is packed in a way Kestrel cannot unpack");
        return false;
      case ZipMemberResult::TOO_LARGE:
        refuse(messages, "File too large: its zip archive unpacks to more than 16 MiB");
        return false;
    }
    xml = unpacked;
  }

  JpzReader reader(puzzle);
  if (!parse_document(xml, reader, messages)) return false;

  if (!reader.seen_puzzle) {
    refuse(messages, "This probably isn't a JPZ file: it holds no puzzle");
    return false;
  }
  if (!reader.seen_crossword) {
    if (reader.other_kind.empty()) {
      refuse(messages, "This probably isn't a JPZ file: it holds no puzzle");
    } else {
      refusef(messages, "This probably isn't a JPZ file: it holds a%s %s puzzle, not a crossword",
              is_vowel(reader.other_kind[0]) ? "n" : "", reader.other_kind.c_str());
    }
    return false;
  }
  if (!reader.seen_grid) {
    refuse(messages, "This probably isn't a JPZ file: its crossword has no grid");
    return false;
  }
  if (!reader.grid_in_range || reader.cell_outside) return size_out_of_range(messages);
  if (!place_clue_lists(reader)) {
    refuse(messages, "This probably isn't a JPZ file: it has no Across or Down clue list");
    return false;
  }

  puzzle.titles = {std::move(reader.meta[META_TITLE]), std::move(reader.settings[SETTINGS_TITLE])};
  puzzle.authors = {std::move(reader.meta[META_CREATOR])};
  puzzle.copyrights = {std::move(reader.meta[META_COPYRIGHT]), std::move(reader.meta[META_RIGHTS]),
                       std::move(reader.settings[SETTINGS_COPYRIGHT])};
  puzzle.instructions = std::move(reader.instructions);
  return true;
}
