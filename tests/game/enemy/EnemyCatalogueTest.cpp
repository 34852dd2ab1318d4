// The enemy catalogue: what each index makes, its sprite-file lists, the placed-object rows that
// come from it, the sheet registrations in catalogue order, and the links it installs.
#include "game/enemy/EnemyCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cxxabi.h>
#include <cstdlib>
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
#include "game/enemy/em34/cBody.h"
#include "game/framework/links/cEnemyLinks.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/links/cWorkLinks.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em01::TypeA::cEm01a;
using Em01::TypeB::cEm01b;
using Em03::cEm03;

// One shared spawn point, so enemies made by index and through a placed row can be compared
// position for position. createEnemyByIndex takes its address, while the row factories and the
// links take the vector itself.
const QorVec3 kAt(200, 48, 0);

TEST(EnemyCatalogue, AnIndexMakesWhatTheSetLayerMakesForItsTypeWithTheSameWords) {
    EnemyWorld w;
    // The set engine looks types up in the table it is given here, so this has to come before
    // findType. Placed type numbers are 0x10000 plus the catalogue index, so 0x10001 below is
    // index 1.
    QorSSetEng::instance()->initTypeTable(enemyObjectTypeRows().data(), enemyObjectTypeRows().size());
    const ObjectTypeRecord* row = QorSSetEng::instance()->findType(0x10001);
    ASSERT_NE(row, nullptr);
    // The words are all different on purpose of the check: 2, 7, 9 and 0x1234 each have to come
    // back from their own field, so two arguments swapped on either path would show up as a wrong
    // value.
    QorWorkBase::SPtr placed = row->factory(kAt, 0x10001, 2, 7, 8, 9, 0x1234);
    cEmWork::SPtr made(createEnemyByIndex(&kAt, 1, 2, 7, 8, 9, 0x1234));
    auto* a = dynamic_cast<cEm01a*>(placed.get());
    auto* b = dynamic_cast<cEm01a*>(made.get());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Both enemies go through the same expectations, so the two paths agree with each other and
    // with fixed values. Variant 0 with sub-kind 1 is what index 1 gives; indices 117 and 138 make
    // the same class with variants 1 and 2.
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
    // The sub-kind is the index itself except for index 2, which reports 117. Index 117 reports
    // 117 too, though it makes a cEm01a and index 2 a cEm01b, so a sub-kind alone does not tell
    // which class an enemy is.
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
    // A dynamic_cast to a reference throws std::bad_cast on the wrong class, so these lines check
    // the class as well as the variant, and no null check is needed after the cast.
    EXPECT_EQ(dynamic_cast<cEm01a&>(*d).variant, 1u);
    EXPECT_EQ(dynamic_cast<cEm01a&>(*g).variant, 2u);
    cEmWork::SPtr red(createEnemyByIndex(&kAt, 128, 0, 0, 0, 0, 0));
    EXPECT_EQ(dynamic_cast<cEm03&>(*red).variant, 1u);
    // The temporary holder lasts until the end of the whole expression, so the enemy is still
    // there while the cast runs. The result is compared with null and not kept.
    EXPECT_NE(dynamic_cast<cEm01b*>(cEmWork::SPtr(createEnemyByIndex(&kAt, 118, 0, 0, 0, 0, 0)).get()), nullptr);
    // 0, 46, 47 and 59 are the gaps inside the catalogue. -1 and 139 lie just outside the valid
    // range of 0 to 138, and 100000 lies far beyond it. Gaps and out-of-range indices must give
    // the same null result, so a caller needs one check for both.
    for (int32_t index : {0, 46, 47, 59, -1, 139, 100000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(createEnemyByIndex(&kAt, index, 0, 0, 0, 0, 0), nullptr);
    }
}

TEST(EnemyCatalogue, SpriteFileListsComeWholeAndEmptyWhereThereIsNoEnemy) {
    const struct {
        int32_t index;
        // An enemy that needs more than one sprite file has the names joined by a slash in a
        // single string, as index 23 does with Em12_a.osb and Em11_a.osb. An index without an
        // enemy gives an empty string.
        const char* names;
    } cases[] = {{1, "Em_01.osb"},      {23, "Em12_a.osb/Em11_a.osb"}, {103, "Em_63_a.osb/Em_08_b.osb"},
                 {125, "Em_55_a.osb"},  {138, "Em_01_g.osb"},          {0, ""},
                 {46, ""},              {47, ""},                       {59, ""},
                 {-1, ""},              {139, ""}};
    for (const auto& c : cases) {
        // The string starts out filled so that the empty cases prove something: if the function
        // left its output alone for index 46 or -1, "stale" would still be there.
        QorKEMString out("stale");
        EXPECT_STREQ(getEnemyOsbName(out, c.index).getCStr(), c.names) << c.index;
    }
}

TEST(EnemyCatalogue, ThePlacedObjectRowsFollowTheCatalogue) {
    const std::vector<ObjectTypeRecord>& rows = enemyObjectTypeRows();
    ASSERT_EQ(rows.size(), kEnemyCatalogueSize);
    for (uint32_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // The loop stays within 0 to 138, where every index has an entry, gaps included, so the
        // pointer is used without a null check.
        const EnemyCatalogueEntry* entry = findEnemyCatalogueEntry(static_cast<int32_t>(i));
        EXPECT_EQ(rows[i].typeId, 0x10000u + i);
        EXPECT_EQ(rows[i].sceneLayer, 10);
        EXPECT_EQ(rows[i].activationRange, 64.0f);
        EXPECT_EQ(rows[i].files, entry->osbNames);
        // Row 0 must have a factory whatever its catalogue entry holds; the call after the loop
        // shows that this factory makes nothing. For the other rows, a factory is present exactly
        // when the entry has one.
        EXPECT_EQ(rows[i].factory != nullptr, i == 0 || entry->factory != nullptr);
    }
    EXPECT_EQ(rows[0].factory(kAt, 0x10000, 0, 0, 0, 0, 0), nullptr);
    // Gathered for the set engine, the test enemies stand right after the first row.
    std::vector<ObjectTypeRecord> gathered(1);
    // The rows are added after what the vector already holds. Starting from one blank row, the
    // result is 1 + 139 + 3 = 143 rows, which is rows.size() + 4: the blank at 0, type 0x10000 at
    // 1, the three test enemies at 2 to 4, then 0x10001 at 5 and 0x1008a last.
    appendEnemyObjectTypes(gathered);
    ASSERT_EQ(gathered.size(), rows.size() + 4);
    EXPECT_EQ(gathered[1].typeId, 0x10000u);
    const char* testFiles[] = {"Em09_a.osb", "Em09_b.osb", "Em_07.osb"};
    for (uint32_t i = 0; i < 3; ++i) {
        const ObjectTypeRecord& row = gathered[2 + i];
        // 0x8b is 139, so the three test enemies take the type numbers right after the last
        // catalogue row, 0x1008a. Index 139 makes nothing through createEnemyByIndex, so these
        // rows carry factories of their own, and all three enemies report sub-kind 139.
        EXPECT_EQ(row.typeId, 0x1008bu + i);
        EXPECT_EQ(row.sceneLayer, 10);
        EXPECT_EQ(row.activationRange, 64.0f);
        EXPECT_STREQ(row.files, testFiles[i]);
        ASSERT_NE(row.factory, nullptr);
        QorWorkBase::SPtr made = row.factory(kAt, row.typeId, 0, 0, 0, 0, 0);
        auto* em = dynamic_cast<cEmWork*>(made.get());
        ASSERT_NE(em, nullptr);
        EXPECT_EQ(em->subKind, 139u);
    }
    EXPECT_EQ(gathered[5].typeId, 0x10001u);
    EXPECT_EQ(gathered.back().typeId, 0x1008au);
    // 0x2e is 46, one of the gaps. Its row does have a factory, which returns null, so a non-null
    // factory is no promise of an enemy and callers have to check the result as well.
    EXPECT_EQ(rows[46].factory(kAt, 0x1002e, 0, 0, 0, 0, 0), nullptr);
}

TEST(EnemyCatalogue, EveryPlacedEnemyIsBuiltAndStepsReadingOnlyRegisteredItems) {
    EnemyWorld w;
    w.loadRows({std::string(32, ' '), std::string(32, ' '), std::string(32, '#')});
    w.h.setCamera(QorVec3(200, 120, 0));
    w.placePlayer(0, QorVec3(240, 16, 0));
    // The record of missed parameter reads is reached through free functions and not through the
    // world, so it is emptied here to make sure that whatever it holds at the end comes from the
    // enemies of this test.
    clearParamMisses();
    size_t made = 0;
    for (const ObjectTypeRecord& row : enemyObjectTypeRows()) {
        if (row.factory == nullptr) continue;
        // The low 16 bits of the type number are the catalogue index: 0x10045 & 0xffff is 0x45,
        // which is 69.
        const EnemyCatalogueEntry* entry = findEnemyCatalogueEntry(static_cast<int32_t>(row.typeId & 0xffffu));
        // The first creation word runs from 0 to 3, so each row that makes an enemy adds four of
        // them, and a setting chosen by that word is built and stepped too. The later floor of 4 *
        // 8 = 32 keeps the test from passing with next to nothing made.
        for (uint8_t p0 = 0; p0 < 4; ++p0) {
            QorWorkBase::SPtr work = row.factory(kAt, row.typeId, p0, 0, 0, 0, 0);
            // Only the places without an enemy make nothing.
            EXPECT_EQ(work == nullptr, entry->factory == nullptr || entry->factory == returnZero) << row.typeId;
            if (!work) continue;
            // The local holder ends with this pass of the loop, so the count and the steps below
            // rely on the layer keeping the enemy alive.
            w.h.addToLayer(work.get(), row.sceneLayer);
            ++made;
        }
    }
    size_t enemies = 0;
    // The cast result adds 1 for a task that is an enemy and 0 for any other kind of task. The
    // count is taken before the first step, while the layer still holds what the loop put there,
    // so it can be compared for equality with made.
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
        // Entries without a sheet have a null registration and are skipped, so the list holds
        // registrations alone, still in index order.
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
    // This is a search for an ordered subsequence. Each search starts one past the previous match,
    // so other registrations may stand in between, but one that comes too early is not found and
    // the test stops. The end check has to come before the increment, since moving past end() is
    // undefined.
    auto next = order.begin();
    for (auto fn : built) {
        next = std::find(next, order.end(), fn);
        ASSERT_NE(next, order.end());
        ++next;
    }

    cGameHarness h;
    registerEnemyParamSheets();
    // An item name is unique only within its sheet: 移動速度 is 1.25 for 01a, 0.75 for 01e and 3.0 for
    // 12a. Each row therefore names both the sheet title and the item, and the lookup hashes the
    // two separately.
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
    // This object is not used by name again. It must exist before the calls below, because
    // cWorkLinks::enemies() reaches the catalogue through the links it installs.
    cEnemyCatalogueLinks enemyLinks;
    const int32_t words[4] = {1, 0, 0, 0};
    // The link takes its arguments in another shape than the direct call: the index first, then
    // the position, the four creation words as one array, and the group label last. The 1 in
    // words[0] has to arrive as createWord0.
    cEmWork::SPtr em(cWorkLinks::enemies().createEnemyByIndex(4, kAt, words, 0));
    ASSERT_NE(dynamic_cast<cEm03*>(em.get()), nullptr);
    EXPECT_EQ(em->createWord0, 1);
    EXPECT_EQ(cWorkLinks::enemies().createEnemyByIndex(139, kAt, words, 0), nullptr);
    EXPECT_EQ(cWorkLinks::enemies().enemyCatalogueSize(), 139u);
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
        // Every index gets a world of its own, so a failure belongs to the index named in the
        // trace and no enemy meets tasks left behind by the one before it.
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
        // The layer lets go of the enemy first and the test's own holder second, so the enemy is
        // destroyed while the world it ran in still exists.
        w.h.clearLayers();
        em = nullptr;
    }
}

