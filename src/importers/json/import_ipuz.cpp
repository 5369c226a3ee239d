#include "importers/json/import_ipuz.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The library's set-up comes before any of its headers.
#include "importers/json/json_library.h"
#include <rapidjson/document.h>

#include "text/charset.h"
#include "text/text_clean.h"
#include "text/text_number.h"

namespace {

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
bool is_zero(std::string_view number) {
  return (number.size() == 1 && number[0] == '0') || (number.size() == 2 && number[0] == '-' && number[1] == '0');
}

std::string_view text_of(const JsonValue& v) { return {v.GetString(), v.GetStringLength()}; }

// ---- Reading the clues as they stream past ---------------------------------------------------
//
// A file's clue lists can be nearly all of it, so they never become a document: each clue is
// described once its last part has arrived. Everything else (title, size, grids, kind) is small
// and is kept as a document, read afterwards.

// Member names the reader watches for where they matter; every other name is OTHER.
enum class Name : unsigned char {
  OTHER,
  CLUES,  // the first "clues" member of the puzzle object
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
Name list_name(std::string_view name) {
  name = name.substr(0, name.find(':'));
  if (equals_ignoring_case(name, "across")) return Name::ACROSS_LIST;
  if (equals_ignoring_case(name, "down")) return Name::DOWN_LIST;
  return Name::OTHER_LIST;
}

Name clue_member_name(std::string_view name) {
  if (name == "number") return Name::NUMBER;
  if (name == "numbers") return Name::NUMBERS;
  if (name == "clue") return Name::CLUE;
  if (name == "enumeration") return Name::ENUMERATION;
  if (name == "cells") return Name::CELLS;
  if (name == "label") return Name::LABEL;
  return Name::OTHER;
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
        as = Name::CLUES;
        clues_seen_ = true;
        return true;
      }
      return doc_.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()), true);
    }
    if (!in_clues()) return doc_.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()), true);
    if (depth() == 2) {
      as = list_name(name);
    } else if (depth() == 4 && in_list()) {
      as = clue_member_name(name);
    }
    return true;
  }

  bool opening(bool object, std::uint32_t) {
    const bool clues = in_clues();
    if (clues) {
      if (depth() == 2 && level(2).object && !object) {
        saw_clue_list_ = saw_clue_list_ || name_at(2) == Name::ACROSS_LIST || name_at(2) == Name::DOWN_LIST;
      } else if (depth() == 3 && in_list()) {
        clue_.start(object);
      }
      return true;
    }
    return object ? doc_.StartObject() : doc_.StartArray();
  }

  bool closing(rapidjson::SizeType count) {
    const bool clues = depth() >= 2 && in_clues();
    if (depth() == 4 && in_list()) finish_clue();
    if (clues) return true;
    // The puzzle object loses the "clues" member that was read here.
    if (depth() == 1 && level(1).object && clues_seen_) --count;
    return level(depth()).object ? doc_.EndObject(count) : doc_.EndArray(count);
  }

  bool scalar(JsonScalar v, std::uint32_t index) {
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

  bool saw_clue_list() const { return saw_clue_list_; }
  bool cells_count_from_zero() const { return zero_coordinate_; }

 private:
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
    // "cells": [[column, row], ...]
    if (depth() == 6 && name_at(4) == Name::CELLS && !level(5).object && !level(6).object) {
      if (v.type != JsonScalar::NUMBER || index >= 2) return;
      if (is_zero(v.text)) zero_coordinate_ = true;
      if (level(6).position != 0) return;  // only the first square counts
      const std::optional<std::int64_t> n = read_exact_integer(v.text);
      if (!n) return;
      std::optional<std::int64_t>& coordinate = index == 0 ? clue_.column : clue_.row;
      if (!coordinate) coordinate = *n > MAX_KEPT_COORDINATE ? MAX_KEPT_COORDINATE : *n;
    }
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
    clue.text = clue_.text.text;
    if (clue_.enumeration.given) clue.enumeration = clue_.enumeration.text;
    add_clue(puzzle_, direction(), std::move(clue));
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
  ClueParts clue_;
};

