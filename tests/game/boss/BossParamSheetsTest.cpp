/*
 * Checks the registered boss parameter sheets against literal copies of their titles, entry counts
 * and chosen values. A lookup hashes a title with hashName, fetches the sheet with
 * paramSheetByHash, then finds an entry by the hash of its name or reads it through the
 * getParamValue functions. The sheets and the list of missed reads are shared state, so the
 * fixture starts its tests from an emptied registry that holds the boss sheets alone. The title
 * hash and map cell tests use neither and run without the fixture.
 */
#include "game/boss/BossParamSheets.h"

#include "engine/core/QorHashName.h"
#include "game/framework/sheets/cParamSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Tests that read sheets must derive from this fixture; with a plain TEST the registry would hold
// whatever ran before.
class BossParamSheetsTest : public testing::Test {
protected:
    void SetUp() override {
        // Clearing comes first because another test in the same process may have registered
        // sheets. A leftover would lengthen the list that TitlesCountsAndOrder compares as a
        // whole, and the tests that check getParamMisses count from an empty list.
        clearParamSheets();
        registerBossParamSheets();
    }
    // Leaves no boss sheets behind for tests that follow in the same process.
    void TearDown() override { clearParamSheets(); }
};

// One row per sheet. The row's place in the array matters as well, since the registration order is
// checked against it.
struct ExpectedSheet {
    const char* title;
    // Counts stored entries, not distinct names: a name that occurs twice in a sheet adds two.
    size_t entries;
};

// Every boss sheet, in registration order; boss 05 has none.
const ExpectedSheet kExpectedSheets[] = {
    {"[BS]01 ワイバーン", 21},
    {"[BS]01 ワイバーン02", 11},
    {"[BS]02 お化けキノコ(本体)", 24},
    {"[BS]02 お化けキノコ(本体02)", 11},
    {"[BS]02 お化けキノコ(軸合わせ胞子)", 19},
    {"[BS]02 お化けキノコ(足場キノコ)", 22},
    {"[BS]02 お化けキノコ(プレス)", 23},
    {"[BS]02 お化けキノコ(プレス02)", 13},
    {"[BS]02 お化けキノコ(死に際の一撃)", 7},
    {"[BS]03_採掘機", 26},
    {"[BS]03_採掘機V2", 29},
    {"[BS]04 doro", 30},
    {"[BS]04 doro登場演出", 9},
    {"[BS]06 ゼムノキア", 36},
    {"BS07_razaz：cBs07_Params", 6},
    {"BS07_razaz：キャメルヴォーミット_cBs07_Params_CamelVaemit", 22},
    {"BS07_razaz：キャメルヴォーミット（ハード）_cBs07_Params_CamelVaemit_Hard", 22},
    {"BS07_razaz：キャメルヴォーミットＣ_cBs07_Params_CamelVaemitC", 11},
    {"BS07_razaz：キャメルヴォーミットＣ（ハード）_cBs07_Params_CamelVaemitC_Hard", 11},
    {"BS07_razaz：登場演出_cBs07_Params_App", 11},
    {"BS07_razaz：死亡_cBs07_Params_Dead", 25},
    {"[BS]08 ベルゼブブ第一_パラメータ", 14},
    {"[BS]08 ベルゼブブ第一_パラメータ_ハエ化移動", 26},
    {"[BS]08 ベルゼブブ第一_パラメータ_高難易度", 13},
    {"[BS]08 ベルゼブブ第一_パラメータ_ハエ化移動_高難易度", 26},
    {"[BS]09_ベルゼブブ第２形態P1", 32},
    {"[BS]09_ベルゼブブ第２形態P2", 34},
    {"[BS]09_ベルゼブブ第２形態P3", 5},
    {"[BS]10_メフィスト", 27},
    {"BS11_堕天使ネフィラス:cBs11_Params.h", 6},
    {"BS11_堕天使ネフィラス_本体:cBs11_Params_Body.h", 28},
    {"BS11_ウサギヘッド:cBs11_Params_RabbitHead.h", 10},
    {"BS11_ウサギヘッド_攻撃00:cBs11_Params_RabbitHead_Attack00.h", 25},
    {"BS11_ウサギヘッド_攻撃01:cBs11_Params_RabbitHead_Attack01.h", 21},
    {"BS11_ウサギヘッド_攻撃02:cBs11_Params_RabbitHead_Attack02.h", 30},
    {"BS12_堕天使ネフィラス:cBs12_Params.h", 3},
    {"BS12_堕天使ネフィラス_助っ人:cBs12_Params_Helper.h", 15},
    {"BS12_堕天使ネフィラス_パルヴェナ:cBs12_Params_HelperPalvena.h", 8},
    {"BS12_ウサギヘッド_死亡突撃:cBs12_Params_RabbitHead_DeadAssault.h", 6},
};

} // namespace

