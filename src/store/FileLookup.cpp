#include "store/FileLookup.h"

#include <algorithm>
#include <filesystem>

#include "store/Text.h"

namespace qelt {

namespace fs = std::filesystem;

namespace {

// Calls `match` for each regular file of `directory` until it answers true.
// Every step takes an error code: a directory that fails half-way through
// ends the walk instead of throwing into the caller's event loop.
template <typename Match>
bool AnyRegularFile(const fs::path& directory, Match match) {
  std::error_code ec;
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError) && match(it->path())) return true;
  }
  return false;
}

bool IsReturnFile(const fs::path& file) { return UpperAscii(file.extension().string()) == ".TAX"; }

}  // namespace

std::string FindFileAnyCase(const std::string& path) {
  std::error_code ec;
  if (fs::is_regular_file(path, ec)) return path;
  const fs::path p(path);
  const std::string wanted = UpperAscii(p.filename().string());
  if (wanted.empty()) return {};
  std::string found;
  AnyRegularFile(p.has_parent_path() ? p.parent_path() : fs::path("."), [&](const fs::path& file) {
    if (UpperAscii(file.filename().string()) != wanted) return false;
    found = file.string();
    return true;
  });
  return found;
}

std::vector<std::string> ReturnFilesIn(const std::string& directory) {
  std::vector<std::string> names;
  AnyRegularFile(directory, [&names](const fs::path& file) {
    if (IsReturnFile(file)) names.push_back(file.filename().string());
    return false;
  });
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string upperA = UpperAscii(a);
    const std::string upperB = UpperAscii(b);
    return upperA != upperB ? upperA < upperB : a < b;
  });
  return names;
}

bool HasReturnFile(const std::string& directory) { return AnyRegularFile(directory, IsReturnFile); }

}  // namespace qelt
