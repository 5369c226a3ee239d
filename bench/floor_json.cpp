// What the JSON library alone costs on a JSON puzzle: read the file whole as floor_scan.c does,
// then let RapidJSON's event parser read it with the flags the readers use (strict JSON, UTF-8
// checked, numbers as their text) and a handler that does nothing. The number of events is printed
// so that the parse cannot be left out. The floor of the JSON formats' time: kestrel may take at
// most 1.5 times as long.
//   floor_json INPUT
#include <cstdio>
#include <cstdlib>

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace {

// Counts the events and does nothing else with them.
struct NullHandler : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, NullHandler> {
  unsigned long events = 0;
  bool Default() {
    ++events;
    return true;
  }
  bool RawNumber(const char*, rapidjson::SizeType, bool) { return Default(); }
  bool String(const char*, rapidjson::SizeType, bool) { return Default(); }
  bool Key(const char*, rapidjson::SizeType, bool) { return Default(); }
  bool StartObject() { return Default(); }
  bool EndObject(rapidjson::SizeType) { return Default(); }
  bool StartArray() { return Default(); }
  bool EndArray(rapidjson::SizeType) { return Default(); }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::FILE* in = std::fopen(argv[1], "rb");
  if (in == nullptr) return 1;
  if (std::fseek(in, 0, SEEK_END) != 0) return 1;
  const long size = std::ftell(in);
  if (size < 0 || std::fseek(in, 0, SEEK_SET) != 0) return 1;
  char* data = static_cast<char*>(std::malloc(static_cast<std::size_t>(size) + 1));
  if (data == nullptr) return 1;
  const std::size_t got = std::fread(data, 1, static_cast<std::size_t>(size), in);
  std::fclose(in);

  constexpr unsigned FLAGS = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag;
  rapidjson::Reader reader;
  rapidjson::MemoryStream stream(data, got);
  NullHandler handler;
  const bool ok = !reader.Parse<FLAGS>(stream, handler).IsError();
  std::free(data);
  std::printf("%lu events\n", handler.events);
  return ok ? 0 : 1;
}
