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
