#include "importers/json/import_guardian.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "importers/json/guardian_events.h"
#include "importers/json/json_library.h"
#include "text/charset.h"
#include "text/markup.h"
#include "text/text_clean.h"
#include "text/text_number.h"

namespace {

using namespace guardian;

// Parses `json`; the entries' texts are kept at 32-bit offsets, which parse_json's limit keeps.
JsonParsed parse(std::string_view json, GuardianEvents& events) { return parse_json(json, events); }

std::string why_not(JsonParsed parsed) { return parsed == JsonParsed::JSON ? "no entries" : json_failure(parsed); }

// ---- The description --------------------------------------------------------------------------

// Describes the crossword `c` into `puzzle`, or refuses its size.
bool describe_crossword(const CrosswordParts& c, DescribedPuzzle& puzzle, Messages& messages) {
  if (!start_grid(puzzle, c.cols, c.rows)) return size_out_of_range(messages);  // 0: not a whole number 1..100
  std::fill(puzzle.square.begin(), puzzle.square.end(), Square::BLOCK);
  std::vector<bool> numbered(puzzle.square.size(), false);  // a counted entry has put its number here
  std::vector<bool> two_letters(puzzle.square.size(), false);
  std::vector<bool> no_letter(puzzle.square.size(), false);  // an answer gives the square no letter
  int left_out = c.left_out;
  const auto text = [&c](TextSpan span) { return std::string_view(c.texts).substr(span.at, span.size); };

  for (const Entry& e : c.entries) {
    const bool across = e.direction == Direction::ACROSS;
    if ((across ? e.x + e.length : e.x + 1) > c.cols || (across ? e.y + 1 : e.y + e.length) > c.rows) {
      ++left_out;  // runs off the grid
      continue;
    }
    const std::size_t first = static_cast<std::size_t>(e.y) * c.cols + e.x;
    const std::size_t step = across ? 1 : static_cast<std::size_t>(c.cols);
    const std::string_view letters = text(e.letters);
    for (std::size_t k = 0; k < static_cast<std::size_t>(e.length); ++k) {
      const std::size_t i = first + k * step;
      puzzle.square[i] = Square::WHITE;
      const unsigned char letter = k < letters.size() ? static_cast<unsigned char>(letters[k]) : ' ';
      if (letter == NO_LETTER) no_letter[i] = true;
      if (letter == ' ' || letter == NO_LETTER) continue;
      if (puzzle.letter[i] == ' ') {
        puzzle.letter[i] = letter;
      } else if (puzzle.letter[i] != letter && !two_letters[i]) {
        two_letters[i] = true;
        ++puzzle.squares_with_two_letters;
      }
    }
    if (e.label.size != 0 && !numbered[first]) {
      numbered[first] = true;
      puzzle.label[first] = text(e.label);
    }
    if (!e.has_clue) {
      ++left_out;
      continue;
    }
    DescribedClue clue;
    clue.first_row = e.y;
    clue.first_col = e.x;
    add_clue(puzzle, e.direction, std::move(clue), text(e.clue));
  }
  puzzle.left_out_clues += left_out;
  for (std::size_t i = 0; i < no_letter.size(); ++i) puzzle.losses.no_letter += no_letter[i] && puzzle.letter[i] == ' ';
  puzzle.markup = TextMarkup::HTML;
  if (c.title) puzzle.titles.push_back(*c.title);
  if (c.creator) puzzle.authors.push_back(*c.creator);
  if (c.instructions) puzzle.instructions.push_back(*c.instructions);
  return true;
}

bool not_guardian(Messages& messages, const std::string& what) {
  refuse(messages, "This probably isn't a Guardian crossword: " + what + ". Aborting");
  return false;
}

bool not_guardian_page(Messages& messages, const std::string& what) {
  refuse(messages, "This probably isn't a Guardian crossword page: " + what + ". Aborting");
  return false;
}

// ---- The page's tags ----------------------------------------------------------------------------

bool is_html_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Elements whose text holds no tags, up to their end tag.
bool holds_raw_text(std::string_view tag) {
  for (const std::string_view name : {"script", "style", "textarea", "title"}) {
    if (equals_ignoring_case(tag, name)) return true;
  }
  return false;
}

// Where the end tag of the element `tag` begins at or after `from`, or the page's end.
std::size_t end_tag(std::string_view page, std::size_t from, std::string_view tag) {
  for (std::size_t at = page.find("</", from); at != std::string_view::npos; at = page.find("</", at + 2)) {
    const std::size_t after = at + 2 + tag.size();
    if (after <= page.size() && equals_ignoring_case(page.substr(at + 2, tag.size()), tag) &&
        (after == page.size() || is_html_space(page[after]) || page[after] == '/' || page[after] == '>')) {
      return at;
    }
  }
  return page.size();
}

// Calls `visit` with the value of each crossword attribute of `page`, in page order, until it
// returns true. True when it did.
template <typename Visit>
bool scan_crossword_attributes(std::string_view page, Visit visit) {
  const std::size_t n = page.size();
  std::size_t i = 0;
  while ((i = page.find('<', i)) != std::string_view::npos) {
    if (page.substr(i).starts_with("<!--")) {
      const std::size_t end = page.find("-->", i + 4);
      if (end == std::string_view::npos) break;
      i = end + 3;
      continue;
    }
    if (i + 1 == n) break;
    const char next = page[i + 1];
    if (next == '!' || next == '?' || next == '/') {  // a declaration, a processing instruction, an end tag
      const std::size_t end = page.find('>', i + 1);
      if (end == std::string_view::npos) break;
      i = end + 1;
      continue;
    }
    if (!is_ascii_letter(next)) {  // a '<' in the text
      ++i;
      continue;
    }
    // A start tag: its name, then attributes up to '>'.
    std::size_t p = i + 1;
    while (p < n && !is_html_space(page[p]) && page[p] != '/' && page[p] != '>') ++p;
    const std::string_view tag = page.substr(i + 1, p - i - 1);
    bool closed = false;
    while (p < n) {
      while (p < n && (is_html_space(page[p]) || page[p] == '/')) ++p;
      if (p == n) break;
      if (page[p] == '>') {
        closed = true;
        ++p;
        break;
      }
      // An attribute's name runs to a blank, '/', '>' or '=' (a '=' may begin it).
      const std::size_t name_start = p++;
      while (p < n && !is_html_space(page[p]) && page[p] != '/' && page[p] != '>' && page[p] != '=') ++p;
      const std::string_view name = page.substr(name_start, p - name_start);
      std::size_t q = p;
      while (q < n && is_html_space(page[q])) ++q;
      if (q == n || page[q] != '=') continue;  // no value
      ++q;
      while (q < n && is_html_space(page[q])) ++q;
      if (q < n && (page[q] == '"' || page[q] == '\'')) {
        const std::size_t close = page.find(page[q], q + 1);
        if (close == std::string_view::npos) {  // the rest of the page is inside the quotes
          p = n;
          break;
        }
        if ((equals_ignoring_case(name, "data-crossword-data") || equals_ignoring_case(name, "props")) &&
            visit(page.substr(q + 1, close - q - 1))) {
          return true;
        }
        p = close + 1;
      } else {  // unquoted: up to a blank or '>'
        while (q < n && !is_html_space(page[q]) && page[q] != '>') ++q;
        p = q;
      }
    }
    i = p;
    if (closed && holds_raw_text(tag)) i = end_tag(page, i, tag);
    if (i >= n) break;
  }
  return false;
}

}  // namespace

