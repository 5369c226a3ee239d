/*
 * Turns down any JPZ input unread: one message, then -1, nothing appended.
 */
#include "importers/import_jpz.h"

#include "text/report.h"

int import_jpz(std::string_view, std::string&, std::string_view) {
  report("Not yet supported. Aborting");
  return -1;
}
