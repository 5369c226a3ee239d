/* The least a search through a large input can cost: read the file whole, then look for four
 * texts with memmem, each once through the whole buffer, counting every match. The counts and
 * first positions are printed so that no search can be left out.
 *   floor_scan INPUT
 */
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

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

  static const char *const patterns[] = {"<TABLE", ".gif", "Across", "</TD>"};
  for (int i = 0; i < 4; ++i) {
    const size_t length = strlen(patterns[i]);
    size_t count = 0;
    long first = -1;
    const char *p = data;
    const char *end = data + got;
    const char *hit;
    while ((hit = memmem(p, (size_t)(end - p), patterns[i], length)) != NULL) {
      if (first < 0) first = (long)(hit - data);
      ++count;
      p = hit + 1;
    }
    printf("%s %zu %ld\n", patterns[i], count, first);
  }
  free(data);
  return 0;
}
