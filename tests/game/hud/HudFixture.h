#pragma once
// What the HUD tests share: the object harness with a font engine, the application object (the
// text language), the text sprites installed as the works' text parts, small bitmap fonts under
// the game's font names and text tables in the pool.
#include "engine/render/QorResBMPFont.h"
#include "engine/render/QorSFontEng.h"
#include "game/app/cResStringTable.h"
#include "game/app/sApplication.h"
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
    std::string childFile;
    std::string childLabel;
};
struct SeqLabel {
    std::string name;
    float length = 1.0f;
    std::vector<SeqNode> nodes;
};
// A sequence in the data tool's description whose labels run their whole length: every label
// has at least one node, each holding its place from the first frame to the last.
nlohmann::json timedSequence(const std::vector<SeqLabel>& labels);

// A text table of the description's texts ({"KEY": {"ja": "...", ...}}) in the pool.
cResStringTable::SPtr makeTextTable(const char* name, const nlohmann::json& texts);

class HudEnvironment {
public:
    HudEnvironment();
    ~HudEnvironment();

    cGameHarness h;
    std::unique_ptr<QorSFontEng> fonts;
    std::unique_ptr<sApplication> app;
    std::vector<QorResBMPFont::SPtr> bitmapFonts;
    std::vector<cResStringTable::SPtr> tables;
};

} // namespace hudtest
