#pragma once
// The stage's script runner: it loads the enemy sets and the command script once, and every frame
// starts each command whose time the manager's scroll time has reached, each as a coroutine of
// its own (the scroll speed, the game start, an enemy formation, the boss battle, the crevasse).
// Script time is scroll time, so a stopped scroll holds the script.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorTask.h"
#include "game/shooting/ShootingCommandSetDB.h"

class cWork;
struct cShootingEnemyCreateParam;

class cShootingCommandManager : public QorTask {
public:
    using SPtr = QorTSharedPointer<cShootingCommandManager>;
    using CommandRecord = ShootingCommandManager::CommandRecord;
    using EnemySetRecord = ShootingCommandManager::EnemySetRecord;

    static constexpr uint32_t kFlagLoaded = 1u << 0;
    static constexpr uint32_t kFlagRunning = 1u << 1;
    static constexpr int32_t kCommandRoot = 1;

    enum Kind : int32_t {
        kSetScrollSpeed = 1,
        kPlayGameStartSet = 2,
        kBootEnemySet = 3,
        kPlayBossBattleSet = 4,
        kPlayCrevasseSe = 5,
    };

    struct Data {
        uint32_t flags = 0;
        ShootingCommandManager::cEnemySetDB enemySets;
        ShootingCommandManager::cCommandSetDB commands;
        int32_t nextCommand = 0;
        float timeFactor = 1.0f;
        float frameStep = 0.0f;
        float scrollTime = 0.0f;
    };

    class QorCoArgsCommand : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgsCommand(const CommandRecord& command) : command(command) {}
        CommandRecord command;
    };
    using QorCoArgsco_cmd_setScrollSpeed = QorCoArgsCommand;
    using QorCoArgsco_cmd_playGameStartSet = QorCoArgsCommand;
    using QorCoArgsco_cmd_bootEnemySet = QorCoArgsCommand;
    using QorCoArgsco_cmd_playBossBattleSet = QorCoArgsCommand;
    using QorCoArgsco_cmd_playCrevasseSe = QorCoArgsCommand;
    class QorCoArgsco_waitFrame : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgsco_waitFrame(float frames) : frames(frames) {}
        float frames;
    };

    cShootingCommandManager();
    ~cShootingCommandManager() override;
    const QorKEMTypeInfo* getKEMTypeInfo() const override { return QorTask::getKEMTypeInfo(); }
    bool main(QorContext& context, Stack& entry) override;

    // Creates the task under root 1 of the current scene context and loads both files.
    static SPtr create();
    // Loads the files (once): the enemy sets, then the command script of the stage row.
    void loadDatabases();

    // Starts every command whose time has come, in file order.
    void dispatchCommands();

    Data& data() { return data_; }

    QorCo co_waitFrame(QorCoArgsco_waitFrame& args);
    QorCo co_cmd_setScrollSpeed(QorCoArgsCommand& args);
    QorCo co_cmd_playGameStartSet(QorCoArgsCommand& args);
    QorCo co_cmd_bootEnemySet(QorCoArgsCommand& args);
    QorCo co_cmd_playBossBattleSet(QorCoArgsCommand& args);
    QorCo co_cmd_playCrevasseSe(QorCoArgsCommand& args);

private:
    QorCo coMain(QorCoArgs& args);
    // The ramp's speed at the present scroll time.
    void applyScrollSpeed(const CommandRecord& command, float start);
    QorCo coWaitPlayersFree(QorCoArgs& args);

    Data data_;
};

// The enemy-set id that a command names, or false when its A is no exact int (not finite or
// outside the int range).
bool shootingCommandSetId(const ShootingCommandManager::CommandRecord& command, int32_t& id);

// The creation record of one enemy of a set, moved and mirrored by its command (or none).
cShootingEnemyCreateParam makeShootingEnemyParam(const ShootingCommandManager::EnemySetRecord& record,
                                                 const ShootingCommandManager::CommandRecord* command);
// Creates the enemy of the record; nothing for a type outside 1 to 24.
void bootShootingEnemy(const ShootingCommandManager::EnemySetRecord* record,
                       const ShootingCommandManager::CommandRecord* command);

// The players as the boss battle drives them.
void requestShootingPlayersEvent(int32_t id);
bool isAnyShootingPlayerInEvent();
void setShootingPlayersHitFlag(bool on);
