/* The floor of the job on this machine: the default table (K*sin(X)+K, X
   from 0 to 2*pi, K = 128) written as plainly and as fast as C allows. The C
   library's sine, the code limited to an unsigned Byte or Word and rounded
   to the nearest integer (ties to even), its text taken from a table of the
   ready texts of all codes ("&00A0, " and the like), 16 a line, CR LF line
   ends, the whole file built in memory and written at once.

       peer_table [--word] [--count N] [--output PATH]
*/
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { perLine = 16 };

struct Options {
  long count;
  int word;
  const char *output;
};

static int readOptions(int argc, char **argv, struct Options *o) {
  o->count = 256;
  o->word = 0;
  o->output = "table.txt";
  for (int i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "--word") == 0) {
      o->word = 1;
    } else if (strcmp(argv[i], "--count") == 0 && i + 1 < argc) {
      o->count = strtol(argv[++i], NULL, 10);
    } else if (strcmp(argv[i], "--output") == 0 && i + 1 < argc) {
      o->output = argv[++i];
    } else {
      return 0;
    }
  }
  return o->count > 0;
}

/* The code of a value: limited to 0..top, rounded ties to even. */
static unsigned codeOf(double value, unsigned top) {
  if (value > top) return top;
  return value > 0 ? (unsigned)nearbyint(value) : 0;
}

int main(int argc, char **argv) {
  struct Options o;
  if (!readOptions(argc, argv, &o)) {
    fputs("usage: peer_table [--word] [--count N] [--output PATH]\n", stderr);
    return 2;
  }
  const unsigned top = o.word ? 65535 : 255;
  const int digits = o.word ? 4 : 2;
  const size_t width = (size_t)digits + 3; /* "&", the digits, ", " */

  /* The text of every code, one after another, `width` bytes each. */
  char *texts = malloc((top + 1) * width + 1);
  for (unsigned code = 0; code <= top; ++code) {
    sprintf(texts + code * width, "&%0*X, ", digits, code);
  }

  const size_t n = (size_t)o.count;
  char *file = malloc(n * width + (n / perLine + 1) * 2);
  char *end = file;
  const double pi = 3.141592653589793, firstX = 0, lastX = 2 * pi, k = 128;
  for (size_t i = 0; i < n; ++i) {
    const double t = (double)i / (double)n;
    const double x = (1 - t) * firstX + t * lastX;
    memcpy(end, texts + codeOf(k * sin(x) + k, top) * width, width);
    end += width;
    if ((i + 1) % perLine == 0) {
      memcpy(end, "\r\n", 2);
      end += 2;
    }
  }
  /* The last line, empty when the count is a multiple of 16, as the table
     file ends. */
  memcpy(end, "\r\n", 2);
  end += 2;

  FILE *out = fopen(o.output, "wb");
  const size_t size = (size_t)(end - file);
  if (out == NULL || fwrite(file, 1, size, out) != size || fclose(out) != 0) {
    perror(o.output);
    return 1;
  }
  free(file);
  free(texts);
  return 0;
}
