/*
 * Tells the crossword formats apart in one streaming parse, building no document. The handler
 * notes telling member names as they pass and stops the parse at an ipuz kind; json_puzzle then
 * ranks what was noted. Without such a kind the text must parse to its end before other members
 * count.
 */
#include "importers/json/json_kind.h"

#include <cstdint>

#include "importers/json/json_library.h"
#include "text/charset.h"

namespace {

enum class Name : unsigned char { OTHER, KIND, DATA };

// The members of the top-level object and of its "data" object that tell the readers apart.
class KindEvents : public JsonEvents<KindEvents, Name> {
 public:
  bool key(std::string_view name, Name& as) {
    if (depth() == 1) {
      // A repeated "kind" gets OTHER from first(), so its value is not looked at.
      if (name == "kind") as = first(kind_named_, Name::KIND);
      if (name == "data") as = first(data_named_, Name::DATA);
      entries = entries || name == "entries";
      grid = grid || name == "grid";
      size = size || name == "size";
    } else if (depth() == 2 && object_at(1) && name_at(1) == Name::DATA && object_at(2)) {
      entries = entries || name == "entries";
    }
    return true;
  }
  bool opening(bool object, std::uint32_t) {
    // The depth grows only after this call, so 0 means the top-level value; a top-level scalar
    // never comes here and leaves object_ false.
    if (depth() == 0) object_ = object;
    return true;
  }
  bool closing(rapidjson::SizeType) { return true; }
  // An ipuz kind decides at once: nothing later in the file outranks it.
  bool scalar(JsonScalar v, std::uint32_t) {
    const bool in_kind = (depth() == 1 && name_at(1) == Name::KIND) ||
                         (depth() == 2 && object_at(1) && name_at(1) == Name::KIND && array_at(2));
    if (in_kind && v.type == JsonScalar::STRING && v.text.starts_with("http://ipuz.org/")) {
      ipuz = true;
      return false;
    }
    return true;
  }

  bool is_object() const { return object_; }
  bool ipuz = false;
  bool entries = false;
  bool grid = false;
  bool size = false;

 private:
  bool kind_named_ = false;
  bool data_named_ = false;
  bool object_ = false;
};

}  // namespace

JsonPuzzle json_puzzle(std::string_view in, std::string& why) {
  if (in.starts_with(BYTE_ORDER_MARK)) in.remove_prefix(BYTE_ORDER_MARK.size());
  KindEvents events;
  const JsonParsed parsed = parse_json(in, events);
  // Must precede the check of parsed: stopping at the kind yields STOPPED, which json_failure
  // would report as "not JSON".
  if (events.ipuz) return JsonPuzzle::IPUZ;
  if (parsed != JsonParsed::JSON) {
    why = json_failure(parsed);
    return JsonPuzzle::NONE;
  }
  if (!events.is_object()) {
    why = "the JSON value is not an object";
    return JsonPuzzle::NONE;
  }
  if (events.entries) return JsonPuzzle::GUARDIAN;
  if (events.grid && events.size) return JsonPuzzle::XWORDINFO;
  why = "no ipuz kind, no entries, and no grid with a size";
  return JsonPuzzle::NONE;
}
