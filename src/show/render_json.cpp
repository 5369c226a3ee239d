#include "show/render.h"

#include <rapidjson/writer.h>

#include "show/squares.h"
#include "text/cp1252_decode.h"

namespace {

// RapidJSON's writer putting its characters straight into a std::string.
struct JsonOut {
  using Ch = char;
  std::string& out;
  void Put(char ch) { out += ch; }
  void Flush() {}
};

using JsonWriter = rapidjson::Writer<JsonOut>;

void json_string(JsonWriter& json, std::string_view utf8) {
  json.String(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()));
}

void json_clues(JsonWriter& json, const char* key, const std::vector<ClueEntry>& entries) {
  json.Key(key);
  json.StartArray();
  for (const ClueEntry& e : entries) {
    json.StartObject();
    json.Key("number");
    json.Uint(e.number);
    json.Key("text");
    json_string(json, cp1252_decode(e.text));
    json.EndObject();
  }
  json.EndArray();
}

}  // namespace

void render_json(const CrosswordDb& db, std::string& out) {
  JsonOut sink{out};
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
  for (int row = 0; row < db.height; ++row) {
    std::string line;
    for (int col = 0; col < db.width; ++col) {
      const std::size_t i = square_index(db, row, col);
      const char32_t letter = letter_at(db, i);
      if (is_block(db, i)) {
        line += '#';
      } else if (letter == 0) {
        line += ' ';
      } else {
        append_utf8(letter == U'#' ? U'?' : letter, line);  // '#' means a block here
      }
    }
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

  json_clues(json, "across", db.across);
  json_clues(json, "down", db.down);
  json.Key("solution_given");
  json.Bool(has_solution(db));
  json.EndObject();
  out += '\n';
}
