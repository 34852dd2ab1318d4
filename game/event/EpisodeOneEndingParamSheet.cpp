/*
 * Registers the ending's tuning values, fifteen floats followed by two four-byte entries, as one
 * titled parameter sheet. The enum, the row table and the registration loop share one index, so a
 * row moved here without its enumerator gives a value the wrong meaning.
 */
#include "game/event/EpisodeOneEndingParamSheet.h"

#include <vector>

#include "engine/core/cParamEntry.h"
#include "game/framework/sheets/cParamSheet.h"

const char* const kEpisodeOneEndingSheetTitle = "[Demo]Stage08 EP1エンディング";

namespace {

struct FloatRow {
    const char* name;
    float value;
};

constexpr FloatRow kFloatRows[kEp1FloatEntryCount] = {
    {"[経過時間]開始フェードイン", 150.0f},
    {"[経過時間]演出開始->影出現", 120.0f},
    {"[経過時間]影出現->ホワイトアウト1", 60.0f},
    {"[経過時間]ボス貫かれ->ホワイトアウト2", 60.0f},
    {"[経過時間]ボス消滅->黒球待機", 90.0f},
    {"[経過時間]黒球待機->黒球アクション", 110.0f},
    {"[経過時間]黒球待機->パルヴェナアクション", 240.0f},
    {"[経過時間]拮抗継続時間", 240.0f},
    {"[経過時間]パルヴェナ取り込まれ->オーラ拡散", 180.0f},
    {"[経過時間]オーラ拡散->終幕暗転", 30.0f},
    {"[パルヴェナアクション][ジャンプ]高さ", 72.0f},
    {"[パルヴェナアクション][ジャンプ]時間", 46.0f},
    {"[黒球アクション]突進チャージ時間", 180.0f},
    {"[黒球アクション]突進調整時間", 5.0f},
    {"[その他アクション]吹き飛び速度", 7.0f},
};
constexpr const char* kVibrationName = "[振動パラメータ][通常時/拮抗時/拮抗後/拮抗後収まり時間]";
constexpr const char* kRubbleName = "[瓦礫パラメータ][通常時/拮抗時/拮抗後/不使用]";

}  // namespace

// Names indices 0 to 14 from the rows, 15 and 16 from the two byte entries; from 17 on the result
// is null.
const char* episodeOneEndingEntryName(uint32_t entry) {
    if (entry < kEp1FloatEntryCount) return kFloatRows[entry].name;
    if (entry == kEp1VibrationBytes) return kVibrationName;
    if (entry == kEp1RubbleBytes) return kRubbleName;
    return nullptr;
}

void registerEpisodeOneEndingEventParamSheet() {
    std::vector<cParamEntry> entries(kEp1EntryCount);
    for (uint32_t i = 0; i < kEp1FloatEntryCount; ++i) cParamEntry::initFloat(entries[i], kFloatRows[i].name, kFloatRows[i].value);
    // The bytes follow the slash order of the name: 5 normally, 50 during the struggle, 3 after it
    // and 150 as its settling time.
    cParamEntry::initBytes(entries[kEp1VibrationBytes], kVibrationName, {5, 50, 3, 150});
    cParamEntry::initBytes(entries[kEp1RubbleBytes], kRubbleName, {10, 2, 15, 0});
    registerParamSheet(std::move(entries), kEpisodeOneEndingSheetTitle);
}
