/*
 * Turns the regular files under /usr into two columns of values and the sentences that describe
 * them. The tree is walked once, on first use, and one pass fills both columns, so they cover the
 * same files in the same order. Sets of any length are then filled from a column, while the
 * descriptions count the column as walked.
 */
#include "compare/real_columns.h"

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <system_error>

#include "compare/value_sets.h"

namespace {

int DigitCount(int64_t value) {
  // Negating as unsigned keeps the lowest int64_t defined: its magnitude, 2^63, fits uint64_t and
  // has 19 digits.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  int digits = 1;
  while (magnitude >= 10) {
    magnitude /= 10;
    ++digits;
  }
  return digits;
}

FileTreeColumns WalkFiles(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  FileTreeColumns columns;
  // Handed to the constructor and to each increment, so a failure there ends the walk without
  // throwing and keeps the files found until then.
  std::error_code error;
  // Preorder, each folder's entries in the order the system lists them, as
  // find lists them; folders it may not read are left out, as links to folders.
  for (fs::recursive_directory_iterator
           entry(root, fs::directory_options::skip_permission_denied, error),
       end;
       !error && entry != end; entry.increment(error)) {
    struct stat status {};
    // lstat looks at a link itself, so a link to a file fails S_ISREG and is left out, as is an
    // entry whose status cannot be read.
    if (lstat(entry->path().c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
    columns.sizes.push_back(static_cast<int64_t>(status.st_size));
    columns.ids_and_counts.push_back(static_cast<int64_t>(status.st_ino));
    columns.ids_and_counts.push_back(static_cast<int64_t>(status.st_nlink));
  }
  if (columns.sizes.empty()) {
    throw std::runtime_error("grouped_int_compare: no file to read sizes from under " +
                             root.string());
  }
  return columns;
}

}  // namespace

const FileTreeColumns& FilesUnderUsr() {
  // Initialised on the first call; if the walk throws, the next call tries again.
  static const FileTreeColumns columns = WalkFiles("/usr");
  return columns;
}

std::string DigitCountHistogram(const std::vector<int64_t>& column) {
  // Ordered by key, so the shares are listed from the fewest digits to the most.
  std::map<int, size_t> counts;
  for (const int64_t value : column) ++counts[DigitCount(value)];
  std::string histogram;
  for (const auto& [digits, count] : counts) {
    const double percent = 100.0 * static_cast<double>(count) / static_cast<double>(column.size());
    if (!histogram.empty()) histogram += ", ";
    histogram += std::to_string(digits) + (digits == 1 ? " digit " : " digits ");
    // Below 1 the share is not rounded, so a digit count that occurs never reads 0%. The others
    // are rounded one by one and need not add up to 100: values 5, 40 and 300 give 33% three
    // times.
    histogram += percent < 1 ? "<1%" : std::to_string(std::lround(percent)) + "%";
  }
  return histogram;
}

std::vector<int64_t> FileSizes(size_t count) {
  return Repeated<int64_t>(FilesUnderUsr().sizes, count);
}

std::string FileSizesDescription() {
  const std::vector<int64_t>& sizes = FilesUnderUsr().sizes;
  return "The size in bytes of each of the " + std::to_string(sizes.size()) +
         " regular files under /usr on the machine that ran it, in the order a directory walk "
         "lists them (as `find /usr -type f -printf '%s\\n'` does), from the start again to "
         "fill the set: " +
         DigitCountHistogram(sizes) + ".";
}

std::vector<int64_t> InodesAndLinkCounts(size_t count) {
  return Repeated<int64_t>(FilesUnderUsr().ids_and_counts, count);
}

std::string InodesAndLinkCountsDescription() {
  const std::vector<int64_t>& column = FilesUnderUsr().ids_and_counts;
  return "The same files' inode numbers, each followed by the file's link count, as a table "
         "of ids and counts puts them row after row (`find /usr -type f -printf '%i\\n%n\\n'`): "
         "long and short values in turn, " +
         DigitCountHistogram(column) + ".";
}
