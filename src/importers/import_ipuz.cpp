/*
 * Refuses every ipuz input with one message, leaving the output string untouched.
 */
#include "importers/import_ipuz.h"

#include "text/report.h"

int import_ipuz(std::string_view, std::string&, std::string_view) {
  report("Not yet supported. Aborting");
  return -1;
}
