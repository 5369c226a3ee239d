// Generated puzzle files for timing Kestrel: a USA Today export with a long clue list, a CWE file
// with long clue lines, a Times page padded with markup, an XD file with very long clues, an ipuz
// file with long clue lists, a JPZ document, an Across Lite text file with long clues and a
// Guardian crossword JSON file with many entries, an XWord Info crossword with long clue lists, a New
// York Times crossword JSON file with many clues, an Exolve file with long clues and annotations,
// each of
// an exact size in bytes, a 21 x 21 binary puzzle, and a large crossword database for
// kestrel-show. Every puzzle converts (the ipuz file with a warning). Shared by make_inputs and
// the benchmarks; only the C++ standard library is used, so either builds on its own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bench_inputs {

// The smallest text input made: room for the grid, the Times page's tables and a few clues. Smaller
// requests get this size.
constexpr std::size_t MIN_TEXT_SIZE = 64 * 1024;

// A grid of the usual shape of a big crossword: black squares where row and column are both
// 1 or both 3 (mod 4), every other square a letter.
inline bool is_black(int row, int col) {
  return (row % 4 == 1 && col % 4 == 1) || (row % 4 == 3 && col % 4 == 3);
}

inline char letter_at(int row, int col) { return static_cast<char>('A' + (row * 5 + col * 3) % 26); }

// One square of a numbered grid.
struct Square {
  bool black = false;
  int number = 0;  // 0 when the square begins no word
  bool across = false;
  bool down = false;
};

// The grid numbered in reading order: a square begins an across (down) word when the square
// before it is the edge or black and the square after it is a letter.
inline std::vector<Square> numbered_grid(int size) {
  std::vector<Square> grid(static_cast<std::size_t>(size * size));
  auto black = [size](int r, int c) { return r < 0 || c < 0 || r >= size || c >= size || is_black(r, c); };
  int next = 1;
  for (int r = 0; r < size; ++r) {
    for (int c = 0; c < size; ++c) {
      Square& s = grid[static_cast<std::size_t>(r * size + c)];
      s.black = black(r, c);
      if (s.black) continue;
      s.across = black(r, c - 1) && !black(r, c + 1);
      s.down = black(r - 1, c) && !black(r + 1, c);
      if (s.across || s.down) s.number = next++;
    }
  }
  return grid;
}

// Clue text of exactly `length` bytes (no line end), made of ordinary words with a few in italics
// so that the markup stripping has work to do. `seed` varies the words from clue to clue.
inline std::string clue_text(std::size_t length, unsigned seed, bool markup) {
  static constexpr std::string_view WORDS[] = {
      "Bird", "of", "prey", "that", "hovers", "over", "open", "ground", "before", "it",
      "drops", "on", "a", "vole", "in", "the", "long", "grass", "near", "river"};
  std::string text;
  unsigned k = seed;
  while (text.size() < length) {
    if (!text.empty()) text += ' ';
    const std::string_view word = WORDS[k++ % (sizeof WORDS / sizeof WORDS[0])];
    if (markup && k % 7 == 0) {
      text += "<i>";
      text += word;
      text += "</i>";
    } else {
      text += word;
    }
  }
  text.resize(length);
  // A cut may leave a tag half written or end on a blank; neither belongs in a clue.
  const std::size_t open = text.rfind('<');
  if (open != std::string::npos && text.find('>', open) == std::string::npos) {
    text.replace(open, std::string::npos, length - open, 'x');
  }
  if (!text.empty() && text.back() == ' ') text.back() = 'x';
  return text;
}

// Clue numbers count 1, 2, 3, ... and start again at 1 before reaching the 16-bit limit, so a
// list never skips a number: no empty entries however long it grows.
inline int clue_number(std::size_t index) { return static_cast<int>(index % 32000) + 1; }

// Appends clue lines, each made by `line(index, length)` with its line end, until `out` holds
// `end` bytes exactly. Lines are `typical` bytes long; the last one or two take up the rest.
template <typename MakeLine>
void fill_lines(std::string& out, std::size_t end, std::size_t typical, std::size_t& index, MakeLine line) {
  while (out.size() < end) {
    const std::size_t left = end - out.size();
    std::size_t length = typical;
    if (left < 2 * typical) length = left > typical + 40 ? left / 2 : left;  // no stub of a line at the end
    out += line(index++, length);
  }
}

// A clue line "D,n,text\n" of exactly `length` bytes (at least 12).
inline std::string usatoday_line(char direction, std::size_t index, std::size_t length) {
  std::string line(1, direction);
  line += ',';
  line += std::to_string(clue_number(index));
  line += ',';
  line += clue_text(length - line.size() - 1, static_cast<unsigned>(index), true);
  line += '\n';
  return line;
}

// A USA Today export of `size` bytes (at least MIN_TEXT_SIZE): a 15 x 15 grid, then across and down
// clue lines in equal shares of the rest.
inline std::string usatoday_file(std::size_t size) {
  size = std::max(size, MIN_TEXT_SIZE);
  constexpr int N = 15;
  const std::vector<Square> grid = numbered_grid(N);
  std::string f = "USA Today Crossword \"Kestrel timing\" - generated\n15,15\n";
  for (int r = 0; r < N; ++r) {
    for (int c = 0; c < N; ++c) {
      const Square& s = grid[static_cast<std::size_t>(r * N + c)];
      f += s.black ? "-1" : std::to_string(s.number);
      f += c + 1 < N ? ',' : '\n';
    }
  }
  for (int r = 0; r < N; ++r) {
    for (int c = 0; c < N; ++c) {
      if (!is_black(r, c)) f += letter_at(r, c);
      f += c + 1 < N ? ',' : '\n';
    }
  }
  const std::size_t half = f.size() + (size - f.size()) / 2;
  std::size_t index = 0;
  fill_lines(f, half, 60, index, [](std::size_t i, std::size_t len) { return usatoday_line('A', i, len); });
  index = 0;
  fill_lines(f, size, 60, index, [](std::size_t i, std::size_t len) { return usatoday_line('D', i, len); });
  return f;
}

