#include "game/framework/cWorkLinks.h"

cGameSlotLink* cWorkLinks::currentSlot() const {
    return answers.currentSlot ? answers.currentSlot() : nullptr;
}

cSystemDataLink* cWorkLinks::systemData() const {
    return answers.systemData ? answers.systemData() : nullptr;
}

uint32_t cWorkLinks::playerCount() const {
    return answers.playerCount ? answers.playerCount() : 1;
}

bool cWorkLinks::isPlayerAbsent(uint32_t player) const {
    if (player >= 2 || !answers.isPlayerAbsent) return true;
    return answers.isPlayerAbsent(player);
}

bool cWorkLinks::isPlayerAlive(uint32_t player) const {
    if (player >= 2 || !answers.isPlayerAlive) return false;
    return answers.isPlayerAlive(player);
}

bool cWorkLinks::isPlayerInHyoutan(uint32_t player) const {
    if (player >= 2 || !answers.isPlayerInHyoutan) return false;
    return answers.isPlayerInHyoutan(player);
}

bool cWorkLinks::shootingPlayers(cShootingPlayerLink (&records)[2]) const {
    const bool present = answers.shootingPlayers && answers.shootingPlayers(records);
    if (!present) records[0] = records[1] = cShootingPlayerLink();
    return present;
}

void cWorkLinks::setFontLanguage(uint32_t languageIndex) const {
    if (answers.setFontLanguage) answers.setFontLanguage(languageIndex);
}

void cWorkLinks::setFontButtonVariables(uint32_t player) const {
    if (answers.setFontButtonVariables) answers.setFontButtonVariables(player);
}

cWorkLinks& cWorkLinks::instance() {
    static cWorkLinks links;
    return links;
}
