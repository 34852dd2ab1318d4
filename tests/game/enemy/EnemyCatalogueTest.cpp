// The enemy catalogue: what each index makes, its sprite-file lists, the placed-object rows that
// come from it, the sheet registrations in catalogue order, and the links it installs.
#include "game/enemy/EnemyCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/QorSSetEng.h"
#include "game/enemy/em01/cEm01a.h"
#include "game/enemy/em01/cEm01b.h"
#include "game/enemy/em02/cEm02.h"
#include "game/enemy/em03/cEm03.h"
#include "game/enemy/em04/cEm04.h"
#include "game/enemy/em05/cEm05.h"
#include "game/enemy/em06/cBody.h"
#include "game/enemy/em07/cBody.h"
#include "game/enemy/em08/cEm08.h"
#include "game/enemy/em09/cBody.h"
#include "game/enemy/em10/cEm10.h"
#include "game/enemy/em11/cEm11.h"
#include "game/enemy/em12/cEm12.h"
#include "game/enemy/em14/cEm14.h"
#include "game/enemy/em15/cEm15.h"
#include "game/enemy/em17/cEm17Types.h"
#include "game/enemy/em18/cEm18.h"
#include "game/enemy/em19/cEm19.h"
#include "game/enemy/em20/cEm20.h"
#include "game/enemy/em21/cEm21a.h"
#include "game/enemy/em21/cEm21b.h"
#include "game/enemy/em21/cEm21c.h"
#include "game/enemy/em25/cEm25.h"
#include "game/enemy/em26/cEm26Types.h"
#include "game/enemy/em29/cEm29.h"
#include "game/enemy/em30/cEm30.h"
#include "game/framework/cParamSheet.h"
#include "game/framework/cWorkLinks.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em01::TypeA::cEm01a;
using Em01::TypeB::cEm01b;
using Em03::cEm03;

const QorVec3 kAt(200, 48, 0);

TEST(EnemyCatalogue, AnIndexMakesWhatTheSetLayerMakesForItsTypeWithTheSameWords) {
    EnemyWorld w;
    QorSSetEng::instance()->initTypeTable(enemyObjectTypeRows().data(), enemyObjectTypeRows().size());
    const ObjectTypeRecord* row = QorSSetEng::instance()->findType(0x10001);
    ASSERT_NE(row, nullptr);
    QorWorkBase::SPtr placed = row->factory(kAt, 0x10001, 2, 7, 8, 9, 0x1234);
    cEmWork::SPtr made(createEnemyByIndex(&kAt, 1, 2, 7, 8, 9, 0x1234));
    auto* a = dynamic_cast<cEm01a*>(placed.get());
    auto* b = dynamic_cast<cEm01a*>(made.get());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    for (cEm01a* em : {a, b}) {
        EXPECT_EQ(em->variant, 0u);
        EXPECT_EQ(em->createWord0, 2);
        EXPECT_EQ(em->createWord1, 7);
        EXPECT_EQ(em->createWord3, 9);
        EXPECT_EQ(em->getGroupLabel(), 0x1234u);
        EXPECT_EQ(em->getPosition(), kAt);
        EXPECT_EQ(em->homePosition, kAt);
        EXPECT_EQ(em->detectRange, 216.0f);
        EXPECT_EQ(em->subKind, 1u);
    }
}

