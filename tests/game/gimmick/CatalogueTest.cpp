/*
 * Checks the gimmick tables against each other and against expected values: the object rows, the
 * kind rows that pair an object row with a parameter sheet, and the sheet table in its fixed
 * order. The object and kind tables are compared index by index, and the sheets are matched by
 * title. installGimmicks has to run before a sheet's registration is read, and
 * registerGimmickParamSheets before a parameter's value is. Registered sheets are shared between
 * tests, so the tests that read values clear them before and after. One fixture test also builds a
 * gimmick from each row that has a factory and steps them together in a scene.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/framework/sheets/GimmickParamSheets.h"
#include "game/framework/work/cGmkWork.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/gimmick/GimmickCatalogue.h"
#include "game/gimmick/stage/Gmk09.h"
#include "game/gimmick/stage/Gmk12.h"
#include "game/gimmick/stage/Gmk45.h"
#include "game/gimmick/stage/Gmk47.h"
#include "game/gimmick/stage/Gmk48.h"
#include "game/gimmick/stage/Gmk50.h"
#include "game/gimmick/stage/GmkRetryPoint.h"
#include "tests/game/gimmick/GimmickFixture.h"

namespace {

TEST(GimmickCatalogue, RowsCarryTheirLayerFilesAndRange) {
    const auto& rows = gimmickObjectTypeRows();
    ASSERT_EQ(rows.size(), kGimmickRowCount);
    std::set<uint32_t> ids;
    for (const ObjectTypeRecord& row : rows) {
        EXPECT_EQ(row.typeId & 0xffff0000u, kGimmickTypeCategory);
        // Type 0x60005 is the one exception to scene layer 4.
        EXPECT_EQ(row.sceneLayer, row.typeId == 0x60005 ? 5 : 4) << std::hex << row.typeId;
        ids.insert(row.typeId);
    }
    // A set drops duplicates, so equal sizes prove that no two rows share a type id.
    EXPECT_EQ(ids.size(), rows.size());
    struct Case {
        uint32_t id;
        const char* files;
        float range;
        bool built;
    };
    // Several files are joined by a slash in one string, and their order counts because the whole
    // string is compared.
    const Case cases[] = {
        {0x60001, "", 64, true},
        {0x6001a, "", 65536, true},
        {0x60016, "Button.osb", 64, true},
        {0x60003, "Set46_01.osb", 65536, true},
        {0x60019, "", 65536, true},
        {0x60005, "Set01_01.osb/Set11_01.osb", 64, true},
        {0x6000d, "Set12_01.osb", 32, true},
        {0x60015, "Button.osb/Set13_01.osb/Hint.osb", 64, true},
        {0x60025, "Set19_01.osb/Set47_01.osb/Set47_02.osb/Set47_03.osb", 128, true},
        {0x6002e, "Set39_01.osb", 64, true},
        {0x60021, "Set54_01.osb", 64, true},
        {0x60013, "", 64, true},
        {0x6001b, "Bs_11.osb", 64, true},
        {0x6001e, "Bs_13.osb", 64, true},
        {0x60020, "Set43_01.osb", 64, true},
        {0x60026, "Set52_01.osb", 128, true},
    };
    for (const Case& c : cases) {
        const ObjectTypeRecord* row = findGimmickRow(c.id);
        // The row is dereferenced below, so an unknown id has to stop the test here.
        ASSERT_NE(row, nullptr) << std::hex << c.id;
        EXPECT_EQ(std::string(row->files), c.files) << std::hex << c.id;
        EXPECT_EQ(row->activationRange, c.range) << std::hex << c.id;
        EXPECT_EQ(row->factory != nullptr, c.built) << std::hex << c.id;
    }
}

// Each kind's row holds its object row and its sheet, or says that it reads none; every sheet of
// the gimmick sheet table belongs to a kind, so installing the kinds leaves no sheet unfilled.
TEST(GimmickCatalogue, EveryKindHoldsItsObjectRowAndItsSheetOrSaysItHasNone) {
    const std::vector<GimmickKindRow>& kinds = gimmickKindRows();
    const std::vector<ObjectTypeRecord>& objects = gimmickObjectTypeRows();
    ASSERT_EQ(kinds.size(), objects.size());
    const GimmickSheetRow* table = getGimmickSheetRows();
    // Titles are compared by their characters, not by pointer, because a kind and the table may
    // hold separate copies of the same text. An unknown title gives null.
    const auto tableRowOf = [table](const char* title) -> const GimmickSheetRow* {
        for (size_t i = 0; i < kGimmickSheetCount; ++i) {
            if (std::string(table[i].title) == title) return &table[i];
        }
        return nullptr;
    };
    std::map<std::string, GimmickSheetRegistration> claimed;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const GimmickKindRow& kind = kinds[i];
        SCOPED_TRACE(testing::Message() << std::hex << kind.object.typeId);
        // Row i of both tables has to describe the same kind, so a row added to or moved in one
        // needs the same change in the other.
        EXPECT_EQ(objects[i].typeId, kind.object.typeId);
        EXPECT_EQ(objects[i].factory, kind.object.factory);
        // A null title is how a kind says that it reads no sheet, and it must then carry no
        // registration either.
        if (kind.sheet.title == nullptr) {
            EXPECT_EQ(kind.sheet.registration, nullptr) << "a registration without a sheet";
            continue;
        }
        EXPECT_NE(kind.sheet.registration, nullptr) << kind.sheet.title;
        EXPECT_NE(tableRowOf(kind.sheet.title), nullptr) << kind.sheet.title << " is no sheet of the table";
        // emplace leaves an existing entry alone and returns it, so when a second kind names the
        // same title the next line compares its registration with the first one's. Kinds may share
        // a sheet, but only with the same registration.
        const auto [at, added] = claimed.emplace(kind.sheet.title, kind.sheet.registration);
        EXPECT_EQ(at->second, kind.sheet.registration) << kind.sheet.title << " with two registrations";
    }
    // The table's registrations are compared only after this call, through the pointer taken
    // earlier, so the rows must be filled in place.
    installGimmicks();
    for (size_t i = 0; i < kGimmickSheetCount; ++i) {
        SCOPED_TRACE(table[i].title);
        const auto kind = claimed.find(table[i].title);
        ASSERT_NE(kind, claimed.end()) << "a sheet of no kind";
        // With the check that a named sheet's registration is not null, this equality also proves
        // that no table row stays empty.
        EXPECT_EQ(table[i].registration, kind->second);
    }
}

class CatalogueFactoryTest : public testing::Test, public gimmicktest::cGimmickFixture {};

TEST_F(CatalogueFactoryTest, EveryBuiltRowMakesItsGimmickWithTheDefaultLabel) {
    for (const ObjectTypeRecord& row : gimmickObjectTypeRows()) {
        // A row may lack a factory, and there is then nothing to build.
        if (row.factory == nullptr) continue;
        SCOPED_TRACE(testing::Message() << std::hex << row.typeId);
        QorWorkBase::SPtr work = row.factory(QorVec3(100, 0, 0), row.typeId, 0, 1, 0, 0, 0);
        // The factory returns the base work type, so the cast proves that the object really is a
        // gimmick before its own methods are used.
        auto* gimmick = dynamic_cast<cGmkWork*>(work.get());
        ASSERT_NE(gimmick, nullptr);
        EXPECT_EQ(gimmick->getWorkKind(), cWork::kKindGimmick);
        EXPECT_EQ(gimmick->getGroupLabel(), hashName("GMKWORK_DEFAULT"));
        place(work.get(), row.sceneLayer);
    }
    // The gimmicks run side by side for three frames, which exercises their first updates as well
    // as their constructors.
    step(3);
}

TEST(GimmickSheets, TheRetryPointSheetIsRegisteredInItsPlace) {
    installGimmicks();
    const GimmickSheetRow* rows = getGimmickSheetRows();
    EXPECT_EQ(std::string(rows[0].title), GmkRetryPoint::kSheetTitle);
    EXPECT_NE(rows[0].registration, nullptr);
    // Sheets left by an earlier test could answer the lookups below, so the store is emptied
    // before this registration.
    clearParamSheets();
    registerGimmickParamSheets();
    const uint32_t title = hashName(GmkRetryPoint::kSheetTitle);
    EXPECT_EQ(findParamByHash(paramSheetByHash(title), hashName(GmkRetryPoint::kPassWidth))->type, cParamEntry::kTypeFloat);
    EXPECT_EQ(getParamValue(title, hashName(GmkRetryPoint::kPassWidth)), 4.0f);
    EXPECT_EQ(getParamValue(title, hashName(GmkRetryPoint::kPassHeight)), 8.0f);
    clearParamSheets();
}

// The lifts' and blocks' sheets, each in its place of the order with its first entry's default.
TEST(GimmickSheets, TheLiftSheetsAreRegisteredInTheirPlaces) {
    installGimmicks();
    struct Case {
        size_t order;
        const char* title;
        const char* entry;
        float value;
    };
    // The order is the index in the sheet table, and the value is the default of the named entry.
    // Values are compared exactly, so a changed default has to be changed here too.
    const Case cases[] = {
        {1, "[GMK]汎用リフト（起動型）", "待機時間", 120.0f},
        {2, "[Gmk]04 汎用リフト（自動型）", "ターンする距離(速い)", 16.0f},
        {3, "[Gmk]07_生成 汎用リフト（レール型）", "1セル移動時間(フレーム)", 36.0f},
        {7, "[Gmk]43 落ちる水流", "水流が消えてから次が出る時間", 60.0f},
        {8, "[Gmk]44 回転リフト", "リフト:画面上で落下する距離", 24.0f},
        {12, "[Gmk]49 溶岩リフト", "移動最大速度", 1.333333f},
        {14, "[GMK]51 ヒエログリフ足場", "消灯継続時間", 180.0f},
        {15, "[GMK]52 スウォーム", "[プロミネンス型]移動時間", 45.5f},
    };
    clearParamSheets();
    registerGimmickParamSheets();
    const GimmickSheetRow* rows = getGimmickSheetRows();
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(rows[c.order].title), c.title);
        EXPECT_NE(rows[c.order].registration, nullptr) << c.title;
        EXPECT_EQ(getParamValue(hashName(c.title), hashName(c.entry)), c.value) << c.title;
    }
    clearParamSheets();
}

TEST(GimmickSheets, TheHazardSheetsAreRegisteredInTheirPlaces) {
    installGimmicks();
    const GimmickSheetRow* rows = getGimmickSheetRows();
    // These indices and those of the two tests above cover 0 to 15 except 6, which only the test
    // over the whole table checks.
    const struct {
        size_t order;
        const char* title;
    } hazards[] = {{4, Gmk09::kSheetTitle},  {5, Gmk12::kSheetTitle},  {9, Gmk45::kSheetTitle},
                   {10, Gmk47::kSheetTitle}, {11, Gmk48::kSheetTitle}, {13, Gmk50::kSheetTitle}};
    for (const auto& h : hazards) {
        EXPECT_EQ(std::string(rows[h.order].title), h.title);
        EXPECT_NE(rows[h.order].registration, nullptr) << h.title;
    }
    clearParamSheets();
    registerGimmickParamSheets();
    // The default of ten is also the number of pieces the chandelier tests count after a landing.
    EXPECT_EQ(getParamValueInt(hashName(Gmk09::kSheetTitle), hashName("破片数")), 10u);
    EXPECT_EQ(getParamValue(hashName(Gmk45::kSheetTitle), hashName("出現範囲")), 112.0f);
    EXPECT_EQ(getParamValue(hashName(Gmk48::kSheetTitle), hashName("ランダムタイプ:最小高さ")), 96000000.0f);
    clearParamSheets();
}

}  // namespace
