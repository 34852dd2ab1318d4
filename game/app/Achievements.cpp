/*
 * Turns cleared stages and endings into achievement unlocks, chosen by index. Each such unlock
 * goes through unlockAndCheck, which then tests whether achievement 0, the one for holding all the
 * others, is due. Nothing is stored here: progress comes from the game data and its flags, and
 * achieved states from Steam.
 */
#include "game/app/Achievements.h"

#include "engine/app/QorSAchievement.h"
#include "engine/core/QorPlatformGlobals.h"
#include "game/app/GameData.h"
#include "game/framework/helpers/SlotQueries.h"
#include "platform/steam/SteamClient.h"

namespace {

void unlockAndCheck(int index) {
    QorSAchievement::unlock(index);
    checkCompletionAchievement();
}

// A failed query counts as not achieved, so it holds achievement 0 back instead of granting it
// early.
bool isSet(steam::UserStats& stats, int index) {
    bool achieved = false;
    return stats.getAchievement(QorSAchievement::name(index), &achieved) && achieved;
}

// Every stage of the final episode's route is cleared once the stage just finished is. Without a
// current entry, or with no route drawn, there is no route to complete.
bool completesFinalRoute(uint32_t finishedStage) {
    const GameData::cGameData* entry = GameData::getCurrentGameData();
    if (entry == nullptr) return false;
    GameData::StageCharacterMap map;
    entry->getStageCharacterMap(map);
    if (map.empty()) return false;
    for (const auto& [stage, character] : map) {
        // The range test must come first, as it guards the array index. The finished stage passes
        // whatever its status says: on a route of 3, 5 and 9 with bit 2 set for 3 and 5, finishing
        // 9 completes it.
        const bool cleared = stage < GameData::kStageCount && (entry->params().stageStatus[stage] & 2) != 0;
        if (!cleared && stage != finishedStage) return false;
    }
    return true;
}

} // namespace

void unlockStageClearAchievement(uint32_t stage, int episodeKind) {
    // Stages 1 to 8 share their number with their achievement.
    if (stage >= 1 && stage <= 8) unlockAndCheck(static_cast<int>(stage));
    if (episodeKind == 3 && completesFinalRoute(stage)) unlockAndCheck(15);
}

void unlockEndingAchievement(uint32_t endingKind) {
    switch (endingKind) {
    case 0:
        unlockAndCheck(9);
        break;
    case 1:
        unlockAndCheck(11);
        break;
    case 2:
        unlockAndCheck(12);
        if (!isGameDataFlagSet(32)) unlockAndCheck(13);
        break;
    case 3:
        unlockAndCheck(14);
        break;
    case 4: {
        unlockAndCheck(16);
        bool all = true;
        // Flags 65 to 70 must all be set; one clear flag withholds 17.
        for (uint32_t flag = 65; flag <= 70; ++flag) all = all && isGameDataFlagSet(flag);
        if (all) unlockAndCheck(17);
        break;
    }
    case 5:
        unlockAndCheck(18);
        break;
    default:
        break;
    }
}

void checkCompletionAchievement() {
    steam::UserStats* stats = steam::userStats();
    if (stats == nullptr || isSet(*stats, 0)) return;
    // Starts at 1 because 0 is the reward itself.
    for (int index = 1; index < kAchievementCount; ++index) {
        if (!isSet(*stats, index)) return;
    }
    QorSAchievement::unlock(0);
}
