// The formats kestrel reads, as `kestrel --formats` lists them: one table, in the order of the
// README's table of formats, so that a new format adds one line here.
#pragma once

#include <span>
#include <string>
#include <string_view>

struct FormatLine {
  std::string_view name;
  std::string_view recognised_by;  // what makes kestrel read a file as this format
  std::string_view title_from;     // where the record's title comes from
};

// Every format, in the README's order.
std::span<const FormatLine> format_lines();

// The listing: one line per format, "<name>: <recognised by>; title: <title from>", each ended by
// a line feed.
std::string format_listing();
