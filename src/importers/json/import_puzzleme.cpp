#include "importers/json/import_puzzleme.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "importers/json/json_library.h"
#include "importers/json/puzzleme_decode.h"
#include "importers/json/puzzleme_events.h"

namespace {

using namespace puzzleme;

bool not_puzzleme(Messages& messages, const std::string& what) {
  refuse(messages, "This probably isn't a PuzzleMe crossword: " + what + ". Aborting");
  return false;
}

// An across clue "Row <n>: ...", the rows of a Marching Bands puzzle.
bool starts_with_row(std::string_view text) {
  if (!text.starts_with("Row ")) return false;
  text.remove_prefix(4);
  const std::size_t digits = text.find_first_not_of("0123456789");
  return digits != 0 && digits != std::string_view::npos && text[digits] == ':';
}

// The description from one puzzle object's data: refusals in their order, then the grid and clues.
bool describe_data(PuzzleData& p, DescribedPuzzle& puzzle, Messages& messages) {
  if (!p.box.given) return not_puzzleme(messages, "no box");
  if (!p.placed_words) return not_puzzleme(messages, "no placedWords list");
  if (p.puzzle_type && *p.puzzle_type != "CROSSWORD") return not_puzzleme(messages, "its puzzle type is not CROSSWORD");
  if (p.rows_garden) return not_puzzleme(messages, "it is a Rows Garden");
  if (!p.clue_nums.given) {
    for (const Word& word : p.words) {
      if (word.way == Word::ACROSS && starts_with_row(p.text(word.text))) return not_puzzleme(messages, "it is a Marching Bands puzzle");
    }
  }
  if (p.box.ragged || p.box.column_count > MAX_KEPT_SIDE) return size_out_of_range(messages);
  if (!start_grid(puzzle, static_cast<std::int64_t>(p.box.column_count), static_cast<std::int64_t>(p.box.first_length))) {
    return size_out_of_range(messages);
  }
  if (std::none_of(p.words.begin(), p.words.end(), [](const Word& w) { return w.way != Word::NONE; })) {
    return not_puzzleme(messages, "no placed word is across or down");
  }

  const int width = puzzle.width;
  const int height = puzzle.height;
  const auto at = [width](std::int64_t x, std::int64_t y) { return static_cast<std::size_t>(y * width + x); };
  const auto inside = [width, height](std::int64_t x, std::int64_t y) {
    return x >= 0 && y >= 0 && x < width && y < height;
  };
  const std::size_t squares = puzzle.square.size();

  // The squares some placed word crosses.
  std::vector<bool> crossed(squares, false);
  const auto cross_from = [&](Word::Way way, std::int64_t x0, std::int64_t y0, std::int64_t count) {
    if (way == Word::NONE || !inside(x0, y0)) return;
    const bool across = way == Word::ACROSS;
    for (std::int64_t t = 0; t < count; ++t) {
      const std::int64_t x = x0 + (across ? t : 0);
      const std::int64_t y = y0 + (across ? 0 : t);
      if (!inside(x, y)) break;
      crossed[at(x, y)] = true;
    }
  };
  for (const Word& word : p.words) {
    if (word.boxes_size != 0) {
      for (std::size_t k = word.boxes_from; k < word.boxes_from + word.boxes_size; ++k) {
        const WordBox& b = p.word_boxes[k];
        if (inside(b.x, b.y)) crossed[at(b.x, b.y)] = true;
      }
    } else {
      cross_from(word.way, word.x, word.y, word.boxes_count);
    }
  }
  // The repeats kept only as their reach from each first square.
  if (!p.repeat_reach.empty()) {
    for (const Word::Way way : {Word::ACROSS, Word::DOWN}) {
      for (std::int32_t x = 0; x < width; ++x) {
        for (std::int32_t y = 0; y < height; ++y) {
          cross_from(way, x, y, p.repeat_reach[clue_key(way, x, y)]);
        }
      }
    }
  }

  std::vector<bool> given(squares, false);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      const unsigned char* g = p.pre_reveal.at(static_cast<std::size_t>(x), static_cast<std::size_t>(y));
      given[at(x, y)] = g != nullptr && *g != 0;
    }
  }

  std::vector<bool> is_void(squares, false), circled(squares, false), shaded(squares, false);
  for (const CellInfo& cell : p.cell_infos) {
    if (!inside(cell.x, cell.y)) continue;
    const std::size_t i = at(cell.x, cell.y);
    if (cell.is_void) is_void[i] = true;
    if (cell.circled) circled[i] = true;
    if (cell.shaded) shaded[i] = true;
    if (cell.walls != 0) {
      put_bars(puzzle, i, cell.walls);
      puzzle.barred = true;
    }
  }
  for (const WordBox& b : p.shape_boxes) {
    if (inside(b.x, b.y)) circled[at(b.x, b.y)] = true;
  }

  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      const std::size_t i = at(x, y);
      const BoxValue& value = p.box.columns[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
      if (value.block || is_void[i] || (!crossed[i] && !given[i])) {
        puzzle.square[i] = Square::BLOCK;
        continue;
      }
      puzzle.letter[i] = static_cast<unsigned char>(value.letter);
      puzzle.losses.several_letters += value.several_letters;
      puzzle.losses.no_letter += value.no_letter;
      puzzle.losses.circled += circled[i];
      puzzle.losses.shaded += shaded[i];
      puzzle.losses.given += given[i];
      if (const std::string* label = p.clue_nums.at(static_cast<std::size_t>(x), static_cast<std::size_t>(y))) {
        puzzle.label[i] = *label;
      }
    }
  }

  // The repeats kept only as counted are left out, as every clue below that cannot be placed.
  puzzle.left_out_clues = static_cast<int>(std::min<std::size_t>(p.repeats, INT_MAX));
  for (const Word& word : p.words) {
    if (!word.numbered) continue;
    if (word.way == Word::NONE || !word.has_text || word.repeat) {
      ++puzzle.left_out_clues;
      continue;
    }
    DescribedClue clue;
    if (inside(word.x, word.y)) {
      clue.first_col = static_cast<int>(word.x);
      clue.first_row = static_cast<int>(word.y);
    }
    clue.text = p.text(word.text);
    if (p.word_lengths) clue.enumeration = p.text(word.lengths);
    add_clue(puzzle, word.way == Word::ACROSS ? Direction::ACROSS : Direction::DOWN, std::move(clue));
  }

  puzzle.titles = std::move(p.titles);
  puzzle.authors = std::move(p.authors);
  puzzle.copyrights = std::move(p.copyrights);
  if (p.description) puzzle.instructions.push_back(std::move(*p.description));
  if (p.help) puzzle.instructions.push_back(std::move(*p.help));
  puzzle.losses.pictures = p.pictures;
  puzzle.markup = TextMarkup::HTML;
  return true;
}

