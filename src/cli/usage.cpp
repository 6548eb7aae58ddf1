#include "cli/usage.h"

namespace rovenda::cli {

void printUsage(std::ostream& out) {
  out << "usage: rovenda-table --eval TEXT [--degrees] [--integer] [--arg VALUE]... [--arg-count N]\n"
         "       rovenda-table --help\n"
         "\n"
         "  --eval TEXT     evaluate the formula TEXT once and print its value;\n"
         "                  with TEXT \"-\", evaluate standard input line by line\n"
         "                  (\"%0\" is the previous line's value)\n"
         "  --degrees       angles in degrees (default: radians)\n"
         "  --integer       print the value rounded to an integer (ties to even)\n"
         "  --arg VALUE     the next of the values \"%1\", \"%2\", ... read in turn\n"
         "  --arg-count N   number of arguments (default: the number of --arg)\n"
         "\n"
         "exit status: 0 done, 1 a formula failed, 2 bad options\n";
}

}  // namespace rovenda::cli
