/*
 * Works out what each label of a sprite description draws and which look that gives it. labelKinds
 * takes the first non-empty answer: the label's own "draws", then "drawsByLabel" through
 * valueNaming, then the first "kinds" entry whose prefix begins the name, then the file's "draws".
 * kindLook turns such a kind into a look.
 */
#include "tools/sampledata/SampleKinds.h"

#include "tools/QordataDescription.h"

namespace sampledata {

using nlohmann::json;

const std::vector<std::string>& drawnKinds() {
    static const std::vector<std::string> kinds = {"enemy",  "boss",    "shot",   "effect",
                                                   "pickup", "gimmick", "player", "playerShot"};
    return kinds;
}

bool namePatternMatches(const std::string& pattern, const std::string& name) {
    // Classic wildcard matching: on a mismatch, the last "*" takes one more character.
    size_t p = 0, n = 0, star = std::string::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++p;
            ++n;
        } else if (star != std::string::npos) {
            // "a*c" on "abcc": the star first takes "b", then the earlier "c" as well, because the
            // pattern ran out with one character left.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Pattern left over here means the name ended too early.
    return p == pattern.size();
}

std::string valueNaming(const json& map, const std::string& name) {
    if (!map.is_object()) return std::string();
    // A name written out stands before a pattern that also fits it: a shell's fragment among the
    // fragments of a body.
    for (const bool exact : {true, false}) {
        // Keys come in sorted order, not file order, so that order settles which of several
        // fitting patterns wins.
        for (const auto& [value, patterns] : map.items()) {
            for (const json& pattern : patterns) {
                if (!pattern.is_string()) continue;
                const std::string p = pattern.get<std::string>();
                if ((p.find('*') == std::string::npos) == exact && namePatternMatches(p, name)) return value;
            }
        }
    }
    return std::string();
}

std::vector<std::string> labelKinds(const json& description) {
    const json& kinds = qordata::arrayField(description, "kinds");
    const std::string fileKind = description.value("draws", std::string());
    const json byLabel = description.value("drawsByLabel", json());
    std::vector<std::string> out;
    for (const json& label : qordata::arrayField(description, "labels")) {
        const std::string name = label.at("name").is_string() ? label.at("name").get<std::string>() : std::string();
        std::string kind = label.value("draws", std::string());
        if (kind.empty()) kind = valueNaming(byLabel, name);
        for (const json& k : kinds) {
            // An rfind from position 0 can match only at the start, so this tests a prefix.
            if (name.rfind(k.at("prefix").get<std::string>(), 0) != 0) continue;
            if (kind.empty()) kind = k.value("draws", std::string());
            // The first fitting prefix ends the search, even when it has no "draws" or the kind
            // was already set.
            break;
        }
        out.push_back(kind.empty() ? fileKind : kind);
    }
    return out;
}

// Boxes matter only for a player's shot: one without them strikes nothing and looks like an
// effect.
std::string kindLook(const std::string& kind, bool hasBoxes) {
    if (kind == "enemy") return "creature";
    if (kind == "boss") return "part";
    if (kind == "shot") return "shell";
    if (kind == "effect") return "ring";
    if (kind == "pickup") return "icon";
    if (kind == "gimmick") return "block";
    if (kind == "playerShot") return hasBoxes ? "shell" : "ring";
    if (kind == "player") return "figure";
    return std::string();
}

} // namespace sampledata
