/*
 * Looks the index up in a bounds-checked name table, then sets and stores the achievement
 * together, provided the name and the statistics interface both exist.
 */
#include "engine/app/QorSAchievement.h"

#include "engine/core/QorPlatformGlobals.h"
#include "platform/steam/SteamClient.h"

const char* QorSAchievement::name(int index) {
    if (index < 0 || index >= kAchievementCount) return nullptr;
    return achievementNames[index];
}

void QorSAchievement::unlock(int index) {
    const char* achievement = name(index);
    steam::UserStats* stats = steam::userStats();
    if (achievement == nullptr || stats == nullptr) return;
    stats->setAchievement(achievement);
    stats->storeStats();
}
