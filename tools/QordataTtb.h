#pragma once
// The writer of text tables (".ttb") from a JSON description of ours: {"texts": {"KEY": {"ja":
// "...", "en": "..."}}}. Every "KEY:code" becomes one node of a balanced binary search tree over
// the name hashes, rooted at node 0; two keys of one hash are refused with both names.
// docs/qordata-ttb.md describes the JSON and the table.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qordata {

// The language codes of text tables, by language index.
const std::vector<std::string>& ttbLanguageCodes();

// The table as the loader holds it after unscrambling and inflating. Nothing, with the reason
// in error, for a description that cannot be written.
std::optional<std::vector<uint8_t>> buildTtbTable(const nlohmann::json& description, std::string& error);
// The stored file: the table deflated after its size word, then scrambled with the text-table key.
std::optional<std::vector<uint8_t>> buildTtbFile(const nlohmann::json& description, std::string& error);

} // namespace qordata
