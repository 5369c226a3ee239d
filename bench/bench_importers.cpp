// Each importer on generated inputs held in memory, at growing sizes. The bytes-per-second figure
// stays flat as the input grows when the cost is linear in the input.
//
// The importers print titles and messages on standard output and standard error; those go to
// /dev/null here, and the benchmark report is written to the original streams.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <streambuf>
#include <string>
#include <utility>

#include "../tests/zip_builder.h"
#include "importers/classic/import_cwe.h"
#include "importers/json/import_guardian.h"
#include "importers/json/import_nyt.h"
#include "importers/json/import_puzzleme.h"
#include "importers/json/import_xwordinfo.h"
#include "importers/json/import_ipuz.h"
#include "importers/xml/import_jpz.h"
#include "importers/classic/import_puz.h"
#include "importers/classic/import_times.h"
#include "importers/classic/import_usatoday.h"
#include "importers/plaintext/import_exolve.h"
#include "importers/plaintext/import_xd.h"
#include "inputs.h"
#include "text/charset.h"
#include "text/markup.h"

namespace {

enum class Format { USATODAY, CWE, TIMES, PUZ, XD, IPUZ, JPZ, JPZ_ZIPPED, GUARDIAN, XWORDINFO, NYT, PUZZLEME, EXOLVE };

// Inputs are made once per format and size: making a 16 MiB file takes longer than converting it.
const std::string& input_for(Format format, std::size_t size) {
  static std::map<std::pair<Format, std::size_t>, std::string> made;
  std::string& in = made[{format, size}];
  if (in.empty()) {
    switch (format) {
      case Format::USATODAY: in = bench_inputs::usatoday_file(size); break;
      case Format::CWE: in = bench_inputs::cwe_file(size); break;
      case Format::TIMES: in = bench_inputs::times_page(size); break;
      case Format::PUZ: in = bench_inputs::puz_file(); break;
      case Format::XD: in = bench_inputs::xd_file(size); break;
      case Format::IPUZ: in = bench_inputs::ipuz_file(size); break;
      case Format::JPZ: in = bench_inputs::jpz_file(size); break;
      case Format::JPZ_ZIPPED: in = zip_builder::zip_one("timing.xml", bench_inputs::jpz_file(size)); break;
      case Format::GUARDIAN: in = bench_inputs::guardian_file(size); break;
      case Format::XWORDINFO: in = bench_inputs::xwordinfo_file(size); break;
      case Format::EXOLVE: in = bench_inputs::exolve_file(size); break;
      case Format::NYT: in = bench_inputs::nyt_file(size); break;
      case Format::PUZZLEME: in = bench_inputs::puzzleme_file(size); break;
    }
  }
  return in;
}

// A modern format through the described-puzzle layer, as the driver converts it.
int convert_described(Describer describe, std::string_view in, std::string& out, Messages& messages) {
  return write_described_db(in, "bench/timing", describe, out, messages) ? 0 : -1;
}

int convert(Format format, std::string_view in, std::string& out) {
  Messages messages;
  switch (format) {
    case Format::USATODAY: return import_usatoday(in, out, messages);
    case Format::CWE: return import_cwe(in, out, "bench/timing", messages);
    case Format::TIMES: return import_times(in, out, messages);
    case Format::PUZ: return import_puz(in, out, messages);
    case Format::XD: return convert_described(describe_xd, in, out, messages);
    case Format::IPUZ: return convert_described(describe_ipuz, in, out, messages);
    case Format::JPZ:
    case Format::JPZ_ZIPPED: return convert_described(describe_jpz, in, out, messages);
    case Format::GUARDIAN: return convert_described(describe_guardian, in, out, messages);
    case Format::XWORDINFO: return convert_described(describe_xwordinfo, in, out, messages);
    case Format::EXOLVE: return convert_described(describe_exolve, in, out, messages);
    case Format::NYT: return convert_described(describe_nyt, in, out, messages);
    case Format::PUZZLEME: return convert_described(describe_puzzleme, in, out, messages);
  }
  return -1;
}

// One conversion per iteration, into a fresh database reserved the way the program reserves it.
void run(benchmark::State& state, Format format, std::size_t size) {
  const std::string& in = input_for(format, size);
  for (auto _ : state) {
    std::string out;
    out.reserve(in.size() + 4096);
    if (convert(format, in, out) != 0) {
      state.SkipWithError("the importer refused the generated input");
      break;
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(in.size()));
  state.counters["input_bytes"] = static_cast<double>(in.size());
}

void BM_usatoday(benchmark::State& state) { run(state, Format::USATODAY, static_cast<std::size_t>(state.range(0))); }
void BM_cwe(benchmark::State& state) { run(state, Format::CWE, static_cast<std::size_t>(state.range(0))); }
void BM_times(benchmark::State& state) { run(state, Format::TIMES, static_cast<std::size_t>(state.range(0))); }
void BM_puz_21x21(benchmark::State& state) { run(state, Format::PUZ, 0); }
void BM_xd(benchmark::State& state) { run(state, Format::XD, static_cast<std::size_t>(state.range(0))); }
void BM_ipuz(benchmark::State& state) { run(state, Format::IPUZ, static_cast<std::size_t>(state.range(0))); }
void BM_jpz(benchmark::State& state) { run(state, Format::JPZ, static_cast<std::size_t>(state.range(0))); }
void BM_guardian(benchmark::State& state) { run(state, Format::GUARDIAN, static_cast<std::size_t>(state.range(0))); }
void BM_xwordinfo(benchmark::State& state) { run(state, Format::XWORDINFO, static_cast<std::size_t>(state.range(0))); }
void BM_exolve(benchmark::State& state) { run(state, Format::EXOLVE, static_cast<std::size_t>(state.range(0))); }
void BM_nyt(benchmark::State& state) { run(state, Format::NYT, static_cast<std::size_t>(state.range(0))); }
void BM_puzzleme(benchmark::State& state) { run(state, Format::PUZZLEME, static_cast<std::size_t>(state.range(0))); }
// Bytes per second here count the archive's bytes, not the unpacked ones.
void BM_jpz_zipped(benchmark::State& state) { run(state, Format::JPZ_ZIPPED, static_cast<std::size_t>(state.range(0))); }

constexpr std::int64_t KiB = 1024;
constexpr std::int64_t MiB = 1024 * KiB;

BENCHMARK(BM_usatoday)->Arg(64 * KiB)->Arg(1 * MiB)->Arg(16 * MiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_cwe)->Arg(64 * KiB)->Arg(1 * MiB)->Arg(16 * MiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_times)->Arg(64 * KiB)->Arg(1 * MiB)->Arg(16 * MiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_puz_21x21)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_xd)->Arg(64 * KiB)->Arg(1 * MiB)->Arg(16 * MiB)->Unit(benchmark::kMicrosecond);
// The ipuz input is at least bench_inputs::MIN_IPUZ_SIZE (its 100 x 100 grids take most of that).
BENCHMARK(BM_ipuz)->Arg(bench_inputs::MIN_IPUZ_SIZE)->Arg(1 * MiB)->Arg(16 * MiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_jpz)->Arg(64 * KiB)->Arg(1 * MiB)->Arg(16 * MiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_jpz_zipped)->Arg(16 * MiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_guardian)->Arg(64 * KiB)->Arg(1 * MiB)->Arg(16 * MiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_xwordinfo)->Arg(64 * KiB)->Arg(1 * MiB)->Arg(16 * MiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_exolve)->Arg(64 * KiB)->Arg(1 * MiB)->Arg(16 * MiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_nyt)->Arg(64 * KiB)->Arg(1 * MiB)->Arg(16 * MiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_puzzleme)->Arg(64 * KiB)->Arg(1 * MiB)->Arg(16 * MiB)->Unit(benchmark::kMicrosecond);

// A stream buffer that writes straight to a file descriptor.
class FdBuf : public std::streambuf {
 public:
  explicit FdBuf(int fd) : fd_(fd) {}

 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    std::streamsize done = 0;
    while (done < n) {
      const ssize_t w = ::write(fd_, s + done, static_cast<std::size_t>(n - done));
      if (w <= 0) break;
      done += w;
    }
    return done;
  }
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
  }

 private:
  int fd_;
};

