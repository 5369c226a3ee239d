/*
 * Gathers what a run has to say in a Messages value instead of printing it. Notes pile up in
 * order, while a refusal is stored once. The printf-style forms build the finished text first,
 * then store it.
 */
#include "text/messages.h"

#include <cstdarg>
#include <cstdio>

namespace {

std::string vformat(const char* format, std::va_list args) {
  std::va_list again;
  // Reading a va_list uses it up, so the measuring pass takes a copy and leaves `args` for the
  // pass that writes.
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, again);
  va_end(again);
  if (length <= 0) return {};
  std::string line(static_cast<std::size_t>(length), '\0');
  std::vsnprintf(line.data(), line.size() + 1, format, args);
  return line;
}

}  // namespace

void note(Messages& messages, std::string_view line) { messages.lines.emplace_back(line); }

void notef(Messages& messages, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  messages.lines.push_back(vformat(format, args));
  va_end(args);
}

void refuse(Messages& messages, std::string_view line) {
  if (messages.refusal.empty()) messages.refusal = line;
}

void refusef(Messages& messages, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::string line = vformat(format, args);
  va_end(args);
  refuse(messages, line);
}

bool is_one_line_refusal(const Messages& messages) {
  return !messages.refusal.empty() && messages.refusal.find_first_of(std::string_view("\n\0", 2)) == std::string::npos;
}