// A CWE clue line "n text\n" of exactly `length` bytes.
inline std::string cwe_line(std::size_t index, std::size_t length) {
  std::string line = std::to_string(clue_number(index));
  line += ' ';
  line += clue_text(length - line.size() - 1, static_cast<unsigned>(index), false);
  line += '\n';
  return line;
}

// A CWE file of `size` bytes (at least MIN_TEXT_SIZE): the 16-byte header, a 15 x 15 grid of letters
// and '#', a line of preamble, then long clue lines under ACROSS and DOWN.
inline std::string cwe_file(std::size_t size) {
  size = std::max(size, MIN_TEXT_SIZE);
  constexpr int N = 15;
  std::string f(16, '\0');
  f[0] = static_cast<char>(N);
  f[1] = static_cast<char>(N);
  for (int r = 0; r < N; ++r) {
    for (int c = 0; c < N; ++c) f += is_black(r, c) ? '#' : letter_at(r, c);
  }
  f += "Kestrel timing puzzle, generated\nACROSS\n";
  const std::size_t half = f.size() + (size - f.size()) / 2;
  std::size_t index = 0;
  fill_lines(f, half - 5, 250, index, cwe_line);
  f += "DOWN\n";
  index = 0;
  fill_lines(f, size, 250, index, cwe_line);
  return f;
}

inline std::string times_image(const Square& s) {
  if (s.black) return "black";
  return s.number == 0 ? "empty" : std::to_string(s.number);
}

// The end of a Times page: the outer table, the grid table with one image line per square, and the
// two clue lists, each clue from "<B>" to "<br>".
inline std::string times_tail() {
  constexpr int N = 15;
  const std::vector<Square> grid = numbered_grid(N);
  std::string t = "<TABLE WIDTH=\"100%\"><TR><TD VALIGN=top>\n<TABLE CELLSPACING=0 CELLPADDING=0>\n";
  for (int r = 0; r < N; ++r) {
    t += "<TR>\n";
    for (int c = 0; c < N; ++c) {
      t += "<TD><IMG SRC=\"/crossword/images/" + times_image(grid[static_cast<std::size_t>(r * N + c)]) +
           ".gif\" WIDTH=20 HEIGHT=20></TD>\n";
    }
    t += "</TR>\n";
  }
  t += "</TABLE>\n</TD>\n";
  for (const bool across : {true, false}) {
    t += across ? "<TD VALIGN=top><B>Across</B><BR>\n" : "<TD VALIGN=top><B>Down</B><BR>\n";
    for (const Square& s : grid) {
      if (across ? !s.across : !s.down) continue;
      t += "<B>" + std::to_string(s.number) + "</B> " +
           clue_text(24 + static_cast<std::size_t>(s.number % 9) * 3, static_cast<unsigned>(s.number), true) +
           " (" + std::to_string(3 + s.number % 9) + ")<br>\n";
    }
    t += "</TD>\n";
  }
  t += "</TR></TABLE>\n</BODY></HTML>\n";
  return t;
}

// A Times page of `size` bytes (at least MIN_TEXT_SIZE): the variant heading and the title near the
// top, then paragraphs of filler markup, then the grid and the clue lists. The filler holds none of
// the texts the page is searched for ("<TABLE", ".gif", "Across", "<B>", "</TD>", "<H1>").
inline std::string times_page(std::size_t size) {
  size = std::max(size, MIN_TEXT_SIZE);
  std::string p =
      "<HTML>\n<HEAD><TITLE>The Times Crossword</TITLE></HEAD>\n<BODY>\n<H1>No. 24,680 Kestrel timing</H1>\n";
  const std::string tail = times_tail();
  const std::size_t filler_end = size - tail.size();
  constexpr std::string_view FILLER = "<P><FONT SIZE=2>Yesterday's solution and today's notes, filler text</FONT></P>\n";
  while (p.size() + FILLER.size() <= filler_end) p += FILLER;
  if (p.size() < filler_end) {
    p.append(filler_end - p.size() - 1, ' ');
    p += '\n';
  }
  return p + tail;
}

// A 21 x 21 binary puzzle: the 52-byte header ("ACROSS&DOWN" at byte 2, unscrambled), the solution,
// the player's empty grid, title, author, copyright, one clue per word (by number, across before
// down) and the notes.
inline std::string puz_file() {
  constexpr int N = 21;
  const std::vector<Square> grid = numbered_grid(N);
  std::string solution;
  std::string player;
  for (int r = 0; r < N; ++r) {
    for (int c = 0; c < N; ++c) {
      solution += is_black(r, c) ? '.' : letter_at(r, c);
      player += is_black(r, c) ? '.' : '-';
    }
  }
  std::vector<std::string> clues;
  for (const Square& s : grid) {
    const auto n = static_cast<unsigned>(s.number);
    if (s.across) clues.push_back(clue_text(20 + n % 11 * 2, n, false));
    if (s.down) clues.push_back(clue_text(18 + n % 13 * 2, n + 5, false));
  }
  std::string f(52, '\0');
  f.replace(2, 12, std::string("ACROSS&DOWN\0", 12));
  f[14] = 1;  // solution present
  f[44] = static_cast<char>(N);
  f[45] = static_cast<char>(N);
  f[46] = static_cast<char>(clues.size() & 0xFF);
  f[47] = static_cast<char>(clues.size() >> 8);
  f[48] = 1;
  f += solution;
  f += player;
  for (const std::string& s : {std::string("Kestrel Timing Sunday Puzzle"), std::string("A. Setter"),
                               std::string("(c) Kestrel")}) {
    f += s;
    f += '\0';
  }
  for (const std::string& c : clues) {
    f += c;
    f += '\0';
  }
  f += '\0';  // no notes
  return f;
}

