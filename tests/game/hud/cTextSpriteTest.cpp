// Text sprites: table texts by language with the fallback, alignment and the raised font's
// offset, tables that are not loaded, and the layer a text is drawn in.
#include "game/hud/cTextSprite.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorSOSprite.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cScene.h"
#include "tests/game/hud/HudFixture.h"
#include "tests/support/game/cSceneHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using hudtest::HudEnvironment;
using hudtest::makeTextTable;

// Checks which text a sprite finds in its table, how it aligns that text and in which layer it is
// drawn. The fixture loads two tables that share the key Both with different texts, so the result
// of a look-up tells which table and language answered. A sprite takes a table by name hash, then
// looks keys up in the current language and after that in the fallback. The scene test at the end
// leaves the fixture aside and steps a harness with a pushed scene, because the layers belong to
// that scene's graph.
constexpr uint32_t kFrench = 2;

class cTextSpriteTest : public testing::Test {
protected:
    cTextSpriteTest() {
        env.tables.push_back(makeTextTable("Texts.ttb", {{"Both", {{"ja", "AB"}, {"en", "CD"}}},
                                                         {"English", {{"en", "EF"}}},
                                                         {"EmptyFrench", {{"ja", "BA"}, {"fr", ""}}}}));
        env.tables.push_back(makeTextTable("Other.ttb", {{"Both", {{"ja", "FF"}}}}));
        sprite = cTextSprite::SPtr(new cTextSprite("BMPFont.bfb"));
    }
    // Lets the sprite go while the environment with its tables and font still stands.
    ~cTextSpriteTest() override { sprite = nullptr; }

    std::string tableText(const char* key) {
        QorKEMString out;
        // Copied into a std::string before the local out is destroyed, so callers hold no pointer
        // into it.
        return sprite->getTableText(out, key).getCStr();
    }

    HudEnvironment env;
    cTextSprite::SPtr sprite;
};

TEST_F(cTextSpriteTest, TableTextsFallBackOnlyWhenTheCurrentLanguageLacksThem) {
    ASSERT_TRUE(sprite->setTextTable(hashName("Texts.ttb")));
    struct Case {
        const char* key;
        int32_t fallback;
        const char* expected;
    };
    const Case cases[] = {
        {"Both", 0, "AB"},        {"Both", -1, ""},          {"EmptyFrench", 0, "BA"}, {"EmptyFrench", -1, ""},
        {"English", 0, ""},       {"Missing", 0, ""},        {nullptr, 0, ""},
    };
    // Both has no French text: fallback 0 gives the Japanese AB, while -1 means no fallback at
    // all. English has neither French nor Japanese, so fallback 0 finds nothing, and its English
    // text is not tried as a third choice.
    env.app->localParams->languageKind = kFrench;
    for (const Case& c : cases) {
        env.app->localParams->fallbackLanguage = c.fallback;
        EXPECT_EQ(tableText(c.key), c.expected) << (c.key ? c.key : "(null)") << " fallback " << c.fallback;
    }
    env.app->localParams->languageKind = 1;
    EXPECT_EQ(tableText("Both"), "CD");

    EXPECT_TRUE(sprite->setTableText(0, 0, "Both"));
    EXPECT_EQ(std::string(sprite->text.getCStr()), "CD");
    // Two letters at 10 units each; the three letters of ABC further down make 30 in the same way.
    EXPECT_FLOAT_EQ(sprite->textWidth(), 20.0f);
}

TEST_F(cTextSpriteTest, ATableThatIsNotLoadedKeepsTheOldOne) {
    ASSERT_TRUE(sprite->setTextTable(hashName("Texts.ttb")));
    EXPECT_FALSE(sprite->setTextTable(hashName("Missing.ttb")));
    EXPECT_FALSE(sprite->setTextTable(hashName("BMPFont.bfb"))) << "a font is no text table";
    EXPECT_EQ(sprite->tableNameHash, hashName("Texts.ttb"));
    EXPECT_EQ(tableText("Both"), "AB");

    ASSERT_TRUE(sprite->setTextTable(hashName("Other.ttb")));
    EXPECT_EQ(tableText("Both"), "FF");
    // Unlike an unknown name, 0 is a valid request: it succeeds and takes the table away, after
    // which look-ups give an empty text.
    EXPECT_TRUE(sprite->setTextTable(0));
    EXPECT_EQ(sprite->textTable.get(), nullptr);
    EXPECT_EQ(tableText("Both"), "");
}