// Decodes a "rawc" and reads the puzzle it hides; the decoded JSON must be a puzzle object with
// both "box" and "placedWords".
bool describe_rawc(std::string_view rawc, DescribedPuzzle& puzzle, Messages& messages) {
  std::optional<PuzzleData> decoded;
  const PuzzleCheck is_puzzle = [&decoded](std::string_view json) {
    PuzzleMeEvents events;
    if (parse_json(json, events) != JsonParsed::JSON) return false;
    if (!events.top_.object || !events.top_.box.given || !events.top_.placed_words) return false;
    decoded = std::move(events.top_);
    return true;
  };
  if (!decode_rawc(rawc, is_puzzle) || !decoded) {
    return not_puzzleme(messages, "its puzzle data could not be decoded");
  }
  return describe_data(*decoded, puzzle, messages);
}

// ---- Saved pages ---------------------------------------------------------------------------

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::size_t find_no_case(std::string_view text, std::string_view what, std::size_t from) {
  if (what.size() > text.size()) return std::string_view::npos;
  for (std::size_t i = from; i + what.size() <= text.size(); ++i) {
    std::size_t k = 0;
    while (k < what.size() && lower(text[i + k]) == what[k]) ++k;
    if (k == what.size()) return i;
  }
  return std::string_view::npos;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Whether a start tag's attributes (the text after "<script") give the id "params".
bool has_params_id(std::string_view tag) {
  for (std::size_t at = find_no_case(tag, "id", 0); at != std::string_view::npos; at = find_no_case(tag, "id", at + 1)) {
    if (at > 0 && !is_blank(tag[at - 1])) continue;
    std::size_t k = at + 2;
    while (k < tag.size() && is_blank(tag[k])) ++k;
    if (k == tag.size() || tag[k] != '=') continue;
    ++k;
    while (k < tag.size() && is_blank(tag[k])) ++k;
    std::string_view value = tag.substr(k);
    if (!value.empty() && (value[0] == '"' || value[0] == '\'')) {
      const std::size_t close = value.find(value[0], 1);
      value = value.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
    } else {
      std::size_t end = 0;
      while (end < value.size() && !is_blank(value[end]) && value[end] != '>' && value[end] != '/') ++end;
      value = value.substr(0, end);
    }
    return value == "params";
  }
  return false;
}

// The text inside the page's first <script> element with the id "params", if any.
std::optional<std::string_view> params_script(std::string_view page) {
  for (std::size_t at = find_no_case(page, "<script", 0); at != std::string_view::npos;
       at = find_no_case(page, "<script", at + 7)) {
    const std::size_t after = at + 7;
    if (after < page.size() && !is_blank(page[after]) && page[after] != '>' && page[after] != '/') continue;
    const std::size_t tag_end = page.find('>', after);
    if (tag_end == std::string_view::npos) return std::nullopt;
    if (!has_params_id(page.substr(after, tag_end - after))) continue;
    const std::size_t close = find_no_case(page, "</script", tag_end + 1);
    return page.substr(tag_end + 1, close == std::string_view::npos ? std::string_view::npos : close - tag_end - 1);
  }
  return std::nullopt;
}

// The "rawc" of the page's params script: a JSON object with a string "rawc".
std::optional<std::string> params_rawc(std::string_view page) {
  const std::optional<std::string_view> script = params_script(page);
  if (!script) return std::nullopt;
  PuzzleMeEvents events;
  if (parse_json(*script, events) != JsonParsed::JSON || !events.top_.object) return std::nullopt;
  return std::move(events.top_.rawc);
}

// The quoted text of the page's first line `window.rawc = '...'` or `window.puzzleEnv.rawc = '...'`.
std::optional<std::string_view> rawc_line(std::string_view page) {
  for (std::string_view name : {std::string_view("window.rawc"), std::string_view("window.puzzleEnv.rawc")}) {
    for (std::size_t at = page.find(name); at != std::string_view::npos; at = page.find(name, at + 1)) {
      std::size_t k = at + name.size();
      while (k < page.size() && (page[k] == ' ' || page[k] == '\t')) ++k;
      if (k == page.size() || page[k] != '=') continue;
      ++k;
      while (k < page.size() && (page[k] == ' ' || page[k] == '\t')) ++k;
      if (k == page.size() || (page[k] != '\'' && page[k] != '"')) continue;
      const char quote = page[k];
      const std::size_t close = page.find_first_of(quote == '"' ? "\"\n" : "'\n", k + 1);
      if (close == std::string_view::npos || page[close] != quote) continue;
      return page.substr(k + 1, close - k - 1);
    }
  }
  return std::nullopt;
}

}  // namespace

