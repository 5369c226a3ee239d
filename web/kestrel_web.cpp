// The page's way into Kestrel: one call converts a puzzle file held in memory, exactly as
// `kestrel NAME` converts it once the file is read, and draws the database's grid as
// `kestrel-show --svg` does, lists its clues as `kestrel-show` prints them and writes it as
// `kestrel-show --ipuz` does. The page hands over the file's name and bytes and reads back the
// database, the messages, the picture, the clues and the ipuz file; nothing here touches a file.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <new>
#include <string>
#include <string_view>

#include "driver/convert_bytes.h"
#include "pdb/pdb_reader.h"
#include "show/render.h"
#include "text/cp1252_decode.h"
#include "text/messages.h"

namespace {

// What one conversion gives the page. Each text is read by the page as bytes: the database as it
// would be written, the others UTF-8.
enum Field : int {
  DATABASE = 0,     // the .pdb file's bytes; empty after a refusal
  OUTPUT_NAME = 1,  // the name the command line would write it under
  ERROR_TEXT = 2,   // what kestrel prints on standard error, line feeds included
  OUTPUT_TEXT = 3,  // what kestrel prints on standard output
  PREVIEW = 4,      // the SVG picture of the grid; empty when the database cannot be shown
  PREVIEW_PROBLEM = 5,  // why there is no picture, one line (kestrel-show's words)
  TITLE = 6,        // the database's title as kestrel-show prints it
  CLUES = 7,        // the clues as kestrel-show's text view ends with them; empty, as the
  IPUZ = 8,         // ipuz file kestrel-show --ipuz writes, when the database cannot be shown
  PUZ = 9,          // the binary puzzle file kestrel-show --puz writes; empty when it refuses the record
  PUZ_PROBLEM = 10,  // why kestrel-show --puz refuses the record, one line; empty when it writes one
  NOTES = 11,        // the database's notes line as kestrel-show prints it
  FIELD_COUNT = 12,
};

// The page's words for asking to search for a locked puzzle's key.
constexpr std::string_view PAGE_UNLOCK_ADVICE = "Tick 'Unlock scrambled puzzles' to search for its key.";

struct Conversion {
  int status = 1;  // kestrel's exit status: 0 converted, 1 refused
  std::string fields[FIELD_COUNT];
};

// Draws the preview of a converted database, its clue list and its ipuz file, as kestrel-show
// reads it back.
void draw_preview(Conversion& conversion) {
  CrosswordDb db;
  std::string reason;
  if (read_crossword_db(conversion.fields[DATABASE], db, reason)) {
    render_svg(db, conversion.fields[PREVIEW]);
    conversion.fields[TITLE] = cp1252_decode_escaped(db.title);
    conversion.fields[NOTES] = cp1252_decode_escaped(db.notes);
    render_clues(db, conversion.fields[CLUES]);
    render_ipuz(db, conversion.fields[IPUZ]);
    conversion.fields[PUZ_PROBLEM] = puz_refusal(db);
    if (conversion.fields[PUZ_PROBLEM].empty()) render_puz(db, conversion.fields[PUZ]);
  } else {
    conversion.fields[PREVIEW_PROBLEM] = reason;
  }
}

void convert_into(std::string_view name, std::string_view bytes, const UnlockRequest& unlock, Conversion& conversion) {
  Messages messages;
  const int result = convert_bytes(name, bytes, conversion.fields[DATABASE], messages, unlock);
  std::string& error_text = conversion.fields[ERROR_TEXT];
  for (const std::string& line : messages.lines) error_text.append(line).push_back('\n');
  if (result < 0) {
    conversion.fields[DATABASE].clear();
    if (!messages.refusal.empty()) error_text.append(messages.refusal).push_back('\n');
  }
  conversion.fields[OUTPUT_TEXT] = std::move(messages.output);
  conversion.fields[OUTPUT_NAME] = std::string(split_file_name(name).base) + ".pdb";
  conversion.status = result < 0 ? 1 : 0;
  if (conversion.status == 0) draw_preview(conversion);
}

}  // namespace

extern "C" {

// Converts the file `name` (name_size bytes of UTF-8) whose contents are the `size` bytes at
// `bytes`; with `unlock` not 0, a locked puzzle's key is searched for, as `kestrel --unlock`
// does. Returns the conversion for the other calls to read, to be given back to kestrel_free;
// null only when not even that could be allocated.
EMSCRIPTEN_KEEPALIVE Conversion* kestrel_convert(const char* name, std::size_t name_size, const char* bytes,
                                                std::size_t size, int unlock) {
  Conversion* conversion = new (std::nothrow) Conversion;
  if (conversion == nullptr) return nullptr;
  try {
    convert_into({name, name_size}, {bytes, size}, UnlockRequest{unlock != 0, NO_KEY, PAGE_UNLOCK_ADVICE}, *conversion);
  } catch (const std::bad_alloc&) {
    // What was made so far is let go, so the page can go on with the next file.
    for (std::string& field : conversion->fields) std::string().swap(field);
    conversion->status = 1;
    try {
      conversion->fields[ERROR_TEXT] = "Out of memory\n";
    } catch (const std::bad_alloc&) {
    }
  }
  return conversion;
}

// kestrel's exit status for the conversion: 0 converted, 1 refused.
EMSCRIPTEN_KEEPALIVE int kestrel_status(const Conversion* conversion) { return conversion->status; }

// The bytes and size of one of the conversion's fields (see Field); an unknown field is empty.
EMSCRIPTEN_KEEPALIVE const char* kestrel_field_data(const Conversion* conversion, int field) {
  return field >= 0 && field < FIELD_COUNT ? conversion->fields[field].data() : "";
}
EMSCRIPTEN_KEEPALIVE std::size_t kestrel_field_size(const Conversion* conversion, int field) {
  return field >= 0 && field < FIELD_COUNT ? conversion->fields[field].size() : 0;
}

EMSCRIPTEN_KEEPALIVE void kestrel_free(Conversion* conversion) { delete conversion; }

}  // extern "C"