// XD clue text of exactly `length` bytes: ordinary words, every seventh one in italics as XD marks
// them ({/word/}), and now and then a line break ('\\').
inline std::string xd_clue_text(std::size_t length, unsigned seed) {
  static constexpr std::string_view WORDS[] = {
      "Bird", "of", "prey", "that", "hovers", "over", "open", "ground", "before", "it",
      "drops", "on", "a", "vole", "in", "the", "long", "grass", "near", "river"};
  std::string text;
  unsigned k = seed;
  while (text.size() < length) {
    if (!text.empty()) text += k % 50 == 0 ? '\\' : ' ';
    const std::string_view word = WORDS[k++ % (sizeof WORDS / sizeof WORDS[0])];
    if (k % 7 == 0) {
      text += "{/";
      text += word;
      text += "/}";
    } else {
      text += word;
    }
  }
  text.resize(length);
  // A cut may leave markup half written or end on a blank; neither belongs in a clue.
  const std::size_t open = text.rfind('{');
  if (open != std::string::npos && text.find('}', open) == std::string::npos) {
    text.replace(open, std::string::npos, length - open, 'x');
  }
  if (!text.empty() && (text.back() == ' ' || text.back() == '\\')) text.back() = 'x';
  return text;
}

// The answer of the word that starts at square (row, col), across or down.
inline std::string answer_at(const std::vector<Square>& grid, int size, int row, int col, bool across) {
  std::string word;
  while (row < size && col < size && !grid[static_cast<std::size_t>(row * size + col)].black) {
    word += letter_at(row, col);
    (across ? col : row) += 1;
  }
  return word;
}

// An XD file of `size` bytes (at least MIN_TEXT_SIZE) in the implicit form: metadata, a 15 x 15
// grid, and one clue line for each word of the grid, each clue so long that together they fill
// the file. Every clue is placed, so the whole text goes through to the database.
inline std::string xd_file(std::size_t size) {
  size = std::max(size, MIN_TEXT_SIZE);
  constexpr int N = 15;
  const std::vector<Square> grid = numbered_grid(N);
  std::string f = "Title: Kestrel timing\nAuthor: Generated\nCopyright: Kestrel\n\n\n";
  for (int r = 0; r < N; ++r) {
    for (int c = 0; c < N; ++c) f += is_black(r, c) ? '#' : letter_at(r, c);
    f += '\n';
  }
  f += "\n\n";
  // The clue lines without their texts, across then down, a blank line between the groups.
  std::vector<std::string> heads;
  std::vector<std::string> tails;
  for (const bool across : {true, false}) {
    std::string group = across ? "A" : "\nD";
    for (int r = 0; r < N; ++r) {
      for (int c = 0; c < N; ++c) {
        const Square& s = grid[static_cast<std::size_t>(r * N + c)];
        if (across ? !s.across : !s.down) continue;
        heads.push_back(group + std::to_string(s.number) + ". ");
        tails.push_back(" ~ " + answer_at(grid, N, r, c, across) + "\n");
        group = across ? "A" : "D";
      }
    }
  }
  std::size_t fixed = f.size();
  for (std::size_t i = 0; i < heads.size(); ++i) fixed += heads[i].size() + tails[i].size();
  const std::size_t text_bytes = size - fixed;
  for (std::size_t i = 0; i < heads.size(); ++i) {
    const std::size_t share = text_bytes / heads.size() + (i < text_bytes % heads.size() ? 1 : 0);
    f += heads[i];
    f += xd_clue_text(share, static_cast<unsigned>(i));
    f += tails[i];
  }
  return f;
}

// An Exolve file of `size` bytes (at least MIN_TEXT_SIZE) as setters write them: a titled block
// with a comment, a 15 x 15 grid with a blank between squares, and one clue line for
// each word of the grid, in number order, each with its enumeration, its answer in brackets and an
// annotation that holds a parenthesis of its own. The clue texts (every seventh word in italics)
// and the annotations share the file's bytes three to one; every clue is placed, so the whole clue
// text goes through to the database and every annotation is read past.
inline std::string exolve_file(std::size_t size) {
  size = std::max(size, MIN_TEXT_SIZE);
  constexpr int N = 15;
  const std::vector<Square> grid = numbered_grid(N);
  std::string f =
      "exolve-begin\n  exolve-title: Kestrel timing # generated\n  exolve-setter: Generated\n"
      "  exolve-copyright: Kestrel\n  exolve-width: 15\n  exolve-height: 15\n  exolve-grid:\n";
  for (int r = 0; r < N; ++r) {
    f += "   ";
    for (int c = 0; c < N; ++c) {
      f += ' ';
      f += is_black(r, c) ? '.' : letter_at(r, c);
    }
    f += '\n';
  }
  // The clue lines without their texts and annotations, across then down.
  std::vector<std::string> heads;
  std::vector<std::string> middles;
  for (const bool across : {true, false}) {
    bool first = true;
    for (int r = 0; r < N; ++r) {
      for (int c = 0; c < N; ++c) {
        const Square& s = grid[static_cast<std::size_t>(r * N + c)];
        if (across ? !s.across : !s.down) continue;
        const std::string answer = answer_at(grid, N, r, c, across);
        heads.push_back(std::string(first ? (across ? "  exolve-across:\n" : "  exolve-down:\n") : "") + "    " +
                        std::to_string(s.number) + " ");
        middles.push_back(" (" + std::to_string(answer.size()) + ") [" + answer + "] ");
        first = false;
      }
    }
  }
  constexpr std::string_view END = "exolve-end\n";
  std::size_t fixed = f.size() + END.size();
  for (std::size_t i = 0; i < heads.size(); ++i) fixed += heads[i].size() + middles[i].size() + 1;
  const std::size_t text_bytes = size - fixed;
  const auto words = [](std::size_t length, unsigned seed) { return clue_text(length, seed, true); };
  for (std::size_t i = 0; i < heads.size(); ++i) {
    const std::size_t share = text_bytes / heads.size() + (i < text_bytes % heads.size() ? 1 : 0);
    const std::size_t clue = share * 3 / 4;
    f += heads[i];
    f += words(clue, static_cast<unsigned>(i));
    f += middles[i];
    std::string annotation = words(share - clue, static_cast<unsigned>(i) + 3);
    if (annotation.size() > 8) annotation.replace(annotation.size() / 2, 3, "(4)");
    f += annotation;
    f += '\n';
  }
  f += END;
  return f;
}

