#include "show/run_show.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "io/input_file.h"
#include "io/output_file.h"
#include "pdb/pdb_reader.h"
#include "show/render.h"
#include "text/report.h"

namespace {

constexpr const char* USAGE = "Usage: kestrel-show FILE.pdb [--json] [--svg OUT.svg]";

constexpr const char* HELP =
    "Usage: kestrel-show FILE.pdb [--json] [--svg OUT.svg]\n"
    "Shows a crossword database written by kestrel: title, notes, size, the grid and the clues.\n"
    "  --json         print the database as one JSON object instead\n"
    "  --svg OUT.svg  also draw the grid as an SVG picture in OUT.svg\n"
    "  --version      print the version\n";

struct Arguments {
  const char* database = nullptr;
  const char* svg = nullptr;
  bool json = false;
  bool help = false;
  bool version = false;
};

// False on a usage error. Options may stand before or after the file name; "--" ends them.
bool parse_arguments(int argc, char** argv, Arguments& args) {
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (options && std::strcmp(arg, "--") == 0) {
      options = false;
    } else if (options && (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0)) {
      args.help = true;
    } else if (options && std::strcmp(arg, "--version") == 0) {
      args.version = true;
    } else if (options && std::strcmp(arg, "--json") == 0) {
      args.json = true;
    } else if (options && std::strcmp(arg, "--svg") == 0) {
      if (args.svg != nullptr || i + 1 >= argc) return false;
      args.svg = argv[++i];
    } else if (options && arg[0] == '-' && arg[1] != '\0') {
      return false;
    } else {
      if (args.database != nullptr) return false;
      args.database = arg;
    }
  }
  return args.help || args.version || args.database != nullptr;
}

bool write_stdout(const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  return std::fflush(stdout) == 0 && written && !std::ferror(stdout);
}

}  // namespace

int run_show(int argc, char** argv) {
  Arguments args;
  if (!parse_arguments(argc, argv, args)) {
    report(USAGE);
    return 2;
  }
  if (args.help) {
    std::fputs(HELP, stdout);
    return 0;
  }
  if (args.version) {
    std::fputs("kestrel-show " KESTREL_VERSION "\n", stdout);
    return 0;
  }
  let_writes_fail_at_size_limit();
  try {
    InputFile input;
    if (!open_input(args.database, input)) {
      reportf("Couldn't open file %s", args.database);
      return 1;
    }
    switch (read_input_whole(input, SHOW_MAX_FILE_BYTES)) {
      case ReadResult::OK:
        break;
      case ReadResult::READ_ERROR:
        reportf("Couldn't read file %s", args.database);
        return 1;
      case ReadResult::TOO_LARGE:
        reportf("File too large: %s", args.database);
        return 1;
    }
    input.fd.reset();

    CrosswordDb db;
    std::string reason;
    if (!read_crossword_db(input.bytes(), db, reason)) {
      reportf("%s: %s", args.database, reason.c_str());
      return 1;
    }

    // The picture first: when it cannot be written, nothing is printed either.
    if (args.svg != nullptr) {
      std::string svg;
      render_svg(db, svg);
      OutputFile output;
      if (!open_output(args.svg, input.info, output)) {
        reportf("Couldn't open file %s for write", args.svg);
        return 1;
      }
      if (!commit_output(output, svg)) {
        reportf("Couldn't write file %s", args.svg);
        return 1;
      }
    }
    std::string text;
    if (args.json) {
      render_json(db, text);
    } else {
      render_text(db, text);
    }
    if (!write_stdout(text)) {
      report("Couldn't write standard output");
      return 1;
    }
    return 0;
  } catch (const std::bad_alloc&) {
    report("Out of memory");
    return 1;
  }
}
