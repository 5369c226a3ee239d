#include "importers/plaintext/import_xd.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "pdb/crossword_record.h"
#include "text/charset.h"
#include "text/text_clean.h"
#include "text/text_number.h"

namespace {

// Real clues nest their markup two or three deep; openings beyond this depth are read as text, so
// that taking markup out stays linear whatever the clue holds.
constexpr std::size_t MAX_MARKUP_DEPTH = 16;

// What a stretch of the file holds. An implicit file gives metadata, grid, clues and notes in this
// order, separated by two or more blank lines; an explicit one names each under a "## " heading.
enum class Section { METADATA, GRID, CLUES, NOTES, DESIGN, OTHER };

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// One character of the text: a whole UTF-8 sequence, or a single byte that does not begin one (its
// code is then NOT_UTF8 plus the byte, apart from every code point).
struct XdChar {
  char32_t code;
  std::size_t length;
};
constexpr char32_t NOT_UTF8 = 0x110000;

XdChar next_char(std::string_view s, std::size_t pos) {
  const Utf8Char c = decode_utf8_char(s.substr(pos));
  if (c.valid) return {c.code_point, c.length};
  return {NOT_UTF8 + static_cast<unsigned char>(s[pos]), 1};
}

std::size_t count_chars(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < s.size(); pos += next_char(s, pos).length) ++n;
  return n;
}

// The section a "## Name" heading opens, any letter case; nothing for a line that is no heading.
// The name must start with a letter, so that a grid row such as "## #" never reads as one.
std::optional<Section> heading_section(std::string_view line) {
  line = trim_whitespace(line);
  if (!line.starts_with("## ")) return std::nullopt;
  const std::string_view name = trim_whitespace(line.substr(3));
  if (name.empty() || !is_ascii_letter(name.front())) return std::nullopt;
  if (equals_ignoring_case(name, "metadata")) return Section::METADATA;
  if (equals_ignoring_case(name, "grid")) return Section::GRID;
  if (equals_ignoring_case(name, "clues")) return Section::CLUES;
  if (equals_ignoring_case(name, "notes")) return Section::NOTES;
  if (equals_ignoring_case(name, "design")) return Section::DESIGN;
  return Section::OTHER;
}

// --- Metadata ---------------------------------------------------------------------------------

// What a rebus key stands for: the solution letter of its text, and whether that text is more than
// one character (a square the record keeps only the first letter of).
struct RebusText {
  char letter;
  bool several;
  bool no_letter;  // the text starts with a character that is no letter
};

// What the grid's lower-case letters and the design's styles draw on a square; a square drawn
// twice (by Special and by a style) counts once.
constexpr unsigned char DRAWN_CIRCLE = 1;
constexpr unsigned char DRAWN_SHADE = 2;

// What the lower-case letters of the grid are, as the Special header says ("Special: circle" or
// "Special: shaded"): without it they are only letters.
enum class Special { NONE, CIRCLE, SHADE };

struct Metadata {
  // Rebus keys (one character each) and what their texts give; the first entry for a key counts.
  std::unordered_map<char32_t, RebusText> rebus;
  Special special = Special::NONE;  // the first Special header that names one
  // Inside an HTML comment "<!-- ... -->", which may run over several lines.
  bool in_comment = false;
};

// `line` without its HTML comments, in `kept` (a view of `line` itself when it holds none).
std::string_view outside_comments(std::string_view line, bool& in_comment, std::string& kept) {
  if (!in_comment && line.find("<!--") == std::string_view::npos) return line;
  kept.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    if (in_comment) {
      const std::size_t end = line.find("-->", i);
      if (end == std::string_view::npos) break;
      i = end + 3;
      in_comment = false;
    } else {
      const std::size_t start = line.find("<!--", i);
      kept.append(line.substr(i, start == std::string_view::npos ? std::string_view::npos : start - i));
      if (start == std::string_view::npos) break;
      i = start + 4;
      in_comment = true;
    }
  }
  return kept;
}

