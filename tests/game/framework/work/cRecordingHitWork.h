#pragma once
// A hit work for the hit tests: kind, selector words, masks and one sprite part with attack and
// damage boxes set by the test; every can and on operation it is asked or told is appended to a
// shared log as "<name>.<operation>", with the info it received, and each can answers from a
// table the test fills (true unless denied).
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/framework/work/cHitWork.h"

class cRecordingHitWork : public cHitWork {
public:
    using SPtr = QorTSharedPointer<cRecordingHitWork>;

    struct Call {
        std::string name;  // "<work>.<operation>"
        HitInfo info;
        uint32_t frame = 0;
    };
    using Log = std::vector<Call>;

    // A work of the kind with both selector words set to key, its hit flags 7, the standard
    // callback, and part 0 playing the label of the sequence file, bound to its hit block.
    cRecordingHitWork(const char* name, Log& log, uint32_t kind, uint32_t key, uint32_t attackMask,
                      uint32_t ownGroup);
    // Sprite part 0 from the file, bound to the hit block, playing the label.
    void playPart(const char* osbName, const char* label, uint32_t renderPass = 10);

    bool canHitTarget(AttackInfo& info) override { return ask("canHitTarget", info); }
    bool canHitInvincible(AttackInfo& info) override { return ask("canHitInvincible", info); }
    bool canHitGuard(AttackInfo& info) override { return ask("canHitGuard", info); }
    bool canHitFrozen(AttackInfo& info) override { return ask("canHitFrozen", info); }
    bool canTakeDamage(DamageInfo& info) override { return ask("canTakeDamage", info); }
    bool canTakeDamageInvincible(DamageInfo& info) override { return ask("canTakeDamageInvincible", info); }
    bool canGuard(DamageInfo& info) override { return ask("canGuard", info); }
    bool canTakeDamageFrozen(DamageInfo& info) override { return ask("canTakeDamageFrozen", info); }
    void onAttackContact(AttackInfo& info) override { tell("onAttackContact", info); }
    void onHitTarget(AttackInfo& info) override { tell("onHitTarget", info); }
    void onHitInvincible(AttackInfo& info) override { tell("onHitInvincible", info); }
    void onHitGuard(AttackInfo& info) override { tell("onHitGuard", info); }
    void onHitFrozen(AttackInfo& info) override { tell("onHitFrozen", info); }
    void onDamage(DamageInfo& info) override;
    void onDamageInvincible(DamageInfo& info) override { tell("onDamageInvincible", info); }
    void onGuard(DamageInfo& info) override { tell("onGuard", info); }
    void onDamageFrozen(DamageInfo& info) override;
    void onFreezeStart() override { tell("onFreezeStart", HitInfo()); }
    void onFreezeBlink() override { tell("onFreezeBlink", HitInfo()); }
    void onFreezeEnd() override { tell("onFreezeEnd", HitInfo()); }

    // Coroutines in groups 128 and 256 that count the frames they run.
    void startCounters();

    // The operations of the log as plain names, for order checks.
    static std::vector<std::string> names(const Log& log);

    std::string name;
    Log& log;
    std::set<std::string> denied;  // can operations that answer false
    int counted[2] = {0, 0};       // frames run by group 128, group 256

    class QorCoArgscoCount : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoCount(int which) : index(which) {}
        int index;
    };
    QorCo coCount(QorCoArgscoCount& args);

private:
    bool ask(const char* operation, const HitInfo& info);
    void tell(const char* operation, const HitInfo& info);
};

// A sequence file with one cell of one attack box and one damage box (x, y, w, h around the
// node) and the labels given, each 600 frames long.
std::string hitSequenceJson(const float attack[4], uint32_t attackWord, const float damage[4], uint32_t damageWord,
                            const std::vector<std::string>& labels);
