#include "importers/json/json_formats.h"

#include <cstdint>
#include <utility>

// The library's set-up comes before any of its headers.
#include "importers/json/json_library.h"

#include "importers/json/guardian_events.h"
#include "importers/json/import_guardian.h"
#include "importers/json/import_ipuz.h"
#include "importers/json/import_nyt.h"
#include "importers/json/import_puzzleme.h"
#include "importers/json/import_xwordinfo.h"
#include "importers/json/ipuz_events.h"
#include "importers/json/nyt_events.h"
#include "importers/json/puzzleme_events.h"
#include "importers/json/xwordinfo_events.h"
#include "text/charset.h"
#include "text/cp1252_decode.h"
#include "text/text_clean.h"

namespace {

// ---- What the top-level object shows --------------------------------------------------------

enum class Name : unsigned char { OTHER, KIND, DATA, ATTRIBUTES, AMUSE_DATA, RAWC, BODY, GAME_PAGE_DATA };

// The members that the formats' tests look at, as far as the parse has come.
struct TopLevel {
  bool json = false;    // the whole text is JSON (known once the parse has ended)
  bool object = false;  // its value is an object
  bool ipuz_kind = false;
  bool entries = false;  // in the object or in its "data" object
  bool grid = false;
  bool size = false;
  bool box = false;
  bool placed_words = false;
  bool amuse_data = false;  // an object, as "data"'s "attributes"' member
  bool rawc = false;        // a text
  bool body_cells = false;  // in the first element of "body"
  bool body_clues = false;
  bool page_cells = false;  // in "gamePageData"
  bool page_clues = false;
  bool puzzle_data = false;
};

// The detection's own events: the members above, the first of each name counting.
class ClaimEvents : public JsonEvents<ClaimEvents, Name> {
 public:
  // Only the scalars of "kind" and "rawc" are read.
  static constexpr bool PASSES_OVER_OTHER_MEMBERS = true;

  bool key(std::string_view name, Name& as) {
    changed_ = true;
    if (depth() == 1) {
      if (name == "kind") as = first(kind_named_, Name::KIND);
      if (name == "data") as = first(data_named_, Name::DATA);
      if (name == "rawc") as = first(rawc_named_, Name::RAWC);
      if (name == "body") as = first(body_named_, Name::BODY);
      if (name == "gamePageData") as = first(page_named_, Name::GAME_PAGE_DATA);
      top.entries = top.entries || name == "entries";
      top.grid = top.grid || name == "grid";
      top.size = top.size || name == "size";
      top.box = top.box || name == "box";
      top.placed_words = top.placed_words || name == "placedWords";
      top.puzzle_data = top.puzzle_data || name == "puzzle_data";
    } else if (depth() == 2 && in(Name::DATA)) {
      top.entries = top.entries || name == "entries";
      if (name == "attributes") as = first(attributes_named_, Name::ATTRIBUTES);
    } else if (depth() == 3 && in(Name::DATA) && object_at(3) && name_at(2) == Name::ATTRIBUTES) {
      if (name == "amuse_data") as = first(amuse_named_, Name::AMUSE_DATA);
    } else if (depth() == 2 && in(Name::GAME_PAGE_DATA)) {
      top.page_cells = top.page_cells || name == "cells";
      top.page_clues = top.page_clues || name == "clues";
    } else if (depth() == 3 && object_at(1) && name_at(1) == Name::BODY && array_at(2) && object_at(3) &&
               level(3).position == 0) {
      top.body_cells = top.body_cells || name == "cells";
      top.body_clues = top.body_clues || name == "clues";
    } else {
      changed_ = false;
    }
    return true;
  }
  bool opening(bool object, std::uint32_t index) {
    if (depth() == 0) {
      top.object = object;
      return true;
    }
    if (object && depth() == 3 && in(Name::DATA) && object_at(3) && name_at(2) == Name::ATTRIBUTES &&
        name_at(3) == Name::AMUSE_DATA) {
      top.amuse_data = changed_ = true;
    }
    // Only the containers that hold members the tests look at are read.
    const bool looked_into =
        (depth() == 1 && object_at(1) &&
         (name_at(1) == Name::KIND || name_at(1) == Name::DATA || name_at(1) == Name::BODY ||
          name_at(1) == Name::GAME_PAGE_DATA)) ||
        (depth() == 2 && in(Name::DATA) && name_at(2) == Name::ATTRIBUTES) ||
        (depth() == 2 && object_at(1) && name_at(1) == Name::BODY && array_at(2) && index == 0);
    if (!looked_into) skip_contents();
    return true;
  }
  bool closing(rapidjson::SizeType) { return true; }
  // An ipuz kind decides at once: nothing later in the file outranks it.
  bool scalar(JsonScalar v, std::uint32_t) {
    const bool in_kind = (depth() == 1 && name_at(1) == Name::KIND) ||
                         (depth() == 2 && object_at(1) && name_at(1) == Name::KIND && array_at(2));
    if (in_kind && v.type == JsonScalar::STRING && v.text.starts_with("http://ipuz.org/")) {
      top.ipuz_kind = changed_ = true;
      return false;
    }
    if (depth() == 1 && name_at(1) == Name::RAWC && v.type == JsonScalar::STRING) top.rawc = changed_ = true;
    return true;
  }

