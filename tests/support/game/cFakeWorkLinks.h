#pragma once
// A play in plain fields, answering the framework's links while it lives: a test sets the
// fields it needs, and the links give "nothing there" again once the fake is gone.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/QorObjParams.h"
#include "engine/core/QorVec3.h"
#include "game/framework/InputPlayerRecord.h"
#include "game/framework/cWorkLinks.h"

class cFakeWorkLinks {
public:
    struct Slot : cGameSlotLink {
        uint32_t index = 0;
        uint32_t episode = 0;
        uint32_t difficulty = 0;
        uint32_t stage = 1;
        uint32_t modeWord = 0;
        uint32_t flags[4] = {0, 0, 0, 0};
        bool changed = false;
        uint32_t subWeapons[16] = {};
        uint32_t characters[2] = {0, cWorkLinks::kNoCharacter};

        uint32_t getSlotIndex() const override { return index; }
        uint32_t getEpisode() const override { return episode; }
        uint32_t getDifficulty() const override { return difficulty; }
        uint32_t getStage() const override { return stage; }
        uint32_t getModeWord() const override { return modeWord; }
        uint32_t getFlagWordCount() const override { return 4; }
        uint32_t getFlagWord(uint32_t word) const override { return flags[word]; }
        void setFlagWord(uint32_t word, uint32_t value) override { flags[word] = value; }
        void markChanged() override { changed = true; }
        uint32_t getSubWeapon(uint32_t character) const override { return character < 16 ? subWeapons[character] : 0; }
        uint32_t getPlayerCharacter(uint32_t player) const override {
            return player < 2 ? characters[player] : cWorkLinks::kNoCharacter;
        }
        void setFlag(uint32_t flag) { flags[flag / 32] |= 1u << (flag % 32); }
        // Every score added, in order.
        std::vector<uint32_t> scores;
        void addScore(uint32_t points) override { scores.push_back(points); }
        uint32_t bossDifficulty = 0;
        uint32_t getBossDifficulty() const override { return bossDifficulty; }
    };

    struct SystemData : cSystemDataLink {
        uint32_t flagWord = 0;
        bool changed = false;

        uint32_t getFlagWord() const override { return flagWord; }
        void setFlagWord(uint32_t word) override { flagWord = word; }
        void markChanged() override { changed = true; }
        uint32_t bossRushBossDifficulty = 0;
        uint32_t getBossRushBossDifficulty() const override { return bossRushBossDifficulty; }
    };

    struct BossEvent : cBossEventLink {
        uint32_t state = 0;
        uint8_t firstFlag = 0xff;
        bool allyAssist = false;
        uint32_t getState() const override { return state; }
        void setState(uint32_t value) override { state = value; }
        void setFirstFlag(uint8_t value) override { firstFlag = value; }
        bool useAllyAssist() const override { return allyAssist; }
    };

    struct SyncTimers : cSyncTimerLink {
        std::map<uint32_t, float> entries;
        void reset(uint32_t id) override { entries[id] = 0.0f; }
        bool has(uint32_t id) const override { return entries.count(id) != 0; }
        float get(uint32_t id) const override {
            auto it = entries.find(id);
            return it != entries.end() ? it->second : 0.0f;
        }
    };

    struct Player {
        bool registered = false;
        bool alive = true;
        bool inHyoutan = false;
        QorVec3 position;
        QorVec3 center;
        uint32_t direction = 0;
        // The body the framework sees while the player is registered.
        cHitWork* body = nullptr;
    };

    // What is there: a slot and the system data from the start, no game manager, no players.
    bool hasSlot = true;
    Slot slot;
    bool hasSystemData = true;
    SystemData systemData;
    bool hasGameManager = false;
    uint32_t players = 1;
    Player player[2];
    bool hasShootingManager = false;
    cShootingPlayerLink shooting[2];

    // The scene: its camera (whose parameters carry the inverse of its position, see
    // setCamera), its audio listener and its vibration requests.
    bool hasScene = false;
    QorVec3 camera;
    QorObjParams cameraParams;
    bool hasListener = false;
    float attenuation = 1.0f;
    struct Vibration {
        uint32_t playerMask = 0;
        float power = 0.0f;
        float frames = 0.0f;
    };
    std::map<int32_t, Vibration> vibrations;
    // Every add and remove request, in order.
    struct VibrationCall {
        bool added = true;
        int32_t id = 0;
        Vibration request;
    };
    std::vector<VibrationCall> vibrationCalls;

    // What the players' sheets give a guarding body, and whether a registered stage event runs.
    float burningPower = 0.0f;
    bool registeredEventRunning = false;
    bool doorEventRunning = false;
    int lastAttackMarks = 0;
    // Every switch of a camera follow entry, in order (made only while hasScene).
    struct CameraFollow {
        uint32_t id = 0;
        bool enabled = false;
    };
    std::vector<CameraFollow> cameraFollows;

    // The input manager: both players' records.
    bool hasInputManager = false;
    Input::cPlayerRecord input[2];

    // The players' order by lost life.
    cPlayerOrder lostLifeOrder;
    // Every pick-up item made through the factory (a plain work stands for each).
    struct Item {
        QorVec3 position;
        uint32_t kind = 0;
        QorWorkBase* work = nullptr;
    };
    std::vector<Item> items;
    // Whether a freezable cell lies near a point; none while empty.
    std::function<bool(const QorVec3& position)> freezableCellNear;

    // The stage event manager and its boss events by key.
    bool hasEventManager = false;
    std::map<uint32_t, BossEvent> bossEvents;
    // The game manager's per-play flag word (read while hasGameManager).
    uint32_t playFlagWord = 2;
    // The enemy catalogue: its size and the factory behind it (nothing made while empty).
    uint32_t enemyCatalogue = 0;
    std::function<cEmWork*(uint32_t index, const QorVec3& position, const int32_t (&words)[4], uint32_t label)>
        enemyFactory;
    // The players' order by life.
    cPlayerOrder lifeOrder;
    // The players' weapon shells (none made while empty).
    std::function<cPshWork*(cPlWork& owner, const QorVec3& position, uint32_t directionFlags, uint32_t character,
                            int32_t word0, int32_t word1, int32_t flag)>
        playerShellFactory;
    // The scene's synchronisation-timer task.
    bool hasSyncTimer = false;
    SyncTimers syncTimers;

    // Every sound effect started, in order.
    struct Sound {
        uint32_t cue = 0;
        uint16_t bank = 0;
        float volume = 0.0f;
        float pitch = 0.0f;
    };
    std::vector<Sound> sounds;

    // Moves the camera: its parameters translate by -position.
    void setCamera(const QorVec3& position);

    cFakeWorkLinks();
    ~cFakeWorkLinks();
    cFakeWorkLinks(const cFakeWorkLinks&) = delete;
    cFakeWorkLinks& operator=(const cFakeWorkLinks&) = delete;

private:
    cWorkLinks::Answers previous_;
};