// An Across Lite text file of `size` bytes (at least MIN_TEXT_SIZE), version 2, UTF-8: a 15 x 15
// grid with a rebus marker and circled squares, then one clue line for each word of the grid, in
// number order, each clue so long that together they fill the file. Every clue is placed, so the
// whole text goes through to the database.
inline std::string across_lite_file(std::size_t size) {
  size = std::max(size, MIN_TEXT_SIZE);
  constexpr int N = 15;
  const std::vector<Square> grid = numbered_grid(N);
  std::string f =
      "<ACROSS PUZZLE V2>\n<TITLE>\n\tKestrel timing \xE2\x80\x94 generated\n<AUTHOR>\n\tGenerated\n"
      "<COPYRIGHT>\n\tKestrel\n<SIZE>\n\t15x15\n<GRID>\n";
  for (int r = 0; r < N; ++r) {
    f += '\t';
    for (int c = 0; c < N; ++c) {
      if (is_black(r, c)) {
        f += '.';
      } else if (r == 7 && c == 7) {
        f += '1';  // the rebus square
      } else {
        const char letter = letter_at(r, c);
        f += r == c ? static_cast<char>(letter - 'A' + 'a') : letter;  // circled on the diagonal
      }
    }
    f += '\n';
  }
  f += "<REBUS>\n\tMARK;\n\t1:KESTREL:K\n";
  std::size_t across = 0;
  std::size_t down = 0;
  for (const Square& s : grid) {
    across += s.across ? 1 : 0;
    down += s.down ? 1 : 0;
  }
  constexpr std::string_view ACROSS = "<ACROSS>\n";
  constexpr std::string_view DOWN = "<DOWN>\n";
  constexpr std::string_view LEAD = "\tCaf\xC3\xA9 \xE2\x80\x9C";  // each clue starts with some UTF-8
  constexpr std::string_view TAIL = "\xE2\x80\x9D\n";
  const std::size_t clues = across + down;
  const std::size_t fixed = f.size() + ACROSS.size() + DOWN.size() + clues * (LEAD.size() + TAIL.size());
  std::size_t text_left = size - fixed;
  f += ACROSS;
  for (std::size_t i = 0; i < clues; ++i) {
    if (i == across) f += DOWN;
    const std::size_t share = text_left / (clues - i);
    f += LEAD;
    f += clue_text(share, static_cast<unsigned>(i), true);
    f += TAIL;
    text_left -= share;
  }
  return f;
}

// The smallest ipuz file made: room for its 100 x 100 grids and some clues.
constexpr std::size_t MIN_IPUZ_SIZE = 128 * 1024;

// The ipuz grid: a 100 x 100 lattice, blocks where row and column are both odd, so that every even
// row is one across word and every even column one down word: 99 clue numbers in all.
constexpr int IPUZ_SIDE = 100;
inline bool ipuz_black(int row, int col) { return row % 2 == 1 && col % 2 == 1; }

// Clue text for ipuz: ordinary words with italics, an entity, and letters beyond ASCII both as
// UTF-8 and as JSON escapes.
inline std::string ipuz_clue_text(std::size_t length, unsigned seed) {
  std::string text = clue_text(length, seed, true);
  if (seed % 3 == 0) text += " &amp; caf\u00e9";
  if (seed % 5 == 0) text += " \\u201cna\\u00efve\\u201d";
  return text;
}

// An across clue as the clue-object producers write it: number, text, enumeration and every
// square of the word (1-based [column, row]).
inline std::string ipuz_across_clue(std::size_t index) {
  const int word = static_cast<int>(index % (IPUZ_SIDE / 2));  // the word of row 2 * word
  const int number = word == 0 ? 1 : IPUZ_SIDE / 2 + word;
  std::string c = "{\"number\": " + std::to_string(number) + ", \"clue\": \"" +
                  ipuz_clue_text(40 + index % 30, static_cast<unsigned>(index)) + "\", \"enumeration\": \"" +
                  std::to_string(IPUZ_SIDE) + "\", \"cells\": [";
  for (int col = 1; col <= IPUZ_SIDE; ++col) {
    c += col > 1 ? ", [" : "[";
    c += std::to_string(col) + ", " + std::to_string(2 * word + 1) + "]";
  }
  return c + "]}";
}

// A down clue as the [number, text] producers write it.
inline std::string ipuz_down_clue(std::size_t index) {
  std::string c = "[";
  c += std::to_string(index % (IPUZ_SIDE / 2) + 1);
  c += ", \"";
  c += ipuz_clue_text(40 + index % 30, static_cast<unsigned>(index) + 7);
  return c + "\"]";
}

