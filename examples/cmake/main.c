/*
 * Prints one entry of the sine table and one gamma entry, read through gamma_of.
 */
#include <stdio.h>

#include "sine.h"

int gamma_of(int level);

int main(void) {
  printf("sine[16] = %d\n", sine[16]);
  printf("gamma[128] = %d\n", gamma_of(128));
  return 0;
}
