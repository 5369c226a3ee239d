#include "show/render.h"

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

bool is_blank(char ch) { return ch == ' ' || ch == '\t'; }

}  // namespace

std::string_view clue_without_label(std::string_view entry, unsigned number, char letter) {
  std::size_t pos = 0;
  while (pos < entry.size() && is_blank(entry[pos])) ++pos;
  const std::size_t digits = pos;
  unsigned long long value = 0;
  while (pos < entry.size() && entry[pos] >= '0' && entry[pos] <= '9' && pos - digits < 10) {
    value = value * 10 + static_cast<unsigned>(entry[pos] - '0');
    ++pos;
  }
  if (pos == digits || value != number || pos + 1 >= entry.size() || entry[pos] != letter ||
      entry[pos + 1] != '.') {
    return entry;
  }
  pos += 2;
  while (pos < entry.size() && is_blank(entry[pos])) ++pos;
  return entry.substr(pos);
}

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

  json.Key("puzzle");
  json.StartArray();
  for (int row = 0; row < db.height; ++row) {
    json.StartArray();
    for (int col = 0; col < db.width; ++col) {
      const std::size_t i = square_index(db, row, col);
      if (is_block(db, i)) {
        json.String("#");
      } else {
        json.Uint(number_at(db, i));
      }
    }
    json.EndArray();
  }
  json.EndArray();

  if (has_ipuz_solution(db)) {
    json.Key("solution");
    json.StartArray();
    for (int row = 0; row < db.height; ++row) {
      json.StartArray();
      for (int col = 0; col < db.width; ++col) {
        const std::size_t i = square_index(db, row, col);
        const char letter = ipuz_letter(db, i);
        if (is_block(db, i)) {
          json.String("#");
        } else if (letter != 0) {
          json.String(&letter, 1);
        } else {
          json.Uint(0);
        }
      }
      json.EndArray();
    }
    json.EndArray();
  }

  json.Key("clues");
  json.StartObject();
  ipuz_clues(json, "Across", db.across_entries, 'A');
  ipuz_clues(json, "Down", db.down_entries, 'D');
  json.EndObject();
  json.EndObject();
  put(out, '\n');
}