// An ipuz file of `size` bytes (at least MIN_IPUZ_SIZE): the 100 x 100 lattice's puzzle grid (clue
// numbers, 0 for the other squares, "#", some squares as styled objects) and solution grid, then
// an Across list of clue objects with their cells and a Down list of [number, text] pairs, each
// taking half the rest. The lists are far longer than the grid has numbers: numbers come round
// again and again, and the conversion warns that the clues whose slot was taken were left out.
inline std::string ipuz_file(std::size_t size) {
  size = std::max(size, MIN_IPUZ_SIZE);
  std::string f =
      "{\"version\": \"http://ipuz.org/v2\", \"kind\": [\"http://ipuz.org/crossword#1\"],\n"
      "\"title\": \"Kestrel timing &amp; <i>ipuz</i>\", \"author\": \"Kestrel\", \"copyright\": \"\u00a9 Kestrel\",\n"
      "\"dimensions\": {\"width\": 100, \"height\": 100}, \"block\": \"#\", \"empty\": 0,\n\"puzzle\": [\n";
  int next = 1;
  for (int r = 0; r < IPUZ_SIDE; ++r) {
    f += '[';
    for (int c = 0; c < IPUZ_SIDE; ++c) {
      if (c > 0) f += ", ";
      const bool starts = (r == 0 && c % 2 == 0) || (c == 0 && r % 2 == 0);
      if (ipuz_black(r, c)) {
        f += "\"#\"";
      } else if (!starts) {
        f += '0';
      } else if (next % 7 == 0) {
        f += "{\"cell\": " + std::to_string(next++) + ", \"style\": {\"shapebg\": \"circle\"}}";
      } else {
        f += std::to_string(next++);
      }
    }
    f += r + 1 < IPUZ_SIDE ? "],\n" : "]],\n\"solution\": [\n";
  }
  for (int r = 0; r < IPUZ_SIDE; ++r) {
    f += '[';
    for (int c = 0; c < IPUZ_SIDE; ++c) {
      if (c > 0) f += ", ";
      f += ipuz_black(r, c) ? std::string("\"#\"") : std::string("\"") + letter_at(r, c) + '"';
    }
    f += r + 1 < IPUZ_SIDE ? "],\n" : "]],\n\"clues\": {\"Across\": [\n";
  }
  constexpr std::string_view BETWEEN = "],\n\"Down\": [\n";
  constexpr std::string_view END = "]}}\n";
  // Appends clues one to a line while they fit before `end`; JSON blanks take up the rest.
  const auto fill = [&f](std::size_t end, std::string (*clue)(std::size_t)) {
    for (std::size_t i = 0;; ++i) {
      const std::string line = (i > 0 ? ",\n" : "") + clue(i);
      if (f.size() + line.size() > end) break;
      f += line;
    }
    f.append(end - f.size(), ' ');
  };
  const std::size_t rest = size - f.size() - BETWEEN.size() - END.size();
  fill(f.size() + rest / 2, ipuz_across_clue);
  f += BETWEEN;
  fill(size - END.size(), ipuz_down_clue);
  return f + std::string(END);
}

// One entry of a Guardian crossword as the newspaper writes it: the word starting at (row, col)
// of a 15 x 15 grid, its clue (markup, an entity, letters beyond ASCII) and its answer.
inline std::string guardian_entry(const std::vector<Square>& grid, int row, int col, bool across, std::size_t index) {
  const Square& s = grid[static_cast<std::size_t>(row * 15 + col)];
  const std::string answer = answer_at(grid, 15, row, col, across);
  const std::string id = std::to_string(s.number) + (across ? "-across" : "-down");
  return "{\"id\": \"" + id + "\", \"number\": " + std::to_string(s.number) + ", \"humanNumber\": \"" +
         std::to_string(s.number) + "\", \"clue\": \"" + ipuz_clue_text(40 + index % 30, static_cast<unsigned>(index)) +
         " (" + std::to_string(answer.size()) + ")\", \"direction\": \"" + (across ? "across" : "down") +
         "\", \"length\": " + std::to_string(answer.size()) + ", \"group\": [\"" + id +
         "\"], \"position\": {\"x\": " + std::to_string(col) + ", \"y\": " + std::to_string(row) +
         "}, \"separatorLocations\": {}, \"solution\": \"" + answer + "\"}";
}

// A Guardian crossword JSON file of `size` bytes (at least MIN_TEXT_SIZE), laid out as the
// newspaper serves one: name, creator, the entries, then the dimensions of its 15 x 15 grid. The
// entries go round the grid's words again and again until they fill the file: every word after its
// first round is a clue for a number already taken, and the conversion warns that those were left
// out.
inline std::string guardian_file(std::size_t size) {
  size = std::max(size, MIN_TEXT_SIZE);
  constexpr int N = 15;
  const std::vector<Square> grid = numbered_grid(N);
  std::vector<std::pair<int, bool>> words;  // the square each word starts on, and whether across
  for (int i = 0; i < N * N; ++i) {
    const Square& s = grid[static_cast<std::size_t>(i)];
    if (s.across) words.emplace_back(i, true);
    if (s.down) words.emplace_back(i, false);
  }
  std::string f =
      "{\"id\": \"crosswords/cryptic/1\", \"number\": 1, \"name\": \"Kestrel timing &amp; <i>Guardian</i>\",\n"
      "\"creator\": {\"name\": \"Kestrel\", \"webUrl\": \"https://example.com/kestrel\"}, \"date\": 1508198400000,\n"
      "\"entries\": [\n";
  constexpr std::string_view END =
      "],\n\"solutionAvailable\": true, \"dimensions\": {\"cols\": 15, \"rows\": 15}, \"crosswordType\": \"cryptic\"}\n";
  for (std::size_t i = 0;; ++i) {
    const auto [square, across] = words[i % words.size()];
    const std::string line = (i > 0 ? ",\n" : "") + guardian_entry(grid, square / N, square % N, across, i);
    if (f.size() + line.size() + END.size() > size) break;
    f += line;
  }
  f.append(size - END.size() - f.size(), ' ');
  return f + std::string(END);
}

