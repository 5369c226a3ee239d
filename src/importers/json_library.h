// RapidJSON set up for untrusted files, as the JSON formats (ipuz, the Guardian's crosswords) read
// them: strict JSON, invalid UTF-8 refused, running out of memory thrown as std::bad_alloc.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

// RapidJSON checks its preconditions (such as reading a value as the type it holds) with this
// macro. The importers check every type before they read a value; should one check be missed, the
// program stops in every build instead of reading a value as what it is not.
#define RAPIDJSON_ASSERT(condition) ((condition) ? static_cast<void>(0) : std::abort())
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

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
