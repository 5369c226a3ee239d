// One-line messages for the user: every failure and warning Kestrel prints goes through here.
#pragma once

// Writes `line` and a line feed to standard error.
void report(const char* line);

// printf-style; the caller's format ends without a line feed, one is added.
[[gnu::format(printf, 1, 2)]] void reportf(const char* format, ...);