// An XWord Info crossword JSON file of `size` bytes (at least MIN_TEXT_SIZE), laid out as the
// archive keeps one, its members in alphabetical order: the answers, the clue lists, the 21 x 21
// grid with its numbers and circles, then its size. The clue lists go round the grid's words again
// and again until they fill the file: every clue after the first round is for a number already
// taken, and the conversion warns that those were left out.
inline std::string xwordinfo_file(std::size_t size) {
  size = std::max(size, MIN_TEXT_SIZE);
  constexpr int N = 21;
  const std::vector<Square> grid = numbered_grid(N);
  std::string answers[2];
  std::vector<std::pair<int, int>> words[2];  // the square each word starts on, and its number
  for (int i = 0; i < N * N; ++i) {
    const Square& s = grid[static_cast<std::size_t>(i)];
    for (const bool across : {true, false}) {
      if (!(across ? s.across : s.down)) continue;
      std::string& list = answers[across ? 0 : 1];
      list += (list.empty() ? "\"" : ", \"") + answer_at(grid, N, i / N, i % N, across) + "\"";
      words[across ? 0 : 1].emplace_back(i, s.number);
    }
  }
  std::string f = "{\"acrossmap\": null, \"admin\": false, \"answers\": {\"across\": [" + answers[0] +
                  "], \"down\": [" + answers[1] +
                  "]}, \"author\": \"Kestrel\", \"autowrap\": null, \"bbars\": null, \"circles\": [";
  for (int i = 0; i < N * N; ++i) f += i == 0 ? "0" : (i % 17 == 0 ? ", 1" : ", 0");
  f += "], \"clues\": {\"across\": [";
  std::string tail = "]}, \"copyright\": \"2026, Kestrel\", \"date\": \"12/16/2026\", \"dow\": \"Wednesday\", "
                     "\"editor\": \"Kestrel\", \"grid\": [";
  for (int i = 0; i < N * N; ++i) {
    const Square& s = grid[static_cast<std::size_t>(i)];
    tail += i == 0 ? "\"" : ", \"";
    tail += s.black ? std::string(".") : std::string(1, letter_at(i / N, i % N)) + (i % 29 == 0 ? "EA" : "");
    tail += "\"";
  }
  tail += "], \"gridnums\": [";
  for (int i = 0; i < N * N; ++i) tail += (i == 0 ? "" : ", ") + std::to_string(grid[static_cast<std::size_t>(i)].number);
  tail += "], \"jnotes\": null, \"notepad\": \"Read the circled letters<br />from top to bottom.\", "
          "\"publisher\": \"Kestrel\", \"shadecircles\": null, \"size\": {\"cols\": 21, \"rows\": 21}, "
          "\"title\": \"Kestrel timing &amp; <i>XWord Info</i>\", \"uniclue\": false}\n";
  constexpr std::string_view BETWEEN = "], \"down\": [";
  const std::size_t rest = size - f.size() - BETWEEN.size() - tail.size();
  const auto fill = [&f](std::size_t end, const std::vector<std::pair<int, int>>& list) {
    for (std::size_t i = 0;; ++i) {
      const std::string line = (i > 0 ? ",\n\"" : "\n\"") + std::to_string(list[i % list.size()].second) + ". " +
                               ipuz_clue_text(40 + i % 30, static_cast<unsigned>(i)) + "\"";
      if (f.size() + line.size() > end) break;
      f += line;
    }
    f.append(end - f.size(), ' ');
  };
  fill(f.size() + rest / 2, words[0]);
  f += BETWEEN;
  fill(size - tail.size(), words[1]);
  return f + tail;
}

// A New York Times crossword JSON file of `size` bytes (at least MIN_TEXT_SIZE), laid out as the
// web player loads one, the puzzle's members in alphabetical order: its 21 x 21 cells (a circle now
// and then, a rebus square, a digit with an accepted spelling), the clue lists, the clues, each
// with its squares and its text both formatted and plain, then the dimensions; the constructors,
// copyright and date after the puzzle. The clues go round the grid's words again and again until
// they fill the file: every clue after the first round is for a word already clued, and the
// conversion warns that those were left out.
inline std::string nyt_file(std::size_t size) {
  size = std::max(size, MIN_TEXT_SIZE);
  constexpr int N = 21;
  const std::vector<Square> grid = numbered_grid(N);
  std::string f = "{\"body\": [{\"board\": \"<svg></svg>\", \"cells\": [";
  for (int i = 0; i < N * N; ++i) {
    const Square& s = grid[static_cast<std::size_t>(i)];
    f += i == 0 ? "" : ", ";
    if (s.black) {
      f += "{}";
      continue;
    }
    const std::string letter(1, letter_at(i / N, i % N));
    f += "{\"answer\": \"" + (i % 97 == 5 ? "1" : letter + (i % 29 == 0 ? "EA" : "")) + "\"";
    if (s.number != 0) f += ", \"label\": \"" + std::to_string(s.number) + "\"";
    if (i % 97 == 5) f += ", \"moreAnswers\": {\"valid\": [\"" + letter + "NE\"]}";
    f += ", \"type\": " + std::string(i % 17 == 0 ? "2" : "1") + "}";
  }
  // Each word: its squares, its number and its direction.
  struct Word {
    std::string cells;
    int number;
    bool across;
  };
  std::vector<Word> words;
  for (int i = 0; i < N * N; ++i) {
    const Square& s = grid[static_cast<std::size_t>(i)];
    for (const bool across : {true, false}) {
      if (!(across ? s.across : s.down)) continue;
      Word w{"", s.number, across};
      for (int row = i / N, col = i % N; row < N && col < N && !grid[static_cast<std::size_t>(row * N + col)].black;
           (across ? col : row) += 1) {
        w.cells += (w.cells.empty() ? "" : ", ") + std::to_string(row * N + col);
      }
      words.push_back(std::move(w));
    }
  }
  constexpr std::string_view TAIL =
      "], \"dimensions\": {\"height\": 21, \"width\": 21}}], \"constructors\": [\"Kestrel\", \"Timing\"], "
      "\"copyright\": \"2026\", \"editor\": \"Kestrel\", \"publicationDate\": \"2026-12-16\"}\n";
  // The clues first, to know how many the lists name; the lists take a share of the room.
  std::string clues;
  std::size_t count = 0;
  std::size_t lists_size = 64;
  for (;; ++count) {
    const Word& w = words[count % words.size()];
    const auto seed = static_cast<unsigned>(count);
    const std::string clue = std::string(count > 0 ? ",\n" : "\n") + "{\"cells\": [" + w.cells +
                             "], \"direction\": \"" + (w.across ? "Across" : "Down") + "\", \"label\": \"" +
                             std::to_string(w.number) + "\", \"text\": [{\"formatted\": \"" +
                             ipuz_clue_text(30 + count % 20, seed) + "\", \"plain\": \"" +
                             clue_text(30 + count % 20, seed, false) + "\"}]}";
    const std::size_t list_entry = std::to_string(count).size() + 2;
    if (f.size() + lists_size + list_entry + clues.size() + clue.size() + 16 + TAIL.size() > size) break;
    clues += clue;
    lists_size += list_entry;
  }
  std::string across = "[";
  std::string down = "[";
  for (std::size_t k = 0; k < count; ++k) {
    std::string& list = words[k % words.size()].across ? across : down;
    list += (list.size() > 1 ? ", " : "") + std::to_string(k);
  }
  f += "], \"clueLists\": [{\"clues\": " + across + "], \"name\": \"Across\"}, {\"clues\": " + down +
       "], \"name\": \"Down\"}], \"clues\": [" + clues;
  f.append(size - TAIL.size() - f.size(), ' ');
  return f + std::string(TAIL);
}

