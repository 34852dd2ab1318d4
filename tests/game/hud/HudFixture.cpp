#include "tests/game/hud/HudFixture.h"

#include "game/framework/cWorkLinks.h"
#include "game/hud/cTextSprite.h"
#include "tests/engine/render/QorTextTestFonts.h"
#include "tools/QordataTtb.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace hudtest {

cResStringTable::SPtr makeTextTable(const char* name, const nlohmann::json& texts) {
    std::string error;
    std::optional<std::vector<uint8_t>> bytes = qordata::buildTtbTable({{"texts", texts}}, error);
    EXPECT_TRUE(bytes.has_value()) << error;
    cResStringTable::SPtr table(new cResStringTable(name));
    if (!bytes) return table;
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(uint32_t(bytes->size())));
    std::memcpy(buffer->data, bytes->data(), bytes->size());
    table->setTable(buffer.get());
    return table;
}

HudEnvironment::HudEnvironment() : fonts(std::make_unique<QorSFontEng>()), app(std::make_unique<sApplication>()) {
    app->localParams->languageKind = 0;
    app->localParams->fallbackLanguage = -1;
    cTextSprite::installLink();
    for (const char* name : {"BMPFont.bfb", "BMPFont2.bfb"}) {
        textfonts::BitmapFontPlan plan = textfonts::standardBitmapFont();
        plan.name = name;
        bitmapFonts.push_back(textfonts::makeBitmapFont(plan));
    }
}

HudEnvironment::~HudEnvironment() {
    h.clearLayers();
    h.step();
    tables.clear();
    bitmapFonts.clear();
    app.reset();
    fonts.reset();
}

} // namespace hudtest
