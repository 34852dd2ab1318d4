/*
 * Turns two tuning sheets into one flat block of words. read picks the normal or the hard pair,
 * looks each entry up by the hash of its name and stores its word at the place the Bs08Param
 * indices give. The main sheet fills 13 places, the fly-move sheet 26 and two constants the rest,
 * 41 in all.
 */
#include "game/boss/bs08/Bs08ParamBlock.h"

#include <iterator>

#include "engine/core/QorHashName.h"
#include "game/framework/sheets/cParamSheet.h"

namespace {

// The order is the layout: entry i lands at place 9 + i, so entry 1 goes to 10 (kCreateInterval)
// and entry 25 to 34 (kCReturnWait). The assert checks only the count; a swapped pair would
// compile and be read under the wrong index.
constexpr const char* kFlyMoveEntries[] = {
    "[ハエ化移動][選択]選択方式",
    "[ハエ化移動][共通][変身]シェル生成間隔",
    "[ハエ化移動][共通][帰還]シェル管理数",
    "[ハエ化移動][共通][帰還][セル]基準高さ",
    "[ハエ化移動][共通][帰還][セル]出現調整定数",
    "[ハエ化移動][共通][帰還][角度]初撃角度",
    "[ハエ化移動][共通][帰還][角度]2発目角度",
    "[ハエ化移動][共通][帰還]射撃間隔",
    "[ハエ化移動][共通][帰還]間隔係数",
    "[ハエ化移動][共通][帰還]継続時間",
    "[ハエ化移動][共通][帰還]展開時間",
    "[ハエ化移動][S][変身]シェル生成数",
    "[ハエ化移動][S][軸合わせ]時間",
    "[ハエ化移動][S][軸合わせ]速度係数",
    "[ハエ化移動][S][軸合わせ]射出待機",
    "[ハエ化移動][S][射撃]継続時間",
    "[ハエ化移動][S][射撃]間隔",
    "[ハエ化移動][S][帰還]待機時間",
    "[ハエ化移動][C][変身]シェル生成数",
    "[ハエ化移動][C][変身]拡散速度",
    "[ハエ化移動][C][変身]射出待機",
    "[ハエ化移動][C][射撃]継続時間",
    "[ハエ化移動][C][射撃]間隔",
    "[ハエ化移動][C][射撃][セル]ランダム範囲",
    "[ハエ化移動][C][射撃][セル]Y軸半径",
    "[ハエ化移動][C][帰還]待機時間",
};
static_assert(std::size(kFlyMoveEntries) == 26);

struct MainEntry {
    uint32_t index;
    const char* name;
};
constexpr MainEntry kMainEntries[] = {
    {Bs08Param::kAppearMoveTime, "[開幕]移動時間"},
    {Bs08Param::kWaitAfterShot, "[待機]ハエショット後"},
    {Bs08Param::kWaitAfterMove, "[待機]ハエ化移動後"},
    {Bs08Param::kShotWarnTime, "[移動ハエショット]予兆時間"},
    {Bs08Param::kShotFireTime, "[移動ハエショット]継続時間"},
    {Bs08Param::kShotInterval, "[移動ハエショット]射出間隔"},
    {Bs08Param::kShotBackSpeed, "[移動ハエショット]後退速度"},
    {Bs08Param::kShellLinearSpeed, "[シェル]直線移動速度"},
    {Bs08Param::kShellWaveSpeed, "[シェル]波線移動速度"},
    {Bs08Param::kShellWavePeriod, "[シェル]波線移動周期"},
    {Bs08Param::kShellWaveApex, "[シェル]波線移動頂点"},
    {Bs08Param::kShellEllipseSpeed, "[シェル]楕円曲線移動速度"},
    {Bs08Param::kShellReturnSpeed, "[シェル]帰還速度"},
};

// An entry missing from the sheet gives 0, which reads as zero through both f and n.
uint32_t rawWord(const cParamSheet& sheet, const char* name) {
    const cParamEntry* entry = findParamByHash(sheet, hashName(name));
    return entry != nullptr ? entry->getUnsigned() : 0u;
}

}  // namespace

Bs08ParamBlock Bs08ParamBlock::read(bool hard) {
    Bs08ParamBlock block;
    const cParamSheet& main = paramSheetByHash(hard ? Bs08Label::kSheetMainHard : Bs08Label::kSheetMain);
    const cParamSheet& move = paramSheetByHash(hard ? Bs08Label::kSheetFlyMoveHard : Bs08Label::kSheetFlyMove);
    for (const MainEntry& e : kMainEntries) block.words[e.index] = rawWord(main, e.name);
    for (uint32_t i = 0; i < std::size(kFlyMoveEntries); ++i)
        block.words[Bs08Param::kFlyMoveFirst + i] = rawWord(move, kFlyMoveEntries[i]);
    // Stored as float bits because f casts the word back to a float without converting it.
    block.words[Bs08Param::kBobAmplitude] = std::bit_cast<uint32_t>(1.0f);
    block.words[Bs08Param::kBobPeriod] = std::bit_cast<uint32_t>(45.0f);
    return block;
}
