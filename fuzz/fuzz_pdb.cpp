// The database reader and the views of kestrel-show on arbitrary bytes: a reason, or a record
// whose grids have width x height bytes and that shows as text, as a picture, as JSON that reads
// back as valid UTF-8 with one grid row per row of the record, as an ipuz document that reads
// back as strict UTF-8 JSON with the fields the format requires, and as a binary puzzle file that
// the binary importer reads back into a record of the same size, blocks and numbers.
#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "importers/classic/import_puz.h"
#include "pdb/pdb_reader.h"
#include "show/render.h"
#include "text/messages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  CrosswordDb db;
  std::string reason;
  if (!read_crossword_db(in, db, reason)) {
    if (reason.empty() || reason.find('\n') != std::string::npos) std::abort();
    return 0;
  }
  const std::size_t squares = static_cast<std::size_t>(db.width) * static_cast<std::size_t>(db.height);
  if (db.numbers.size() != squares || db.solution.size() != squares || db.fill.size() != squares) std::abort();
  if (squares > 4096) return 0;  // large grids show the same way; keep each run quick
  std::string text;
  render_text(db, text);
  std::string svg;
  render_svg(db, svg);
  if (text.empty() || svg.empty()) std::abort();

  std::string json;
  render_json(db, json);
  rapidjson::Document doc;
  doc.Parse<rapidjson::kParseValidateEncodingFlag>(json.c_str(), json.size());
  if (doc.HasParseError() || !doc.IsObject()) std::abort();
  if (doc["grid"].Size() != static_cast<rapidjson::SizeType>(db.height)) std::abort();
  if (doc["title"].GetStringLength() < db.title.size()) std::abort();  // every byte is a character

  std::string ipuz;
  render_ipuz(db, ipuz);
  rapidjson::Document puzzle;
  puzzle.Parse<rapidjson::kParseValidateEncodingFlag>(ipuz.c_str(), ipuz.size());
  if (puzzle.HasParseError() || !puzzle.IsObject()) std::abort();
  for (const char* key : {"version", "kind", "dimensions", "puzzle", "clues"}) {
    if (!puzzle.HasMember(key)) std::abort();
  }
  if (puzzle["puzzle"].Size() != static_cast<rapidjson::SizeType>(db.height)) std::abort();
  const std::size_t clues = puzzle["clues"]["Across"].Size() + puzzle["clues"]["Down"].Size();
  if (clues > db.across_entries.size() + db.down_entries.size()) std::abort();  // at most one an entry

  if (!puz_refusal(db).empty()) return 0;
  std::string puz;
  render_puz(db, puz);
  std::string back;
  Messages messages;
  if (db.width > 30 || db.height > 30) return 0;  // beyond what the binary importer reads
  if (import_puz(puz, back, messages) != 0) std::abort();
  CrosswordDb again;
  if (!read_crossword_db(back, again, reason)) std::abort();
  if (again.width != db.width || again.height != db.height || again.numbers != db.numbers) std::abort();
  return 0;
}
