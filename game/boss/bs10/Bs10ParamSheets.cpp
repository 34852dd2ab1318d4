/*
 * Holds boss 10's tuning sheet, registers it under the boss's sheet name, and reads single values
 * back by table number.
 */
#include "game/boss/bs10/Bs10ParamSheets.h"

#include <iterator>

#include "game/boss/bs10/Bs10Labels.h"
#include "game/boss/cBossParamRow.h"
#include "game/framework/sheets/cParamSheet.h"

namespace {
using namespace BossParam;

// Rows are found by name, so their order is free, but the names must match those in Bs10Labels.h.
constexpr cBossParamRow kMain[] = {
    F("槍Aセル間隔", 5.0f),
    F("槍Bセル間隔", 13.0f),
    F("追尾弾開始前遅延", 90.0f),
    F("追尾弾発射間隔", 120.0f),
    F("追尾弾移動時間", 40.0f),
    F("追尾弾移動距離", 96.0f),
    I("追尾弾屈折回数", 3),
    F("追尾弾屈折遅延", 60.0f),
    F("追尾弾初回角度上段", 120.0f),
    F("追尾弾初回角度中段", 100.0f),
    F("追尾弾初回角度下段", 80.0f),
    F("毒ブレス床変化時間(1)", 60.0f),
    F("毒ブレス床変化時間(2)", 4.0f),
    F("レーザー発動前待機時間", 60.0f),
    F("レーザー連射間隔", 10.0f),
    F("水レーザー開始遅延", 100.0f),
    F("レーザー速度", 5.0f),
    F("光柱発動前待機時間", 90.0f),
    F("光柱予兆時間", 55.0f),
    I("光柱起動回数", 3),
    F("光柱起動間隔", 60.0f),
    F("光柱残存時間", 120.0f),
    F("レーザースフィア起動前待機時間", 60.0f),
    F("レーザー発射前待機時間", 30.0f),
    F("光柱起動前待機時間", 90.0f),
    F("レーザー行動後待機時間", 0.0f),
    F("光柱行動後待機時間", 170.0f),
};
static_assert(std::size(kMain) == 27);

constexpr cBossSheet kSheets[] = {
    {Bs10Label::kSheet.text, kMain},
};

} // namespace

void registerBs10ParamSheets() { registerBossSheets(kSheets); }

// The number picks a name, and the name finds the row: 4 gives the upper homing angle, 120,
// although that is the ninth row.
float getBs10Param(uint8_t index) {
    if (index >= std::size(Bs10Label::kParamNames)) return 0.0f;
    return getParamValue(Bs10Label::kSheet, Bs10Label::kParamNames[index]);
}