// A sheet added, removed or moved in the registration needs the same change in kExpectedSheets,
// and so does a new entry in a sheet, through its count.
TEST_F(BossParamSheetsTest, TitlesCountsAndOrder) {
    std::vector<uint32_t> expectedOrder;
    for (const ExpectedSheet& sheet : kExpectedSheets) {
        // The registry keeps its order as title hashes, so the expected list is built from hashes
        // in array order.
        expectedOrder.push_back(hashName(sheet.title));
        const cParamSheet& registered = paramSheetByHash(hashName(sheet.title));
        // The text is compared although the sheet was found by its hash, so a lookup that lands on
        // some other sheet shows up here.
        EXPECT_STREQ(registered.title.getCStr(), sheet.title);
        EXPECT_EQ(registered.entries.size(), sheet.entries) << sheet.title;
    }
    // Comparing the whole vectors catches what the loop cannot see: an extra sheet that has no
    // row, or two sheets registered in swapped order.
    EXPECT_EQ(getParamSheetOrder(), expectedOrder);
}

// Computed apart from the code: they pin the exact bytes of the titles.
TEST(BossSheetTitles, HashesOfTitles) {
    // The titles mix half-width and full-width characters, such as the colon in the BS07 and BS12
    // rows. Swapping one for its look-alike, or saving the source in another encoding, changes the
    // bytes and so the hash.
    const struct {
        const char* text;
        uint32_t hash;
    } cases[] = {
        {"stay", 0x97593acau},
        {"[BS]01 ワイバーン", 0x574a4c22u},
        {"[BS]02 お化けキノコ(本体)", 0xbd929193u},
        {"[BS]03_採掘機V2", 0xb3ff4e13u},
        {"[BS]06 ゼムノキア", 0xb0d68508u},
        {"BS07_razaz：cBs07_Params", 0x91e490fbu},
        {"[BS]09_ベルゼブブ第２形態P2", 0x49b72ec7u},
        {"BS12_堕天使ネフィラス_パルヴェナ:cBs12_Params_HelperPalvena.h", 0x0f17e050u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hashName(c.text), c.hash) << c.text;
        // Both functions must agree, or a name hashed by one would not be found under the hash
        // made by the other.
        EXPECT_EQ(hashNameConst(c.text), c.hash) << c.text;
    }
}