// ---- Messages --------------------------------------------------------------------------------

bool not_ipuz(Messages& messages, std::string_view what) {
  refuse(messages, "This probably isn't an ipuz file: " + std::string(what));
  return false;
}

// "line 3, column 7" for byte `offset` of `in`: lines counted by line feeds, columns by characters.
std::string position_of(std::string_view in, std::size_t offset) {
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < offset && i < in.size(); ++i) {
    const auto byte = static_cast<unsigned char>(in[i]);
    if (byte == '\n') {
      ++line;
      column = 1;
    } else if ((byte & 0xC0) != 0x80) {  // not a UTF-8 continuation byte
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

const char* json_error_text(rapidjson::ParseErrorCode code) {
  switch (code) {
    case rapidjson::kParseErrorDocumentEmpty: return "no JSON value";
    case rapidjson::kParseErrorDocumentRootNotSingular: return "more after the JSON value";
    case rapidjson::kParseErrorValueInvalid: return "not a JSON value";
    case rapidjson::kParseErrorObjectMissName: return "a member name is missing";
    case rapidjson::kParseErrorObjectMissColon: return "a ':' is missing after a member name";
    case rapidjson::kParseErrorObjectMissCommaOrCurlyBracket: return "a ',' or '}' is missing after an object member";
    case rapidjson::kParseErrorArrayMissCommaOrSquareBracket: return "a ',' or ']' is missing after an array element";
    case rapidjson::kParseErrorStringUnicodeEscapeInvalidHex: return "a bad \\u escape in a string";
    case rapidjson::kParseErrorStringUnicodeSurrogateInvalid: return "a bad surrogate pair in a string";
    case rapidjson::kParseErrorStringEscapeInvalid: return "a bad escape or a control character in a string";
    case rapidjson::kParseErrorStringMissQuotationMark: return "a string is not closed";
    case rapidjson::kParseErrorStringInvalidEncoding: return "a string is not valid UTF-8";
    case rapidjson::kParseErrorNumberTooBig: return "a number too large";
    case rapidjson::kParseErrorNumberMissFraction: return "a number lacks digits after its '.'";
    case rapidjson::kParseErrorNumberMissExponent: return "a number lacks its exponent";
    default: return "not JSON";
  }
}

// ---- Reading the document --------------------------------------------------------------------

// The member `name` of `object` (the first, when a name is given twice), or null when `object`
// is not an object or has no such member.
const JsonValue* member(const JsonValue& object, std::string_view name) {
  if (!object.IsObject()) return nullptr;
  for (auto m = object.MemberBegin(); m != object.MemberEnd(); ++m) {
    if (m->name.IsString() && text_of(m->name) == name) return &m->value;
  }
  return nullptr;
}

// The text an ipuz file compares cells by: a string as it is, a whole number in decimal (0 and "0"
// are the same cell value). Nothing for null, true, false, arrays and objects.
std::optional<std::string> scalar_text(const JsonValue& v) {
  if (v.IsString()) return std::string(text_of(v));
  if (v.IsInt64()) return std::to_string(v.GetInt64());
  return std::nullopt;
}

// "http://ipuz.org/crossword#1", "http://ipuz.org/crossword/crypticcrossword#1", ...
bool is_crossword_kind(std::string_view uri) {
  for (std::string_view scheme : {"http://", "https://"}) {
    if (uri.starts_with(scheme) && uri.substr(scheme.size()).starts_with("ipuz.org/crossword")) return true;
  }
  return false;
}

struct Kind {
  bool named = false;  // the file says a kind at all
  bool crossword = false;
  bool diagramless = false;
};

// `kind` is a list of URIs; some files give one URI as a string.
Kind read_kind(const JsonValue* kind) {
  Kind k;
  if (kind == nullptr) return k;
  const auto look = [&k](const JsonValue& uri) {
    if (!uri.IsString()) return;
    k.crossword = k.crossword || is_crossword_kind(text_of(uri));
    k.diagramless = k.diagramless || text_of(uri).find("diagramless") != std::string_view::npos;
  };
  if (kind->IsArray()) {
    k.named = true;
    for (const JsonValue& uri : kind->GetArray()) look(uri);
  } else if (kind->IsString()) {
    k.named = true;
    look(*kind);
  }
  return k;
}

// A side of the grid as the file gives it: a whole number, or 0 when it is anything else.
std::int64_t side(const JsonValue* v) { return v != nullptr && v->IsInt64() ? v->GetInt64() : 0; }

// True when `grid` is `height` arrays of `width` values each.
bool grid_has_size(const JsonValue& grid, int width, int height) {
  if (!grid.IsArray() || grid.Size() != static_cast<rapidjson::SizeType>(height)) return false;
  for (const JsonValue& row : grid.GetArray()) {
    if (!row.IsArray() || row.Size() != static_cast<rapidjson::SizeType>(width)) return false;
  }
  return true;
}

// A cell's style: the object given in the cell, or the one of the file's "styles" it names; null
// for none.
const JsonValue* style_of(const JsonValue* style, const JsonValue& root) {
  if (style != nullptr && style->IsString()) {
    const JsonValue* styles = member(root, "styles");
    style = styles != nullptr ? member(*styles, text_of(*style)) : nullptr;
  }
  return style != nullptr && style->IsObject() ? style : nullptr;
}

// The "barred" text of a style: the edges of the square that carry a bar ("L", "T", "R", "B" in
// any combination); empty for none.
std::string_view bars_of_style(const JsonValue* style) {
  const JsonValue* barred = style != nullptr ? member(*style, "barred") : nullptr;
  return barred != nullptr && barred->IsString() ? text_of(*barred) : std::string_view();
}

// Whether a colour of a style paints the square: any colour but white.
bool paints(const JsonValue* color) {
  if (color == nullptr || !color->IsString()) return false;
  const std::string_view c = trim_whitespace(text_of(*color));
  return !c.empty() && !is_white_colour(c);
}

// A style draws a circle in its square ("shapebg": "circle").
bool circled(const JsonValue* style) {
  const JsonValue* shape = style != nullptr ? member(*style, "shapebg") : nullptr;
  return shape != nullptr && shape->IsString() && text_of(*shape) == "circle";
}

// A style shades its square: "highlight": true, or a "color" or "colorbg" other than white.
bool shaded(const JsonValue* style) {
  if (style == nullptr) return false;
  const JsonValue* highlight = member(*style, "highlight");
  return (highlight != nullptr && highlight->IsTrue()) || paints(member(*style, "color")) ||
         paints(member(*style, "colorbg"));
}

// The edges a "barred" text names, in any letter case; other letters name none.
unsigned char bar_edges(std::string_view edges) {
  unsigned char bars = 0;
  for (const char edge : edges) {
    switch (edge) {
      case 'L': case 'l': bars |= BAR_LEFT; break;
      case 'T': case 't': bars |= BAR_TOP; break;
      case 'R': case 'r': bars |= BAR_RIGHT; break;
      case 'B': case 'b': bars |= BAR_BOTTOM; break;
      default: break;
    }
  }
  return bars;
}

// The block and empty values of the file, by their text.
struct CellValues {
  std::string block = "#";
  std::string empty = "0";
};

// What the styles draw on each square, to be counted among the losses once the blocks are known.
struct Drawn {
  std::vector<bool> circled;
  std::vector<bool> shaded;
  std::vector<bool> several_letters;
  std::vector<bool> no_letter;
};

// A style and the base styles it names ("named": a name of the file's "styles"), each of which
// draws on the square; a chain is followed this far, so that styles naming each other end.
constexpr int MAX_NAMED_STYLES = 8;

bool style_draws(const JsonValue* style, const JsonValue& root, bool (*draws)(const JsonValue*)) {
  for (int depth = 0; style != nullptr && depth < MAX_NAMED_STYLES; ++depth) {
    if (draws(style)) return true;
    style = style_of(member(*style, "named"), root);
  }
  return false;
}

// The squares from the "puzzle" grid: blocks, labels, bars, and the circles and shading of styles.
void read_puzzle_grid(const JsonValue& grid, const JsonValue& root, const CellValues& values, DescribedPuzzle& p,
                      Drawn& drawn) {
  std::size_t i = 0;
  for (const JsonValue& row : grid.GetArray()) {
    for (const JsonValue& cell : row.GetArray()) {
      const JsonValue* shown = &cell;
      if (cell.IsObject()) {  // {"cell": label, "style": {...}, "value": given letter}
        const JsonValue* style = style_of(member(cell, "style"), root);
        const std::string_view edges = bars_of_style(style);
        if (!edges.empty()) p.barred = true;
        put_bars(p, i, bar_edges(edges));
        drawn.circled[i] = style_draws(style, root, circled);
        drawn.shaded[i] = style_draws(style, root, shaded);
        shown = member(cell, "cell");
      }
      if (shown != nullptr) {
        const std::optional<std::string> text = scalar_text(*shown);
        if (shown->IsNull()) {
          p.square[i] = Square::NO_SQUARE;
        } else if (text && *text == values.block) {
          p.square[i] = Square::BLOCK;
        } else if (text && *text != values.empty) {
          p.label[i] = *text;
        }
      }
      ++i;
    }
  }
}

// The letters from the "solution" grid, and the blocks that only it shows (a diagramless puzzle's).
void read_solution_grid(const JsonValue& grid, const CellValues& values, DescribedPuzzle& p, Drawn& drawn) {
  std::size_t i = 0;
  for (const JsonValue& row : grid.GetArray()) {
    for (const JsonValue& cell : row.GetArray()) {
      const JsonValue* answer = cell.IsObject() ? member(cell, "value") : &cell;  // {"value": "H", "cell": 1}
      if (answer != nullptr) {
        const std::optional<std::string> text = scalar_text(*answer);
        if (answer->IsNull()) {
          p.square[i] = Square::NO_SQUARE;
        } else if (text && *text == values.block) {
          p.square[i] = Square::BLOCK;
        } else if (text) {
          p.letter[i] = solution_letter(*text);
          drawn.several_letters[i] = holds_several_characters(*text);
          drawn.no_letter[i] = *text != values.empty && holds_no_letter(*text);
        }
      }
      ++i;
    }
  }
}

// The text of the string member `name`, as a list of none or one.
std::vector<std::string> text_member(const JsonValue& root, std::string_view name) {
  const JsonValue* v = member(root, name);
  if (v == nullptr || !v->IsString()) return {};
  return {std::string(text_of(*v))};
}

// Clue coordinates count from 1, or from 0 when any clue's cells use 0. Turns them 0-based (a
// square outside the grid is the layer's to leave out).
void settle_first_squares(std::vector<DescribedClue>& clues, bool from_zero) {
  if (from_zero) return;
  for (DescribedClue& clue : clues) {
    if (clue.first_col < 0) continue;
    clue.first_col -= 1;
    clue.first_row -= 1;
  }
}

}  // namespace

bool describe_ipuz(std::string_view in, DescribedPuzzle& puzzle, Messages& messages) {
  // The JSON value, without the ipuz( ... ); wrapping some files carry.
  std::string_view json = in;
  json = trim_whitespace(json);
  if (json.starts_with("ipuz(")) {
    json.remove_prefix(5);
    if (json.ends_with(';')) json = trim_whitespace(json.substr(0, json.size() - 1));
    if (!json.ends_with(')')) {
      return not_ipuz(messages, "ipuz( is not closed by )");
    }
    json.remove_suffix(1);
  }
  const std::size_t json_start = static_cast<std::size_t>(json.data() - in.data());

  JsonDocument doc;
  JsonReader reader;
  rapidjson::MemoryStream stream(json.data(), json.size());
  IpuzEvents events(doc, puzzle);
  auto parse = [&](JsonDocument&) { return !reader.Parse<PARSE_FLAGS>(stream, events).IsError(); };
  doc.Populate(parse);
  if (events.too_deep()) {
    // The parser stops just past the bracket that opens the level too many.
    return not_ipuz(messages, "JSON nested more than " + std::to_string(MAX_IPUZ_DEPTH) + " levels deep at " +
           position_of(in, json_start + reader.GetErrorOffset() - 1));
  }
  if (reader.HasParseError()) {
    return not_ipuz(messages, "bad JSON at " + position_of(in, json_start + reader.GetErrorOffset()) + " (" +
           json_error_text(reader.GetParseErrorCode()) + ")");
  }
  if (stream.Tell() != json.size()) {  // the parser takes a NUL byte for the end of the text
    return not_ipuz(messages, "bad JSON at " + position_of(in, json_start + stream.Tell()) + " (a NUL byte)");
  }

  const JsonValue& root = doc;
  if (!root.IsObject()) {
    return not_ipuz(messages, "the JSON value is not an object");
  }
  const Kind kind = read_kind(member(root, "kind"));
  if (!kind.named) {
    return not_ipuz(messages, "no kind given");
  }
  if (!kind.crossword) {
    return not_ipuz(messages, "its kind is not crossword");
  }
  if (!events.saw_clue_list()) {
    return not_ipuz(messages, "no Across or Down clue list");
  }

  const JsonValue* dimensions = member(root, "dimensions");
  if (dimensions == nullptr ||
      !start_grid(puzzle, side(member(*dimensions, "width")), side(member(*dimensions, "height")))) {
    return size_out_of_range(messages);
  }
  const int width = puzzle.width;
  const int height = puzzle.height;
  const JsonValue* puzzle_grid = member(root, "puzzle");
  const JsonValue* solution_grid = member(root, "solution");
  if (solution_grid != nullptr && solution_grid->IsNull()) solution_grid = nullptr;
  if (puzzle_grid == nullptr || !grid_has_size(*puzzle_grid, width, height) ||
      (solution_grid != nullptr && !grid_has_size(*solution_grid, width, height))) {
    return size_out_of_range(messages);
  }

  CellValues values;
  for (auto [name, value] : {std::pair{"block", &values.block}, std::pair{"empty", &values.empty}}) {
    const JsonValue* given = member(root, name);
    if (given == nullptr) continue;
    if (std::optional<std::string> text = scalar_text(*given)) *value = std::move(*text);
  }

  puzzle.diagramless = kind.diagramless;
  const std::size_t squares = puzzle.square.size();
  Drawn drawn{std::vector<bool>(squares), std::vector<bool>(squares), std::vector<bool>(squares),
              std::vector<bool>(squares)};
  read_puzzle_grid(*puzzle_grid, root, values, puzzle, drawn);
  if (solution_grid != nullptr) read_solution_grid(*solution_grid, values, puzzle, drawn);
  for (std::size_t i = 0; i < squares; ++i) {
    if (puzzle.square[i] != Square::WHITE) continue;  // a block shows as one whatever its style
    puzzle.losses.circled += drawn.circled[i];
    puzzle.losses.shaded += drawn.shaded[i];
    puzzle.losses.several_letters += drawn.several_letters[i];
    puzzle.losses.no_letter += drawn.no_letter[i];
  }

  puzzle.titles = text_member(root, "title");
  puzzle.authors = text_member(root, "author");
  puzzle.copyrights = text_member(root, "copyright");
  // The introduction is what the solver reads first; the notes stand in for it.
  puzzle.instructions = text_member(root, "intro");
  for (std::string& notes : text_member(root, "notes")) puzzle.instructions.push_back(std::move(notes));

  settle_first_squares(puzzle.across, events.cells_count_from_zero());
  settle_first_squares(puzzle.down, events.cells_count_from_zero());
  return true;
}
