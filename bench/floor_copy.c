/* The least a conversion can cost: read the input file whole and write a file 1.2 times its size
 * (the database is a little larger than the puzzle it holds). Used as the yardstick for kestrel's
 * start-up and instruction count. bench/run links it against the shared libraries kestrel links
 * (expat, minizip and with it zlib), so that loading them costs the floor what it costs kestrel.
 *   floor_copy INPUT OUTPUT
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char **argv) {
  if (argc < 3) return 2;
  FILE *in = fopen(argv[1], "rb");
  if (in == NULL) return 1;
  if (fseek(in, 0, SEEK_END) != 0) return 1;
  long size = ftell(in);
  if (size < 0 || fseek(in, 0, SEEK_SET) != 0) return 1;
  char *data = malloc((size_t)size + 1);
  if (data == NULL) return 1;
  size_t got = fread(data, 1, (size_t)size, in);
  fclose(in);

  size_t out_size = got + got / 5;
  char *out = calloc(out_size + 1, 1);
  if (out == NULL) return 1;
  memcpy(out, data, got);

  FILE *f = fopen(argv[2], "wb");
  if (f == NULL) return 1;
  size_t put = fwrite(out, 1, out_size, f);
  if (fclose(f) != 0 || put != out_size) return 1;
  free(out);
  free(data);
  return 0;
}
