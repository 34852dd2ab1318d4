#pragma once
// What the HUD tests share: the object harness with a font engine, the application object (the
// text language), the text sprites installed as the works' text parts, small bitmap fonts under
// the game's font names and text tables in the pool.
#include "engine/render/QorResBMPFont.h"
#include "engine/render/QorSFontEng.h"
#include "game/app/GameData.h"
#include "game/app/cResStringTable.h"
#include "game/app/sApplication.h"
#include "game/hud/HudTextLinks.h"
#include "tests/support/game/cGameHarness.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace hudtest {

// One node of a test sequence's label: its place, and the label of another file it shows.
struct SeqNode {
    std::string name;
    float x = 0.0f;
    float y = 0.0f;
    std::string childFile = {};
    std::string childLabel = {};
};
struct SeqLabel {
    std::string name;
    float length = 1.0f;
    std::vector<SeqNode> nodes = {};
};
// A sequence in the data tool's description whose labels run their whole length: every label
// has at least one node, each holding its place from the first frame to the last.
nlohmann::json timedSequence(const std::vector<SeqLabel>& labels);

// A text table of the description's texts ({"KEY": {"ja": "...", ...}}) in the pool.
cResStringTable::SPtr makeTextTable(const char* name, const nlohmann::json& texts);

// Every label the play widgets play in "Sub.osb": in and out animations of kInOutLength
// frames, resting loops of kLoopLength, and the HUD layout's nodes at the places below.
inline constexpr float kInOutLength = 4.0f;
inline constexpr float kLoopLength = 30.0f;
inline constexpr float kCellSpacing = 6.0f;
inline constexpr float kFaceSpacing = 20.0f;
nlohmann::json hudSprites();
// The labels and layout nodes of the talk window, the pop-ups and the menu widgets, which
// hudSprites() holds too. Their resting loops last kWidgetLoopLength frames.
inline constexpr float kWidgetLoopLength = 6000.0f;
// The selectors' cursor anchors: odd-numbered ones at -x, even-numbered ones at +x, all at y 40.
inline constexpr float kCursorAnchorX = 60.0f;
void addWidgetLabels(std::vector<SeqLabel>& labels);

class HudEnvironment {
public:
    HudEnvironment();
    ~HudEnvironment();

    // The system data (slot 0 current) and a fresh slot 0; "Sub.osb" in the pool.
    GameData::cGameData& useSlot();

    cGameHarness h;
    std::unique_ptr<QorSFontEng> fonts;
    std::unique_ptr<sApplication> app;
    std::vector<QorResBMPFont::SPtr> bitmapFonts;
    std::vector<cResStringTable::SPtr> tables;
    cHudTextLinks textLinks;
};

} // namespace hudtest