bool describe_puzzleme(std::string_view in, DescribedPuzzle& puzzle, Messages& messages) {
  PuzzleMeEvents events;
  return puzzleme::finish(events, parse_json(in, events), puzzle, messages);
}

bool puzzleme::finish(PuzzleMeEvents& events, JsonParsed parsed, DescribedPuzzle& puzzle, Messages& messages) {
  if (parsed != JsonParsed::JSON) return not_puzzleme(messages, json_failure(parsed));
  PuzzleData& top = events.top_;
  if (!top.object) return not_puzzleme(messages, "the JSON value is not an object");
  if (top.names_box || top.names_words) return describe_data(top, puzzle, messages);
  if (events.wrapped_.object) return describe_data(events.wrapped_, puzzle, messages);
  if (top.rawc) return describe_rawc(*top.rawc, puzzle, messages);
  return not_puzzleme(messages, "no box and no placedWords list");
}

bool is_puzzleme_page(std::string_view page) { return params_rawc(page) || rawc_line(page); }

bool describe_puzzleme_page(std::string_view page, DescribedPuzzle& puzzle, Messages& messages) {
  if (std::optional<std::string> rawc = params_rawc(page)) return describe_rawc(*rawc, puzzle, messages);
  if (std::optional<std::string_view> rawc = rawc_line(page)) return describe_rawc(*rawc, puzzle, messages);
  return not_puzzleme(messages, "the page holds no PuzzleMe puzzle data");
}
