// RapidJSON's writer putting its characters straight into a view as it goes.
#pragma once

#include <rapidjson/writer.h>

#include <string_view>

#include "show/view_out.h"

struct JsonOut {
  using Ch = char;
  ViewOut& out;
  void Put(char ch) { put(out, ch); }
  void Flush() {}
};

using JsonWriter = rapidjson::Writer<JsonOut>;

inline void json_string(JsonWriter& json, std::string_view utf8) {
  json.String(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()));
}
