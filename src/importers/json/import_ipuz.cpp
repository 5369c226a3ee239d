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

#include "importers/json/ipuz_events.h"

#include "text/charset.h"
#include "text/text_clean.h"
#include "text/text_number.h"

namespace {

using namespace ipuz;

// Parses the stream into the events, the parser's own calls (the events' among them) made inline:
// each costs as much as the work it does.
[[gnu::flatten]] bool parse_into(JsonReader& reader, rapidjson::MemoryStream& stream, IpuzEvents& events) {
  return !reader.Parse<PARSE_FLAGS>(stream, events).IsError();
}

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
  auto parse = [&](JsonDocument&) { return parse_into(reader, stream, events); };
  doc.Populate(parse);
  const ParseEnd end{events.too_deep(), reader.GetParseErrorCode(), reader.GetErrorOffset(), stream.Tell()};
  return ipuz::finish(in, json_start, json.size(), end, events, doc, puzzle, messages);
}

bool ipuz::finish(std::string_view in, std::size_t json_start, std::size_t json_size, const ParseEnd& end,
                  IpuzEvents& events, JsonDocument& doc, DescribedPuzzle& puzzle, Messages& messages) {
  if (end.too_deep) {
    // The parser stops just past the bracket that opens the level too many.
    return not_ipuz(messages, "JSON nested more than " + std::to_string(MAX_IPUZ_DEPTH) + " levels deep at " +
           position_of(in, json_start + end.error_offset - 1));
  }
  if (end.code != rapidjson::kParseErrorNone) {
    return not_ipuz(messages, "bad JSON at " + position_of(in, json_start + end.error_offset) + " (" +
           json_error_text(end.code) + ")");
  }
  if (end.stopped_at != json_size) {  // the parser takes a NUL byte for the end of the text
    return not_ipuz(messages, "bad JSON at " + position_of(in, json_start + end.stopped_at) + " (a NUL byte)");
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
