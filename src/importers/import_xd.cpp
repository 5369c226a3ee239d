/*
 * Fails for every XD input, even an empty one, without appending output.
 */
#include "importers/import_xd.h"

#include "text/report.h"

int import_xd(std::string_view, std::string&, std::string_view) {
  report("Not yet supported. Aborting");
  return -1;
}
