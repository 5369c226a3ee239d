// RapidJSON set up for untrusted files, as the JSON formats (ipuz, the Guardian's crosswords, XWord
// Info's) read them: strict JSON, invalid UTF-8 refused, running out of memory thrown as
// std::bad_alloc; and the event reading those readers share.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "text/charset.h"
#include "text/text_number.h"

// RapidJSON checks its own state and its callers' preconditions with one macro. The event parser's
// checks are of its own bookkeeping (its string stack has room for the byte it was just made room
// for, the character at hand is the one it dispatched on), never of the bytes it reads, which it
// refuses by its parse errors: as in any release build of the library, they are left out of the
// parser, the copy of every string's bytes included.
#define RAPIDJSON_ASSERT(condition) static_cast<void>(0)
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#undef RAPIDJSON_ASSERT
// Everything of the library included after this point (the ipuz reader's document) checks its
// callers' preconditions, such as reading a value as the type it holds. The importers check every
// type before they read a value; should one check be missed, the program stops in every build
// instead of reading a value as what it is not.
#define RAPIDJSON_ASSERT(condition) ((condition) ? static_cast<void>(0) : std::abort())

// The C library's allocator, except that running out of memory throws std::bad_alloc (which the
// driver reports) instead of handing the parser a null pointer.
struct ThrowingAllocator {
  [[maybe_unused]] static constexpr bool kNeedFree = true;  // part of the allocator interface
  void* Malloc(std::size_t size) {
    if (size == 0) return nullptr;
    void* block = std::malloc(size);
    if (block == nullptr) throw std::bad_alloc();
    return block;
  }
  void* Realloc(void* original, std::size_t, std::size_t new_size) {
    if (new_size == 0) {
      std::free(original);
      return nullptr;
    }
    void* block = std::realloc(original, new_size);
    if (block == nullptr) throw std::bad_alloc();
    return block;
  }
  static void Free(void* block) { std::free(block); }
};

using JsonReader = rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, ThrowingAllocator>;

// Strict JSON (no comments, trailing commas, NaN), invalid UTF-8 refused. Numbers arrive as their
// text: the importers compare numbers by their text, and whole numbers of any length are just
// text until something needs their value. (Numbers beyond the range of a double, such as 1e400,
// are still refused as bad JSON by the parser.) The parser recurses once per level of nesting, so
// each importer's events refuse a level past its limit before the parser goes into it.
inline constexpr unsigned JSON_PARSE_FLAGS =
    rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag;

// ---- Reading a document as it streams past ---------------------------------------------------
//
// The JSON readers never build a whole document of a large file: each follows the parser's events
// with a path of the arrays and objects open around the value at hand, and keeps what its format
// means as it passes. JsonEvents holds that path, the nesting limit and the scalars; a reader
// derives from it (JsonEvents<Reader, Name>), names the members it watches for in its own `Name`
// enum (whose value-initialised member, 0, stands for every other name), and defines:
//   bool key(std::string_view name, Name& as)   a member name arrives in the object at depth();
//                                                set `as` to what it means there
//   bool opening(bool object, std::uint32_t index)  an array or object begins as the value at
//                                                `index` of the container at depth()
//   bool closing(rapidjson::SizeType count)      the container at depth() ends, holding `count`
//   bool scalar(JsonScalar value, std::uint32_t index)  a scalar is the value at `index`
// each returning false to stop the parse.

// Whether the member name `name` is `literal`: the lengths first, then the bytes. A reader's
// names are told apart by their lengths first (a switch on the size), then by this.
template <std::size_t N>
bool is_name(std::string_view name, const char (&literal)[N]) {
  return name.size() == N - 1 && std::memcmp(name.data(), literal, N - 1) == 0;
}

// A JSON number's text as a whole number, as read_exact_integer reads it. Most numbers of a
// crossword (a square, a length, a place in a list) are a few digits, read here at once.
inline std::optional<std::int64_t> read_json_integer(std::string_view text) {
  if (text.empty() || text.size() > 9) return read_exact_integer(text);
  std::int64_t n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return read_exact_integer(text);
    n = n * 10 + (c - '0');
  }
  return n;
}

