/*
 * Writes the puzzle as one JSON object through RapidJSON, whose characters go by way of JsonOut
 * straight into the ViewOut. Output is sequential, so each array or object must be closed before
 * the next key is written. Texts use cp1252_decode rather than the escaped form of the text view,
 * as the writer escapes control characters itself.
 */
#include "show/render.h"

#include "show/json_out.h"
#include "show/squares.h"
#include "text/cp1252_decode.h"

namespace {

void json_clues(JsonWriter& json, const char* key, std::string_view section) {
  json.Key(key);
  json.StartArray();
  for_each_entry(section, [&](const ClueEntry& e) {
    json.StartObject();
    json.Key("number");
    json.Uint(e.number);
    json.Key("text");
    json_string(json, cp1252_decode(e.text));
    json.EndObject();
  });
  json.EndArray();
}

}  // namespace

void render_json(const CrosswordDb& db, ViewOut& out) {
  JsonOut sink{out};
  // The writer keeps a pointer to sink, which must therefore outlive it.
  JsonWriter json(sink);
  json.StartObject();
  json.Key("title");
  json_string(json, cp1252_decode(db.title));
  json.Key("notes");
  json_string(json, cp1252_decode(db.notes));
  json.Key("width");
  json.Int(db.width);
  json.Key("height");
  json.Int(db.height);

  json.Key("grid");
  json.StartArray();
  std::string line;
  for (int row = 0; row < db.height; ++row) {
    line.clear();
    for (int col = 0; col < db.width; ++col) {
      const std::size_t i = square_index(db, row, col);
      const char32_t letter = letter_at(db, i);
      // Testing for a block first makes a black square '#' whatever letter_at gives for it.
      if (is_block(db, i)) {
        line += '#';
      } else if (letter == 0) {
        line += ' ';
      } else {
        append_utf8(letter == U'#' ? U'?' : letter, line);  // '#' means a block here
      }
    }
    // One character per column, though a letter outside ASCII makes the string longer than
    // db.width in bytes.
    json_string(json, line);
  }
  json.EndArray();

  json.Key("numbers");
  json.StartArray();
  for (int row = 0; row < db.height; ++row) {
    json.StartArray();
    for (int col = 0; col < db.width; ++col) json.Uint(number_at(db, square_index(db, row, col)));
    json.EndArray();
  }
  json.EndArray();

  json_clues(json, "across", db.across_entries);
  json_clues(json, "down", db.down_entries);
  json.Key("solution_given");
  json.Bool(has_solution(db));
  json.EndObject();
  put(out, '\n');
}