// A few values of every sheet, read back through the registry as their readers read them:
// each kind of entry, both ends of a sheet, and the names whose bytes are easy to get wrong.
TEST_F(BossParamSheetsTest, ValuesReadBack) {
    // Selects the getter and the entry type a row is checked with. A row needs the kind its entry
    // is stored as, even where the number would read the same.
    enum Kind { Float, Integer, Unsigned };
    const struct {
        const char* title;
        const char* name;
        Kind kind;
        // A double holds all the kinds exactly enough: 4294967295 fits without loss, whereas a
        // float would round it to 4294967296, which no longer fits in 32 bits.
        double value;
    } cases[] = {
        {"[BS]01 ワイバーン", "ドラゴンブレス後待機時間", Float, 10},
        {"[BS]01 ワイバーン", "テイルアローインターバル[高難度]", Float, 0},
        {"[BS]01 ワイバーン02", "死に際突進加速度[高難度]", Float, 0.3},
        {"[BS]02 お化けキノコ(本体)", "胞子攻撃を最底位置到達何回目に行うか", Integer, 2},
        {"[BS]02 お化けキノコ(本体)", "プレス攻撃ボス本体の落下加速度(高難度)", Float, -0.5},
        {"[BS]02 お化けキノコ(本体)", "デバック行動死に際の一撃", Integer, 0},
        {"[BS]02 お化けキノコ(本体02)", "死に際の一撃爆発展開時間", Float, 60},
        {"[BS]02 お化けキノコ(軸合わせ胞子)", "胞子キノコ 兵士生成数", Integer, 2},
        {"[BS]02 お化けキノコ(軸合わせ胞子)", "胞子 発射減速度Y", Float, -0.08},
        {"[BS]02 お化けキノコ(足場キノコ)", "足場キノコ01展開から死亡までの時間(高難度)", Float, 510},
        {"[BS]02 お化けキノコ(プレス)", "プレス攻撃 自機狙いシェル発射距離09", Float, 74},
        {"[BS]02 お化けキノコ(プレス02)", "プレス攻撃 着地時毒ガス大展開時間", Float, 10},
        {"[BS]02 お化けキノコ(死に際の一撃)", "死に際の一撃 ガスパターン2発射 ～ 3発射までの間隔", Float, 50},
        {"[BS]03_採掘機", "砲弾角度2", Float, 60},
        {"[BS]03_採掘機", "火炎放射降下値", Float, -12},
        {"[BS]03_採掘機V2", "砲弾角度2", Float, 120},
        {"[BS]03_採掘機V2", "砲弾角度7", Float, 140},
        {"[BS]04 doro", "[高難易度]津波後の待機時間第二形態", Float, 90},
        {"[BS]04 doro登場演出", "落下速度", Float, -3.5},
        {"[BS]06 ゼムノキア", "パニッシュ下シェル加速度[高難度]", Float, 0.25},
        {"[BS]06 ゼムノキア", "ミサイル揺れてから崩れるまでの時間[高難度]", Float, 90},
        {"BS07_razaz：cBs07_Params", "移動：PLへ向かう移動距離", Float, 112},
        {"BS07_razaz：キャメルヴォーミット_cBs07_Params_CamelVaemit", "キャメルヴォーミットＡ：シェル射出速度", Float, 5},
        {"BS07_razaz：キャメルヴォーミット（ハード）_cBs07_Params_CamelVaemit_Hard", "キャメルヴォーミットＢ：シェル起動数",
         Integer, 24},
        {"BS07_razaz：キャメルヴォーミットＣ_cBs07_Params_CamelVaemitC", "キャメルヴォーミットＣ：シェルPL方向へ飛ぶ加速度",
         Float, 0.08},
        {"BS07_razaz：キャメルヴォーミットＣ（ハード）_cBs07_Params_CamelVaemitC_Hard", "キャメルヴォーミットＣ：シェル起動数",
         Integer, 22},
        {"BS07_razaz：登場演出_cBs07_Params_App", "登場位置の右壁からの距離", Float, 104},
        {"BS07_razaz：死亡_cBs07_Params_Dead", "死亡：落下探知\u216e（セル数）", Float, 9},
        {"BS07_razaz：死亡_cBs07_Params_Dead", "死亡：左右落下時のオフセット位置Ｘセル数）", Float, 6.5},
        {"BS07_razaz：死亡_cBs07_Params_Dead", "死亡：月_爆発時間", Float, 210},
        {"[BS]08 ベルゼブブ第一_パラメータ", "[デバッグ]難易度", Integer, 0},
        {"[BS]08 ベルゼブブ第一_パラメータ", "[シェル]帰還速度", Float, 4},
        {"[BS]08 ベルゼブブ第一_パラメータ_ハエ化移動", "[ハエ化移動][選択]選択方式", Unsigned, 4294967295.0},
        {"[BS]08 ベルゼブブ第一_パラメータ_ハエ化移動", "[ハエ化移動][C][射撃]継続時間", Float, 40},
        {"[BS]08 ベルゼブブ第一_パラメータ_高難易度", "[待機]ハエショット後", Float, 60},
        {"[BS]08 ベルゼブブ第一_パラメータ_ハエ化移動_高難易度", "[ハエ化移動][C][帰還]待機時間", Float, 160},
        {"[BS]08 ベルゼブブ第一_パラメータ_ハエ化移動_高難易度", "[ハエ化移動][C][変身]シェル生成数", Integer, 21},
        {"[BS]09_ベルゼブブ第２形態P1", "ボスから足場の位置", Float, -96},
        {"[BS]09_ベルゼブブ第２形態P1", "足場復活までの時間（難）", Float, 2700},
        {"[BS]09_ベルゼブブ第２形態P2", "ハエビーム薙ぎ払い初期角度", Unsigned, 300},
        {"[BS]09_ベルゼブブ第２形態P2", "足場破壊ランス追いかける回数", Integer, 3},
        {"[BS]09_ベルゼブブ第２形態P2", "待機時間", Float, 150},
        {"[BS]09_ベルゼブブ第２形態P3", "瓦礫飛ばし勢い初期値", Float, 0.4},
        {"[BS]10_メフィスト", "槍Aセル間隔", Float, 5},
        {"[BS]10_メフィスト", "追尾弾屈折回数", Integer, 3},
        {"[BS]10_メフィスト", "毒ブレス床変化時間(1)", Float, 60},
        {"[BS]10_メフィスト", "光柱起動回数", Integer, 3},
        {"[BS]10_メフィスト", "光柱行動後待機時間", Float, 170},
        {"BS11_堕天使ネフィラス:cBs11_Params.h", "登場：ウサギヘッド咆哮後の待機時間", Float, 60},
        {"BS11_堕天使ネフィラス_本体:cBs11_Params_Body.h", "サテライトフォース：シェル_PLターゲットオフセットY", Float, -8},
        {"BS11_ウサギヘッド:cBs11_Params_RabbitHead.h", "死亡：復活待機時間", Float, 1800},
        {"BS11_ウサギヘッド_攻撃00:cBs11_Params_RabbitHead_Attack00.h", "火炎放射：シェル_発射数", Unsigned, 48},
        {"BS11_ウサギヘッド_攻撃01:cBs11_Params_RabbitHead_Attack01.h", "噛みつき：攻撃前の位置に戻る時間", Float, 140},
        {"BS11_ウサギヘッド_攻撃02:cBs11_Params_RabbitHead_Attack02.h", "エネルギー：シェル_チャージ予兆回数", Integer, 6},
        {"BS11_ウサギヘッド_攻撃02:cBs11_Params_RabbitHead_Attack02.h", "ジャベリン：行動を行えなかった時の待機時間", Float,
         240},
        {"BS12_堕天使ネフィラス:cBs12_Params.h", "登場：ウサギヘッド登場後の待機時間", Float, 60},
        {"BS12_堕天使ネフィラス_助っ人:cBs12_Params_Helper.h", "ドレヴァン：登場オフセット位置X", Float, -32},
        {"BS12_堕天使ネフィラス_パルヴェナ:cBs12_Params_HelperPalvena.h", "サテライトフォース：協力_ジャンプの高さ（セル数）",
         Float, 13},
        {"BS12_ウサギヘッド_死亡突撃:cBs12_Params_RabbitHead_DeadAssault.h", "死亡突撃：最後の突進速度", Float, 10},
    };
    for (const auto& c : cases) {
        const uint32_t title = hashName(c.title);
        const uint32_t name = hashName(c.name);
        const cParamEntry* entry = findParamByHash(paramSheetByHash(title), name);
        // Stops the test here, since entry is dereferenced below; the rows after a missing entry
        // are then not checked. The value checks below use EXPECT and let the loop go on.
        ASSERT_NE(entry, nullptr) << c.title << " / " << c.name;
        switch (c.kind) {
        case Float:
            EXPECT_EQ(entry->type, cParamEntry::kTypeFloat) << c.name;
            // The cast makes an exact comparison possible: 0.3 as a double differs from 0.3 as a
            // float, so the table's value is first rounded to the type the getter is compared in.
            EXPECT_EQ(getParamValue(title, name), static_cast<float>(c.value)) << c.name;
            break;
        case Integer:
            EXPECT_EQ(entry->type, cParamEntry::kTypeInteger) << c.name;
            // Both sides are made signed, so that a negative integer would be compared by its
            // value and not as a large unsigned number.
            EXPECT_EQ(static_cast<int32_t>(getParamValueInt(title, name)), static_cast<int32_t>(c.value)) << c.name;
            break;
        case Unsigned:
            EXPECT_EQ(entry->type, cParamEntry::kTypeUnsigned) << c.name;
            // Kept apart from the signed case because 4294967295 does not fit in int32_t, and
            // converting a double outside the target's range is undefined.
            EXPECT_EQ(getParamValueInt(title, name), static_cast<uint32_t>(c.value)) << c.name;
            break;
        }
    }
    // The reads above must all have found their entries. A miss matters here because it also
    // returns zero, which would pass unnoticed in a row that expects 0.
    EXPECT_TRUE(getParamMisses().empty());
}