// JSON nested deeper than this many arrays and objects is refused; a crossword needs six.
inline constexpr int MAX_JSON_DEPTH = 64;

// A scalar JSON value. `text` is a string's UTF-8, a number as written, "true" or "false".
struct JsonScalar {
  enum Type { NUL, BOOLEAN, NUMBER, STRING } type;
  std::string_view text;
};

// One open array or object.
template <typename Name>
struct JsonLevel {
  bool object = false;
  Name name{};                 // objects: what the member whose value is being read means
  std::uint32_t count = 0;     // values begun in it so far
  std::uint32_t position = 0;  // its own index in the container around it
};

template <typename Reader, typename Name>
class JsonEvents : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Reader> {
 public:
  [[gnu::always_inline]] bool Null() { return skipping_ != 0 || value(JsonScalar{JsonScalar::NUL, {}}); }
  [[gnu::always_inline]] bool Bool(bool b) { return skipping_ != 0 || value(JsonScalar{JsonScalar::BOOLEAN, b ? "true" : "false"}); }
  [[gnu::always_inline]] bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
    return skipping_ != 0 || value(JsonScalar{JsonScalar::NUMBER, {text, length}});
  }
  [[gnu::always_inline]] bool String(const char* text, rapidjson::SizeType length, bool) {
    return skipping_ != 0 || value(JsonScalar{JsonScalar::STRING, {text, length}});
  }
  [[gnu::always_inline]] bool StartObject() { return skipping_ != 0 ? skip_open() : open(true); }
  [[gnu::always_inline]] bool StartArray() { return skipping_ != 0 ? skip_open() : open(false); }
  [[gnu::always_inline]] bool EndObject(rapidjson::SizeType members) { return skip_close() || close(members); }
  [[gnu::always_inline]] bool EndArray(rapidjson::SizeType elements) { return skip_close() || close(elements); }
  [[gnu::always_inline]] bool Key(const char* text, rapidjson::SizeType length, bool) {
    if (skipping_ != 0) return true;
    JsonLevel<Name>& level = path_[depth_];
    level.name = Name{};
    return reader().key(std::string_view(text, length), level.name);
  }

  // The parse stopped at a level past MAX_JSON_DEPTH.
  bool too_deep() const { return too_deep_; }

 protected:
  // How many arrays and objects are open: 0 at the top, 1 inside the top-level value.
  int depth() const { return depth_; }
  // The container open at depth `d`, 1..depth().
  const JsonLevel<Name>& level(int d) const { return path_[static_cast<std::size_t>(d)]; }
  // Whether the container at depth `d` is an object, and what the member it reads means.
  bool object_at(int d) const { return d >= 1 && d <= depth_ && level(d).object; }
  bool array_at(int d) const { return d >= 1 && d <= depth_ && !level(d).object; }
  Name name_at(int d) const { return level(d).name; }

  // The first member of a name counts and later ones are none: `named` remembers the first.
  static Name first(bool& named, Name name) {
    if (named) return Name{};
    named = true;
    return name;
  }

  // From opening(): the container that opens is passed over, its contents reaching the reader as
  // no events at all (its closing() still comes). Their nesting still counts toward the limit.
  void skip_contents() { skip_next_ = true; }

 private:
  Reader& reader() { return static_cast<Reader&>(*this); }

  // A value begins in the current container: counts it, and gives its index there.
  [[gnu::always_inline]] std::uint32_t begin_value() { return depth_ == 0 ? 0 : path_[static_cast<std::size_t>(depth_)].count++; }

  [[gnu::always_inline]] bool open(bool object) {
    // The parser recurses once per level: the level past the limit is refused before it goes in.
    if (depth_ == MAX_JSON_DEPTH) {
      too_deep_ = true;
      return false;
    }
    const std::uint32_t index = begin_value();
    if (!reader().opening(object, index)) return false;
    ++depth_;
    path_[static_cast<std::size_t>(depth_)] = JsonLevel<Name>{object, Name{}, 0, index};
    if (skip_next_) {
      skip_next_ = false;
      skipping_ = 1;
    }
    return true;
  }

  // Inside a container passed over, skipping_ - 1 more are open.
  [[gnu::always_inline]] bool skip_open() {
    if (depth_ + skipping_ - 1 == MAX_JSON_DEPTH) {
      too_deep_ = true;
      return false;
    }
    ++skipping_;
    return true;
  }
  // True when the container that ends lies inside one passed over; the one passed over itself ends
  // as any other.
  [[gnu::always_inline]] bool skip_close() {
    if (skipping_ > 1) {
      --skipping_;
      return true;
    }
    skipping_ = 0;
    return false;
  }

  [[gnu::always_inline]] bool close(rapidjson::SizeType count) {
    const bool go_on = reader().closing(count);
    --depth_;
    return go_on;
  }

  [[gnu::always_inline]] bool value(JsonScalar v) {
    // A reader that reads no scalar of a member whose name it does not watch declares
    // PASSES_OVER_OTHER_MEMBERS: such scalars are counted and go no further.
    if constexpr (requires { Reader::PASSES_OVER_OTHER_MEMBERS; }) {
      JsonLevel<Name>& level = path_[static_cast<std::size_t>(depth_)];
      if (Reader::PASSES_OVER_OTHER_MEMBERS && depth_ != 0 && level.object && level.name == Name{}) {
        ++level.count;
        return true;
      }
    }
    return reader().scalar(v, begin_value());
  }

  std::array<JsonLevel<Name>, MAX_JSON_DEPTH + 1> path_{};  // path_[1..depth_] are open
  int depth_ = 0;
  int skipping_ = 0;  // inside a container passed over: 1 + the containers open inside it
  bool skip_next_ = false;
  bool too_deep_ = false;
};

