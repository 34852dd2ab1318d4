#pragma once
// Boss 08's room for the tests: its sprite file with every label of its table and its poses
// (nodes "1" to "7" and "muzzlepos" in each), a floor row whose top is y 256 under the room, the
// camera on the room, player 0 on the floor, and the body in layer 12. The test plays the boss
// event: it writes the states the event would.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/QorRand.h"
#include "game/boss/bs08/Bs08Labels.h"
#include "game/boss/bs08/cBs08.h"
#include "game/boss/bs08/cBs08Esh.h"
#include "tests/game/boss/BossWorld.h"

class Bs08World : public BossWorld {
public:
    static constexpr int kPoseFrames = 10;
    static constexpr float kCameraX = 1024.0f;
    static constexpr float kCameraY = 360.0f;
    static constexpr float kFloorY = 256.0f;
    static constexpr float kSpawnX = 1100.0f;
    static constexpr float kSpawnY = 420.0f;
    static constexpr float kStartX = 1120.0f;
    static constexpr float kStartY = 330.0f;

    static std::vector<Node> nodes() {
        std::vector<Node> out;
        static const char* const kNames[] = {"1", "2", "3", "4", "5", "6", "7"};
        for (int k = 0; k < 7; ++k)
            out.push_back({kNames[k], -24.0f + 8.0f * static_cast<float>(k), 12.0f + 8.0f * static_cast<float>(k)});
        out.push_back({"muzzlepos", 20.0f, 40.0f});
        return out;
    }

    explicit Bs08World(uint32_t hard = 0, uint32_t seed = 8, bool withFloor = true) {
        h.links.slot.bossDifficulty = hard;
        QorRand::game().setState(seed, 362436069u, 521288629u, 88675123u);
        std::vector<std::pair<const char*, int>> labels;
        for (const cLabelWord& l : Bs08Label::kTable) labels.emplace_back(l.text, kPoseFrames);
        for (const cLabelWord& l : Bs08Label::kFlyPathPoses) labels.emplace_back(l.text, kPoseFrames);
        labels.emplace_back(Bs08Label::kFlyEndPose.text, kPoseFrames);
        labels.emplace_back(Bs08Label::kFlyAppearPose.text, kPoseFrames);
        loadBossSequence("Bs_18.osb", labels, 48, 72, nodes());
        if (withFloor) {
            cTextMap map;
            map.legend = {{'#', {16, 0}}};
            map.blockChips = 64;
            const int rows = 64;
            map.rows.assign(rows, std::string(160, ' '));
            map.rows[rows - 1 - 15] = std::string(160, '#');
            h.loadMap(map);
        }
        h.setCamera(QorVec3(kCameraX, kCameraY, 0.0f));
        placePlayer(QorVec3(kCameraX - 100.0f, kFloorY, 0.0f));
    }
    ~Bs08World() { h.clearLayers(); }

    void placePlayer(const QorVec3& at, uint32_t player = 0) {
        h.links.player[player].registered = true;
        h.links.player[player].alive = true;
        h.links.player[player].position = at;
        h.links.player[player].center = at + QorVec3(0.0f, 16.0f, 0.0f);
    }

    Bs08::cBs08::SPtr spawn(QorVec3 at = QorVec3(kSpawnX, kSpawnY, 0.0f),
                            QorVec3 start = QorVec3(kStartX, kStartY, 0.0f)) {
        Bs08::cBs08::SPtr boss(new Bs08::cBs08(&at, start));
        h.addToLayer(boss.get(), Bs08::cBs08::kSceneLayer);
        return boss;
    }

    // Plays the event's side of the appearance up to the fight; false when the boss did not
    // answer.
    bool toBattle() {
        state() = cBsWork::kStateAppear;
        h.step();
        state() = 2;
        if (stepUntilState(3, 200) < 0) return false;
        state() = 4;
        if (stepUntilState(5, 200) < 0) return false;
        // The event opens the boss gauge meanwhile; the boss settles.
        h.step(50);
        state() = 2;
        if (stepUntilState(cBsWork::kStateAppeared, 200) < 0) return false;
        state() = cBsWork::kStateBattle;
        h.step();
        return true;
    }

    std::vector<Bs08Esh::cBs08Esh*> shells() {
        std::vector<Bs08Esh::cBs08Esh*> out;
        for (QorTaskNode* task : h.tasksOf(Bs08Esh::cBs08Esh::kShellLayer))
            if (auto* s = dynamic_cast<Bs08Esh::cBs08Esh*>(task); s != nullptr && !s->endRequested) out.push_back(s);
        return out;
    }
    // True the first time a test looks at the shell (its unused third word marks it).
    static bool firstSight(Bs08Esh::cBs08Esh& shell) {
        if (shell.createWord2 != 0) return false;
        shell.createWord2 = 1;
        return true;
    }
    Bs08Esh::cBs08EshController* controller() {
        for (QorTaskNode* task : h.tasksOf(Bs08Esh::cBs08Esh::kShellLayer))
            if (auto* c = dynamic_cast<Bs08Esh::cBs08EshController*>(task); c != nullptr && !c->endRequested) return c;
        return nullptr;
    }
};
