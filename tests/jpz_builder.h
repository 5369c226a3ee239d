// JPZ documents for tests: a tiny 3 x 3 crossword whose every part can be swapped out.
//
//   C A T     1 C, 2 T, 3 B; across 1 CAT, 3 BOX; down 1 CAB, 2 TOX
//   A # O
//   B O X
#pragma once

#include <string>

namespace jpz_builder {

inline const std::string TINY_CELLS =
    R"(<cell x="1" y="1" solution="C" number="1"/><cell x="2" y="1" solution="A"/>)"
    R"(<cell x="3" y="1" solution="T" number="2"/>)"
    "\n"
    R"(<cell x="1" y="2" solution="A"/><cell x="2" y="2" type="block"/><cell x="3" y="2" solution="O"/>)"
    "\n"
    R"(<cell x="1" y="3" solution="B" number="3"/><cell x="2" y="3" solution="O"/>)"
    R"(<cell x="3" y="3" solution="X"/>)"
    "\n";

inline const std::string TINY_WORDS =
    R"(<word id="1" x="1-3" y="1"/><word id="2" x="1-3" y="3"/>)"
    R"(<word id="3"><cells x="1" y="1"/><cells x="1" y="2"/><cells x="1" y="3"/></word>)"
    R"(<word id="4" x="3" y="1-3"/>)"
    "\n";

inline const std::string TINY_ACROSS =
    R"(<clue word="1" number="1" format="3">Pet that <i>purrs</i></clue><clue word="2" number="3">Crate</clue>)";
inline const std::string TINY_DOWN =
    R"(<clue word="3" number="1">Taxi</clue><clue word="4" number="2">Poison, briefly</clue>)";

inline std::string clue_list(const std::string& title, const std::string& clues) {
  return "<clues ordering=\"normal\"><title>" + title + "</title>" + clues + "</clues>\n";
}

struct JpzParts {
  std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // The outer element around rectangular-puzzle; empty when rectangular-puzzle is the root.
  std::string root = "crossword-compiler-applet";
  std::string root_attributes = " xmlns=\"http://crossword.info/xml/crossword-compiler-applet\"";
  std::string before_puzzle;  // inside the root, before rectangular-puzzle
  std::string puzzle_attributes = " xmlns=\"http://crossword.info/xml/rectangular-puzzle\"";
  std::string metadata =
      "<metadata><title>Tiny Cat</title><creator>A. Setter</creator><copyright>(c) Kestrel</copyright></metadata>\n";
  std::string kind = "crossword";  // the puzzle element
  std::string grid = "<grid width=\"3\" height=\"3\">\n" + TINY_CELLS + "</grid>\n";
  std::string words = TINY_WORDS;
  std::string clues = clue_list("<b>Across</b>", TINY_ACROSS) + clue_list("<b>Down</b>", TINY_DOWN);
};

inline std::string jpz_text(const JpzParts& p) {
  std::string puzzle = "<rectangular-puzzle" + p.puzzle_attributes + ">\n" + p.metadata + "<" + p.kind + ">\n" +
                       p.grid + p.words + p.clues + "</" + p.kind + ">\n</rectangular-puzzle>\n";
  if (p.root.empty()) return p.declaration + puzzle;
  return p.declaration + "<" + p.root + p.root_attributes + ">\n" + p.before_puzzle + puzzle + "</" + p.root + ">\n";
}

inline std::string tiny_jpz() { return jpz_text(JpzParts()); }

}  // namespace jpz_builder
