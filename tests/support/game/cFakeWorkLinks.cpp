#include "tests/support/game/cFakeWorkLinks.h"

cFakeWorkLinks::cFakeWorkLinks() {
    cWorkLinks::Answers& answers = cWorkLinks::instance().answers;
    previous_ = answers;
    answers.currentSlot = [this]() -> cGameSlotLink* { return hasSlot ? &slot : nullptr; };
    answers.systemData = [this]() -> cSystemDataLink* { return hasSystemData ? &systemData : nullptr; };
    answers.playerCount = [this] { return hasGameManager ? players : 1u; };
    answers.isPlayerAbsent = [this](uint32_t k) { return !player[k].registered; };
    answers.isPlayerAlive = [this](uint32_t k) { return player[k].registered && player[k].alive; };
    answers.isPlayerInHyoutan = [this](uint32_t k) { return player[k].registered && player[k].inHyoutan; };
    answers.shootingPlayers = [this](cShootingPlayerLink (&records)[2]) {
        if (!hasShootingManager) return false;
        records[0] = shooting[0];
        records[1] = shooting[1];
        return true;
    };
}

cFakeWorkLinks::~cFakeWorkLinks() { cWorkLinks::instance().answers = previous_; }
