#include "show/run_show.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <iterator>
#include <string>
#include <vector>

#include "io/input_file.h"
#include "io/output_file.h"
#include "pdb/pdb_reader.h"
#include "show/render.h"

namespace {

constexpr const char* USAGE = "Usage: kestrel-show FILE.pdb [--json] [--svg OUT.svg] [--ipuz OUT.ipuz] [--puz OUT.puz]";

constexpr const char* HELP =
    "Usage: kestrel-show FILE.pdb [--json] [--svg OUT.svg] [--ipuz OUT.ipuz] [--puz OUT.puz]\n"
    "Shows a crossword database written by kestrel: title, notes, size, the grid and the clues.\n"
    "  --json           print the database as one JSON object instead\n"
    "  --svg OUT.svg    also draw the grid as an SVG picture in OUT.svg\n"
    "  --ipuz OUT.ipuz  also write the puzzle as an ipuz file OUT.ipuz\n"
    "  --puz OUT.puz    also write the puzzle as a binary puzzle file OUT.puz\n"
    "  --version        print the version\n";

struct Arguments {
  const char* database = nullptr;
  const char* svg = nullptr;
  const char* ipuz = nullptr;
  const char* puz = nullptr;
  bool json = false;
  bool help = false;
  bool version = false;
};

// The usage error, one line saying what is wrong, or empty when the arguments are right. Options
// may stand before or after the file name; "--" ends them. The first of -h, --help, --version and
// an unknown option from the left counts: after help or the version, nothing else is looked at.
std::string parse_arguments(int argc, char** argv, Arguments& args) {
  bool options = true;
  for (int i = 1; i < argc && !args.help && !args.version; ++i) {
    const char* arg = argv[i];
    if (options && std::strcmp(arg, "--") == 0) {
      options = false;
    } else if (options && (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0)) {
      args.help = true;
    } else if (options && std::strcmp(arg, "--version") == 0) {
      args.version = true;
    } else if (options && std::strcmp(arg, "--json") == 0) {
      args.json = true;
    } else if (options && (std::strcmp(arg, "--svg") == 0 || std::strcmp(arg, "--ipuz") == 0 ||
                           std::strcmp(arg, "--puz") == 0)) {
      const char*& path = arg[2] == 's' ? args.svg : arg[2] == 'i' ? args.ipuz : args.puz;
      if (path != nullptr) return std::string(arg) + " is given twice";
      if (i + 1 >= argc) return std::string(arg) + " needs a file name";
      path = argv[++i];
    } else if (options && arg[0] == '-' && arg[1] != '\0') {
      return std::string("Unknown option ") + arg;
    } else {
      if (args.database != nullptr) return std::string("More than one database: ") + args.database + " and " + arg;
      args.database = arg;
    }
  }
  if (args.help || args.version) return {};
  // One file cannot take two of the outputs, however it is named.
  const char* const paths[] = {args.svg, args.ipuz, args.puz};
  const char* const names[] = {"--svg", "--ipuz", "--puz"};
  for (std::size_t i = 0; i < std::size(paths); ++i) {
    for (std::size_t j = i + 1; j < std::size(paths); ++j) {
      if (paths[i] != nullptr && paths[j] != nullptr && same_output_file(paths[i], paths[j])) {
        return std::string(names[i]) + " and " + names[j] + " name the same file";
      }
    }
  }
  if (!args.help && !args.version && args.database == nullptr) return "No database named";
  return {};
}

// The program's one line on standard error.
void print_error(const std::string& line) {
  std::fputs(line.c_str(), stderr);
  std::fputc('\n', stderr);
}

bool write_stdout(std::string_view chunk) {
  return std::fwrite(chunk.data(), 1, chunk.size(), stdout) == chunk.size() && !std::ferror(stdout);
}

// Where a file view goes: its OutputFile, written chunk by chunk, put in place by finish_output.
ViewOut file_view(OutputFile& output) {
  ViewOut view;
  view.write = [&output](std::string_view chunk) { return write_output(output, chunk); };
  return view;
}

// A file asked for on the command line and the view that goes into it.
struct FileView {
  const char* path;  // null when not asked for
  void (*render)(const CrosswordDb&, ViewOut&);
};

// Writes one file view (`render` of the database) into `path` up to the point of putting it in
// place. False after printing why not.
bool write_file_view(const char* path, const struct stat& input_info, const CrosswordDb& db,
                     void (*render)(const CrosswordDb&, ViewOut&), OutputFile& output) {
  if (!open_output(path, input_info, output)) {
    print_error(std::string("Couldn't open file ") + path + " for write");
    return false;
  }
  ViewOut view = file_view(output);
  render(db, view);
  if (!finish_view(view)) {
    print_error(std::string("Couldn't write file ") + path);
    return false;
  }
  return true;
}

}  // namespace

int run_show(int argc, char** argv) {
  Arguments args;
  if (const std::string wrong = parse_arguments(argc, argv, args); !wrong.empty()) {
    print_error(wrong);
    print_error(USAGE);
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
      print_error(std::string("Couldn't open file ") + args.database);
      return 1;
    }
    switch (read_input_whole(input, SHOW_MAX_FILE_BYTES)) {
      case ReadResult::OK:
        break;
      case ReadResult::READ_ERROR:
        print_error(std::string("Couldn't read file ") + args.database);
        return 1;
      case ReadResult::TOO_LARGE:
        print_error(std::string("File too large: ") + args.database);
        return 1;
    }
    input.fd.reset();

    // The views walk the clue sections themselves, so the entries are not collected.
    CrosswordDb db;
    std::string reason;
    if (!read_crossword_db(input.bytes(), db, reason, ClueEntries::LEAVE)) {
      print_error(std::string(args.database) + ": " + reason);
      return 1;
    }

    // A record the binary puzzle format cannot hold is refused before anything is written.
    if (args.puz != nullptr) {
      const std::string why = puz_refusal(db);
      if (!why.empty()) {
        print_error(std::string("Couldn't write file ") + args.puz + ": " + why);
        return 1;
      }
    }

    // The files are written first, each chunk by chunk so that no view is ever held whole, but
    // put in place only after standard output has taken the view printed there: when any of it
    // fails, every named file is as it was. They are put in place together: all of them or none.
    const FileView views[] = {{args.svg, render_svg}, {args.ipuz, render_ipuz}, {args.puz, render_puz}};
    OutputFile files[std::size(views)];
    std::vector<OutputFile*> outputs;
    std::vector<const char*> paths;
    for (std::size_t i = 0; i < std::size(views); ++i) {
      if (views[i].path == nullptr) continue;
      if (!write_file_view(views[i].path, input.info, db, views[i].render, files[i])) return 1;
      outputs.push_back(&files[i]);
      paths.push_back(views[i].path);
    }

    ViewOut view;
    view.write = write_stdout;
    if (args.json) {
      render_json(db, view);
    } else {
      render_text(db, view);
    }
    if (!finish_view(view) || std::fflush(stdout) != 0 || std::ferror(stdout)) {
      print_error("Couldn't write standard output");
      return 1;
    }

    std::size_t failed = 0;
    if (!finish_outputs(outputs, failed)) {
      print_error(std::string("Couldn't write file ") + paths[failed]);
      return 1;
    }
    return 0;
  } catch (const std::bad_alloc&) {
    print_error("Out of memory");
    return 1;
  }
}