// "Rebus: 1=HEART 2=DIAMOND" (or "1=HEART,2=DIAMOND"): entries separated by blanks or commas, each
// one character, '=', and the text the square holds. Words without such a start are skipped.
void read_rebus(std::string_view value, Metadata& meta) {
  const auto separator = [](char c) { return c == ' ' || c == '\t' || c == ','; };
  std::size_t i = 0;
  while (i < value.size()) {
    if (separator(value[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < value.size() && !separator(value[i])) ++i;
    const std::string_view entry = value.substr(start, i - start);
    const XdChar key = next_char(entry, 0);
    if (key.length < entry.size() && entry[key.length] == '=') {
      const std::string_view text = entry.substr(key.length + 1);
      meta.rebus.try_emplace(key.code, RebusText{solution_letter(text), holds_several_characters(text), holds_no_letter(text)});
    }
  }
}

// A "Key: value" line, keys in any letter case. Lines without a colon and other keys (Editor,
// Date, Special ...) carry nothing the database holds.
void read_metadata_line(std::string_view line, Metadata& meta, std::string& scratch, DescribedPuzzle& puzzle) {
  line = trim_whitespace(outside_comments(line, meta.in_comment, scratch));
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return;
  const std::string_view key = trim_whitespace(line.substr(0, colon));
  const std::string_view value = trim_whitespace(line.substr(colon + 1));
  if (equals_ignoring_case(key, "title")) {
    puzzle.titles.emplace_back(value);
  } else if (equals_ignoring_case(key, "author")) {
    puzzle.authors.emplace_back(value);
  } else if (equals_ignoring_case(key, "copyright")) {
    puzzle.copyrights.emplace_back(value);
  } else if (equals_ignoring_case(key, "rebus")) {
    read_rebus(value, meta);
  } else if (equals_ignoring_case(key, "special") && meta.special == Special::NONE) {
    if (equals_ignoring_case(value, "circle") || equals_ignoring_case(value, "circled")) {
      meta.special = Special::CIRCLE;
    } else if (equals_ignoring_case(value, "shaded") || equals_ignoring_case(value, "shade")) {
      meta.special = Special::SHADE;
    }
  }
}

// --- Grid -------------------------------------------------------------------------------------

struct GridRows {
  std::vector<std::string_view> rows;  // the first MAX_DESCRIBED_SIDE + 1 rows, trimmed
  std::size_t count = 0;               // every row
  std::size_t width = 0;               // squares in the first row
  std::size_t ragged_row = 0;          // 1-based: the first row of another width; 0 when none
  std::size_t ragged_width = 0;
};

// One row per line, one character per square; blanks around it are not squares.
void read_grid_line(std::string_view line, GridRows& grid) {
  const std::string_view row = trim_whitespace(line);
  const std::size_t width = count_chars(row);
  ++grid.count;
  if (grid.count == 1) grid.width = width;
  if (width != grid.width && grid.ragged_row == 0) {
    grid.ragged_row = grid.count;
    grid.ragged_width = width;
  }
  if (grid.rows.size() <= static_cast<std::size_t>(MAX_DESCRIBED_SIDE)) grid.rows.push_back(row);
}

// The squares of the grid into `puzzle`, whose grid is started. A character that Rebus maps comes first (keys may be
// digits or lower-case letters); then '#' and '_' (a square outside the shape) are blocks; '.' is a
// white square without a letter, or a block in a grid without a single '#', as many files write
// their blocks; A-Z are solution letters and a lower-case letter marks a square holding its
// capital; anything else is a white square without a letter.
void describe_grid(const GridRows& grid, const Metadata& meta, DescribedPuzzle& puzzle, std::vector<unsigned char>& drawn) {
  const auto rebus_text = [&](char32_t code) -> std::optional<RebusText> {
    const auto found = meta.rebus.find(code);
    if (found == meta.rebus.end()) return std::nullopt;
    return found->second;
  };
  bool has_hash = false;
  for (const std::string_view row : grid.rows) {
    for (std::size_t pos = 0; pos < row.size() && !has_hash;) {
      const XdChar c = next_char(row, pos);
      has_hash = c.code == '#' && !rebus_text(c.code);
      pos += c.length;
    }
  }
  std::size_t square = 0;
  for (const std::string_view row : grid.rows) {
    for (std::size_t pos = 0; pos < row.size(); ++square) {
      const XdChar c = next_char(row, pos);
      pos += c.length;
      // Under a Special header a lower-case letter is a circled or shaded square, a rebus key too.
      if (c.code >= 'a' && c.code <= 'z') {
        if (meta.special == Special::CIRCLE) drawn[square] |= DRAWN_CIRCLE;
        if (meta.special == Special::SHADE) drawn[square] |= DRAWN_SHADE;
      }
      if (const std::optional<RebusText> rebus = rebus_text(c.code)) {
        puzzle.letter[square] = static_cast<unsigned char>(rebus->letter);
        if (rebus->several) ++puzzle.losses.several_letters;
        if (rebus->no_letter) ++puzzle.losses.no_letter;
      } else if (c.code == '#' || c.code == '_' || (c.code == '.' && !has_hash)) {
        puzzle.square[square] = c.code == '_' ? Square::NO_SQUARE : Square::BLOCK;
      } else if (c.code >= 'A' && c.code <= 'Z') {
        puzzle.letter[square] = static_cast<unsigned char>(c.code);
      } else if (c.code >= 'a' && c.code <= 'z') {
        puzzle.letter[square] = static_cast<unsigned char>(c.code - 'a' + 'A');
      } else if (c.code != '.' && c.code != ' ') {
        ++puzzle.losses.no_letter;  // a digit or symbol that no Rebus line maps
      }
    }
  }
}

// --- Clues ------------------------------------------------------------------------------------

// A clue line "A1. Clue text ~ ANSWER": the group letters before the label (empty in very old
// files, "2-3. ..."), the label up to its '.', and the text after it, answer still on.
struct ClueLine {
  std::string_view group;
  std::string_view label;
  std::string_view text;
};

// Nothing for a line that is not shaped as a clue: clue metadata "A1 ^Refs: A2", free text.
std::optional<ClueLine> parse_clue_line(std::string_view line) {
  line = trim_whitespace(line);
  std::size_t i = 0;
  while (i < line.size() && is_ascii_letter(line[i])) ++i;
  const std::size_t label_start = i;
  if (i == line.size() || !is_digit(line[i])) return std::nullopt;
  while (i < line.size() && line[i] != '.' && !is_blank(line[i])) ++i;
  if (i == line.size() || line[i] != '.') return std::nullopt;
  return ClueLine{line.substr(0, label_start), line.substr(label_start, i - label_start),
                  trim_whitespace(line.substr(i + 1))};
}

// The clue text without its answer: everything before the last '~' that stands alone between
// blanks (or at either end of the text).
std::string_view without_answer(std::string_view text) {
  for (std::size_t i = text.size(); i-- > 0;) {
    if (text[i] == '~' && (i == 0 || is_blank(text[i - 1])) && (i + 1 == text.size() || is_blank(text[i + 1]))) {
      return trim_whitespace(text.substr(0, i));
    }
  }
  return text;
}

bool is_group(std::string_view group, char letter) {
  return group.size() == 1 && (group[0] == letter || group[0] == letter - 'A' + 'a');
}

// Clue metadata "A1 ^Refs: A2 D4": a group and a label, blanks, then '^'.
bool is_clue_metadata(std::string_view line) {
  line = trim_whitespace(line);
  std::size_t i = 0;
  while (i < line.size() && is_ascii_letter(line[i])) ++i;
  if (i == line.size() || !is_digit(line[i])) return false;
  while (i < line.size() && !is_blank(line[i])) ++i;
  while (i < line.size() && is_blank(line[i])) ++i;
  return i < line.size() && line[i] == '^';
}

// A line of the clue section. A clue of group A or D is described; clue metadata carries nothing
// the database holds; every other line that is not blank (a clue of another group, "2-3." from a
// very old file, "F-7.", a broken line, a comment) is a clue left out.
void read_clue_line(std::string_view line, std::string& scratch, DescribedPuzzle& puzzle) {
  const std::optional<ClueLine> clue = parse_clue_line(line);
  if (!clue) {
    if (!is_clue_metadata(line)) ++puzzle.left_out_clues;
    return;
  }
  const bool across = is_group(clue->group, 'A');
  if (!across && !is_group(clue->group, 'D')) {
    ++puzzle.left_out_clues;
    return;
  }
  DescribedClue described;
  described.label = std::string(clue->label);
  strip_xd_markup(without_answer(clue->text), scratch);
  described.text = scratch;
  add_clue(puzzle, across ? Direction::ACROSS : Direction::DOWN, std::move(described));
}

bool is_clue_of_a_group(std::string_view line) {
  const std::optional<ClueLine> clue = parse_clue_line(line);
  return clue && (is_group(clue->group, 'A') || is_group(clue->group, 'D'));
}

// --- Design -----------------------------------------------------------------------------------

// A "## Design" section: a <style> block naming styles by one character, and a grid of those
// characters, one per square ('.' or any unnamed character for none). Bars are read; circles and
// shading are counted, as the handheld cannot show them.
struct Design {
  std::string style;                   // the text inside <style> ... </style>
  bool in_style = false;
  std::vector<std::string_view> rows;  // the first MAX_DESCRIBED_SIDE rows, trimmed
};

void read_design_line(std::string_view line, Design& design) {
  std::string_view rest = trim_whitespace(line);
  while (!rest.empty()) {
    if (design.in_style) {
      const std::size_t end = rest.find("</style>");
      design.style.append(rest.substr(0, end));
      design.style += ' ';
      if (end == std::string_view::npos) return;
      design.in_style = false;
      rest = trim_whitespace(rest.substr(end + 8));
      continue;
    }
    const std::size_t start = rest.find("<style>");
    if (start == std::string_view::npos) break;
    design.in_style = true;
    rest = rest.substr(start + 7);
  }
  if (rest.empty() || rest.starts_with('<')) return;
  if (design.rows.size() < static_cast<std::size_t>(MAX_DESCRIBED_SIDE)) design.rows.push_back(rest);
}

// What a style puts on its squares.
struct Style {
  unsigned char bars = 0;  // BAR_LEFT, BAR_TOP, BAR_RIGHT, BAR_BOTTOM
  bool circle = false;
  bool shade = false;  // a ground of any colour but white ("background: shade", "background: #ccc")
};

// The styles by name: "T { bar-top: true } L { bar-left: true; background: circle } S { background:
// shade }".
std::unordered_map<char32_t, Style> design_styles(std::string_view style) {
  std::unordered_map<char32_t, Style> styles;
  std::size_t pos = 0;
  while (true) {
    const std::size_t open = style.find('{', pos);
    if (open == std::string_view::npos) break;
    const std::size_t close = style.find('}', open);
    const std::string_view name = trim_whitespace(style.substr(pos, open - pos));
    std::string_view body = style.substr(open + 1, close == std::string_view::npos ? close : close - open - 1);
    Style found;
    while (!body.empty()) {
      const std::size_t semicolon = body.find(';');
      const std::string_view declaration = body.substr(0, semicolon);
      body = semicolon == std::string_view::npos ? std::string_view() : body.substr(semicolon + 1);
      const std::size_t colon = declaration.find(':');
      if (colon == std::string_view::npos) continue;
      const std::string_view property = trim_whitespace(declaration.substr(0, colon));
      const std::string_view value = trim_whitespace(declaration.substr(colon + 1));
      if (equals_ignoring_case(property, "background")) {
        if (equals_ignoring_case(value, "circle")) {
          found.circle = true;
        } else if (!value.empty() && !equals_ignoring_case(value, "none") && !is_white_colour(value)) {
          found.shade = true;
        }
        continue;
      }
      if (!equals_ignoring_case(value, "true")) continue;
      for (const auto& [word, bar] : {std::pair{"bar-left", BAR_LEFT}, std::pair{"bar-top", BAR_TOP},
                                      std::pair{"bar-right", BAR_RIGHT}, std::pair{"bar-bottom", BAR_BOTTOM}}) {
        if (equals_ignoring_case(property, word)) found.bars |= bar;
      }
    }
    // "A, B { ... }" gives the style to each of its one-character names.
    for (std::string_view names = name; found.bars != 0 || found.circle || found.shade;) {
      const std::size_t comma = names.find(',');
      const std::string_view one = trim_whitespace(names.substr(0, comma));
      const XdChar key = one.empty() ? XdChar{} : next_char(one, 0);
      if (!one.empty() && key.length == one.size()) {
        Style& named = styles[key.code];
        named.bars |= found.bars;
        named.circle = named.circle || found.circle;
        named.shade = named.shade || found.shade;
      }
      if (comma == std::string_view::npos) break;
      names.remove_prefix(comma + 1);
    }
    if (close == std::string_view::npos) break;
    pos = close + 1;
  }
  return styles;
}

// The design's grid on the puzzle's squares: its bars, and its circles and shading of white squares
// counted.
void describe_design(const Design& design, DescribedPuzzle& puzzle, std::vector<unsigned char>& drawn) {
  const std::unordered_map<char32_t, Style> styles = design_styles(design.style);
  if (styles.empty()) return;
  for (std::size_t row = 0; row < design.rows.size() && row < static_cast<std::size_t>(puzzle.height); ++row) {
    const std::string_view line = design.rows[row];
    std::size_t col = 0;
    for (std::size_t pos = 0; pos < line.size() && col < static_cast<std::size_t>(puzzle.width); ++col) {
      const XdChar c = next_char(line, pos);
      pos += c.length;
      const auto found = styles.find(c.code);
      if (found == styles.end()) continue;
      const Style& style = found->second;
      const std::size_t square = row * static_cast<std::size_t>(puzzle.width) + col;
      if (style.bars != 0) {
        puzzle.barred = true;
        put_bars(puzzle, square, style.bars);
      }
      if (style.circle) drawn[square] |= DRAWN_CIRCLE;
      if (style.shade) drawn[square] |= DRAWN_SHADE;
    }
  }
}

constexpr std::string_view MARKUP_MARKS = "/*_-~^@!#";

bool is_markup_mark(char c) { return MARKUP_MARKS.find(c) != std::string_view::npos; }

// The bytes that matter to markup: the marks, '{', '|' and the line break '\\'.
constexpr std::array<bool, 256> MARKUP_BYTES = [] {
  std::array<bool, 256> bytes{};
  for (const char c : MARKUP_MARKS) bytes[static_cast<unsigned char>(c)] = true;
  for (const char c : {'{', '|', '\\'}) bytes[static_cast<unsigned char>(c)] = true;
  return bytes;
}();

}  // namespace

void strip_xd_markup(std::string_view text, std::string& out) {
  out.clear();
  if (text.find('{') == std::string_view::npos) {
    out.assign(text);
    std::replace(out.begin(), out.end(), '\\', ' ');
    return;
  }
  // An opened piece of markup; positions are in `out`, which holds its opening as written until
  // it closes.
  struct Open {
    char mark;
    bool doubled;       // opened as "{!!"
    std::size_t start;  // where its opening begins
    std::size_t body;   // where what it encloses begins
    std::size_t bar1 = std::string::npos;  // its field separators '|'
    std::size_t bar2 = std::string::npos;
  };
  std::vector<Open> open;
  out.reserve(text.size());
  // Outside markup only '{' and '\\' matter; where the next of each stands (text.size() for none),
  // looked up again only once passed, so that each is searched for over the text once.
  const auto find_from = [&](char c, std::size_t from) {
    const std::size_t at = text.find(c, from);
    return at == std::string_view::npos ? text.size() : at;
  };
  std::size_t next_brace = find_from('{', 0);
  std::size_t next_backslash = find_from('\\', 0);
  std::size_t i = 0;
  while (i < text.size()) {
    if (open.empty()) {
      if (next_brace < i) next_brace = find_from('{', i);
      if (next_backslash < i) next_backslash = find_from('\\', i);
      const std::size_t stop = std::min(next_brace, next_backslash);
      out.append(text, i, stop - i);
      i = stop;
      if (i == text.size()) break;
    }
    const char c = text[i];
    if (!open.empty()) {
      Open& top = open.back();
      // "{!!" closes with "!!}", or with "!}" as some files write it.
      const std::string_view rest = text.substr(i);
      std::size_t closing = 0;
      if (top.doubled && rest.starts_with("!!}")) {
        closing = 3;
      } else if (rest.size() >= 2 && c == top.mark && rest[1] == '}') {
        closing = 2;
      }
      if (closing != 0) {
        // Keep the first field of a link or a colour, the second (the alt text) of an image, and
        // the whole of anything else.
        if (top.mark == '@' || top.mark == '#') {
          if (top.bar1 != std::string::npos) out.resize(top.bar1);
        } else if (top.mark == '!') {
          if (top.bar1 == std::string::npos) {
            out.resize(top.body);
          } else {
            if (top.bar2 != std::string::npos) out.resize(top.bar2);
            out.erase(top.body, top.bar1 + 1 - top.body);
          }
        }
        out.erase(top.start, top.body - top.start);
        i += closing;
        open.pop_back();
        continue;
      }
      if (c == '|' && (top.mark == '@' || top.mark == '#' || top.mark == '!')) {
        if (top.bar1 == std::string::npos) {
          top.bar1 = out.size();
        } else if (top.bar2 == std::string::npos) {
          top.bar2 = out.size();
        }
      }
    }
    if (c == '{' && i + 1 < text.size() && is_markup_mark(text[i + 1]) && open.size() < MAX_MARKUP_DEPTH) {
      const bool doubled = text.substr(i + 1).starts_with("!!");
      const std::size_t length = doubled ? 3 : 2;
      open.push_back({text[i + 1], doubled, out.size(), out.size() + length});
      out.append(text.substr(i, length));
      i += length;
      continue;
    }
    if (c == '\\') {
      out += ' ';
      ++i;
      continue;
    }
    // Inside markup: text up to the next byte that may open, split or close markup, or break the
    // line, in one piece.
    std::size_t next = i + 1;
    while (next < text.size() && !MARKUP_BYTES[static_cast<unsigned char>(text[next])]) ++next;
    out.append(text, i, next - i);
    i = next;
  }
}

bool describe_xd(std::string_view in, DescribedPuzzle& puzzle, Messages& messages) {
  puzzle.markup = TextMarkup::PLAIN;
  puzzle.texts_are_html = true;

  Metadata meta;
  GridRows grid;
  Design design;
  std::string notes;  // the notes' lines, each ended by a line break
  std::string scratch;
  bool explicit_sections = false;  // a "## " heading has been seen: sections go by name from here
  std::size_t implicit_index = 0;  // which implicit section the text is in: 0 metadata, 1 grid, ...
  bool seen_text = false;
  std::size_t blank_run = 0;
  Section section = Section::METADATA;

  std::size_t pos = 0;
  while (pos < in.size()) {
    const std::size_t lf = in.find('\n', pos);
    const std::size_t end = lf == std::string_view::npos ? in.size() : lf;
    std::string_view line = in.substr(pos, end - pos);
    pos = lf == std::string_view::npos ? in.size() : lf + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    if (const std::optional<Section> named = heading_section(line)) {
      explicit_sections = true;
      // Only the first grid and design count: a later one (a second grid) is not read.
      const bool again = (*named == Section::GRID && grid.count > 0) ||
                         (*named == Section::DESIGN && (!design.rows.empty() || !design.style.empty()));
      section = again ? Section::OTHER : *named;
      meta.in_comment = false;
      continue;
    }
    if (section == Section::METADATA && meta.in_comment) {
      read_metadata_line(line, meta, scratch, puzzle);
      continue;
    }
    if (trim_whitespace(line).empty()) {
      ++blank_run;
      continue;
    }
    if (!explicit_sections && seen_text && blank_run >= 2) {
      ++implicit_index;
      if (implicit_index == 1) {
        section = Section::GRID;
      } else if (implicit_index == 2) {
        section = Section::CLUES;
      } else {
        // Notes follow the clues; a part that begins with a clue continues them (the down clues
        // set apart by two blank lines).
        section = is_clue_of_a_group(line) ? Section::CLUES : Section::NOTES;
      }
    }
    seen_text = true;
    blank_run = 0;
    switch (section) {
      case Section::METADATA:
        read_metadata_line(line, meta, scratch, puzzle);
        break;
      case Section::GRID:
        read_grid_line(line, grid);
        break;
      case Section::CLUES:
        read_clue_line(line, scratch, puzzle);
        break;
      case Section::NOTES:
        notes.append(line);
        notes += '\n';
        break;
      case Section::DESIGN:
        read_design_line(line, design);
        break;
      case Section::OTHER:
        break;
    }
  }

  if (grid.count == 0) {
    refuse(messages, "This probably isn't an XD file: no grid. Aborting");
    return false;
  }
  if (grid.ragged_row != 0) {
    refusef(messages, "This probably isn't an XD file: grid rows of unequal length (row %zu has %zu squares, row 1 has %zu). "
            "Aborting",
            grid.ragged_row, grid.ragged_width, grid.width);
    return false;
  }
  if (!start_grid(puzzle, static_cast<std::int64_t>(grid.width), static_cast<std::int64_t>(grid.count))) {
    return size_out_of_range(messages);
  }
  std::vector<unsigned char> drawn(puzzle.square.size(), 0);
  describe_grid(grid, meta, puzzle, drawn);
  describe_design(design, puzzle, drawn);
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    if (puzzle.square[i] != Square::WHITE) continue;  // a block shows as one whatever is drawn on it
    puzzle.losses.circled += (drawn[i] & DRAWN_CIRCLE) != 0;
    puzzle.losses.shaded += (drawn[i] & DRAWN_SHADE) != 0;
  }
  // The notes tell the solver what the puzzle asks. Like the header values, they may hold tags and
  // entities; clue markup in them is no markup.
  if (!notes.empty()) puzzle.instructions.push_back(std::move(notes));
  return true;
}
