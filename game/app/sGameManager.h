#pragma once
// What belongs to one play and to nothing else: the number of players, the stage timer, a few
// flag bits of the stage and boss events, the items collected in a boss-rush run, and what game
// objects remember of this play.
#include "engine/core/QorSingleton.h"
#include "game/framework/cGameManagerLinks.h"
#include "game/framework/cWorkLinks.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

// It answers the framework's links while it lives.
class sGameManager : public QorTSingleton<sGameManager>, public cGameManagerLinks {
public:
    class cLocalParam {
    public:
        virtual ~cLocalParam() = default;
        uint32_t playerCount = 1;
        uint32_t stageTimer = 0;  // frames
        uint32_t flags = 2;
        // Bits 0-25 the item kinds of the kind table by position; from bit 26 on item kind 1,
        // one bit per character 0-7.
        uint64_t collectedItems = 0;
        std::map<uint32_t, uint32_t> playMap;
        std::set<uint32_t> playSet;
        // The bosses' remaining life by boss-event slot and life index; 0 or less is unset.
        std::map<int32_t, std::vector<float>> bossLives;
    };

    sGameManager();
    ~sGameManager() override;

    void resetPlayState();
    // The bosses' remaining life forgotten, so that the next fights begin at full life.
    void clearBossLives();
    void onPlayStart();
    void onPlayEnd(bool keep);
    bool hasCollectedItem(uint32_t kind, uint32_t character) const;
    bool isPlacementTaken(uint32_t key) const;

    uint32_t playerCount() const override { return localParams->playerCount; }
    uint32_t* playFlags() override { return localParams ? &localParams->flags : nullptr; }

    std::unique_ptr<cLocalParam> localParams;

private:
    cLinkInstall<cGameManagerLinks> install_{*this};
};

// Creates the manager when absent.
void createGameManager();

// On the current game-data entry; nothing without one.
void easeCurrentDifficulty();
// 3 without a current entry.
uint32_t getCurrentOptionWord();
void stampSaveTime();
