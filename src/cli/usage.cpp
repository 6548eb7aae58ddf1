#include "cli/usage.h"

namespace rovenda::cli {

void printUsage(std::ostream& out) {
  out << "usage: rovenda-table [--formula T] [--first-x T] [--last-x T] [--count T] [--k T]\n"
         "                     [--signed] [--word] [--dec] [--prefix T] [--separator T]\n"
         "                     [--per-line T] [--output PATH] [--open] [--trace]\n"
         "       rovenda-table --eval TEXT [--degrees] [--integer] [--arg VALUE]... [--arg-count N]\n"
         "       rovenda-table --help\n"
         "\n"
         "Table mode: makes the table exactly as the window's \"Расчитать\" does.\n"
         "  --formula T     the formula in X and K (default \"K*sin(X) + K\")\n"
         "  --first-x T     first value of X (default \"0\")\n"
         "  --last-x T      last value of X, never reached (default \"2*pi\")\n"
         "  --count T       number of values (default \"256\")\n"
         "  --k T           the constant K, inserted as typed (default \"128\")\n"
         "  --signed        values are signed (two's complement codes)\n"
         "  --word          limit to a Word instead of a Byte\n"
         "  --dec           zero-padded decimal instead of hexadecimal\n"
         "  --prefix T      text before each number (default \"&\")\n"
         "  --separator T   text after each number (default \", \")\n"
         "  --per-line T    numbers per line, as the window's field takes it (default \"16\")\n"
         "  --output PATH   the table file (default \"table.txt\"); \"-\" for standard output\n"
         "  --open          ask the desktop to open the file at the end\n"
         "  --trace         print each formula value and its code, tab-separated\n"
         "\n"
         "Formula mode:\n"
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
