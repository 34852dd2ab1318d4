/*
 * Fills the parameter record of the boss's attacks from five parameter sheets. read walks a table
 * that gives the sheet and entry name for each slot, looks the value up by hashed title and name,
 * and copies it into the record by position. On hard difficulty a second step then replaces a few
 * members with values from separate entries.
 */
#include "game/boss/bs02/cEshBs02Param.h"

#include <cstddef>
#include <cstring>

#include "engine/core/QorHashName.h"
#include "game/boss/bs02/Bs02Labels.h"
#include "game/framework/sheets/cParamSheet.h"

namespace EshBs02 {

namespace {

// Each 32-bit slot of the record in order, with its sheet and entry.
struct Entry {
    // Runs from 1 to 5 and is turned into a title by sheetTitle: slots 0 to 16 use sheet 1, 17 to
    // 36 sheet 2, 37 to 59 sheet 3, 60 to 69 sheet 4 and 70 to 76 sheet 5.
    int sheet;
    // Looked up by hash, so the spelling has to match the sheet exactly, full-width characters and
    // spaces included.
    const char* name;
};
const Entry kEntries[77] = {
    {1, "胞子 ボスからのオフセット位置X"},
    {1, "胞子 ボスからのオフセット位置Y"},
    {1, "胞子 発射速度X"},
    {1, "胞子 発射速度Y"},
    {1, "胞子 発射減速度Y"},
    {1, "胞子 移動最高速度X"},
    {1, "胞子 移動最高速度Y"},
    {1, "胞子 移動加速度X"},
    {1, "胞子 移動加速度Y"},
    {1, "胞子 減速開始するまでの時間"},
    {1, "胞子 急降下前待機時間"},
    {1, "胞子 急降下速度"},
    {1, "胞子キノコ 兵士生成数"},
    {1, "キノコ兵士 キノコから兵士生成されるまでの待機時間"},
    {1, "胞子キノコ 兵士生成間隔"},
    {1, "キノコ兵士 移動速度X"},
    {1, "キノコ兵士 キノコからのオフセット位置X"},
    {2, "足場攻撃 足場1回目生成から2回目生成までの間隔"},
    {2, "足場攻撃 足場2回目生成から3回目生成までの間隔"},
    {2, "足場攻撃 足場3回目生成から爆弾発射までの時間"},
    {2, "足場攻撃 自機狙いシェルボスからの起動距離"},
    {2, "足場攻撃 自機狙いシェル発射までの時間"},
    {2, "足場攻撃 自機狙いシェル発射予兆再生開始時間"},
    {2, "足場攻撃 自機狙いシェル発射間隔"},
    {2, "足場攻撃 自機狙いシェル起動時上昇量"},
    {2, "足場攻撃 自機狙いシェル起動時上昇時間"},
    {2, "足場攻撃 自機狙いシェル発射後移動時間"},
    {2, "足場攻撃 自機狙いシェル目標座標オフセットY"},
    {2, "足場キノコ01移動速度X"},
    {2, "足場キノコ01移動速度Y"},
    {2, "足場キノコ02移動速度X"},
    {2, "足場キノコ02移動速度Y"},
    {2, "足場キノコ03移動速度X"},
    {2, "足場キノコ03移動速度Y"},
    {2, "足場キノコ01展開から死亡までの時間"},
    {2, "毒ガス爆弾落下加速度"},
    {2, "毒ガス展開時間"},
    {3, "プレス攻撃 自機狙いシェル高い方のオフセット距離"},
    {3, "プレス攻撃 自機狙いシェル低い方のオフセット距離"},
    {3, "プレス攻撃 自機狙いシェル発射間隔"},
    {3, "プレス攻撃 自機狙いシェル起動時上昇時間"},
    {3, "プレス攻撃 自機狙いシェル発射後移動時間"},
    {3, "プレス攻撃 自機狙いシェル発射角度01"},
    {3, "プレス攻撃 自機狙いシェル発射角度02"},
    {3, "プレス攻撃 自機狙いシェル発射角度03"},
    {3, "プレス攻撃 自機狙いシェル発射角度04"},
    {3, "プレス攻撃 自機狙いシェル発射角度05"},
    {3, "プレス攻撃 自機狙いシェル発射角度06"},
    {3, "プレス攻撃 自機狙いシェル発射角度07"},
    {3, "プレス攻撃 自機狙いシェル発射角度08"},
    {3, "プレス攻撃 自機狙いシェル発射角度09"},
    {3, "プレス攻撃 自機狙いシェル発射距離01"},
    {3, "プレス攻撃 自機狙いシェル発射距離02"},
    {3, "プレス攻撃 自機狙いシェル発射距離03"},
    {3, "プレス攻撃 自機狙いシェル発射距離04"},
    {3, "プレス攻撃 自機狙いシェル発射距離05"},
    {3, "プレス攻撃 自機狙いシェル発射距離06"},
    {3, "プレス攻撃 自機狙いシェル発射距離07"},
    {3, "プレス攻撃 自機狙いシェル発射距離08"},
    {3, "プレス攻撃 自機狙いシェル発射距離09"},
    {4, "プレス攻撃 変身後自機狙いシェル展開までの時間"},
    {4, "プレス攻撃 上昇開始からシェル発射までの時間"},
    {4, "プレス攻撃 自機狙いシェル目標座標オフセットY"},
    {4, "プレス攻撃 変身後毒ガス小展開までの時間"},
    {4, "プレス攻撃 毒ガス小展開時間"},
    {4, "プレス攻撃 毒ガス小生成間隔"},
    {4, "プレス攻撃 毒ガス小ボスからのオフセットX"},
    {4, "プレス攻撃 毒ガス小ボスからのオフセットY"},
    {4, "プレス攻撃 毒ガス小移動速度"},
    {4, "プレス攻撃 着地時毒ガス大展開時間"},
    {5, "死に際の一撃 ガスパターン1発射 ～ 2発射までの間隔"},
    {5, "死に際の一撃 ガスパターン2発射 ～ 3発射までの間隔"},
    {5, "死に際の一撃 ガスパターン3発射 ～ 4発射までの間隔"},
    {5, "死に際の一撃 ガスパターン1 移動速度X"},
    {5, "死に際の一撃 ガスパターン2 移動速度X"},
    {5, "死に際の一撃 ガスパターン3 移動速度X"},
    {5, "死に際の一撃 ガスパターン4 移動時間"},
};
// The one integer slot, at bytes 48 to 51 of the record. Adding or removing an entry before it
// means moving this index too.
constexpr int kSoldierCountSlot = 12;

uint32_t sheetTitle(int sheet) {
    switch (sheet) {
        case 1: return Bs02Label::kSheetSpore;
        case 2: return Bs02Label::kSheetFooting;
        case 3: return Bs02Label::kSheetPress;
        case 4: return Bs02Label::kSheetPress02;
        // Sheet 5 is handled here, and so is any number outside 1 to 4.
        default: return Bs02Label::kSheetDeathBlow;
    }
}

}  // namespace

void cEshBs02Param::read(bool hard) {
    // The record is written as 77 consecutive slots of 4 bytes, 308 in all. Its members must
    // therefore stay in the order of kEntries, 4 bytes wide and without padding; a member moved on
    // its own would silently receive another entry's value.
    unsigned char* slots = reinterpret_cast<unsigned char*>(this);
    for (int i = 0; i < 77; ++i) {
        const uint32_t title = sheetTitle(kEntries[i].sheet);
        const uint32_t name = hashName(kEntries[i].name);
        if (i == kSoldierCountSlot) {
            // The count has to be stored with integer bits. Written as a float, a count of 4 would
            // read back as 1082130432.
            const int32_t count = static_cast<int32_t>(getParamValueInt(title, name));
            std::memcpy(slots + i * 4, &count, 4);
        } else {
            const float value = getParamValue(title, name);
            std::memcpy(slots + i * 4, &value, 4);
        }
    }
    // The normal values are already in place here, so on hard everything but the seven members
    // below keeps its normal value.
    if (!hard) return;
    const uint32_t spore = Bs02Label::kSheetSpore, footing = Bs02Label::kSheetFooting,
                   press02 = Bs02Label::kSheetPress02;
    // These are assigned by member name, so they do not depend on the slot order. Each entry name
    // is the normal one with the high-difficulty suffix added.
    houshiDiveSpeed = getParamValue(spore, hashName("胞子 急降下速度(高難度)"));
    houshiDiveWaitTime = getParamValue(spore, hashName("胞子 急降下前待機時間(高難度)"));
    poisonGasTime = getParamValue(footing, hashName("毒ガス展開時間(高難度)"));
    ashiba01LifeTime = getParamValue(footing, hashName("足場キノコ01展開から死亡までの時間(高難度)"));
    pressAimBootTime = getParamValue(press02, hashName("プレス攻撃 変身後自機狙いシェル展開までの時間(高難度)"));
    pressRiseShotTime = getParamValue(press02, hashName("プレス攻撃 上昇開始からシェル発射までの時間(高難度)"));
    pressGasSmallBootTime = getParamValue(press02, hashName("プレス攻撃 変身後毒ガス小展開までの時間(高難度)"));
}

}  // namespace EshBs02