TEST(EnemyCatalogue, TheFirstFamilysSheetsRegisterInCatalogueOrder) {
    std::vector<void (*)()> order;
    for (int32_t index : kFirstFamilyRows) {
        // The 65 rows give 53 registrations. The twelve rows without one are 25, 26, 31 to 37, 45,
        // 129 and 137.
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
    // Unlike the subsequence search in the earlier test, this compares the whole vectors: a
    // registration that is extra, missing, repeated or swapped fails. A new sheet in this family
    // needs a line in the list above, at the place its index gives it.
    EXPECT_EQ(order, expected);
}

}  // namespace

namespace {

// Every index and the class it makes (none for 0, 46, 47 and 59).
const struct {
    // The loop that uses this table goes by this field and not by the position in the array. The
    // table must have as many rows as the catalogue, so a new index needs a row here even when it
    // makes nothing.
    int32_t index;
    // The name as the demangler writes it, with its namespaces, or null for an index that must
    // give neither an enemy nor sprite files. Classes outside any namespace, such as cEm10a, stand
    // without a prefix.
    const char* className;
} kRows[] = {
    {0, nullptr},
    {1, "Em01::TypeA::cEm01a"},
    {2, "Em01::TypeB::cEm01b"},
    {3, "Em02::cEm02"},
    {4, "Em03::cEm03"},
    {5, "Em04::cEm04"},
    {6, "Em04::cEm04"},
    {7, "Em04::cEm04"},
    {8, "Em05::cEm05"},
    {9, "Em06::cEm06A"},
    {10, "Em06::cEm06B"},
    {11, "Em06::cEm06C"},
    {12, "Em06::cEm06D"},
    {13, "Em07::cBody"},
    {14, "Em08::cEm08"},
    {15, "Em08::cEm08"},
    {16, "Em08::cEm08"},
    {17, "Em09::cBody"},
    {18, "Em09::cBody"},
    {19, "cEm10a"},
    {20, "cEm10b"},
    {21, "Em11::cBody"},
    {22, "Em11::cBody"},
    {23, "Em12::cBody"},
    {24, "Em12::cBody"},
    {25, "Em13::TypeA::cEm13a"},
    {26, "Em13::TypeB::cEm13b"},
    {27, "Em14::cEm14"},
    {28, "Em15::cBody"},
    {29, "Em15::cBody"},
    {30, "Em15::cBody"},
    {31, "Em16::cEm16a"},
    {32, "Em16::cEm16b"},
    {33, "Em17::TypeA::cEm17a"},
    {34, "Em17::TypeB::cEm17b"},
    {35, "Em17::TypeC::cEm17c"},
    {36, "Em17::TypeD::cEm17d"},
    {37, "Em17::TypeE::cEm17e"},
    {38, "Em18::cBody"},
    {39, "Em19::cBody"},
    {40, "Em19::cBody"},
    {41, "Em20::cEm20"},
    {42, "Em20::cEm20"},
    {43, "Em21::TypeA::cEm21a"},
    {44, "Em21::TypeB::cEm21b"},
    {45, "Em22::cBody"},
    {46, nullptr},
    {47, nullptr},
    {48, "Em25::cBody"},
    {49, "Em25::cBody"},
    {50, "Em25::cBody"},
    {51, "Em26::TypeA::cEm26a"},
    {52, "Em26::TypeB::cEm26b"},
    {53, "Em26::TypeC::cEm26c"},
    {54, "Em26::TypeD::cEm26d"},
    {55, "Em26::TypeG::cEm26g"},
    {56, "cEm27a"},
    {57, "cEm27b"},
    {58, "cEm27a"},
    {59, nullptr},
    {60, "Em29::cBody"},
    {61, "cEm30a"},
    {62, "cEm30b"},
    {63, "Em31::cEm31A"},
    {64, "Em31::cEm31B"},
    {65, "Em32::cEm32"},
    {66, "Em33::TypeA::cEm33a"},
    {67, "Em33::TypeBC::cEm33arrange"},
    {68, "Em33::TypeBC::cEm33arrange"},
    {69, "Em34::cBody"},
    {70, "Em34::cBody"},
    {71, "Em34::cBody"},
    {72, "Em35::cEm35"},
    {73, "Em35::cEm35b"},
    {74, "Em36::cEm36"},
    {75, "Em37::cEm37A"},
    {76, "Em37::cEm37B"},
    {77, "Em38::cEm38"},
    {78, "Em38::cEm38"},
    {79, "Em38::cEm38"},
    {80, "Em39::cEm39"},
    {81, "Em41::cEm41"},
    {82, "Em42::TypeA::cEm42a"},
    {83, "Em42::TypeB::cEm42b"},
    {84, "Em51::cEm51"},
    {85, "Em51::cEm51"},
    {86, "Em43::cEm43"},
    {87, "Em43::cEm43"},
    {88, "Em49::cEm49"},
    {89, "Em49::cEm49"},
    {90, "Em50::cEm50"},
    {91, "Em50::cEm50"},
    {92, "Em50::cEm50"},
    {93, "Em44::cEm44"},
    {94, "Em44::cEm44"},
    {95, "Em60::cBody"},
    {96, "Em48::cEm48"},
    {97, "Em48::cEm48"},
    {98, "Em48::cEm48"},
    {99, "Em48::cEm48"},
    {100, "Em61::cEm61"},
    {101, "Em61::cEm61"},
    {102, "Em61::cEm61"},
    {103, "Em63::cEm63"},
    {104, "Em63::cEm63"},
    {105, "Em52::cEm52"},
    {106, "Em52::cEm52"},
    {107, "Em64::cEm64"},
    {108, "Em64::cEm64"},
    {109, "Em57::cEm57"},
    {110, "Em57::cEm57"},
    {111, "Em57::cEm57"},
    {112, "Em57::cEm57"},
    {113, "Em65::cEm65"},
    {114, "Em65::cEm65"},
    {115, "Em65::cEm65"},
    {116, "Em67::cEm67"},
    {117, "Em01::TypeA::cEm01a"},
    {118, "Em01::TypeB::cEm01b"},
    {119, "Em53::cEm53"},
    {120, "Em53::cEm53"},
    {121, "Em54::cEm54"},
    {122, "Em54::cEm54"},
    {123, "Em55::cEm55"},
    {124, "Em55::cEm55"},
    {125, "Em55::cEm55"},
    {126, "Em55::cEm55"},
    {127, "Em69::cEm69"},
    {128, "Em03::cEm03"},
    {129, "Em17::TypeF::cEm17f"},
    {130, "Em17::TypeH::cEm17h"},
    {131, "Em40::cEm40"},
    {132, "Em40::cEm40"},
    {133, "Em55::cEm55"},
    {134, "Em17::TypeG::cEm17g"},
    {135, "Em21::TypeC::cEm21c"},
    {136, "Em55::cEm55"},
    {137, "Em17::TypeI::cEm17i"},
    {138, "Em01::TypeA::cEm01a"},
};

// The parameter is a reference to a polymorphic base, so typeid gives the class of the actual
// object and not cEmWork.
std::string classNameOf(const cEmWork& em) {
    int status = 0;
    // The demangler turns a name such as 6cEm10a into cEm10a and returns a buffer from malloc,
    // which the caller must free. On failure it returns null with a non-zero status; the raw name
    // is used then, and freeing null does nothing. The text is copied into the string before the
    // buffer goes.
    char* name = abi::__cxa_demangle(typeid(em).name(), nullptr, nullptr, &status);
    std::string text = status == 0 ? name : typeid(em).name();
    std::free(name);
    return text;
}

TEST(EnemyCatalogue, EveryIndexMakesItsClassThatStepsWithoutASheetMissOrNothingAndNoFiles) {
    ASSERT_EQ(std::size(kRows), kEnemyCatalogueSize);
    for (const auto& row : kRows) {
        SCOPED_TRACE(testing::Message() << row.index << " " << (row.className ? row.className : "none"));
        EnemyWorld w;
        w.loadRows({std::string(32, ' '), std::string(32, ' '), std::string(32, '#')});
        w.h.setCamera(QorVec3(200, 120, 0));
        w.placePlayer(0, QorVec3(240, 16, 0));
        w.h.links.lifeOrder.count = 1;
        clearParamMisses();
        cEmWork::SPtr em(createEnemyByIndex(&kAt, row.index, 0, 0, 0, 0, 0));
        // The string is filled beforehand so that a row without an enemy has to clear it. Here the
        // output argument itself is read afterwards, while other checks read the function's return
        // value.
        QorKEMString files("stale");
        getEnemyOsbName(files, row.index);
        if (row.className == nullptr) {
            EXPECT_EQ(em, nullptr);
            EXPECT_STREQ(files.getCStr(), "");
            continue;
        }
        EXPECT_STRNE(files.getCStr(), "");
        // An ASSERT would leave the whole test at the first missing enemy. Recording the failure
        // and moving on still checks the remaining rows, and keeps the null pointer from being
        // dereferenced below.
        if (em == nullptr) {
            ADD_FAILURE() << "no enemy";
            continue;
        }
        EXPECT_EQ(classNameOf(*em), row.className);
        // The sub-kind tells the variants of one class apart: the index, but for the two rows
        // that share another variant's.
        const uint32_t subKind = row.index == 2 ? 117u : row.index == 58 ? 56u : static_cast<uint32_t>(row.index);
        EXPECT_EQ(em->subKind, subKind);
        w.h.addToLayer(em.get(), 10);
        w.h.step(120);
        EXPECT_TRUE(getParamMisses().empty());
        w.h.clearLayers();
        em = nullptr;
    }
    // 0x10001 is the placed type number of index 1. It must make nothing here, which shows that
    // the function takes bare indices and does not strip the 0x10000 part.
    for (int32_t index : {-1, 139, 0x10001, -139}) {
        QorKEMString files("stale");
        EXPECT_EQ(createEnemyByIndex(&kAt, index, 0, 0, 0, 0, 0), nullptr) << index;
        EXPECT_STREQ(getEnemyOsbName(files, index).getCStr(), "") << index;
    }
}

TEST(EnemyCatalogue, Index69IsThePlacedEm34aWithTheSameWords) {
    EnemyWorld w;
    // The row is held by reference across the rest of the test, which relies on
    // enemyObjectTypeRows() handing out a table that outlives the call. 0x45 is 69, so the type
    // number checked next confirms that position and index agree.
    const ObjectTypeRecord& row = enemyObjectTypeRows()[69];
    ASSERT_EQ(row.typeId, 0x10045u);
    // The 2 passed as the second word is replaced by 0 on both paths, while 1, 3, 4 and the label
    // 0x55 come through unchanged. Indices 69 to 71 share one class, so a value from the caller
    // here must not decide which of them is made.
    QorWorkBase::SPtr placed = row.factory(kAt, row.typeId, 1, 2, 3, 4, 0x55);
    cEmWork::SPtr made(createEnemyByIndex(&kAt, 69, 1, 2, 3, 4, 0x55));
    auto* a = dynamic_cast<Em34::cBody*>(placed.get());
    auto* b = dynamic_cast<Em34::cBody*>(made.get());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The second word is the variant, 0 for both.
    for (Em34::cBody* em : {a, b}) {
        EXPECT_EQ(em->createWord0, 1);
        EXPECT_EQ(em->createWord1, 0);
        EXPECT_EQ(em->createWord2, 3);
        EXPECT_EQ(em->createWord3, 4);
        EXPECT_EQ(em->getGroupLabel(), 0x55u);
        EXPECT_EQ(em->getPosition(), kAt);
        EXPECT_EQ(em->subKind, a->subKind);
    }
}

// The sheet each registration makes, in the order the start-up calls them.
const struct {
    // Rows stand in rising index order, which is also the expected registration order. Of the 139
    // indices, 19 have no row: 0, 25 to 27, 31 to 37, 45 to 47, 59, 63, 64, 129 and 137.
    int32_t index;
    // Titles are compared as exact text, and lookups hash them, so their irregular spelling has to
    // be kept: 10a has no space after its number, 17h is written [Em], and 26d uses full-width
    // brackets.
    const char* title;
} kSheets[] = {
    {1, "[EM]01a モートボーン"},
    {2, "[EM]01b モートボーン亜種"},
    {3, "[EM]02 カヒライス"},
    {4, "[EM]03 アルジャーノン"},
    {5, "[EM]04a ゴーストランタン"},
    {6, "[EM]04b イビルキャンドル"},
    {7, "[EM]04c デビルキャンドル"},
    {8, "[EM]05 モート大砲"},
    {9, "[EM]06a アミー"},
    {10, "[EM]06b スピリットフレア"},
    {11, "[EM]06c 人魂"},
    {12, "[EM]06d 地縛霊"},
    {13, "[EM]07 スウェルフライヤー"},
    {14, "[EM]08a ハンマーヘッド"},
    {15, "[EM]08b ハンマーヘッド亜種"},
    {16, "[EM]08c 独眼毒首"},
    {17, "[EM]09a モートナイト"},
    {18, "[EM]09b モートランサー"},
    {19, "[EM]10aトード"},
    {20, "[EM]10bサムヒギン"},
    {21, "[EM]11a ポイズントード"},
    {22, "[EM]11b オオガマ"},
    {23, "[EM]12a ダーククロウ"},
    {24, "[EM]12b オオガラス"},
    {28, "[EM]15a レラージュ"},
    {29, "[EM]15b バルバトス"},
    {30, "[EM]15f スーパーレラージュ"},
    {38, "[EM]18 火山弾"},
    {39, "[EM]19a モートウォーリア"},
    {40, "[EM]19b モートウォーリア亜種"},
    {41, "[EM]20a デュラハンマ"},
    {42, "[EM]20b 首無し武者"},
    {43, "[EM]21a シーマ"},
    {44, "[EM]21b ディシーマ"},
    {48, "[EM]25a ブエル"},
    {49, "[EM]25b キュベレイ"},
    {50, "[EM]25c デカラビア"},
    {51, "[EM]26a 殺人理髪師"},
    {52, "[EM]26b サブナック"},
    {53, "[EM]26c 髑髏武者"},
    {54, "[EM]26d 殺人理髪師（グラフィック違い）"},
    {55, "[EM]26g 殺人理髪師（ボス起動タイプ）"},
    {56, "[EM]27aラマシュトゥ"},
    {57, "[EM]27b逆さ骸"},
    {58, "[EM]27cラマシュトゥC"},
    {60, "[EM]29 ギーレムント"},
    {61, "[EM]30aアークデーモン"},
    {62, "[EM]30b鬼"},
    {65, "[EM]32 床下張り付きザコ"},
    {66, "[EM]33a モコプラント"},
    {67, "[EM]33b イビルプラント"},
    {68, "[EM]33c ダークプラント"},
    {69, "[EM]34a ドスザビロン"},
    {70, "[EM]34b ドスザビロン上向き砲台"},
    {71, "[EM]34c ドスザビロン下向き砲台"},
    {72, "[EM]35 シールドアウトサイダー"},
    {73, "[EM]35 シールドアウトサイダー亜種"},
    {74, "[EM]36 ヘビ"},
    {75, "[EM]37a 強酸バケツザコ"},
    {76, "[EM]37b マグマバケツザコ"},
    {77, "[EM]38a 屈折ホーミングザコ(通常)"},
    {78, "[EM]38b 屈折ホーミングザコ(防御)"},
    {79, "[EM]38c 屈折ホーミングザコ(攻撃)"},
    {80, "[EM]39 天井お手玉ザコ"},
    {81, "[EM]41 モートソルジャー"},
    {82, "[EM]42a ゴブリンランタン"},
    {83, "[EM]42b ゴブリンランタン亜種"},
    {84, "[EM]51a シェルスパイダー"},
    {85, "[EM]51b スティールスパイダー"},
    {86, "[EM]43a ヒドゥンボマー"},
    {87, "[EM]43b ヒドゥンボマー亜種"},
    {88, "[EM]49a ヒドゥンガンナー"},
    {89, "[EM]49b バニシュガンナー"},
    {90, "[EM]50a スタチュータレット低級"},
    {91, "[EM]50b スタチュータレット中級"},
    {92, "[EM]50c スタチュータレット上級"},
    {93, "[EM]44a アイスチャージャー"},
    {94, "[EM]44b アサシン"},
    {95, "[EM]60 シーマ幼体"},
    {96, "[EM]48a アイスウィザード低級"},
    {97, "[EM]48b アイスウィザード中級"},
    {98, "[EM]48c アイスウィザード上級"},
    {99, "[EM]48d アイスウィザード特級"},
    {100, "[EM]61A ゆらゆら降下ザコジェネレーター 汎用初級"},
    {101, "[EM]61B ゆらゆら降下ザコジェネレーター 火山級"},
    {102, "[EM]61C ゆらゆら降下ザコジェネレーター 汎用上級"},
    {103, "[EM]63A ハンマーヘッドジェネレーター"},
    {104, "[EM]63B ハンマーヘッドジェネレーター 亜種"},
    {105, "[EM]52a ブラッドブリンガー"},
    {106, "[EM]52b カースボルグ"},
    {107, "[EM]64A ブラッドアイ"},
    {108, "[EM]64B イビルアイ"},
    {109, "[EM]57a 大型爆弾ザコ"},
    {110, "[EM]57b ムグラボンゾンビ"},
    {111, "[EM]57c 強化大型爆弾ザコ"},
    {112, "[EM]57d ゾルトカザコ"},
    {113, "[EM]65A オードッグ"},
    {114, "[EM]65B ヘルハウンド"},
    {115, "[EM]65C ソニック"},
    {116, "[EM]67 量産型パンブル:ダッシュタイプ"},
    {117, "[EM]01d 新モートボーン"},
    {118, "[EM]01e 新モートボーン亜種"},
    {119, "[EM]53a スケルトンランサー"},
    {120, "[EM]53b アーマードスケルトン"},
    {121, "[EM]54a アイスメイジ"},
    {122, "[EM]54b マッドアルケミスト"},
    {123, "[EM]55a イビルレリーフ 自機狙いタイプ"},
    {124, "[EM]55b イビルレリーフ 放物線弾タイプ"},
    {125, "[EM]55c イビルレリーフ 強化タイプ"},
    {126, "[EM]55d イビルレリーフ ファラオタイプ"},
    {127, "[EM]69 量産型パンブル:爆弾タイプ"},
    {128, "[EM]03b レッドマウス"},
    {130, "[Em]17h スフィンクス"},
    {131, "[EM]40A ネオトード"},
    {132, "[EM]40B ネオトード 火山"},
    {133, "[EM]55e イビルレリーフ ファラオタイプ(高難易度)"},
    {134, "[EM]17g マルコシアス"},
    {135, "[EM]21c モアイザコ"},
    {136, "[EM]55f 自機狙いタイプ(外見強化タイプ)"},
    {138, "[EM]01g 金モートボーン"},
};

TEST(EnemyCatalogue, StartUpRegistersTheSheetsOfEveryVariantInCatalogueOrderAndNoGiantBatSheet) {
    ASSERT_EQ(std::size(kSheets), 120u);
    cGameHarness h;
    // Sheets are kept outside the harness object, behind free functions. They are cleared before
    // the registration so that the recorded order holds this one run and nothing from before.
    clearParamSheets();
    registerEnemyParamSheets();
    // The recording: every sheet that came into being, in the order it was registered.
    std::vector<std::string> recorded;
    // The order list holds title hashes, so each one is looked up again to get the stored title. A
    // mismatch then prints readable names instead of numbers.
    for (uint32_t title : getParamSheetOrder()) recorded.emplace_back(paramSheetByHash(title).title.getCStr());
    std::vector<std::string> expected;
    for (const auto& sheet : kSheets) expected.emplace_back(sheet.title);
    EXPECT_EQ(recorded, expected);
    for (const auto& sheet : kSheets) {
        EXPECT_NE(findEnemyCatalogueEntry(sheet.index)->registerSheet, nullptr) << sheet.index;
    }
    // The giant bat's empty registration sits between the crows' and the first of enemy 15, and
    // makes no sheet.
    EXPECT_EQ(findEnemyCatalogueEntry(27)->registerSheet, &registerEm14ParamSheet);
    EXPECT_EQ(findEnemyCatalogueEntry(24)->registerSheet, &registerEm12bParamSheet);
    EXPECT_EQ(findEnemyCatalogueEntry(28)->registerSheet, &registerEm15aParamSheet);
    // The order list is searched directly here, which shows that no sheet came into being for this
    // title, where an empty lookup result would leave that open.
    EXPECT_EQ(std::count(getParamSheetOrder().begin(), getParamSheetOrder().end(), hashName("[EM]14 オオコウモリ")), 0);
    for (const char* title : {"[EM]64A ブラッドアイ", "[EM]65C ソニック"}) {
        EXPECT_FALSE(paramSheetByHash(hashName(title)).entries.empty()) << title;
    }
}

}  // namespace
