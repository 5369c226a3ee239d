// Stand-in for the driver's in-memory conversion until it lands on main: the same steps as
// run_conversion after the file is read. Importer messages still go to standard error here.
#include <new>
#include <string>
#include <string_view>

#include "driver/detect_source_type.h"
#include "driver/run_conversion.h"
#include "importers/import_cwe.h"
#include "importers/import_ipuz.h"
#include "importers/import_jpz.h"
#include "importers/import_puz.h"
#include "importers/import_times.h"
#include "importers/import_usatoday.h"
#include "importers/import_xd.h"
#include "text/messages.h"
#include "text/text_input.h"

int convert_bytes(std::string_view file_name, std::string_view bytes, std::string& database, Messages& messages) {
  try {
    const std::string name(file_name);
    if (bytes.size() > 16 * 1024 * 1024) {
      refusef(messages, "File too large: %s", name.c_str());
      return -1;
    }
    const FileNameParts parts = split_file_name(file_name);
    SourceType type = source_type_by_extension(parts.extension);
    if (type == SRC_UNKNOWN) type = detect_source_type(parts.extension, bytes.substr(0, SIGNATURE_BYTES));
    std::string text(bytes);
    switch (type) {
      case SRC_USATODAY: text_mode_translate(text); return import_usatoday(text, database);
      case SRC_CWE: return import_cwe(bytes, database, parts.base);
      case SRC_PUZ: return import_puz(bytes, database);
      case SRC_TIMES: text_mode_translate(text); return import_times(text, database);
      case SRC_IPUZ: return import_ipuz(bytes, database, parts.base);
      case SRC_JPZ: return import_jpz(bytes, database, parts.base);
      case SRC_XD: return import_xd(bytes, database, parts.base);
      default: refusef(messages, "Unrecognized file type %d.", static_cast<int>(type)); return -1;
    }
  } catch (const std::bad_alloc&) {
    refuse(messages, "Out of memory");
    return -1;
  }
}
