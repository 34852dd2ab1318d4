/*
 * Turns constant tables of names and values into the players' parameter sheets. The helpers f, i
 * and b build typed rows at compile time, kSheets pairs each table with its title, and start-up
 * walks that list so that registerSheet can convert every row into an entry and hand the sheet
 * over. The names and titles are lookup keys: the getters hash the same strings, so a spelling
 * must change on both sides together.
 */
#include "game/player/PlayerParamSheets.h"

#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/cParamEntry.h"
#include "game/framework/sheets/cParamSheet.h"

namespace {

// Decides which initialiser registerSheet calls for a row and which field of Item it reads.
enum class Kind { Float, Int, Bytes };

// One table row. Float and Int rows both keep their number in value, Bytes rows use only bytes,
// and the field not used stays zero. The name is a pointer to a string literal, so rows can be
// copied freely.
struct Item {
    const char* name;
    Kind kind;
    float value;
    uint8_t bytes[4];
};

// Whole numbers passed here still become Float entries, so a time written as 6 is stored as 6.0.
constexpr Item f(const char* name, float value) { return {name, Kind::Float, value, {}}; }
// The integer travels as a float and is cast back in registerSheet. That is exact up to 16777216;
// a larger value could come back changed.
constexpr Item i(const char* name, int value) { return {name, Kind::Int, static_cast<float>(value), {}}; }
// Packs four small numbers under one name, to be read back by position, so their order matters.
// Rows with only three real values end in 0.
constexpr Item b(const char* name, uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
    return {name, Kind::Bytes, 0.0f, {b0, b1, b2, b3}};
}

// The designers' walking speed is the float just below 4/3, and Luvira's and Palvena's jump the
// float just below 32/7: kept to the bit so that tuned jumps land where they were tuned.
constexpr float kWalk = std::bit_cast<float>(0x3faaaaa8u);
// Written as 32.0f / 7.0f this would become 0x40924925, a different float, so keep the bit pattern
// when editing.
constexpr float kHighJump = std::bit_cast<float>(0x40924923u);

// Converts rows in table order. The vector is sized up front and filled by index, then moved into
// the registry, so it must not be touched after the last line.
void registerSheet(const char* title, std::span<const Item> items) {
    std::vector<cParamEntry> entries(items.size());
    size_t n = 0;
    for (const Item& item : items) {
        cParamEntry& entry = entries[n++];
        switch (item.kind) {
        case Kind::Float: cParamEntry::initFloat(entry, item.name, item.value); break;
        case Kind::Int: cParamEntry::initInteger(entry, item.name, static_cast<int32_t>(item.value)); break;
        case Kind::Bytes:
            cParamEntry::initBytes(entry, item.name, {item.bytes[0], item.bytes[1], item.bytes[2], item.bytes[3]});
            break;
        }
    }
    registerParamSheet(std::move(entries), title);
}

constexpr Item kCommonItems[] = {
    f("カジュアル:増減ダメージ値", -1.0f),
    f("レジェンドハンター:増減ダメージ値", 2.0f),
    i("EPファイナル:受けるダメージが増える仲間数", 4),
    f("EPファイナル:仲間数によって増えるダメージ", 1.0f),
};

// This sheet serves characters 0 and 7, whose titles are the same, so a change here alters both.
// It is the one character sheet with running and double-jump rows; those getters return 0 for the
// others without looking.
constexpr Item kKessrinItems[] = {
    f("歩き加速係数", kWalk), f("歩き最大速度", kWalk),
    f("階段歩き加速係数", 1.0f), f("階段歩き最大速度", 1.0f),
    f("走り加速係数", 2.0f), f("走り最大速度", 2.0f),
    f("跳躍速度", 3.6f), f("２段跳躍速度", 3.6f),
    f("通常攻撃:予兆時間", 6), f("通常攻撃:攻撃時間", 13), f("通常攻撃:戻り時間", 2),
    f("強化空中攻撃:予兆時間", 6), f("強化空中攻撃:攻撃時間", 13), f("強化空中攻撃:戻り時間", 2),
    f("チャージ攻撃:予兆時間", 6), f("チャージ攻撃:攻撃時間", 22),
    f("3段斬り:2段目:予兆時間", 4), f("3段斬り:2段目:攻撃時間", 10), f("3段斬り:2段目:戻り時間", 5),
    f("3段斬り:3段目:予兆時間", 4), f("3段斬り:3段目:攻撃時間", 8), f("3段斬り:3段目:戻り時間", 12),
    f("空中回転斬り:回転時間", 16),
    i("滅魂符:低火力になりはじめるヒット数", 4),
};

constexpr Item kLuviraItems[] = {
    f("歩き加速係数", kWalk), f("歩き最大速度", kWalk),
    f("階段歩き加速係数", 1.0f), f("階段歩き最大速度", 1.0f),
    f("跳躍速度", kHighJump),
    f("通常攻撃:予兆時間", 8), f("通常攻撃:攻撃時間", 19), f("通常攻撃:戻り時間", 1),
};

constexpr Item kTemrickItems[] = {
    f("歩き加速係数", kWalk), f("歩き最大速度", kWalk),
    f("階段歩き加速係数", 1.0f), f("階段歩き最大速度", 1.0f),
    f("跳躍速度", 3.6f),
    f("通常攻撃:予兆時間", 6), f("通常攻撃:攻撃時間", 29), f("通常攻撃:戻り時間", 1),
    f("ヴォルティック:移動速度", 10), f("ヴォルティック:移動距離", 240), f("ヴォルティック:ヒット後移動距離", 80),
    f("ソウルビジョン:近距離", 32), f("ソウルビジョン:中距離", 48), f("ソウルビジョン:遠距離", 64),
    i("通常攻撃でWP回復するパーセンテージ", 25),
};

constexpr Item kDrevanItems[] = {
    f("歩き加速係数", kWalk), f("歩き最大速度", kWalk),
    f("階段歩き加速係数", 1.0f), f("階段歩き最大速度", 1.0f),
    f("跳躍速度", 3.6f),
    f("通常攻撃:予兆時間", 6), f("通常攻撃:攻撃時間", 13), f("通常攻撃:戻り時間", 1),
};

constexpr Item kPalvenaItems[] = {
    f("歩き加速係数", kWalk), f("歩き最大速度", kWalk),
    f("階段歩き加速係数", 1.0f), f("階段歩き最大速度", 1.0f),
    f("跳躍速度", kHighJump),
    f("通常攻撃:予兆時間", 8), f("通常攻撃:攻撃時間", 19), f("通常攻撃:戻り時間", 1),
    f("トリガーシャード系:予兆時間", 8), f("トリガーシャード系:攻撃時間", 20),
    f("ふみつけ攻撃:跳躍速度", 3.6f), f("ふみつけ攻撃:横移動速度", 1.2f), f("ふみつけ攻撃:横入力の受付時間", 5),
    f("リザレクト:開始動作時間", 300), f("リザレクト:発動後待機時間", 60), f("リザレクト:回復量", 8),
    f("ヒーリング:シェル跳躍速度", 1.5f), f("ヒーリング:シェル横速度", 2.0f),
    f("インパクト:予兆時間", 23), f("インパクト:跳躍速度", 6), f("インパクト:攻撃可能までの時間", 12),
    f("エレクトロ:シェル上昇速度", 4), f("エレクトロ:分裂後速度", 5),
    f("ライジング:シェル横速度", 2.5f), f("ライジング:シェル落下初速度", -0.8f),
    f("ライジング:シェル落下加速度", -0.05f), f("ライジング:シェル上昇初速度", 0.0f),
    f("ライジング:シェル上昇加速度", 0.15f), f("ライジング:シェル上昇最大速度", 8),
};

// The sideways speed of the wall kick is also kWalk, so changing that constant for walking changes
// this move too.
constexpr Item kOrvickItems[] = {
    f("歩き加速係数", kWalk), f("歩き最大速度", kWalk),
    f("階段歩き加速係数", 1.0f), f("階段歩き最大速度", 1.0f),
    f("匍匐時速度係数", 0.7f), f("跳躍速度", 3.6f),
    f("通常攻撃:予兆時間", 2), f("通常攻撃:攻撃時間", 20), f("通常攻撃:戻り時間", 18),
    f("銃口からの攻撃判定開始位置オフセット", -8), f("壁ずり落下速度", -0.5f),
    f("壁蹴り横速度", kWalk), f("壁蹴り跳躍速度", 3.3f),
    f("ラピッドトリガー:長押し連射速度", 9), f("ラピッドトリガー:最短連射速度", 7),
    f("手投げ弾:投げ予兆時間", 10), f("手投げ弾:投げ硬直時間", 20), f("手投げ弾:跳躍速度", 3.3f),
    f("手投げ弾:横初速度", 3.0f), f("手投げ弾:横減速度", 0.01f), f("手投げ弾:横最低速度", 1.0f),
    f("手投げ弾:生存時間", 180),
    f("パルチザン:上:移動速度", 6.0f), f("パルチザン:下:移動速度", 6.5f),
    f("キャノン:地上反動初速", 4.5f), f("キャノン:地上反動移動時間", 8), f("キャノン:空中反動速度", 1.5f),
    f("キャノン:空中反動跳躍速度", 3.0f), f("キャノン:シェル移動速度", 6.0f), f("キャノン:シェル生存時間", 15),
};

constexpr Item kPumbleItems[] = {
    f("歩き加速係数", kWalk), f("歩き最大速度", kWalk),
    f("階段歩き加速係数", 1.0f), f("階段歩き最大速度", 1.0f),
    f("跳躍速度", 3.6f), f("ホバー持続時間", 90),
    f("通常攻撃:予兆時間", 8), f("通常攻撃:攻撃時間", 23), f("通常攻撃:戻り時間", 1),
    f("ふみつけ:予兆全体時間", 15), f("ふみつけ:予兆上昇距離", 8), f("ふみつけ:予兆上昇時間", 6),
    f("ふみつけ:下降速度", -7), f("ふみつけ:ヒットストップ時間", 3), f("ふみつけ:着地後の硬直時間", 0),
    f("ふみつけ:ジャンプ直後に発動できない時間", 7),
};

constexpr Item kOldAttackItems[] = {
    f("ケスリン:通常", 4), f("ケスリン:三段斬り:二段目", 4), f("ケスリン:三段斬り:三段目", 6),
    f("ケスリン:チャージ", 12), f("ケスリン:強化空中", 4), f("ケスリン:鎖分銅", 7), f("ケスリン:爆裂鎖分銅", 8),
    f("ケスリン:呪符", 2), f("ケスリン:滅魂符", 2), f("ケスリン:滅魂符の爆発初段", 5), f("ケスリン:滅魂符の終わり際", 1),
    f("ケスリン:夜叉の面:回転斬り", 4),
    f("ルヴィラ:通常", 4), f("ルヴィラ:ダガー", 2), f("ルヴィラ:突剣", 3), f("ルヴィラ:突剣:2ヒット目", 2),
    f("ルヴィラ:突剣:3ヒット目", 2), f("ルヴィラ:斧", 22), f("ルヴィラ:鎌", 3),
    f("テムリック:通常", 3), f("テムリック:バーニング", 0.5f), f("テムリック:ヴォルティック", 5),
    f("テムリック:ソウルビジョン", 3),
    f("ドレヴァン:通常", 3), f("ドレヴァン:通常:2ヒット以降", 1), f("ドレヴァン:吸血ダッシュ", 5),
};

constexpr Item kNewAttackItems[] = {
    f("パルヴェナ:通常", 4), f("パルヴェナ:上突き", 4), f("パルヴェナ:空中下突き", 1), f("パルヴェナ:プリズムコンボ", 1),
    f("パルヴェナ:インパクトランス", 6), f("パルヴェナ:エレクトロ:上昇", 6), f("パルヴェナ:エレクトロ:分裂後", 9),
    f("パルヴェナ:ライジング:横移動", 4), f("パルヴェナ:ライジング:上昇", 5),
    f("オルヴィック:通常", 3), f("オルヴィック:通常:乱反射", 3), f("オルヴィック:ラピッド射撃", 3),
    f("オルヴィック:ラピッド射撃:乱反射", 3), f("オルヴィック:手投げ弾", 9), f("オルヴィック:パルチザン", 3),
    f("オルヴィック:パルチザン:2ヒット目", 3), f("オルヴィック:ドレイクキャノン", 17),
    f("パンブル:通常", 5), f("パンブル:スタンプ", 5), f("パンブル:スタンプ:2ヒット目", 1),
};

// Row names must equal the characters' sheet titles letter for letter, because
// getCharacterInitialMaxLife uses the title's hash as the item hash. Character 7 has the title of
// character 0 and so also starts with 12.
constexpr Item kMaxLifeItems[] = {
    f("PL:ケスリン", 12), f("PL:ルヴィラ", 10), f("PL:テムリック", 6), f("PL:ドレヴァン", 8),
    f("PL:パルヴェナ", 8), f("PL:オルヴィック", 6), f("PL:パンブル", 14),
};

// In the byte rows the position is the sub-weapon number minus one, except for Drevan, where it is
// the part. Luvira's weapon 3 reads byte 2, a cost of 6. Palvena's fifth weapon has its own
// integer row because a byte row holds four values.
constexpr Item kWeaponCostItems[] = {
    b("ケスリン[鎖分銅:呪符:面]", 3, 3, 4, 0),
    b("ルヴィラ[ダガー:突剣:斧:鎌]", 1, 3, 6, 3),
    b("テムリック[炎:氷:雷:影]", 5, 4, 15, 3),
    b("ドレヴァン[蝙蝠発動:吸血:上昇]", 1, 2, 2, 0),
    f("ドレヴァン[蝙蝠中に1WP消費にかかる時間]", 30),
    b("パルヴェナ[歌:種:雷:風]", 0, 6, 4, 2),
    i("パルヴェナ[槍]", 2),
    b("オルヴィック[槍:手榴:大砲:ラピッド発動]", 4, 4, 6, 1),
    f("オルヴィック[ラピッド中に1WP消費にかかる時間]", 30),
    i("パンブル[アイアンボディ発動]", 1),
    f("パンブル[アイアンボディ中に1WP消費にかかる時間]", 20),
};

// The span points at a constant table that lives as long as the program and carries its length, so
// tables may grow without a count to update.
struct Sheet {
    const char* title;
    std::span<const Item> items;
};

// The sheets in the order start-up registers them.
constexpr Sheet kSheets[] = {
    {"PL:共通項目", kCommonItems},
    {"PL:ケスリン", kKessrinItems},
    {"PL:ルヴィラ", kLuviraItems},
    {"PL:テムリック", kTemrickItems},
    {"PL:ドレヴァン", kDrevanItems},
    {"PL:パルヴェナ", kPalvenaItems},
    {"PL:オルヴィック", kOrvickItems},
    {"PL:パンブル", kPumbleItems},
    {"PL:攻撃力:前作キャラ", kOldAttackItems},
    {"PL:攻撃力:新キャラ", kNewAttackItems},
    {"PL:HP初期最大値", kMaxLifeItems},
    {"PL:MP消費量", kWeaponCostItems},
};

} // namespace

// A new table takes effect only once it has a row in kSheets; nothing else here needs to know
// about it.
void registerPlayerParamSheets() {
    for (const Sheet& sheet : kSheets) registerSheet(sheet.title, sheet.items);
}