// A PuzzleMe crossword JSON file of `size` bytes (at least MIN_TEXT_SIZE), laid out as the player
// loads one: the texts, the 21 x 21 box column by column, its clue numbers and a few circled
// squares, then the placed words, which go round the grid's words again and again until they fill
// the file: every word after the first round repeats a first square and direction, and the
// conversion warns that those clues were left out.
inline std::string puzzleme_file(std::size_t size) {
  size = std::max(size, MIN_TEXT_SIZE);
  constexpr int N = 21;
  const std::vector<Square> grid = numbered_grid(N);
  std::vector<std::pair<int, bool>> words;  // the square each word starts on, and its direction
  for (int i = 0; i < N * N; ++i) {
    const Square& s = grid[static_cast<std::size_t>(i)];
    if (s.across) words.emplace_back(i, true);
    if (s.down) words.emplace_back(i, false);
  }
  std::string f = "{\"title\": \"Kestrel timing &amp; <i>PuzzleMe</i>\", \"subtitle\": \"\", \"description\": \"\", "
                  "\"copyright\": \"\\u00a9 2026 Kestrel\", \"author\": \"Kestrel\", \"puzzleType\": \"CROSSWORD\", "
                  "\"w\": 21, \"h\": 21, \"box\": [";
  std::string numbers;
  for (int col = 0; col < N; ++col) {
    f += col == 0 ? "[" : ", [";
    numbers += col == 0 ? "[" : ", [";
    for (int row = 0; row < N; ++row) {
      const Square& s = grid[static_cast<std::size_t>(row * N + col)];
      f += row == 0 ? "" : ", ";
      if (s.black) {
        f += "\"\\u0000\"";
      } else {
        f += '"';
        f += letter_at(row, col);
        f += '"';
      }
      if (row > 0) numbers += ", ";
      numbers += std::to_string(s.number);
    }
    f += "]";
    numbers += "]";
  }
  f += "], \"clueNums\": [" + numbers + "], \"cellInfos\": [";
  for (int i = 0, n = 0; i < N * N; i += 17) {
    if (grid[static_cast<std::size_t>(i)].black) continue;
    f += (n++ == 0 ? "" : ", ") + std::string("{\"x\": ") + std::to_string(i % N) + ", \"y\": " + std::to_string(i / N) +
         ", \"isCircled\": true, \"isVoid\": false}";
  }
  f += "], \"placedWords\": [";
  constexpr std::string_view END = "], \"wordLengthsEnabled\": false}\n";
  for (std::size_t i = 0;; ++i) {
    const auto [square, across] = words[i % words.size()];
    const int row = square / N;
    const int col = square % N;
    const std::string answer = answer_at(grid, N, row, col, across);
    const std::string line = std::string(i > 0 ? ",\n" : "\n") + "{\"originalTerm\": \"" + answer +
                             "\", \"nBoxes\": " + std::to_string(answer.size()) + ", \"x\": " + std::to_string(col) +
                             ", \"y\": " + std::to_string(row) + ", \"acrossNotDown\": " + (across ? "true" : "false") +
                             ", \"clueNum\": \"" + std::to_string(grid[static_cast<std::size_t>(square)].number) +
                             "\", \"clue\": {\"clue\": \"" + ipuz_clue_text(40 + i % 30, static_cast<unsigned>(i)) +
                             "\"}, \"wordLens\": [" + std::to_string(answer.size()) + "]}";
    if (f.size() + line.size() + END.size() > size) break;
    f += line;
  }
  f.append(size - END.size() - f.size(), ' ');
  return f + std::string(END);
}

// A saved PuzzleMe page whose `rawc` (`length` characters) spends the whole of the key search's
// budget: every arrangement of the characters 'e' and 'y' is base64 of bytes that could be text,
// and it starts "ye" (reversed, the start of a JSON object's base64), so every prefix of every key
// passes its test and no key decodes to a puzzle.
inline std::string puzzleme_budget_page(std::size_t length) {
  std::string rawc = "ye";
  unsigned x = 1;
  while (rawc.size() < length) {
    x = x * 1103515245u + 12345u;
    rawc += (x >> 16) & 1 ? 'e' : 'y';
  }
  return "<!DOCTYPE html>\n<html><head><title>Kestrel timing</title>\n"
         "<script type=\"application/json\" id=\"params\">{\"puzzleId\": \"timing\", \"rawc\": \"" +
         rawc + "\"}</script>\n</head><body></body></html>\n";
}

// A JPZ clue text of exactly `length` bytes: words, some of them in <i> elements, never cut
// inside an element, padded at the end with letters.
inline std::string jpz_clue_text(std::size_t length, unsigned seed) {
  static constexpr std::string_view WORDS[] = {"Bird", "of", "prey", "that", "hovers", "over", "open", "ground",
                                               "before", "it", "drops", "on", "a", "vole", "in", "the", "long",
                                               "grass", "near", "river", "caf&#233;", "&amp;"};
  std::string text;
  std::string piece;
  for (unsigned k = seed;; ++k) {
    const std::string_view word = WORDS[k % (sizeof WORDS / sizeof WORDS[0])];
    piece = text.empty() ? "" : " ";
    if (k % 7 == 0) {
      piece += "<i>";
      piece += word;
      piece += "</i>";
    } else {
      piece += word;
    }
    if (text.size() + piece.size() > length) break;
    text += piece;
  }
  text.append(length - text.size(), 'x');
  return text;
}

