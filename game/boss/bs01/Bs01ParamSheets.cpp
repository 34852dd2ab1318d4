/*
 * Defines the two tuning sheets of boss 01 as constant rows of name and value, and derives the
 * entry-name words from those same rows.
 */
#include "game/boss/bs01/Bs01ParamSheets.h"

#include "game/boss/bs01/Bs01Labels.h"

namespace {
using namespace BossParam;

// Normal and hard values are separate rows told apart by their names, which the boss looks up by
// hash; renaming a row here means renaming it in the boss's parameter table too.
constexpr cBossParamRow kWyvern[] = {
    F("ドラゴンブレス後待機時間", 10.0f),
    F("コールサンダー後待機時間", 20.0f),
    F("キラーテイルアロー後待機時間", 1.0f),
    F("下段ブレスチャージ時間[通常]", 160.0f),
    F("下段ブレスチャージ時間[高難度]", 135.0f),
    F("上段ブレスチャージ時間[通常]", 190.0f),
    F("上段ブレスチャージ時間[高難度]", 145.0f),
    F("ブレスチャージ時間[凍結後]", 30.0f),
    F("下段ブレス時間[通常]", 100.0f),
    F("下段ブレス時間[高難度]", 100.0f),
    F("上段ブレス時間[通常]", 100.0f),
    F("上段ブレス時間[高難度]", 100.0f),
    F("落雷予兆", 20.0f),
    F("落雷", 20.0f),
    F("落雷インターバル", 20.0f),
    F("テイルアロー予兆[通常]", 70.0f),
    F("テイルアロー予兆[高難度]", 35.0f),
    F("テイルアロー予兆[凍結後]", 35.0f),
    F("テイルアロー[通常]", 125.0f),
    F("テイルアロー[高難度]", 75.0f),
    F("テイルアローインターバル[高難度]", 0.0f),
};

constexpr cBossParamRow kWyvern02[] = {
    F("死に際落雷予兆[通常]", 120.0f),
    F("死に際落雷予兆[高難度]", 20.0f),
    F("死に際落雷[通常]", 90.0f),
    F("死に際落雷[高難度]", 90.0f),
    F("死に際落雷インターバル[通常]", 60.0f),
    F("死に際落雷インターバル[高難度]", 60.0f),
    F("死に際落雷後待機", 10.0f),
    F("死に際突進待ち", 10.0f),
    F("死に際突進待ち[高難度]", 10.0f),
    F("死に際突進加速度", 0.1f),
    F("死に際突進加速度[高難度]", 0.3f),
};

constexpr cBossSheet kSheets[] = {
    {Bs01Label::kSheetMain.text, kWyvern},
    {Bs01Label::kSheetDeathThroes.text, kWyvern02},
};

} // namespace

std::span<const cBossSheet> bs01ParamSheets() { return kSheets; }

// The sizes 21 and 11 must equal the row counts of the sheets. The extern declarations in the
// header give these constexpr arrays external linkage; without them they would be local to this
// file.
constexpr std::array<uint32_t, 21> kBs01MainEntryWords = entryWordsOf(kWyvern);
constexpr std::array<uint32_t, 11> kBs01DeathThroesEntryWords = entryWordsOf(kWyvern02);
