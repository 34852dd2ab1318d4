#pragma once
// The shooting stage's two tables: the enemy-set database (.sesdb) and a command script (.scsdb),
// written from JSON descriptions and dumped back to the same JSON (docs/qordata-shooting.md).
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qordata {

// The command kinds by name, kind 1 first.
const std::vector<std::string>& shootingCommandKindNames();

// {"formations": [{"id": FIRST, "enemies": [...]}], "records": [...]}: nothing, with the reason in
// error, for a non-finite number, an id beyond +-2^24, or formations whose ids touch or overlap.
std::optional<std::vector<uint8_t>> buildSesdbFile(const nlohmann::json& description, std::string& error);
// {"commands": [{"time", "kind": NAME, "A" ... "E"}], "records": [...]}: nothing for a
// non-finite number, an unknown kind name, times out of order or an enemy-set id that a float
// cannot name exactly.
std::optional<std::vector<uint8_t>> buildScsdbFile(const nlohmann::json& description, std::string& error);

// The description of a file's records (formations or commands where the records allow it, else
// a raw records list); nothing for a file too short for its count.
std::optional<nlohmann::json> dumpSesdb(const std::vector<uint8_t>& bytes, std::string& error);
std::optional<nlohmann::json> dumpScsdb(const std::vector<uint8_t>& bytes, std::string& error);

} // namespace qordata