  // Whether the last event may have made a test hold; cleared by the call.
  bool changed() { return std::exchange(changed_, false); }

  TopLevel top;

 private:
  // Inside the top-level object's member `name`, itself an object.
  bool in(Name name) const { return object_at(1) && name_at(1) == name && object_at(2); }

  bool kind_named_ = false;
  bool data_named_ = false;
  bool attributes_named_ = false;
  bool amuse_named_ = false;
  bool rawc_named_ = false;
  bool body_named_ = false;
  bool page_named_ = false;
  bool changed_ = false;
};

// ---- The content table ------------------------------------------------------------------------

bool whole_object(const TopLevel& t) { return t.json && t.object; }

// The test of each format. During the parse (`json` and `object` not yet known), a test that holds
// is certain to hold at the end unless the file proves not to be JSON: every format after it is
// ruled out.
struct JsonRow {
  JsonFormat format;
  bool (*claims)(const TopLevel& t, bool during_parse);
};

constexpr JsonRow JSON_FORMATS[] = {
    {JsonFormat::IPUZ, [](const TopLevel& t, bool) { return t.ipuz_kind; }},
    {JsonFormat::GUARDIAN, [](const TopLevel& t, bool during) { return (during || whole_object(t)) && t.entries; }},
    {JsonFormat::XWORDINFO,
     [](const TopLevel& t, bool during) { return (during || whole_object(t)) && t.grid && t.size; }},
    {JsonFormat::PUZZLEME,
     [](const TopLevel& t, bool during) {
       return (during || whole_object(t)) && (t.box || t.placed_words || t.amuse_data || t.rawc);
     }},
    {JsonFormat::NYT,
     [](const TopLevel& t, bool during) {
       return (during || whole_object(t)) &&
              ((t.body_cells && t.body_clues) || (t.page_cells && t.page_clues) || t.puzzle_data);
     }},
};

// The first format whose test holds, NONE when none does.
JsonFormat claiming(const TopLevel& t, bool during_parse) {
  for (const JsonRow& row : JSON_FORMATS) {
    if (row.claims(t, during_parse)) return row.format;
  }
  return JsonFormat::NONE;
}

// Why no format claims the file, as the refusal says it.
std::string unclaimed_why(const TopLevel& t, JsonParsed parsed) {
  if (parsed != JsonParsed::JSON) return json_failure(parsed);
  if (!t.object) return "the JSON value is not an object";
  return "no ipuz kind, no entries, and no grid with a size";
}

JsonRead unclaimed(Messages& messages, const std::string& why) {
  refuse(messages, "This probably isn't a crossword JSON file: " + why + ". Aborting");
  return JsonRead::UNCLAIMED;
}

// The followers of the parse after the detection's, in the order of the table. Every reader follows
// the parse from its start until a format's test holds: from then on only that format's reader
// does (the formats after it are out; those before it are unlikely, and one that claims the file
// after all, by a member that comes later, reads it again alone). To plug in another reader: its
// events class (as those of xwordinfo_events.h) gets a follower here, a line in `drop_all_but`
// and in `settle`, and a case in describe_json_file's finishing switch.
struct Readers {
  DescribedPuzzle ipuz_puzzle;
  ipuz::JsonDocument ipuz_doc;
  ipuz::IpuzEvents ipuz{ipuz_doc, ipuz_puzzle};
  guardian::GuardianEvents guardian;
  DescribedPuzzle xwordinfo_puzzle;
  xwordinfo::XwordInfoEvents xwordinfo{xwordinfo_puzzle};
  puzzleme::PuzzleMeEvents puzzleme;
  nyt::NytEvents nyt;

  JsonFollower<ipuz::IpuzEvents> ipuz_follower{ipuz};
  JsonFollower<guardian::GuardianEvents> guardian_follower{guardian};
  JsonFollower<xwordinfo::XwordInfoEvents> xwordinfo_follower{xwordinfo};
  JsonFollower<puzzleme::PuzzleMeEvents> puzzleme_follower{puzzleme};
  JsonFollower<nyt::NytEvents> nyt_follower{nyt};

  // Drops every reader but that of `likely`, and lets ipuz read its clue lists once its kind has
  // claimed the file.
  void drop_all_but(JsonFormat likely) {
    if (likely == JsonFormat::IPUZ) ipuz.read_clues(true);
    if (likely != JsonFormat::IPUZ) ipuz_follower.drop();
    if (likely != JsonFormat::GUARDIAN) guardian_follower.drop();
    if (likely != JsonFormat::XWORDINFO) xwordinfo_follower.drop();
    if (likely != JsonFormat::PUZZLEME) puzzleme_follower.drop();
    if (likely != JsonFormat::NYT) nyt_follower.drop();
  }
  void settle(JsonParsed whole) {
    ipuz_follower.settle(whole);
    guardian_follower.settle(whole);
    xwordinfo_follower.settle(whole);
    puzzleme_follower.settle(whole);
    nyt_follower.settle(whole);
  }
};

// After each event: once a test holds, the formats after it are out.
struct Pruning {
  ClaimEvents& claims;
  Readers* readers;  // null when only the test runs
  JsonFormat certain = JsonFormat::NONE;

