#include "importers/classic/import_times.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "pdb/crossword_record.h"
#include "text/text_clean.h"
#include "text/text_number.h"

namespace {

constexpr std::size_t NONE = std::string_view::npos;
constexpr std::size_t TITLE_CHARS = TITLE_FIELD_SIZE - 1;
constexpr char NOTES_SUFFIX[] = "   Imported from the London Times";

struct Variant {
  std::string_view heading;  // found anywhere in the page
  int size;                  // the grid is size x size
  std::size_t title_offset;  // where the title starts, counted from the start of "<H1>"
};

// Tried in this order, the first heading found deciding: a page that names both the daily puzzle
// and Times Two is the daily one. On the 15 x 15 pages the four bytes after "<H1>" are not part of
// the title; on Times Two pages the title follows the tag directly.
constexpr Variant VARIANTS[] = {
    {"The Times Crossword", 15, 8},
    {"Times Two Crossword", 13, 4},
    {"The Sunday Times Crossword", 15, 8},
};

// The byte at `i`; the end of the page reads as the NUL that ends the text.
char char_or_nul(std::string_view page, std::size_t i) { return i < page.size() ? page[i] : '\0'; }

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether `pattern` starts at `p`. Stops at the first byte that differs, so it never reads past a
// NUL or the end of the page (a pattern holds no NUL).
bool matches_at(std::string_view page, std::size_t p, std::string_view pattern, bool ignore_case) {
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    const char c = char_or_nul(page, p + k);
    const bool same = ignore_case ? upper(c) == upper(pattern[k]) : c == pattern[k];
    if (!same) return false;
  }
  return true;
}

std::size_t find_forward(std::string_view page, std::size_t from, std::string_view pattern, bool ignore_case) {
  if (pattern.empty()) return NONE;
  const std::size_t page_length = page.size();
  for (std::size_t p = from; p < page_length; ++p) {
    if (page[p] == '\0') return NONE;
    if (page[p] == pattern[0] && matches_at(page, p, pattern, ignore_case)) return p;
  }
  return NONE;
}

// The end of the line that holds `from`: its LF or CR, a NUL, or the end of the page.
std::size_t line_end(std::string_view page, std::size_t from) {
  std::size_t p = from;
  while (p < page.size() && page[p] != '\n' && page[p] != '\r' && page[p] != '\0') ++p;
  return p;
}

// The NumberGrid byte for a square image named by the text at `name`: the leading number of a name
// that starts with a digit (low 8 bits), 0 for an unnumbered white square ("empty..."), CELL_BLOCK
// for any other name.
unsigned char square_number(std::string_view page, std::size_t name) {
  if (is_digit(char_or_nul(page, name))) return low_byte(read_long(page.substr(name)));
  if (matches_at(page, name, "empty", false)) return 0;
  return CELL_BLOCK;
}

// Fills `numbers`, one byte per square in page order, from the square images that follow `start`.
// Each square is the first ".gif" from the scan position; its name runs from just after the
// nearest '/' before the ".gif" (from the start of the page when there is none). The next search
// starts at the end of the line on which the name starts, so any further image on that line is
// passed over. False when the images run out.
bool scan_grid(std::string_view page, std::size_t start, std::vector<unsigned char>& numbers) {
  std::size_t scan = start;
  // The slash search keeps what it has seen: every '/' before `swept` has been looked at and the
  // last of them is `last_slash`, so the page is walked once however far back the slashes are.
  std::size_t swept = 0;
  std::size_t last_slash = NONE;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const std::size_t gif = find_text(page, scan, ".gif");
    if (gif == NONE) return false;
    std::size_t slash = NONE;
    if (gif >= swept) {
      for (; swept < gif; ++swept) {
        if (page[swept] == '/') last_slash = swept;
      }
      slash = last_slash;
    } else if (gif > 0) {
      // The scan fell back to an earlier line (a name reaching back over a line end). This
      // happens at most once: the scan settles on that line just below.
      slash = page.rfind('/', gif - 1);
    }
    const std::size_t name = slash == NONE ? 0 : slash + 1;
    numbers[i] = square_number(page, name);
    const std::size_t next = line_end(page, name);
    if (next == scan) {
      // The next search would start where this one did and find the same image again, and so
      // would every one after it.
      std::fill(numbers.begin() + static_cast<std::ptrdiff_t>(i) + 1, numbers.end(), numbers[i]);
      break;
    }
    scan = next;
  }
  return true;
}

