#include "driver/format_list.h"

namespace {

constexpr FormatLine FORMATS[] = {
    {"USA Today text export", "the file starts with \"USA Today\"",
     "the first double-quoted text of line 1 (also printed on standard output)"},
    {"CWE grid file", "the extension cwe (any case)", "the file name"},
    {"Binary puzzle file (Across Lite layout)", "\"ACROSS&DOWN\" at byte 2", "the puzzle's title string"},
    {"Saved London Times crossword page", "the extension htm (any case)",
     "the page's <H1> heading (also printed on standard error)"},
    {"ipuz (JSON)", "the last extension ipuz (any case)", "title, else the file name"},
    {"JPZ (XML, plain or zipped)", "the last extension jpz or xml (any case)",
     "the metadata's title, else the file name"},
    {"XD (plain text)", "the last extension xd (any case)", "the Title line, else the file name"},
    {"Across Lite text (versions 1 and 2)",
     "the first line <ACROSS PUZZLE> or <ACROSS PUZZLE V2>, when the last extension is none of the above",
     "the <TITLE> line, else the file name"},
    {"The Guardian's crossword JSON, or its saved page",
     "the last extension json and an entries member, or html for the page (any case)", "name, else the file name"},
    {"XWord Info crossword JSON", "the last extension json and grid with size members", "title, else the file name"},
    {"New York Times crossword JSON",
     "the last extension json and a body whose first element has cells and clues, or a gamePageData with them",
     "title, else \"New York Times, \" and the publicationDate, else the file name"},
    {"PuzzleMe crossword JSON, or its saved page",
     "the last extension json and box or placedWords, data.attributes.amuse_data, or a string rawc; html for a "
     "page whose params script holds a rawc, or with a window.rawc line",
     "title, else the file name"},
    {"Exolve crossword, a .exolve file or a setter's page",
     "the last extension exolve (any case); html for a page holding a line exolve-begin",
     "exolve-title, else the file name"},
};

}  // namespace

std::span<const FormatLine> format_lines() { return FORMATS; }

std::string format_listing() {
  std::string listing;
  for (const FormatLine& format : FORMATS) {
    listing += format.name;
    listing += ": ";
    listing += format.recognised_by;
    listing += "; title: ";
    listing += format.title_from;
    listing += '\n';
  }
  return listing;
}
