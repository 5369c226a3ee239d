#include "show/render.h"

#include "show/clue_label.h"
#include "show/json_out.h"
#include "show/squares.h"
#include "text/cp1252_decode.h"

namespace {

// The solution letter of a white square as ipuz gives it: 'A'..'Z', or 0 where the record has no
// such letter. Other bytes (a space, a digit, a mark the handheld shows as it stands) give none:
// a letter the file does not hold is one a solver is never asked for.
char ipuz_letter(const CrosswordDb& db, std::size_t i) {
  const char letter = db.solution[i];
  return letter >= 'A' && letter <= 'Z' ? letter : 0;
}

bool has_ipuz_solution(const CrosswordDb& db) {
  for (std::size_t i = 0; i < db.numbers.size(); ++i) {
    if (!is_block(db, i) && ipuz_letter(db, i) != 0) return true;
  }
  return false;
}

// An ipuz text is HTML: the characters that would start markup or an entity are written as
// entities, so that a reader shows the record's text as it stands.
std::string ipuz_text(std::string_view cp1252) {
  std::string text;
  for (const char ch : cp1252_decode(cp1252)) {
    switch (ch) {
      case '&': text += "&amp;"; break;
      case '<': text += "&lt;"; break;
      case '>': text += "&gt;"; break;
      default: text += ch;
    }
  }
  return text;
}

void ipuz_clues(JsonWriter& json, const char* key, std::string_view section, char letter) {
  json.Key(key);
  json.StartArray();
  for_each_entry(section, [&](const ClueEntry& e) {
    json.StartArray();
    json.Uint(e.number);
    json_string(json, ipuz_text(clue_without_label(e.text, e.number, letter)));
    json.EndArray();
  });
  json.EndArray();
}

// A grid under `key`: an array of rows, each an array of squares, "#" for a block and what
// `write_square(i)` writes for the white square at index i.
template <typename WriteSquare>
void ipuz_grid(JsonWriter& json, const char* key, const CrosswordDb& db, WriteSquare write_square) {
  json.Key(key);
  json.StartArray();
  for (int row = 0; row < db.height; ++row) {
    json.StartArray();
    for (int col = 0; col < db.width; ++col) {
      const std::size_t i = square_index(db, row, col);
      if (is_block(db, i)) {
        json.String("#");
      } else {
        write_square(i);
      }
    }
    json.EndArray();
  }
  json.EndArray();
}

}  // namespace

void render_ipuz(const CrosswordDb& db, ViewOut& out) {
  JsonOut sink{out};
  JsonWriter json(sink);
  json.StartObject();
  json.Key("version");
  json.String("http://ipuz.org/v2");
  json.Key("kind");
  json.StartArray();
  json.String("http://ipuz.org/crossword#1");
  json.EndArray();
  json.Key("title");
  json_string(json, ipuz_text(db.title));
  json.Key("notes");
  json_string(json, ipuz_text(db.notes));
  json.Key("block");
  json.String("#");
  json.Key("empty");
  json.Uint(0);
  json.Key("dimensions");
  json.StartObject();
  json.Key("width");
  json.Int(db.width);
  json.Key("height");
  json.Int(db.height);
  json.EndObject();

  ipuz_grid(json, "puzzle", db, [&](std::size_t i) { json.Uint(number_at(db, i)); });
  if (has_ipuz_solution(db)) {
    ipuz_grid(json, "solution", db, [&](std::size_t i) {
      const char letter = ipuz_letter(db, i);
      if (letter != 0) {
        json.String(&letter, 1);
      } else {
        json.Uint(0);
      }
    });
  }

  json.Key("clues");
  json.StartObject();
  ipuz_clues(json, "Across", db.across_entries, 'A');
  ipuz_clues(json, "Down", db.down_entries, 'D');
  json.EndObject();
  json.EndObject();
  put(out, '\n');
}
