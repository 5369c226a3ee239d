// Writes timing inputs into a directory:
//   make_inputs DIR SIZE...
// For each SIZE in bytes: DIR/usatoday-SIZE.txt, DIR/cwe-SIZE.cwe, DIR/times-SIZE.htm,
// DIR/xd-SIZE.xd, DIR/ipuz-SIZE.ipuz, DIR/jpz-SIZE.jpz, DIR/across_lite-SIZE.txt and
// DIR/guardian-SIZE.json, DIR/xwordinfo-SIZE.json, DIR/nyt-SIZE.json, DIR/puzzleme-SIZE.json,
// DIR/exolve-SIZE.exolve, each of exactly SIZE bytes (the ipuz file at least 128 KiB), and
// DIR/jpz-zipped-SIZE.jpz, a zip archive of that JPZ document (so it
// unpacks to SIZE bytes); and once DIR/puzzle-21x21.puz, DIR/puzzle-21x21-locked.puz (the same
// puzzle locked with the key 7844), DIR/show-1024x1024.pdb, a database for kestrel-show, and
// DIR/puzzleme-search-budget.html, a page whose rawc spends the whole key search.
// Needs zlib (-lz).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../tests/puz_builder.h"
#include "../tests/zip_builder.h"
#include "inputs.h"

namespace {

bool write_whole(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: make_inputs DIR [SIZE...]\n", stderr);
    return 2;
  }
  const std::string dir = argv[1];
  bool ok = write_whole(dir + "/puzzle-21x21.puz", bench_inputs::puz_file());
  ok = write_whole(dir + "/puzzle-21x21-locked.puz", lock_puz(bench_inputs::puz_file(), 7844)) && ok;
  ok = write_whole(dir + "/show-1024x1024.pdb", bench_inputs::crossword_db(1024)) && ok;
  ok = write_whole(dir + "/puzzleme-search-budget.html", bench_inputs::puzzleme_budget_page(100'000)) && ok;
  for (int i = 2; i < argc; ++i) {
    char* end = nullptr;
    const unsigned long long size = std::strtoull(argv[i], &end, 10);
    if (*end != '\0' || size < bench_inputs::MIN_TEXT_SIZE) {
      std::fprintf(stderr, "make_inputs: size %s: give a number of bytes, at least %zu\n", argv[i],
                   bench_inputs::MIN_TEXT_SIZE);
      return 2;
    }
    const std::string tag = std::to_string(size);
    ok = write_whole(dir + "/usatoday-" + tag + ".txt", bench_inputs::usatoday_file(size)) && ok;
    ok = write_whole(dir + "/cwe-" + tag + ".cwe", bench_inputs::cwe_file(size)) && ok;
    ok = write_whole(dir + "/times-" + tag + ".htm", bench_inputs::times_page(size)) && ok;
    ok = write_whole(dir + "/xd-" + tag + ".xd", bench_inputs::xd_file(size)) && ok;
    ok = write_whole(dir + "/across_lite-" + tag + ".txt", bench_inputs::across_lite_file(size)) && ok;
    ok = write_whole(dir + "/ipuz-" + tag + ".ipuz", bench_inputs::ipuz_file(size)) && ok;
    ok = write_whole(dir + "/guardian-" + tag + ".json", bench_inputs::guardian_file(size)) && ok;
    ok = write_whole(dir + "/xwordinfo-" + tag + ".json", bench_inputs::xwordinfo_file(size)) && ok;
    ok = write_whole(dir + "/exolve-" + tag + ".exolve", bench_inputs::exolve_file(size)) && ok;
    ok = write_whole(dir + "/nyt-" + tag + ".json", bench_inputs::nyt_file(size)) && ok;
    ok = write_whole(dir + "/puzzleme-" + tag + ".json", bench_inputs::puzzleme_file(size)) && ok;
    const std::string jpz = bench_inputs::jpz_file(size);
    ok = write_whole(dir + "/jpz-" + tag + ".jpz", jpz) && ok;
    ok = write_whole(dir + "/jpz-zipped-" + tag + ".jpz", zip_builder::zip_one("timing.xml", jpz)) && ok;
  }
  if (!ok) {
    std::fprintf(stderr, "make_inputs: could not write into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