TEST(EnemyCatalogue, EachBuiltIndexMakesItsVariantAndTheOthersNothing) {
    EnemyWorld w;
    struct Made {
        int32_t index;
        uint32_t subKind;
    };
    for (const Made& m : {Made{1, 1}, Made{2, 117}, Made{3, 3}, Made{4, 4}, Made{117, 117}, Made{118, 118},
                          Made{128, 128}, Made{138, 138}, Made{19, 19},   Made{20, 20},   Made{21, 21},
                          Made{22, 22},   Made{23, 23},   Made{24, 24},   Made{25, 25},   Made{26, 26},
                          Made{27, 27},   Made{28, 28},   Made{29, 29},   Made{30, 30},   Made{31, 31},
                          Made{32, 32},   Made{38, 38},   Made{33, 33},   Made{34, 34},   Made{35, 35},
                          Made{36, 36},   Made{37, 37},   Made{129, 129}, Made{130, 130}, Made{134, 134},
                          Made{137, 137}, Made{39, 39},   Made{40, 40},   Made{41, 41},   Made{42, 42},
                          Made{43, 43},   Made{44, 44},   Made{135, 135}, Made{48, 48}, Made{49, 49},
                          Made{50, 50}, Made{45, 45}, Made{100, 100}, Made{102, 102}, Made{103, 103}, Made{104, 104}}) {
        SCOPED_TRACE(m.index);
        cEmWork::SPtr em(createEnemyByIndex(&kAt, m.index, 0, 0, 0, 0, 0));
        ASSERT_NE(em, nullptr);
        EXPECT_EQ(em->subKind, m.subKind);
    }
    // The buckets, the juggler, the toads and the lantern goblins.
    for (int32_t index : {75, 76, 80, 82, 83, 131, 132}) {
        SCOPED_TRACE(index);
        cEmWork::SPtr em(createEnemyByIndex(&kAt, index, 0, 0, 0, 0, 0));
        ASSERT_NE(em, nullptr);
        EXPECT_EQ(em->subKind, static_cast<uint32_t>(index));
    }
    cEmWork::SPtr d(createEnemyByIndex(&kAt, 117, 0, 0, 0, 0, 0)), g(createEnemyByIndex(&kAt, 138, 0, 0, 0, 0, 0));
    EXPECT_EQ(dynamic_cast<cEm01a&>(*d).variant, 1u);
    EXPECT_EQ(dynamic_cast<cEm01a&>(*g).variant, 2u);
    cEmWork::SPtr red(createEnemyByIndex(&kAt, 128, 0, 0, 0, 0, 0));
    EXPECT_EQ(dynamic_cast<cEm03&>(*red).variant, 1u);
    EXPECT_NE(dynamic_cast<cEm01b*>(cEmWork::SPtr(createEnemyByIndex(&kAt, 118, 0, 0, 0, 0, 0)).get()), nullptr);
    for (int32_t index : {0, 46, 47, 59, -1, 139, 100000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(createEnemyByIndex(&kAt, index, 0, 0, 0, 0, 0), nullptr);
    }
}

TEST(EnemyCatalogue, SpriteFileListsComeWholeAndEmptyWhereThereIsNoEnemy) {
    const struct {
        int32_t index;
        const char* names;
    } cases[] = {{1, "Em_01.osb"},      {23, "Em12_a.osb/Em11_a.osb"}, {103, "Em_63_a.osb/Em_08_b.osb"},
                 {125, "Em_55_a.osb"},  {138, "Em_01_g.osb"},          {0, ""},
                 {46, ""},              {47, ""},                       {59, ""},
                 {-1, ""},              {139, ""}};
    for (const auto& c : cases) {
        QorKEMString out("stale");
        EXPECT_STREQ(getEnemyOsbName(out, c.index).getCStr(), c.names) << c.index;
    }
}

TEST(EnemyCatalogue, ThePlacedObjectRowsFollowTheCatalogue) {
    const std::vector<ObjectTypeRecord>& rows = enemyObjectTypeRows();
    ASSERT_EQ(rows.size(), kEnemyCatalogueSize);
    for (uint32_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const EnemyCatalogueEntry* entry = findEnemyCatalogueEntry(static_cast<int32_t>(i));
        EXPECT_EQ(rows[i].typeId, 0x10000u + i);
        EXPECT_EQ(rows[i].sceneLayer, 10);
        EXPECT_EQ(rows[i].activationRange, 64.0f);
        EXPECT_EQ(rows[i].files, entry->osbNames);
        EXPECT_EQ(rows[i].factory != nullptr, i == 0 || entry->factory != nullptr);
    }
    EXPECT_EQ(rows[0].factory(kAt, 0x10000, 0, 0, 0, 0, 0), nullptr);
    std::vector<ObjectTypeRecord> gathered(1);
    appendEnemyObjectTypes(gathered);
    ASSERT_EQ(gathered.size(), rows.size() + 1);
    EXPECT_EQ(gathered[1].typeId, 0x10000u);
    EXPECT_EQ(gathered.back().typeId, 0x1008au);
    EXPECT_EQ(rows[46].factory(kAt, 0x1002e, 0, 0, 0, 0, 0), nullptr);
}

TEST(EnemyCatalogue, EveryPlacedEnemyIsBuiltAndStepsReadingOnlyRegisteredItems) {
    EnemyWorld w;
    w.loadRows({std::string(32, ' '), std::string(32, ' '), std::string(32, '#')});
    w.h.setCamera(QorVec3(200, 120, 0));
    w.placePlayer(0, QorVec3(240, 16, 0));
    clearParamMisses();
    size_t made = 0;
    for (const ObjectTypeRecord& row : enemyObjectTypeRows()) {
        if (row.factory == nullptr) continue;
        const EnemyCatalogueEntry* entry = findEnemyCatalogueEntry(static_cast<int32_t>(row.typeId & 0xffffu));
        for (uint8_t p0 = 0; p0 < 4; ++p0) {
            QorWorkBase::SPtr work = row.factory(kAt, row.typeId, p0, 0, 0, 0, 0);
            // Only the places without an enemy make nothing.
            EXPECT_EQ(work == nullptr, entry->factory == nullptr || entry->factory == returnZero) << row.typeId;
            if (!work) continue;
            w.h.addToLayer(work.get(), row.sceneLayer);
            ++made;
        }
    }
    size_t enemies = 0;
    for (QorTaskNode* task : w.h.tasksOf(10)) enemies += dynamic_cast<cEmWork*>(task) != nullptr;
    EXPECT_GE(made, 4u * 8u);
    EXPECT_EQ(enemies, made);
    w.h.step(60);
    EXPECT_TRUE(getParamMisses().empty());
    w.h.clearLayers();
}

TEST(EnemyCatalogue, TheSheetsRegisterInCatalogueOrderWithTheirOwnTitlesAndDefaults) {
    std::vector<void (*)()> order;
    for (uint32_t i = 0; i < kEnemyCatalogueSize; ++i) {
        if (auto fn = findEnemyCatalogueEntry(static_cast<int32_t>(i))->registerSheet) order.push_back(fn);
    }
    // In catalogue order, other enemies' registrations between them.
    const std::vector<void (*)()> built = {
        registerEm01aParamSheet, registerEm01bParamSheet, registerEm02ParamSheet,  registerEm03ParamSheet,
        registerEm04aParamSheet, registerEm04bParamSheet, registerEm04cParamSheet, registerEm05ParamSheet,
        registerEm06aParamSheet, registerEm06bParamSheet, registerEm06cParamSheet, registerEm06dParamSheet,
        registerEm07ParamSheet,  registerEm08aParamSheet, registerEm08bParamSheet, registerEm08cParamSheet,
        registerEm09aParamSheet, registerEm09bParamSheet,
        registerEm10aParamSheet, registerEm10bParamSheet, registerEm11aParamSheet, registerEm11bParamSheet,
        registerEm12aParamSheet, registerEm12bParamSheet, registerEm14ParamSheet,  registerEm15aParamSheet,
        registerEm15bParamSheet, registerEm15fParamSheet, registerEm18ParamSheet,
        registerEm01dParamSheet, registerEm01eParamSheet, registerEm03bParamSheet, registerEm01gParamSheet};
    auto next = order.begin();
    for (auto fn : built) {
        next = std::find(next, order.end(), fn);
        ASSERT_NE(next, order.end());
        ++next;
    }

    cGameHarness h;
    registerEnemyParamSheets();
    const struct {
        const char* title;
        const char* item;
        float value;
    } items[] = {
        {"[EM]01a モートボーン", "移動速度", 1.25f},
        {"[EM]01b モートボーン亜種", "移動距離(一回)", 192.0f},
        {"[EM]01e 新モートボーン亜種", "移動速度", 0.75f},
        {"[EM]01g 金モートボーン", "移動速度", 1.25f},
        {"[EM]02 カヒライス", "最大速度までの移動時間", 120.0f},
        {"[EM]03 アルジャーノン", "毎回移動距離", 64.0f},
        {"[EM]03b レッドマウス", "待機時間", 30.0f},
        {"[EM]03b レッドマウス", "待機中水平方向索敵範囲", 144.0f},
        {"[EM]04c デビルキャンドル", "水平索敵範囲", 204.0f},
        {"[EM]10bサムヒギン", "ジャンプ間隔", 30.0f},
        {"[EM]11b オオガマ", "小ジャンプ力", 1.4f},
        {"[EM]12a ダーククロウ", "移動速度", 3.0f},
        {"[EM]18 火山弾", "出現範囲", 88.0f},
        {"[EM]15b バルバトス", "縦の索敵範囲", 208.0f},
        {"[EM]15f スーパーレラージュ", "縦の索敵範囲", 96.0f},
        {"[EM]26a 殺人理髪師", "徘徊移動速度", 20.0f},
        {"[EM]26b サブナック", "残り火発生時間", 25.0f},
        {"[EM]26c 髑髏武者", "突進移動距離", 100.0f},
        {"[EM]26c 髑髏武者", "癇癪時間", 20.0f},
        {"[EM]26d 殺人理髪師（グラフィック違い）", "癇癪時間", 70.0f},
        {"[EM]26g 殺人理髪師（ボス起動タイプ）", "疾走移動速度", 140.0f},
        {"[EM]29 ギーレムント", "索敵範囲", 144.0f},
        {"[EM]29 ギーレムント", "切り返しジャンプ力", 2.8f},
        {"[EM]30aアークデーモン", "軌道A到着先オフセット", 160.0f},
        {"[EM]30b鬼", "PL座標オフセットY軸", 16.0f},
    };
    for (const auto& i : items) EXPECT_EQ(getParamValue(hashName(i.title), hashName(i.item)), i.value) << i.title;
    EXPECT_EQ(getParamValueInt(hashName("[EM]18 火山弾"), hashName("間隔")), 55u);
    EXPECT_EQ(getParamValueInt(hashName("[EM]29 ギーレムント"), hashName("ジャンプ待機時間")), 15u);
    EXPECT_EQ(getParamValueInt(hashName("[EM]30b鬼"), hashName("シェル起動数")), 5u);
    // The giant bat's title is registered with nothing in it, which makes no sheet.
    EXPECT_TRUE(paramSheetByHash(hashName("[EM]14 オオコウモリ")).entries.empty());
}

TEST(EnemyCatalogue, TheLinksMakeEnemiesThroughTheCatalogue) {
    cGameHarness h;
    registerEnemyParamSheets();
    installEnemyLinks();
    const int32_t words[4] = {1, 0, 0, 0};
    cEmWork::SPtr em(cWorkLinks::instance().createEnemyByIndex(4, kAt, words, 0));
    ASSERT_NE(dynamic_cast<cEm03*>(em.get()), nullptr);
    EXPECT_EQ(em->createWord0, 1);
    EXPECT_EQ(cWorkLinks::instance().createEnemyByIndex(139, kAt, words, 0), nullptr);
    EXPECT_EQ(cWorkLinks::instance().enemyCatalogueSize(), 139u);
}

}  // namespace