std::vector<std::string_view> crossword_attributes(std::string_view page) {
  std::vector<std::string_view> values;
  scan_crossword_attributes(page, [&values](std::string_view value) {
    values.push_back(value);
    return false;
  });
  return values;
}


bool describe_guardian(std::string_view in, DescribedPuzzle& puzzle, Messages& messages) {
  GuardianEvents events;
  events.expect_size(in.size());
  return guardian::finish(events, parse(in, events), puzzle, messages);
}

bool guardian::finish(GuardianEvents& events, JsonParsed parsed, DescribedPuzzle& puzzle, Messages& messages) {
  const CrosswordParts* crossword = parsed == JsonParsed::JSON ? events.crossword() : nullptr;
  if (crossword == nullptr) return not_guardian(messages, why_not(parsed));
  return describe_crossword(*crossword, puzzle, messages);
}

bool describe_guardian_page(std::string_view in, DescribedPuzzle& puzzle, Messages& messages) {
  std::string first_reason;
  std::string json;
  bool described = false;
  bool refused = false;
  // The crosswords of the page: the first is converted, the others counted (one crossword given
  // twice, by the same id, counts once).
  int crosswords = 0;
  std::vector<std::string> ids;
  scan_crossword_attributes(in, [&](std::string_view value) {
    json.clear();
    append_decoded_references(value, json);
    GuardianEvents events;
    const JsonParsed parsed = parse(json, events);
    const CrosswordParts* crossword = parsed == JsonParsed::JSON ? events.crossword() : nullptr;
    if (crossword == nullptr) {
      if (first_reason.empty()) first_reason = why_not(parsed);
      return false;
    }
    if (crossword->id) {
      if (std::find(ids.begin(), ids.end(), *crossword->id) != ids.end()) return false;
      ids.push_back(*crossword->id);
    }
    if (++crosswords == 1) {
      described = describe_crossword(*crossword, puzzle, messages);
      refused = !described;
    }
    return refused;  // a refusal ends the page
  });
  if (refused) return false;
  if (!described) {
    return not_guardian_page(messages, first_reason.empty() ? "no crossword data found" : first_reason);
  }
  if (crosswords > 1) {
    note(messages, "The page holds " + std::to_string(crosswords) + " crosswords; the first was converted.");
  }
  return true;
}
