#include "store/FileLookup.h"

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

bool HasReturnFile(const std::string& directory) {
  return AnyRegularFile(directory,
                        [](const fs::path& file) { return UpperAscii(file.extension().string()) == ".TAX"; });
}

}  // namespace qelt
