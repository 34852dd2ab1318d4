#pragma once
// A shooting attempt with the enemies' and shells' sprites of the sample tree loaded, for the
// enemy tests: enemies are made through the catalogue, ships are plain works at set points, and
// the shells, items and effects are read back from their roots.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/QorHashName.h"
#include "engine/core/cParamEntry.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/shooting/cShootingEffect.h"
#include "game/shooting/cShootingEnemy.h"
#include "game/shooting/cShootingEnemyShell.h"
#include "game/shooting/cShootingItem.h"
#include "tests/game/shooting/ShootingWorld.h"
#include "tests/support/game/SampleTree.h"

// Sets the wipe flag of the manager from root 4, after the manager has cleared it for the frame,
// in every frame while on.
class ShellWiper : public cWork {
public:
    ShellWiper() : cWork(0, 0, 0, 0) { startCo<&ShellWiper::co_wipe>(this, 0); }
    QorCo co_wipe(QorTask::QorCoArgs&) {
        for (;;) {
            if (on) {
                if (cShootingManagerParam* p = getShootingManagerParam()) p->flags |= cShootingManagerParam::kFlagShellWipe;
            }
            co_await qorNextFrame();
        }
        co_return;
    }
    bool on = false;
};

inline void setShootingSheetFloat(ShootingSheet sheet, const char* name, float value) {
    cParamSheet& s = paramSheetByHash(shootingSheetHash(sheet));
    for (cParamEntry& e : s.entries) {
        if (hashName(e.name.getCStr()) == hashName(name)) cParamEntry::initFloat(e, name, value);
    }
}

class ShootingEnemyWorld : public ShootingWorld {
public:
    ShootingEnemyWorld() {
        std::vector<std::string> files = {"Esh_Stg_Cmm.osb", "EffCmm.osb", "Item01.osb", "PshShooting.osb"};
        for (int32_t type = 1; type <= 24; ++type) {
            std::vector<QorKEMString> names;
            addShootingEnemyResources(names, type, 0);
            for (const QorKEMString& n : names) files.emplace_back(n.getCStr());
        }
        for (const std::string& file : files) {
            std::string error;
            auto block = sampleTreeBytes(file, "osb", true, error);
            EXPECT_TRUE(block.has_value()) << file << ": " << error;
            if (block) h.loadSequenceBlock(file.c_str(), *block);
        }
        wiper = QorTSharedPointer<ShellWiper>(new ShellWiper());
        h.addToLayer(wiper.get(), 4);
    }

    cShootingEnemy* spawn(int32_t type, QorVec3 entry, QorVec3 exit = QorVec3(), int32_t itemKind = 0) {
        cShootingEnemyCreateParam p;
        p.type = type;
        p.entry = entry;
        p.exit = exit;
        p.itemKind = itemKind;
        return spawn(p);
    }
    cShootingEnemy* spawn(const cShootingEnemyCreateParam& p) {
        cShootingEnemy* enemy = createShootingEnemy(p);
        if (enemy != nullptr) kept.emplace_back(enemy);
        return enemy;
    }

    // A present ship in slot i at a point.
    void shipAt(int32_t i, const QorVec3& at) {
        placeShip(i);
        param().players[i].position = at;
        shipWorks[i]->setPosition(at);
    }

    template <class T>
    std::vector<T*> tasksOf(int32_t layer) {
        std::vector<T*> out;
        for (QorTaskNode* node : h.tasksOf(layer)) {
            if (auto* t = dynamic_cast<T*>(node); t != nullptr && !t->endRequested && !t->hasEnded()) out.push_back(t);
        }
        return out;
    }
    std::vector<cShootingEnemyShell*> shells() { return tasksOf<cShootingEnemyShell>(5); }
    std::vector<cShootingItem*> items() { return tasksOf<cShootingItem>(7); }

    bool alive(cShootingWork* w) const { return w != nullptr && w->endRequested == 0 && !w->hasEnded(); }

    size_t soundCount(uint32_t cue) const {
        size_t n = 0;
        for (const auto& s : h.links.sounds) n += s.cue == cue ? 1 : 0;
        return n;
    }

    QorTSharedPointer<ShellWiper> wiper;
    std::vector<cShootingEnemy::SPtr> kept;
};
