// Columns of numbers as real data holds them, read from this machine's file
// tree when the comparison starts, so that nothing is committed: the files
// under /usr in the order a directory walk lists them (as `find /usr -type f`
// does), their sizes, and their inode numbers with their link counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct FileTreeColumns {
  std::vector<int64_t> sizes;           // of each regular file, in bytes
  std::vector<int64_t> ids_and_counts;  // each file's inode number, then its link count
};

// The columns of the regular files under /usr, walked on the first call.
// Throws std::runtime_error when it holds no file.
const FileTreeColumns& FilesUnderUsr();

// `count` values: the column from its start, again from its start when it ends.
template <typename Int>
std::vector<Int> Repeated(const std::vector<int64_t>& column, size_t count) {
  std::vector<Int> values(count);
  for (size_t i = 0; i < count; ++i) values[i] = static_cast<Int>(column[i % column.size()]);
  return values;
}

// How many of the column's values have each number of digits, as "3 digits
// 12%, 4 digits 30%, ..." (the sign not counted).
std::string DigitCountHistogram(const std::vector<int64_t>& column);
