/* What the XML library alone costs on a JPZ document: read the file whole, then let expat parse
 * it the way kestrel feeds it (64 KiB at a time), with start, end and text handlers that do
 * nothing. The number of elements is printed so that the parse cannot be left out. The floor of
 * the plain 16 MiB JPZ conversion's time: kestrel may take at most 1.5 times as long.
 *   floor_expat INPUT
 */
#include <expat.h>
#include <stdio.h>
#include <stdlib.h>

static void XMLCALL on_start(void *data, const XML_Char *name, const XML_Char **atts) {
  (void)name;
  (void)atts;
  ++*(unsigned long *)data;
}
static void XMLCALL on_end(void *data, const XML_Char *name) {
  (void)data;
  (void)name;
}
static void XMLCALL on_text(void *data, const XML_Char *s, int len) {
  (void)data;
  (void)s;
  (void)len;
}

int main(int argc, char **argv) {
  if (argc < 2) return 2;
  FILE *in = fopen(argv[1], "rb");
  if (in == NULL) return 1;
  if (fseek(in, 0, SEEK_END) != 0) return 1;
  long size = ftell(in);
  if (size < 0 || fseek(in, 0, SEEK_SET) != 0) return 1;
  char *data = malloc((size_t)size + 1);
  if (data == NULL) return 1;
  size_t got = fread(data, 1, (size_t)size, in);
  fclose(in);

  XML_Parser parser = XML_ParserCreate(NULL);
  if (parser == NULL) return 1;
  unsigned long elements = 0;
  XML_SetUserData(parser, &elements);
  XML_SetElementHandler(parser, on_start, on_end);
  XML_SetCharacterDataHandler(parser, on_text);
  const size_t slice = 64 * 1024;
  size_t done = 0;
  int ok = 1;
  do {
    size_t n = got - done < slice ? got - done : slice;
    ok = XML_Parse(parser, data + done, (int)n, done + n == got) == XML_STATUS_OK;
    done += n;
  } while (ok && done < got);
  XML_ParserFree(parser);
  free(data);
  printf("%lu elements\n", elements);
  return ok ? 0 : 1;
}
