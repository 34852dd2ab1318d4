/*
 * Holds boss 06's default tuning rows and reads them back by pair and difficulty. The rows, the
 * entry words and the Pair enum are tied together by position alone, so a row added or moved in
 * one must be matched in the others.
 */
#include "game/boss/bs06/Bs06ParamSheets.h"

#include "game/boss/bs06/Bs06Labels.h"
#include "game/framework/sheets/cParamSheet.h"

namespace {
using namespace BossParam;

// Each normal row is directly followed by its hard one, in the order of Pair.
constexpr cBossParamRow kBs06[] = {
    F("待機時間[通常]", 60.0f),
    F("待機時間[高難度]", 60.0f),
    F("移動加速度[通常]", 0.1f),
    F("移動加速度[高難度]", 0.1f),
    F("ソーサー予兆[通常]", 60.0f),
    F("ソーサー予兆[高難度]", 60.0f),
    F("ソーサー移動前待機[通常]", 60.0f),
    F("ソーサー移動前待機[高難度]", 60.0f),
    F("ソーサー速度[通常]", 5.0f),
    F("ソーサー速度[高難度]", 6.0f),
    F("ソーサー終了までの時間[通常]", 180.0f),
    F("ソーサー終了までの時間[高難度]", 210.0f),
    F("レーザー爆発間隔[通常]", 5.0f),
    F("レーザー爆発間隔[高難度]", 5.0f),
    F("パニッシュ上シェル予兆[通常]", 30.0f),
    F("パニッシュ上シェル予兆[高難度]", 30.0f),
    F("パニッシュ上シェル時間[通常]", 60.0f),
    F("パニッシュ上シェル時間[高難度]", 60.0f),
    F("パニッシュ下シェル加速度[通常]", 0.15f),
    F("パニッシュ下シェル加速度[高難度]", 0.25f),
    F("ミサイル初回出現待機[通常]", 120.0f),
    F("ミサイル初回出現待機[高難度]", 120.0f),
    F("ミサイル攻撃前待機[通常]", 120.0f),
    F("ミサイル攻撃前待機[高難度]", 210.0f),
    F("ミサイル頭ジャンプ時間[通常]", 30.0f),
    F("ミサイル頭ジャンプ時間[高難度]", 30.0f),
    F("ミサイルレーザー後再起動待機[通常]", 300.0f),
    F("ミサイルレーザー後再起動待機[高難度]", 300.0f),
    F("ミサイル登場時間[通常]", 240.0f),
    F("ミサイル登場時間[高難度]", 240.0f),
    F("ミサイル登場間隔[通常]", 180.0f),
    F("ミサイル登場間隔[高難度]", 180.0f),
    F("ミサイル登場後揺れるまでの時間[通常]", 240.0f),
    F("ミサイル登場後揺れるまでの時間[高難度]", 300.0f),
    F("ミサイル揺れてから崩れるまでの時間[通常]", 90.0f),
    F("ミサイル揺れてから崩れるまでの時間[高難度]", 90.0f),
};

constexpr cBossSheet kSheets[] = {
    {Bs06Label::kSheetTitle.text, kBs06},
};

} // namespace

std::span<const cBossSheet> bs06ParamSheets() { return kSheets; }

constexpr std::array<uint32_t, 36> kBs06EntryWords = entryWordsOf(kBs06);

float Bs06Param::read(uint32_t pair, bool hard) {
    // kSaucerSpeed is 4, so hard reads entry 9, whose row holds 6.0. The pair is not range-checked
    // and must stay below 18.
    return getParamValue(Bs06Label::kSheetTitle, kBs06EntryWords[pair * 2u + (hard ? 1u : 0u)]);
}
