// The placed enemies of the generator room as the variant scheme makes them: each catalogue
// index gives its class with its kind word, life record, sheet and group name; and where homing
// attacks may aim at each enemy of the second family when it is made.
#include <gtest/gtest.h>

#include <cfloat>

#include "engine/core/QorHashName.h"
#include "game/enemy/EnemyCatalogue.h"
#include "game/enemy/EnemyParamSheets.h"
#include "game/framework/sheets/cParamSheet.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

TEST(EnemyVariantScheme, TheSnakeSoldierBrutesAndSkeletonsByTheirCatalogueIndex) {
    EnemyWorld w;
    const QorVec3 at(100, 100, 0);
    const struct {
        int32_t index;
        uint32_t typeId;
        float life;
        uint32_t score;
        const char* title;
        const char* item;
        float value;
    } cases[] = {
        {74, 0x1004a, 0.1f, 150, "[EM]36 ヘビ", "登場最小索敵範囲", 80.0f},
        {81, 0x10051, 4.0f, 300, "[EM]41 モートソルジャー", "水平方向索敵範囲(長)", 302.0f},
        {105, 0x10069, 9.0f, 300, "[EM]52a ブラッドブリンガー", "地面走り弾の生成間隔時間", 6.0f},
        {106, 0x1006a, 9.0f, 350, "[EM]52b カースボルグ", "攻撃硬直時間", 60.0f},
        {119, 0x10077, 2.0f, 200, "[EM]53a スケルトンランサー", "セット座標からの移動範囲", 432.0f},
        {120, 0x10078, 5.0f, 250, "[EM]53b アーマードスケルトン", "1回目突進成功後待機時間", 5.0f},
    };
    const std::vector<ObjectTypeRecord>& rows = enemyObjectTypeRows();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        cEmWork::SPtr em(createEnemyByIndex(&at, c.index, 0, 0, 0, 0, 0));
        ASSERT_NE(em, nullptr);
        EXPECT_EQ(em->subKind, static_cast<uint32_t>(c.index));
        EXPECT_EQ(em->getGroupLabel(), hashName("EMWORK_DEFAULT"));
        const HitParam::cHitParams& params = *em->getHitParams();
        EXPECT_EQ(params.lifeRecord->maxLife, c.life);
        EXPECT_EQ(params.life, c.life);
        EXPECT_EQ(params.lifeRecord->score, c.score);
        EXPECT_EQ(getParamValue(hashName(c.title), hashName(c.item)), c.value);
        ASSERT_NE(rows[static_cast<size_t>(c.index)].factory, nullptr);
        EXPECT_EQ(rows[static_cast<size_t>(c.index)].typeId, c.typeId);
        cEmWork::SPtr named(createEnemyByIndex(&at, c.index, 0, 0, 0, 0, hashName("COMMON")));
        EXPECT_EQ(named->getGroupLabel(), hashName("COMMON"));
    }
    w.h.clearLayers();
}

// Only the enemies that lie hidden at first offer no point to homing attacks; every other one
// is aimed at from the moment it is made (its centre, or the point it sets).
TEST(EnemyVariantScheme, HomingAttacksFindEveryEnemyButThoseThatLieHidden) {
    EnemyWorld w;
    const QorVec3 at(100, 100, 0);
    const struct {
        int32_t index;
        bool hidden;
    } cases[] = {
        {56, false}, {57, false}, {63, false}, {64, false}, {65, false}, {66, false}, {67, false},
        {72, false}, {73, false}, {75, false}, {80, false}, {82, false}, {86, false}, {87, false},
        {88, false}, {89, false}, {96, false}, {99, false}, {131, false}, {69, true},  {74, true},
        {77, true},  {81, true},  {93, true},  {94, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        cEmWork::SPtr em(createEnemyByIndex(&at, c.index, 0, 0, 0, 0, 0));
        ASSERT_NE(em, nullptr);
        const auto point = em->movement().offsetPoints.find(0);
        const bool none = point != em->movement().offsetPoints.end() && point->second.x == FLT_MAX && point->second.y == FLT_MAX;
        EXPECT_EQ(none, c.hidden);
    }
    w.h.clearLayers();
}

}  // namespace

namespace {

// A generator's moat soldier may stray 48 beyond the screen's sides and 80 beyond its top and
// bottom; past that it ends without score or defeat, so its placement could come again.
TEST(EnemyVariantScheme, AGeneratorsEnemyPastItsMarginsEndsWithoutScoreOrDefeat) {
    const struct {
        float cameraX, cameraY;  // the soldier's feet stay at (512, 16)
        bool ends;
    } cases[] = {{512 + 216 + 47, 120, false}, {512 + 216 + 49, 120, true}, {512, 16 + 120 + 79, false},
                 {512, 16 + 120 + 81, true}};
    for (const auto& c : cases) {
        EnemyWorld w;
        w.loadRows({std::string(64, ' '), std::string(64, '#')});
        w.h.setCamera(QorVec3(512, 120, 0));
        w.placePlayer(0, QorVec3(600, 16, 0));
        const QorVec3 at(512, 16, 0);
        cEmWork::SPtr em(createEnemyByIndex(&at, 81, 8, 0, 0, 0, 0));
        w.h.addToLayer(em.get(), 10);
        w.h.step(5);
        w.h.setCamera(QorVec3(c.cameraX, c.cameraY, 0));
        w.h.step(3);
        EXPECT_EQ(em->hasEnded(), c.ends) << c.cameraX << ", " << c.cameraY;
        EXPECT_EQ(em->workFlags & 0x1u, 0u) << "no defeat mark";
        EXPECT_TRUE(w.h.links.slot.scores.empty());
        w.h.clearLayers();
    }
}

}  // namespace