TEST_F(cTextSpriteTest, AlignmentsAboveTwoAreRefusedAndTheRaisedFontSitsSixHigher) {
    ASSERT_TRUE(sprite->setText(0, 0, "AB"));
    // The values 3 and -1 lie just outside the range 0 to 2, one tried on each axis. The refusal
    // has to leave both the stored text and its layout as they were.
    EXPECT_FALSE(sprite->setText(3, 0, "ABCD"));
    EXPECT_FALSE(sprite->setText(0, -1, "ABCD"));
    EXPECT_EQ(std::string(sprite->text.getCStr()), "AB") << "a refused text changes nothing";
    EXPECT_FLOAT_EQ(sprite->textWidth(), 20.0f);

    ASSERT_TRUE(sprite->setText(2, 2, "ABC"));
    // Alignment 2 starts the box one text width left of the origin: 3 letters of 10 units give
    // -30, so the right edge lies at 0.
    EXPECT_FLOAT_EQ(sprite->textSprite->layoutBox.x, -30.0f) << "the end edge at the origin";
    EXPECT_TRUE(sprite->textSprite->sprite->localMatrix.isIdentity()) << "the plain font stays put";

    cTextSprite::SPtr raised(new cTextSprite("BMPFont2.bfb"));
    for (int32_t alignY = 0; alignY < 3; ++alignY) {
        // Reset in each round so that the 6 comes from this setText and not from an offset left by
        // the round before.
        raised->textSprite->sprite->localMatrix.setIdentity();
        ASSERT_TRUE(raised->setText(1, alignY, "A"));
        const QorMatrix& m = raised->textSprite->sprite->localMatrix;
        EXPECT_FLOAT_EQ(m.m[3][1], 6.0f) << alignY;
        EXPECT_FLOAT_EQ(m.m[3][0], 0.0f) << alignY;
    }
    raised->clear();
    // Clearing drops the glyphs but leaves the sprite attached to its parent.
    EXPECT_EQ(raised->textSprite->glyphCount, 0u);
    EXPECT_EQ(raised->textSprite->sprite->parent, static_cast<QorObjParams*>(raised.get()));
    EXPECT_EQ(raised->textSprite->sprite->minFilter, 0u);
    EXPECT_EQ(raised->textSprite->sprite->magFilter, 0u);
}

// Walks the layer's ring from the entry after the head until the head comes round again. A head
// that points to itself is an empty layer and gives false.
bool inLayer(QorSceneGraph& graph, int32_t layer, const QorSceneGraph::QorSO* object) {
    const QorSceneGraph::QorSO* head = graph.head(layer);
    for (const QorSceneGraph::QorSO* o = head->next; o != head; o = o->next) {
        if (o == object) return true;
    }
    return false;
}

TEST(cTextSpriteScene, ATextIsDrawnInItsLayerOfTheCurrentScene) {
    cSceneHarness h;
    std::vector<std::string> log;
    h.step();
    auto* scene = new cLoggingScene("S", 0, &log);
    pushScene(scene, false);
    h.step(3);
    ASSERT_EQ(sApplication::instance()->getCurrentScene(), scene);

    cTextSprite::SPtr text(new cTextSprite("BMPFont.bfb"));
    text->setDrawPriority(5);
    scene->params().rootTask->addChild(text.get());
    h.step();
    QorSceneGraph& graph = *scene->params().sceneGraph;
    EXPECT_TRUE(inLayer(graph, 5, text->textSprite->sprite.get()));
    text->setDrawPriority(7);
    h.step();
    EXPECT_TRUE(inLayer(graph, 7, text->textSprite->sprite.get()));
    // Checked as well as layer 7, because a sprite added there without leaving layer 5 would be
    // listed twice.
    EXPECT_FALSE(inLayer(graph, 5, text->textSprite->sprite.get()));
    // The text hangs below the scene's root task, so it is asked to end and given a step for it
    // before the locals go out of scope.
    text->requestEnd();
    h.step();
}

} // namespace