// How a parse of a whole JSON text ended.
enum class JsonParsed { JSON, NOT_UTF8, NOT_JSON, TOO_DEEP, STOPPED };

// Parses `json` whole with `events`. STOPPED when an event stopped it (other than the nesting
// limit); NOT_UTF8 when the text is not JSON and not UTF-8 either. Used where a reader reads alone
// (a page's crossword, a decoded PuzzleMe puzzle, a file read again); a .json file's own parse is
// parse_json_shared's, whose calls are all made inline. Flattening this one too would add a
// parser's worth of code per reader to the program for no file that matters to its speed.
template <typename Events>
JsonParsed parse_json(std::string_view json, Events& events) {
  // The parser's own sizes are 32-bit.
  if (json.size() > 0xFFFFFFFFu) return JsonParsed::NOT_JSON;
  JsonReader reader;
  rapidjson::MemoryStream stream(json.data(), json.size());
  const rapidjson::ParseResult result = reader.Parse<JSON_PARSE_FLAGS>(stream, events);
  if (events.too_deep()) return JsonParsed::TOO_DEEP;
  if (result.Code() == rapidjson::kParseErrorTermination) return JsonParsed::STOPPED;
  // The parser takes a NUL byte for the end of the text.
  if (!result.IsError() && stream.Tell() == json.size()) return JsonParsed::JSON;
  return is_valid_utf8(json) ? JsonParsed::NOT_JSON : JsonParsed::NOT_UTF8;
}

// Why a parse that did not give JSON gave none, as the refusals say it.
inline std::string json_failure(JsonParsed parsed) {
  switch (parsed) {
    case JsonParsed::NOT_UTF8: return "not UTF-8";
    case JsonParsed::TOO_DEEP: return "JSON nested more than " + std::to_string(MAX_JSON_DEPTH) + " levels deep";
    default: return "not JSON";
  }
}

// ---- Several readers on one parse --------------------------------------------------------------
//
// A .json file is read once: the formats' readers follow one parse side by side (JsonFanOut), each
// as if it had the parse to itself. A reader that stops (its event returned false) stops alone,
// and how its parse ended is kept as a parse of its own would have ended; one that is dropped
// (its format ruled out or unlikely) takes no more events. The parse goes on while any reader takes events.

// One reader following a shared parse.
template <typename Events>
struct JsonFollower {
  explicit JsonFollower(Events& e) : events(e) {}

  Events& events;
  bool active = true;
  // How its parse ended: set when it stopped or was dropped, else by settle() from the parse's end.
  JsonParsed ended = JsonParsed::JSON;

