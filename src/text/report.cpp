/*
 * Prints a message to standard error and adds its line feed, so callers pass none.
 */
#include "text/report.h"

#include <cstdarg>
#include <cstdio>

void report(const char* line) {
  std::fputs(line, stderr);
  std::fputc('\n', stderr);
}

void reportf(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
}
