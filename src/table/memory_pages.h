#pragma once

#include <cstddef>

namespace rovenda::table {

// Asks the system to back the whole 2 MiB pages within [data, data + bytes)
// by large pages when they are first touched: a long table's spectrum then
// costs a few page faults instead of one for every 4 KiB. Only advice; a
// system without it ignores it.
void adviseLargePages(void* data, std::size_t bytes);

}  // namespace rovenda::table
