// What a run has to tell its user. The code that finds a problem adds it here; only the two
// programs (run_conversion, run_show) print, so every library function can be tested and reused
// (a test, a fuzz target, the web page) without capturing a stream.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Messages {
  // Lines for standard error, in the order they arose: warnings of a successful conversion, and
  // the title a London Times page shows. No line feeds; the program adds one to each.
  std::vector<std::string> lines;
  // The one line that says why the run failed; empty while nothing has failed. The first refusal
  // stays: a caller that reports a failure after a callee already has does not replace its reason.
  std::string refusal;
  // Text for standard output, line feeds included: the title a USA Today export shows.
  std::string output;
};

// Adds a line for standard error (a warning, a title).
void note(Messages& messages, std::string_view line);
[[gnu::format(printf, 2, 3)]] void notef(Messages& messages, const char* format, ...);

// Sets the refusal, unless one is set already.
void refuse(Messages& messages, std::string_view line);
[[gnu::format(printf, 2, 3)]] void refusef(Messages& messages, const char* format, ...);

// True when `messages` hold a refusal that is one line: not empty, no line feed, no NUL.
bool is_one_line_refusal(const Messages& messages);
