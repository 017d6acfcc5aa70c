/*
 * Looks up print scripts by name, without regard to case, in two stores: scripts registered at run
 * time in a name-keyed map, and the table compiled into the program. Every entry point upper-cases
 * the name first. The map is searched before the table, so a registered script shadows a built-in
 * one of the same name.
 */
#include "print/Scripts.h"

#include <algorithm>
#include <map>

#include "store/Text.h"

namespace qelt {

// Written by the script compiler at build time (EmbeddedScripts.cpp).
extern const EmbeddedScript kEmbeddedScripts[];
extern const std::size_t kEmbeddedScriptCount;

namespace {

// Function-local static, so the map exists before any caller needs it whatever the order of
// initialisation; its keys are always stored upper-cased.
std::map<std::string, std::vector<std::uint8_t>>& Registered() {
  static std::map<std::string, std::vector<std::uint8_t>> scripts;
  return scripts;
}

}  // namespace

std::span<const std::uint8_t> FindScript(std::string_view name) {
  const std::string key = UpperAscii(name);
  if (auto it = Registered().find(key); it != Registered().end()) return it->second;
  for (std::size_t i = 0; i < kEmbeddedScriptCount; ++i)
    if (key == kEmbeddedScripts[i].name) return {kEmbeddedScripts[i].data, kEmbeddedScripts[i].size};
  return {};
}

bool ScriptExists(std::string_view name) {
  const std::string key = UpperAscii(name);
  if (Registered().contains(key)) return true;
  for (std::size_t i = 0; i < kEmbeddedScriptCount; ++i)
    if (key == kEmbeddedScripts[i].name) return true;
  return false;
}

std::vector<std::string> ScriptNames() {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < kEmbeddedScriptCount; ++i) names.emplace_back(kEmbeddedScripts[i].name);
  // A registered name already in the table is listed once: built-in names come first, then the new
  // registered ones in map order.
  for (const auto& [name, bytes] : Registered())
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  return names;
}

void RegisterScript(std::string_view name, std::vector<std::uint8_t> bytes) {
  Registered()[UpperAscii(name)] = std::move(bytes);
}

}  // namespace qelt