namespace {

// The rows of the enemies numbered 1 to 30, which are one family of rows in the catalogue.
constexpr int32_t kFirstFamilyRows[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,  11,  12,  13,  14,  15,  16, 17,
                                        18, 19, 20, 21, 22, 23, 24, 25, 26, 27,  28,  29,  30,  31,  32,  33, 34,
                                        35, 36, 37, 38, 39, 40, 41, 42, 43, 44,  45,  48,  49,  50,  51,  52, 53,
                                        54, 55, 60, 61, 62, 117, 118, 128, 129, 130, 134, 135, 137, 138};
TEST(EnemyCatalogue, EveryEnemyOfTheFirstFamilyIsMadeByIndexStepsAndGoesCleanly) {
    ASSERT_EQ(std::size(kFirstFamilyRows), 65u);
    for (int32_t index : kFirstFamilyRows) {
        SCOPED_TRACE(index);
        EnemyWorld w;
        w.loadRows({std::string(32, ' '), std::string(32, ' '), std::string(32, '#')});
        w.h.setCamera(QorVec3(200, 120, 0));
        w.placePlayer(0, QorVec3(240, 16, 0));
        w.h.links.lifeOrder.count = 1;
        clearParamMisses();
        cEmWork::SPtr em(createEnemyByIndex(&kAt, index, 0, 0, 0, 0, 0));
        ASSERT_NE(em, nullptr);
        // The chargers, the walker and the demons are their own sub-kinds.
        if (index >= 51 && index <= 62) {
            EXPECT_EQ(em->subKind, static_cast<uint32_t>(index));
        }
        w.h.addToLayer(em.get(), 10);
        w.h.step(120);
        // Every item these enemies read is registered at start-up.
        EXPECT_TRUE(getParamMisses().empty());
        w.h.clearLayers();
        em = nullptr;
    }
}

TEST(EnemyCatalogue, TheFirstFamilysSheetsRegisterInCatalogueOrder) {
    std::vector<void (*)()> order;
    for (int32_t index : kFirstFamilyRows) {
        if (auto fn = findEnemyCatalogueEntry(index)->registerSheet) order.push_back(fn);
    }
    // The giant bat's registration makes no sheet; the other 52 do.
    const std::vector<void (*)()> expected = {
        registerEm01aParamSheet, registerEm01bParamSheet, registerEm02ParamSheet,  registerEm03ParamSheet,
        registerEm04aParamSheet, registerEm04bParamSheet, registerEm04cParamSheet, registerEm05ParamSheet,
        registerEm06aParamSheet, registerEm06bParamSheet, registerEm06cParamSheet, registerEm06dParamSheet,
        registerEm07ParamSheet,  registerEm08aParamSheet, registerEm08bParamSheet, registerEm08cParamSheet,
        registerEm09aParamSheet, registerEm09bParamSheet, registerEm10aParamSheet, registerEm10bParamSheet,
        registerEm11aParamSheet, registerEm11bParamSheet, registerEm12aParamSheet, registerEm12bParamSheet,
        registerEm14ParamSheet,  registerEm15aParamSheet, registerEm15bParamSheet, registerEm15fParamSheet,
        registerEm18ParamSheet,  registerEm19aParamSheet, registerEm19bParamSheet, registerEm20aParamSheet,
        registerEm20bParamSheet, registerEm21aParamSheet, registerEm21bParamSheet, registerEm25aParamSheet,
        registerEm25bParamSheet, registerEm25cParamSheet, registerEm26aParamSheet, registerEm26bParamSheet, registerEm26cParamSheet,
        registerEm26dParamSheet, registerEm26gParamSheet, registerEm29ParamSheet,  registerEm30aParamSheet,
        registerEm30bParamSheet, registerEm01dParamSheet, registerEm01eParamSheet, registerEm03bParamSheet,
        registerEm17hParamSheet, registerEm17gParamSheet, registerEm21cParamSheet, registerEm01gParamSheet};
    EXPECT_EQ(expected.size(), 53u);
    EXPECT_EQ(order, expected);
}

}  // namespace
