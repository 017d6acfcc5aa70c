#pragma once
// The print scripts built into the program, found by name without regard to
// case ("DepnWsh" finds DEPNWSH). Tests may add their own.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qelt {

struct EmbeddedScript {
  const char* name;  // upper case
  const std::uint8_t* data;
  std::size_t size;
};

// The script's bytes, or an empty span when there is no such script.
std::span<const std::uint8_t> FindScript(std::string_view name);
bool ScriptExists(std::string_view name);
std::vector<std::string> ScriptNames();
// Adds or replaces a script for this run (the bytes are copied).
void RegisterScript(std::string_view name, std::vector<std::uint8_t> bytes);

}  // namespace qelt
