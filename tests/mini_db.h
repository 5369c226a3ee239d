// The database that the XD and the Across Lite text command-line tests expect from their small
// puzzle, the same in both formats: "Mini" by Ann, (c) 2024, the grid CAT / A#O / BED, the clues
// Pet and Bunk across, Taxi and Fox in old usage down. `notes` is the notes line (Windows-1252, at
// most 79 bytes): the creator, unless the file gives instructions.
#pragma once

#include <string>
#include <string_view>

#include "test_support.h"

inline std::string mini_db(std::string_view notes = "Ann, \xA9 2024") {
  using namespace std::string_literals;
  return prologue("Mini") +
         "\x00\x01\x01\x00"s +                                  // lead words
         "Mini" + std::string(28, '\0') +                        // title
         std::string(notes) + std::string(80 - notes.size(), '\0') +  // notes
         "\x00\x03\x00\x03"s +                                  // 3 x 3
         "\x01\x00\x02\x00\xFF\x00\x03\x00\x00"s +              // numbers
         "CATA\0OBED"s +                                        // solution
         "         " +                                          // fill
         "\xFD" "1A. Pet\0" "\0" "3A. Bunk\0"s +                // across
         "\xFE" "1D. Taxi\0" "2D. Fox in old usage\0" "\xFF"s;  // down, end
}