  void operator()() {
    if (claims.changed()) reclaim();
  }
  // Kept out of the parser's loop: few events change what the tests see.
  [[gnu::noinline]] void reclaim() {
    const JsonFormat now = claiming(claims.top, true);
    if (now == certain) return;
    certain = now;
    if (readers != nullptr) readers->drop_all_but(certain);
  }
};

}  // namespace

JsonFormat json_format(std::string_view in, std::string& why) {
  if (in.starts_with(BYTE_ORDER_MARK)) in.remove_prefix(BYTE_ORDER_MARK.size());
  ClaimEvents claims;
  const JsonParsed parsed = parse_json(in, claims);
  claims.top.json = parsed == JsonParsed::JSON;
  const JsonFormat format = claiming(claims.top, false);
  if (format == JsonFormat::NONE) why = unclaimed_why(claims.top, parsed);
  return format;
}

JsonRead describe_json_file(std::string_view in, DescribedPuzzle& puzzle, Messages& messages) {
  // The text as the ipuz reader parses it; the blanks around it change no other reader's events.
  const std::string_view json = trim_whitespace(in);
  const std::size_t json_start = static_cast<std::size_t>(json.data() - in.data());

  ClaimEvents claims;
  JsonFollower<ClaimEvents> claims_follower(claims);
  Readers readers;
  readers.ipuz.read_clues(false);  // until an ipuz kind claims the file
  readers.guardian.expect_size(json.size());
  Pruning pruning{claims, &readers};
  JsonFanOut fan(pruning, claims_follower, readers.ipuz_follower, readers.guardian_follower,
                 readers.xwordinfo_follower, readers.puzzleme_follower, readers.nyt_follower);
  JsonParseEnd end;
  // The ipuz reader builds its document from the events it takes.
  auto parse = [&](ipuz::JsonDocument&) {
    end = parse_json_shared(json, fan);
    return readers.ipuz_follower.active && end.code == rapidjson::kParseErrorNone;
  };
  readers.ipuz_doc.Populate(parse);
  claims_follower.settle(end.whole);
  readers.settle(end.whole);
  claims.top.json = claims_follower.ended == JsonParsed::JSON;

  bool described = false;
  switch (claiming(claims.top, false)) {
    case JsonFormat::IPUZ:
      if (readers.ipuz_follower.left || readers.ipuz.missed_clues()) {
        // The kind came after another format's members or after the clue lists, which were passed
        // over: ipuz reads the file alone.
        described = describe_ipuz(in, puzzle, messages);
        break;
      }
      {
        const ipuz::ParseEnd ipuz_end{readers.ipuz.too_deep(), end.code, end.error_offset, end.stopped_at};
        described = ipuz::finish(in, json_start, json.size(), ipuz_end, readers.ipuz, readers.ipuz_doc,
                                 readers.ipuz_puzzle, messages);
      }
      if (described) puzzle = std::move(readers.ipuz_puzzle);
      break;
    case JsonFormat::GUARDIAN:
      described = readers.guardian_follower.left
                      ? describe_guardian(json, puzzle, messages)
                      : guardian::finish(readers.guardian, readers.guardian_follower.ended, puzzle, messages);
      break;
    case JsonFormat::XWORDINFO:
      if (readers.xwordinfo_follower.left) {  // its members came after those of a format after it
        described = describe_xwordinfo(json, puzzle, messages);
        break;
      }
      described = xwordinfo::finish(readers.xwordinfo, readers.xwordinfo_follower.ended, readers.xwordinfo_puzzle,
                                    messages);
      if (described) puzzle = std::move(readers.xwordinfo_puzzle);
      break;
    case JsonFormat::PUZZLEME:
      // A "rawc" puzzle is decoded there, and the JSON it decodes to parsed on its own.
      described = readers.puzzleme_follower.left
                      ? describe_puzzleme(json, puzzle, messages)
                      : puzzleme::finish(readers.puzzleme, readers.puzzleme_follower.ended, puzzle, messages);
      break;
    case JsonFormat::NYT:
      described = readers.nyt_follower.left
                      ? describe_nyt(json, puzzle, messages)
                      : nyt::finish(readers.nyt, readers.nyt_follower.ended, puzzle, messages);
      break;
    case JsonFormat::NONE:
      return unclaimed(messages, unclaimed_why(claims.top, claims_follower.ended));
  }
  return described ? JsonRead::DESCRIBED : JsonRead::REFUSED;
}

bool read_as_windows_1252(std::string_view json, std::string& decoded) {
  if (is_valid_utf8(json)) return false;
  for (const char c : json) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D) return false;
  }
  decoded = cp1252_decode(json);
  return true;
}
