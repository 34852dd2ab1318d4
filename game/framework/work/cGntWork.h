#pragma once
// The base of the enemy generators: invisible placed objects that, while a player stands in
// their trigger area, spawn enemies of the catalogue into a spawn area that follows the
// placement, the camera or a player, never keeping more than their live count alive. A small
// command list drives them (wait, wait for a free slot, set the kind, set the spawn point,
// spawn, weighted random spawn); derived generators fill it when a player enters. The base also
// preloads the sprite files of the enemies it will spawn.
#include <cstdint>
#include <list>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorKEMString.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "engine/storage/QorRes.h"
#include "game/framework/work/cActWork.h"

class cEmWork;

class cGntWork : public cActWork {
public:
    using SPtr = QorTSharedPointer<cGntWork>;

    // State flags.
    static constexpr uint8_t kLoaded = 0x1;
    static constexpr uint8_t kPlayerInside = 0x2;
    static constexpr uint32_t kSlotCount = 16;
    static constexpr int32_t kSpawnLayer = 10;
    static constexpr float kCell = 16.0f;
    // Frames after the last player left before the commands may start again.
    static constexpr float kLeaveWait = 60.0f;

    enum CommandKind : uint32_t {
        kCmdWait = 0, kCmdWaitForSlot = 1, kCmdSpawn = 2, kCmdSetKind = 3, kCmdSetPoint = 4,
        kCmdQueueWeight = 5, kCmdSpawnWeighted = 6,
    };

    struct Command {
        uint32_t kind = 0;
        uint32_t args[5] = {0, 0, 0, 0, 0};  // kind 0 reads args[0] as a float
    };

    struct SpawnParams {
        uint32_t kind = 0;
        int32_t words[4] = {0, 0, 0, 0};
    };

    // p1 the area mode, p2 the spawn area and its offset, p3 the trigger area, the live count
    // and the script id (see the constructor). A label of 0 gives the generators' default.
    cGntWork(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t groupLabel);
    ~cGntWork() override;

    static uint32_t defaultGroupLabel();

    virtual void onEnterArea();
    virtual void onLeaveArea();
    // The spawn point of a kind-4 command's argument; the zero vector by default.
    virtual QorVec3& getSpawnOffset(QorVec3& out, int32_t argument);
    // The kind and words of a weighted choice of the group; the current ones by default.
    virtual SpawnParams& getSpawnParams(uint8_t group, SpawnParams& out);
    // The n-th resource name to preload ("a.osb/b.osb" names several); empty ends the list.
    virtual QorKEMString& getLoadResName(QorKEMString& out, int32_t index);

    void pushCommand(int32_t kind, int32_t word);
    void pushCommand(const Command& command) { commands.push_back(command); }
    void loadCommandScript();
    uint8_t countLiveSpawns();
    bool hasFreeSlot();
    bool isPlayerWithin64(const QorVec3& point);
    void updateSpawnArea();
    QorVec3& getAreaAnchor(uint32_t mode, QorVec3& out, float& sign);
    bool isPlayerInTriggerArea();
    void endSpawnedEnemies();
    void spawnEnemy();
    void spawnWeightedEnemy();

    uint8_t stateFlags = 0;
    std::list<Command> commands;
    QorTWeakPointer<cEmWork> slots[kSlotCount];
    uint32_t spawnKind = 0;
    QorVec3 spawnPoint;
    int32_t spawnWords[4] = {0, 0, 0, 0};
    uint8_t maxLive = 0;
    uint8_t scriptId = 0;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float trigger[4] = {0.0f, 0.0f, 0.0f, 0.0f};    // left, top, right, bottom
    float spawnArea[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // left, top, right, bottom
    std::list<uint16_t> weightQueue;
    std::vector<QorRes::SPtr> loadedResources;

private:
    QorCo coActionMain(QorTask::QorCoArgs& args);
    QorCo coActionCommand(QorTask::QorCoArgs& args);
    QorCo coActionLoadRes(QorTask::QorCoArgs& args);
    // Makes the enemy of the kind in a free slot; false when nothing was made.
    bool spawnInFreeSlot(uint32_t kind, const int32_t (&words)[4], uint32_t label);
};

// The generators the main game can sweep: none enters itself, as before, but the list and its
// two operations are there.
void registerGenerator(cGntWork* generator);
// Ends every listed generator and empties the list.
void endAllGenerators();
// Ends the enemies spawned by every listed generator.
void endAllGeneratorSpawns();