// A JPZ document of `size` bytes (at least MIN_TEXT_SIZE): a 15 x 15 crossword with its cells and
// words, then one clue per word whose texts share the rest of the size.
inline std::string jpz_file(std::size_t size) {
  size = std::max(size, MIN_TEXT_SIZE);
  constexpr int N = 15;
  const std::vector<Square> grid = numbered_grid(N);
  std::string f =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<crossword-compiler-applet xmlns=\"http://crossword.info/xml/crossword-compiler-applet\">\n"
      "<rectangular-puzzle xmlns=\"http://crossword.info/xml/rectangular-puzzle\">\n"
      "<metadata><title>Kestrel timing</title><creator>Generated</creator><copyright>&#169; Kestrel</copyright></metadata>\n"
      "<crossword>\n<grid width=\"15\" height=\"15\">\n";
  std::vector<std::string> clue_heads;
  std::string words;
  for (const bool across : {true, false}) {
    for (int r = 0; r < N; ++r) {
      for (int c = 0; c < N; ++c) {
        const Square& s = grid[static_cast<std::size_t>(r * N + c)];
        if (across ? !s.across : !s.down) continue;
        const std::string id = std::to_string(s.number + (across ? 0 : 1000));
        int end = across ? c : r;
        while (end + 1 < N && !(across ? is_black(r, end + 1) : is_black(end + 1, c))) ++end;
        words += "<word id=\"" + id + "\" x=\"" + std::to_string(c + 1) + (across ? "-" + std::to_string(end + 1) : "") +
                 "\" y=\"" + std::to_string(r + 1) + (across ? "" : "-" + std::to_string(end + 1)) + "\"/>\n";
        clue_heads.push_back("<clue word=\"" + id + "\" number=\"" + std::to_string(s.number) + "\">");
      }
    }
    clue_heads.emplace_back();  // the end of a list
  }
  for (int r = 0; r < N; ++r) {
    for (int c = 0; c < N; ++c) {
      const Square& s = grid[static_cast<std::size_t>(r * N + c)];
      f += "<cell x=\"" + std::to_string(c + 1) + "\" y=\"" + std::to_string(r + 1) + "\"";
      if (s.black) {
        f += " type=\"block\"/>\n";
        continue;
      }
      f += " solution=\"";
      f += letter_at(r, c);
      f += "\"";
      if (s.number != 0) f += " number=\"" + std::to_string(s.number) + "\"";
      f += "/>\n";
    }
  }
  f += "</grid>\n" + words;
  constexpr std::string_view ACROSS = "<clues><title><b>Across</b></title>\n";
  constexpr std::string_view DOWN = "</clues>\n<clues><title><b>Down</b></title>\n";
  constexpr std::string_view TAIL = "</clues>\n</crossword>\n</rectangular-puzzle>\n</crossword-compiler-applet>\n";
  constexpr std::string_view CLUE_END = "</clue>\n";
  std::size_t fixed = f.size() + ACROSS.size() + DOWN.size() + TAIL.size();
  std::size_t clues = 0;
  for (const std::string& head : clue_heads) {
    if (head.empty()) continue;
    fixed += head.size() + CLUE_END.size();
    ++clues;
  }
  std::size_t text_left = size - fixed;
  f += ACROSS;
  bool in_across = true;
  std::size_t done = 0;
  for (const std::string& head : clue_heads) {
    if (head.empty()) {
      f += in_across ? DOWN : TAIL;
      in_across = false;
      continue;
    }
    const std::size_t share = ++done == clues ? text_left : text_left / (clues - done + 1);
    f += head + jpz_clue_text(share, static_cast<unsigned>(done)) + std::string(CLUE_END);
    text_left -= share;
  }
  return f;
}

// A crossword database of `side` x `side` squares for kestrel-show, written out from the database
// layout (no importer makes grids this large): the usual grid shape with its letters, the word
// starts numbered 1..254 over and over, and 254 clues in each section.
inline std::string crossword_db(int side) {
  const auto bytes = [](std::initializer_list<unsigned> values) {
    std::string s;
    for (unsigned v : values) s += static_cast<char>(v);
    return s;
  };
  const auto field = [](std::string text, std::size_t size) {
    text.resize(size, '\0');
    return text;
  };
  std::string db = field("Large grid", 32);
  db += bytes({0, 0, 0, 0, 0xAE, 0x44, 0xD1, 0x06, 0xAE, 0x44, 0xD1, 0x06});  // attributes, version, dates
  db += std::string(16, '\0') + "DATaXWrd" + std::string(8, '\0');
  db += bytes({0, 1, 0, 0, 0, 88, 0x40, 0x6F, 0x80, 0x00, 0, 0});  // one record at 88, gap
  db += bytes({0, 1, 1, 0});                                        // lead words 1 and 256
  db += field("Large grid", 32) + field("Kestrel timing input", 80);
  const auto side_hi = static_cast<unsigned>(side) >> 8;
  const auto side_lo = static_cast<unsigned>(side) & 0xFF;
  db += bytes({side_hi, side_lo, side_hi, side_lo});
  const std::vector<Square> grid = numbered_grid(side);
  std::string solution;
  for (std::size_t i = 0; i < grid.size(); ++i) {
    const Square& s = grid[i];
    db += s.black ? '\xFF' : static_cast<char>(s.number == 0 ? 0 : (s.number - 1) % 254 + 1);
    const int row = static_cast<int>(i) / side;
    const int col = static_cast<int>(i) % side;
    solution += s.black ? ' ' : letter_at(row, col);
  }
  db += solution;
  db += std::string(grid.size(), ' ');
  db += '\xFD';
  for (int n = 1; n <= 254; ++n) db += std::to_string(n) + "A. " + clue_text(40, static_cast<unsigned>(n), false) + '\0';
  db += '\xFE';
  for (int n = 1; n <= 254; ++n) db += std::to_string(n) + "D. " + clue_text(40, static_cast<unsigned>(n) + 7, false) + '\0';
  db += '\xFF';
  return db;
}

}  // namespace bench_inputs