  // Dropped before the parse ended, its format then unlikely: should that format claim the file
  // after all, its reader reads the file again alone.
  bool left = false;

  template <typename Send>
  [[gnu::always_inline]] void send(const Send& send) {
    if (active && !send(events)) {
      active = false;
      ended = events.too_deep() ? JsonParsed::TOO_DEEP : JsonParsed::STOPPED;
    }
  }
  void drop() {
    if (!active) return;
    active = false;
    left = true;
  }
  // A reader that took every event ends as the parse did.
  void settle(JsonParsed whole) {
    if (active) ended = whole;
  }
};

// The parser's handler that passes each event on to every follower still active, in order, by
// static calls. After each event `after()` runs (it may drop followers). The parse stops when no
// follower is left.
template <typename After, typename... Events>
class JsonFanOut : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, JsonFanOut<After, Events...>> {
 public:
  explicit JsonFanOut(After& after, JsonFollower<Events>&... followers) : after_(after), followers_(followers...) {}

  [[gnu::always_inline]] bool Null() { return each([](auto& e) { return e.Null(); }); }
  [[gnu::always_inline]] bool Bool(bool b) { return each([b](auto& e) { return e.Bool(b); }); }
  [[gnu::always_inline]] bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
    return each([=](auto& e) { return e.RawNumber(text, length, copy); });
  }
  [[gnu::always_inline]] bool String(const char* text, rapidjson::SizeType length, bool copy) {
    return each([=](auto& e) { return e.String(text, length, copy); });
  }
  [[gnu::always_inline]] bool Key(const char* text, rapidjson::SizeType length, bool copy) {
    return each([=](auto& e) { return e.Key(text, length, copy); });
  }
  [[gnu::always_inline]] bool StartObject() { return each([](auto& e) { return e.StartObject(); }); }
  [[gnu::always_inline]] bool StartArray() { return each([](auto& e) { return e.StartArray(); }); }
  [[gnu::always_inline]] bool EndObject(rapidjson::SizeType members) { return each([=](auto& e) { return e.EndObject(members); }); }
  [[gnu::always_inline]] bool EndArray(rapidjson::SizeType elements) { return each([=](auto& e) { return e.EndArray(elements); }); }

 private:
  template <typename Send>
  [[gnu::always_inline]] bool each(const Send& send) {
    std::apply([&](auto&... follower) { (follower.send(send), ...); }, followers_);
    after_();
    return std::apply([](auto&... follower) { return (follower.active || ...); }, followers_);
  }

  After& after_;
  std::tuple<JsonFollower<Events>&...> followers_;
};

// How a shared parse ended.
struct JsonParseEnd {
  rapidjson::ParseErrorCode code = rapidjson::kParseErrorNone;
  std::size_t error_offset = 0;
  std::size_t stopped_at = 0;  // where the parser stopped reading
  JsonParsed whole = JsonParsed::JSON;  // as it ended for a follower that took every event
};

// Parses `json` whole with `handler` (a JsonFanOut).
template <typename Handler>
[[gnu::flatten]] JsonParseEnd parse_json_shared(std::string_view json, Handler& handler) {
  JsonParseEnd end;
  // The parser's own sizes are 32-bit.
  if (json.size() > 0xFFFFFFFFu) {
    end.code = rapidjson::kParseErrorDocumentEmpty;
    end.whole = JsonParsed::NOT_JSON;
    return end;
  }
  JsonReader reader;
  rapidjson::MemoryStream stream(json.data(), json.size());
  const rapidjson::ParseResult result = reader.Parse<JSON_PARSE_FLAGS>(stream, handler);
  end.code = result.Code();
  end.error_offset = result.Offset();
  end.stopped_at = stream.Tell();
  if (result.Code() == rapidjson::kParseErrorTermination) {
    end.whole = JsonParsed::STOPPED;
  } else if (!result.IsError() && stream.Tell() == json.size()) {  // the parser takes a NUL byte for the end
    end.whole = JsonParsed::JSON;
  } else {
    end.whole = is_valid_utf8(json) ? JsonParsed::NOT_JSON : JsonParsed::NOT_UTF8;
  }
  return end;
}
