/*
 * Builds one play environment per test and takes it down again, so a test starts from reset
 * entries with slot 0 selected. The order in the constructor matters: sheets are cleared before
 * new ones are registered, and the system data exists before a slot is selected in it. The two
 * link members are constructed before the constructor body runs and outlive the destructor body,
 * so they cover both.
 */
#pragma once
// The system data, the game-data table reset and linked as the current slot, the player and item
// sheets with values of the test's own, a fixed present time and the game manager.
#include "engine/core/QorRand.h"
#include "game/app/GameData.h"
#include "game/app/GameDataLinks.h"
#include "game/app/SystemData.h"
#include "game/app/sGameManager.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/player/PlayerLinkSet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

class GameDataFixture : public testing::Test {
protected:
    static constexpr int64_t kNow = 1700000000;

    GameDataFixture() {
        clearParamSheets();
        SystemData::cSystemData::create();
        manager = new sGameManager();
        const char* titles[7] = {"PL:ケスリン", "PL:ルヴィラ", "PL:テムリック", "PL:ドレヴァン",
                                 "PL:パルヴェナ", "PL:オルヴィック", "PL:パンブル"};
        std::vector<cParamEntry> lives(7);
        // Character c starts with 10 + c life, so character 1 has 11 and a mixed-up index shows in
        // the numbers.
        for (int c = 0; c < 7; ++c) cParamEntry::initFloat(lives[c], titles[c], 10.0f + c);
        registerParamSheet(lives, "PL:HP初期最大値");
        std::vector<cParamEntry> items(3);
        cParamEntry::initUnsigned(items[0], "HP最大増加 増加量", 2);
        cParamEntry::initUnsigned(items[1], "HP最大増加 増加量（Ep4）", 3);
        cParamEntry::initUnsigned(items[2], "MP最大増加 増加量", 5);
        registerParamSheet(items, "ITM:汎用アイテム");
        std::vector<cParamEntry> factors(6);
        // Factor 3 alone is 2, so a test with three lives can see 100 points become 200.
        for (int n = 0; n < 6; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "残機[%d]", n);
            cParamEntry::initFloat(factors[n], name, n == 3 ? 2.0f : 1.0f);
        }
        registerParamSheet(factors, "LifeUpTable");
        for (GameData::cGameData& entry : GameData::gameDataTable().entries) entry.reset(0);
        GameData::gameDataTable().presentTime = [] { return kNow; };
        selectSlot(0);
    }
    ~GameDataFixture() override {
        GameData::gameDataTable().presentTime = nullptr;
        delete manager;
        SystemData::cSystemData::destroy();
        clearParamSheets();
        // The generator is shared by the whole process and tests overwrite its state, so the start
        // state goes back in here.
        QorRand::game().setState(QorRand::kInitX, QorRand::kInitY, QorRand::kInitZ, QorRand::kInitW);
    }

    void selectSlot(uint32_t slot) { SystemData::cSystemData::instance()->params().currentSlot = slot; }
    GameData::cGameData& entry(uint32_t slot = 0) { return GameData::gameDataTable().entries[slot]; }

    sGameManager* manager = nullptr;

private:
    GameData::cCurrentSlotLinks slotLinks_;
    cPlayerLinkSet playerLinks_;
};
