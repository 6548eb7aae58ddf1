/*
 * Returns the entry of the gamma table at the given level, read directly by index.
 */
#include "gamma.h"

int gamma_of(int level) { return gamma[level]; }