// The text pipeline of the modern formats alone, on `size` bytes of repeated clue text: clue-like
// text with markup, entities and some accented letters, and text of accented letters only.
std::string repeated_text(std::string_view piece, std::size_t size) {
  std::string text;
  text.reserve(size + piece.size());
  while (text.size() < size) text += piece;
  text.resize(size);
  return text;
}

void BM_clean_html_text(benchmark::State& state) {
  const std::string in = repeated_text(
      "Part of a \u201Ccaf\u00E9 au lait\u201D order &amp; <i>cr\u00E8me br\u00FBl\u00E9e</i> topping, "
      "Dvo\u0159\u00E1k\u2019s <b>New World</b> &mdash; \uFB01ne&hellip; (5)<br/>",
      static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(clean_html_text(in).data());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_to_cp1252_accented(benchmark::State& state) {
  const std::string in = repeated_text("\u00E9\u010D\u00FC\u0142\u00F1\u0151\u2019\u00E0", static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(to_cp1252(in).data());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

BENCHMARK(BM_clean_html_text)->Arg(64 * KiB)->Arg(1 * MiB)->Arg(16 * MiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_to_cp1252_accented)->Arg(64 * KiB)->Arg(1 * MiB)->Arg(16 * MiB)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  // Keep the terminal (or whatever the streams lead to) for the report, then send the importers'
  // own output, which goes through stdio, to /dev/null.
  std::fflush(nullptr);
  const int report_out = ::dup(1);
  const int report_err = ::dup(2);
  const int null_fd = ::open("/dev/null", O_WRONLY);
  if (report_out < 0 || report_err < 0 || null_fd < 0) return 1;
  ::dup2(null_fd, 1);
  ::dup2(null_fd, 2);
  FdBuf out_buf(report_out);
  FdBuf err_buf(report_err);
  std::ostream out(&out_buf);
  std::ostream err(&err_buf);

  benchmark::ConsoleReporter console(::isatty(report_out) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                          : benchmark::ConsoleReporter::OO_Tabular);
  console.SetOutputStream(&out);
  console.SetErrorStream(&err);
  benchmark::RunSpecifiedBenchmarks(&console);
  benchmark::Shutdown();
  out.flush();
  err.flush();
  return 0;
}