// Writes the entries of one clue list. Every clue runs from a "<B>" to the next "<br>" (either in
// any letter case); its entry is that text without markup, the number at its head included. A
// number that the list skips gets an empty entry. The walk ends with the clue whose "<B>" is at or
// after `last_clue`. `search` is where the first "<B>" search starts; on success it is left just
// past the last clue's "<br>".
bool walk_clues(std::string_view page, std::size_t& search, std::size_t last_clue, ClueStream& clues,
                Messages& messages) {
  std::int16_t expected = 1;
  bool at_last = false;
  while (!at_last) {
    const std::size_t open = find_text_nocase(page, search, "<B>");
    if (open == NONE) {
      refuse(messages, "Error reading file G");
      return false;
    }
    at_last = open >= last_clue;
    const std::size_t text = open + 3;
    const std::size_t close = find_text_nocase(page, text, "<br>");
    if (close == NONE) {
      refuse(messages, "Error reading file H");
      return false;
    }
    const std::string entry = strip_markup(page.substr(text, close - text));
    const std::int16_t number = low_word(read_long(entry));
    if (number > expected && !put_empty_entries(clues, static_cast<std::size_t>(number - expected), messages.refusal)) {
      return false;
    }
    put_entry(clues, entry);
    expected = static_cast<std::int16_t>(number + 1);  // wraps from 32767 to -32768
    search = close + 4;
  }
  return true;
}

// One clue list: its heading is the first `heading` from `search`, it ends at the first "</TD>"
// after the heading, and its last clue is the nearest "<B>" at or before that "</TD>". The first
// clue search starts `skip` bytes into the heading (1 keeps a bold heading from being taken for a
// clue). On success `search` is left just past the list's last "<br>".
bool write_clue_list(std::string_view page, std::string_view heading, std::size_t skip, std::size_t& search,
                     ClueStream& clues, Messages& messages) {
  const std::size_t head = find_text(page, search, heading);
  if (head == NONE) {
    refuse(messages, "Error reading file D");
    return false;
  }
  const std::size_t end = find_text(page, head, "</TD>");
  if (end == NONE) {
    refuse(messages, "Error reading file E");
    return false;
  }
  const std::size_t last_clue = find_text_back_nocase(page, end, "<B>");
  if (last_clue == NONE) {
    refuse(messages, "Error reading file F");
    return false;
  }
  search = head + skip;
  return walk_clues(page, search, last_clue, clues, messages);
}

}  // namespace

std::size_t find_text(std::string_view page, std::size_t from, std::string_view pattern) {
  return find_forward(page, from, pattern, false);
}

std::size_t find_text_nocase(std::string_view page, std::size_t from, std::string_view pattern) {
  return find_forward(page, from, pattern, true);
}

std::size_t find_text_back_nocase(std::string_view page, std::size_t from, std::string_view pattern) {
  const std::size_t page_length = page.size();
  if (pattern.empty() || from >= page_length) return NONE;  // the end of the page reads as a NUL
  for (std::size_t p = from + 1; p-- > 0;) {
    if (page[p] == '\0') return NONE;
    if (page[p] == pattern[0] && matches_at(page, p, pattern, true)) return p;
  }
  return NONE;
}

int import_times(std::string_view in, std::string& out, Messages& messages) {
  const Variant* variant = nullptr;
  for (const Variant& v : VARIANTS) {
    if (find_text(in, 0, v.heading) != NONE) {
      variant = &v;
      break;
    }
  }
  if (variant == nullptr) {
    refuse(messages, "This probably isn't a London Times file. Aborting");
    return -1;
  }

  const std::size_t h1 = find_text(in, 0, "<H1>");
  if (h1 == NONE) {
    refuse(messages, "Error reading file A");
    return -1;
  }
  // The title line runs to its LF (or a NUL) whatever tags it holds; it is taken whole, then
  // stripped of markup and cut to fit the title field. A title start beyond the end of the page
  // gives an empty title.
  std::string_view title_line;
  const std::size_t title_start = h1 + variant->title_offset;
  if (title_start < in.size()) {
    std::size_t end = title_start;
    while (end < in.size() && in[end] != '\n' && in[end] != '\0') ++end;
    title_line = in.substr(title_start, end - title_start);
  }
  std::string title = strip_markup(title_line);
  if (title.size() > TITLE_CHARS) title.resize(TITLE_CHARS);
  notef(messages, "'%s'", title.c_str());

  // The grid is the second table of the page.
  const std::size_t squares = static_cast<std::size_t>(variant->size) * static_cast<std::size_t>(variant->size);
  const std::size_t outer_table = find_text(in, 0, "<TABLE");
  if (outer_table == NONE) {
    refuse(messages, "Error reading file B");
    return -1;
  }
  const std::size_t grid_table = find_text(in, outer_table + 1, "<TABLE");
  if (grid_table == NONE) {
    refuse(messages, "Error reading file C");
    return -1;
  }
  std::vector<unsigned char> numbers(squares, 0);
  if (!scan_grid(in, grid_table, numbers)) {
    refuse(messages, "Error reading file H");
    return -1;
  }
  const std::vector<unsigned char> no_solution(squares, ' ');  // the page carries no solution
  const std::string notes = title + std::string(NOTES_SUFFIX);
  const RecordParts parts{title, title, notes, variant->size, variant->size, numbers, no_solution};
  const bool written = write_crossword_db(out, parts, [&](ClueStream& clues) {
    mark_across(clues);
    std::size_t search = 0;
    if (!write_clue_list(in, "Across", 0, search, clues, messages)) return false;
    mark_down(clues);
    return write_clue_list(in, "<B>Down</B>", 1, search, clues, messages);
  });
  return written ? 0 : -1;
}
