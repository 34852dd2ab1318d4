#pragma once
// What each label of a placeholder sprite file draws in play: an enemy, a boss, a shot that
// strikes the players, an effect that neither strikes nor is struck, a pick-up, a stage gimmick,
// a player or a player's shot. A description says it with "draws" (the kind of its labels) and
// "drawsByLabel" ({kind: [label names, "*" matching any run of characters]}); a label's own
// "draws" and its "kinds" entry's come before both. Each kind has a form of its own, which the
// art draws unless a label's "look" (or the file's "looks": {look: [names]}) chooses another, so
// that a player tells an enemy from its shots, a pick-up from both, and what only shows from
// what hurts.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace sampledata {

// The kinds a label may draw, in the order the descriptions' readers list them.
const std::vector<std::string>& drawnKinds();

// Whether a pattern ("*" for any run of characters) names the whole of a label's name.
bool namePatternMatches(const std::string& pattern, const std::string& name);

// The entry of a map {value: [patterns]} that names the label: one that writes its name out, else
// the first whose pattern fits it; empty for none.
std::string valueNaming(const nlohmann::json& map, const std::string& name);

// What each label of an effect-frames description (its "data") draws, in the order of its labels;
// empty for a label that neither it nor the file names.
std::vector<std::string> labelKinds(const nlohmann::json& description);

// The look a label of that kind is drawn in when nothing chooses one: a creature for an enemy, a
// plate for a boss's part, a glowing shell for a shot, a ring for an effect, an icon for a
// pick-up, a block for a gimmick, a figure for a player; empty for a kind it does not know.
std::string kindLook(const std::string& kind, bool hasBoxes);

} // namespace sampledata