// The first of two entries of one name wins; a normal-difficulty sheet lacks the angles that
// only the hard one has, and reading them is a miss.
TEST_F(BossParamSheetsTest, DuplicateNamesAndAbsentEntries) {
    // Held as a reference: the next check compares addresses, and a copied sheet would have its
    // entries elsewhere.
    const cParamSheet& body = paramSheetByHash(hashName("[BS]02 お化けキノコ(本体)"));
    // The address pins the position, index 15 counted from zero. Comparing values could not tell
    // the two entries apart if they held the same number.
    EXPECT_EQ(findParamByHash(body, hashName("プレス攻撃終了後、ボス本体上昇時の最高速度")), &body.entries[15]);

    const uint32_t normal = hashName("[BS]03_採掘機");
    for (const char* name : {"砲弾角度5", "砲弾角度6", "砲弾角度7"}) {
        EXPECT_EQ(findParamByHash(paramSheetByHash(normal), hashName(name)), nullptr) << name;
        // An absent entry reads as 0, which real entries hold too, such as the tail arrow interval
        // in the first sheet. The null pointer above or the list of misses tells the two cases
        // apart.
        EXPECT_EQ(getParamValue(normal, hashName(name)), 0.0f);
    }
    // One miss per name is expected, although each name was looked up twice above, once by
    // findParamByHash and once by getParamValue.
    EXPECT_EQ(getParamMisses().size(), 3u);

    // The debug entry of boss 08 stands in the normal main sheet only.
    EXPECT_EQ(findParamByHash(paramSheetByHash(hashName("[BS]08 ベルゼブブ第一_パラメータ_高難易度")), hashName("[デバッグ]難易度")),
              nullptr);
}

