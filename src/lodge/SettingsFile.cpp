/*
 * Holds an INI-style file as an ordered list of sections, each an ordered list of key and value
 * pairs, so a Load then a Save keeps their order. Load replaces everything in memory from disk.
 * Get and Set work on that memory alone, and nothing reaches disk until Save rewrites the whole
 * file, owner-only, through the safe writer. Comment lines, blank lines and entries before the
 * first section are dropped in that round trip.
 */
#include "lodge/SettingsFile.h"

#include <cstdlib>

#include "store/SafeFile.h"
#include "store/Text.h"

namespace qelt {

SettingsFile::SettingsFile(std::filesystem::path path) : path_(std::move(path)) {}

bool SettingsFile::Load() {
  sections_.clear();
  std::error_code ec;
  // A missing file loads as empty and returns true; an error from exists is treated the same way.
  if (!std::filesystem::exists(path_, ec)) return true;
  std::string content;
  // Passes a size limit of 1 MiB to the reader.
  if (!ReadWholeFile(path_.string(), content, error_, size_t{1} << 20)) return false;
  Section* current = nullptr;
  size_t start = 0;
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string_view line = TrimText(std::string_view(content).substr(start, end - start));
    start = end + 1;
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    // "[SECURE]" opens section SECURE. A repeated name opens a second section of that name: Get
    // searches every section so named, but Set changes only the first.
    if (line.front() == '[' && line.back() == ']') {
      sections_.push_back({std::string(line.substr(1, line.size() - 2)), {}});
      current = &sections_.back().second;
      continue;
    }
    // Splits at the first '=', so "a = b=c" gives key a and value b=c after trimming; a line
    // without '=', or one before any section, is skipped.
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos || !current) continue;
    current->push_back(
        {std::string(TrimText(line.substr(0, eq))), std::string(TrimText(line.substr(eq + 1)))});
  }
  return true;
}

bool SettingsFile::Save() {
  std::string out;
  for (const auto& [name, entries] : sections_) {
    // A blank line goes between sections.
    if (!out.empty()) out += '\n';
    out += "[" + name + "]\n";
    for (const auto& [key, value] : entries) out += key + "=" + value + "\n";
  }
  std::error_code ec;
  // A failure to make the folder is ignored here; Save's result comes from the write alone.
  std::filesystem::create_directories(path_.parent_path(), ec);
  SafeWriteOptions options;
  options.ownerOnly = true;
  const SafeWriteResult written = WriteFileSafely(path_.string(), out, options);
  error_ = written.error;
  return written.ok;
}

std::string SettingsFile::Get(const std::string& section, const std::string& key,
                              const std::string& fallback) const {
  for (const auto& [name, entries] : sections_)
    if (name == section)
      for (const auto& [k, v] : entries)
        if (k == key) return v;
  return fallback;
}

void SettingsFile::Set(const std::string& section, const std::string& key, const std::string& value) {
  for (auto& [name, entries] : sections_) {
    if (name != section) continue;
    for (auto& [k, v] : entries)
      if (k == key) {
        v = value;
        return;
      }
    // A new key goes at the end of the first section of that name; an unknown section is added at
    // the end of the file.
    entries.push_back({key, value});
    return;
  }
  sections_.push_back({section, {{key, value}}});
}

std::filesystem::path DefaultSettingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // An empty XDG_CONFIG_HOME counts as unset; with no HOME either, the path is relative to the
  // current folder.
  if (config && *config) return std::filesystem::path(config) / "qelt.ini";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".config" / "qelt.ini";
}

}  // namespace qelt