// List entries read value by value: the 16-bit lists as signed values, the byte lists as
// unsigned bytes.
TEST_F(BossParamSheetsTest, ListEntries) {
    // The last argument of the list getters is the index within the list. In this entry index 0 is
    // the normal angle and index 1 the hard one, in the order the name gives them.
    const uint32_t attacks = hashName("[BS]09_ベルゼブブ第２形態P2");
    const uint32_t endAngle = hashName("ハエビーム薙ぎ払い終わり角度(普／難)");
    EXPECT_EQ(getParamValueShort(attacks, endAngle, 0), -200);
    // The sign is the point of the check: -230 in 16 bits has the same pattern as 65306, which an
    // unsigned read would return.
    EXPECT_EQ(getParamValueShort(attacks, endAngle, 1), -230);
    const uint32_t footings = hashName("[BS]09_ベルゼブブ第２形態P1");
    EXPECT_EQ(getParamValueShort(footings, hashName("足場の移動幅／初期方向 3"), 0), 32);
    EXPECT_EQ(getParamValueShort(footings, hashName("足場の移動幅／初期方向 3"), 1), -1);
    EXPECT_EQ(findParamByHash(paramSheetByHash(footings), hashName("足場の移動幅／初期方向 3"))->type,
              cParamEntry::kTypeShortList);

    const struct {
        const char* title;
        const char* name;
        // Lists hold four bytes even when fewer attacks are named: the body's list names three,
        // and its fourth rate is 0.
        uint8_t rates[4];
    } lists[] = {
        {"BS11_堕天使ネフィラス:cBs11_Params.h", "0_右頭：行動選択率[火炎放射:叩きつけ:ジャベリン:エネルギー]", {4, 4, 6, 2}},
        {"BS11_堕天使ネフィラス:cBs11_Params.h", "1_本体：行動選択率[ムーンフォールツイ:クレッセントサイズ:サテライトフォース:]",
         {6, 6, 5, 0}},
        {"BS11_堕天使ネフィラス:cBs11_Params.h", "2_左頭：行動選択率[火炎放射:エネルギー:衝撃波:噛みつき]", {4, 3, 3, 6}},
        {"BS12_堕天使ネフィラス:cBs12_Params.h",
         "ウサギヘッド_5戦目_0：行動選択率[火炎放射:叩きつけ:ジャベリン:エネルギー]",
         {4, 3, 4, 3}},
    };
    for (const auto& list : lists) {
        for (uint32_t k = 0; k < 4; ++k) {
            EXPECT_EQ(getParamValueByte(hashName(list.title), hashName(list.name), k), list.rates[k]) << list.name << k;
        }
    }
    EXPECT_TRUE(getParamMisses().empty());
}

// A page is 27 columns of 16 units, 432 wide, and rows count downwards with row 165 at y 0. Page
// 1, column 5, row 12 gives x = 432 + 5 * 16 = 512 and y = (165 - 12) * 16 = 2448. Row 166 lies
// one below and gives -16. The results are whole numbers a float holds exactly, so EXPECT_EQ is
// enough.
TEST(MapCellToPos, CellsToWorldPositions) {
    const struct {
        int32_t page, column, row;
        float x, y;
    } cases[] = {
        {1, 5, 12, 512.0f, 2448.0f},
        {0, 0, 165, 0.0f, 0.0f},
        {0, 26, 166, 416.0f, -16.0f},  // the last column of a page; a row below the bottom
    };
    for (const auto& c : cases) {
        const QorVec3 pos = mapCellToPos(c.page, c.column, c.row);
        EXPECT_EQ(pos.x, c.x);
        EXPECT_EQ(pos.y, c.y);
        EXPECT_EQ(pos.z, 0.0f);
    }
}
