#pragma once
// What the tests of the rabbit heads' attacks and shells share: a room with a test boss and one
// head at home, the shells of a kind in their layer, the room's map with the floor cut away or
// a ledge laid in, and a scene with a camera task whose queued shakes the tests read.
#include <string>
#include <vector>

#include "game/app/cScene.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs11/Bs11Shells.h"
#include "game/event/effects/Bs11EffectFactory.h"
#include "tests/game/boss/Bs11World.h"

struct HeadRoom {
    // direction 0 stands at the left edge facing right; p0 0 starts at home.
    explicit HeadRoom(int32_t direction = 0, uint32_t seed = 11) : w(seed) {
        scene->params().camera = camera.get();
        app.setCurrentScene(scene.get());
        boss = w.spawnBoss();
        head = w.spawnHead(boss.get(), direction, 0);
        w.h.links.player[0].registered = true;
        w.h.links.player[0].center = QorVec3(Bs11World::kCameraX, Bs11World::kFloorY + 16.0f, 0.0f);
        w.h.links.lifeOrder.count = 1;
        w.h.links.lifeOrder.player[0] = 0;
        w.h.step(2);
    }
    ~HeadRoom() {
        w.h.clearLayers();
        app.setCurrentScene(nullptr);
    }

    template <class T>
    std::vector<T*> tasks(int32_t layer) const {
        std::vector<T*> out;
        for (QorTaskNode* task : w.h.tasksOf(layer))
            if (auto* t = dynamic_cast<T*>(task)) out.push_back(t);
        return out;
    }
    template <class T>
    std::vector<T*> shells() const {
        return tasks<T>(Bs11Shells::kShellLayer);
    }

    // The room's map again: the floor cut away over columns [cutFrom, cutTo), and a solid row
    // of cells at height y over columns [ledgeFrom, ledgeTo).
    void reloadMap(int cutFrom, int cutTo, float ledgeY = -1.0f, int ledgeFrom = 0, int ledgeTo = 0) {
        cTextMap map;
        map.legend = {{'#', {16, 0}}};
        map.blockChips = 64;
        const int rows = 64;
        map.rows.assign(rows, std::string(160, ' '));
        std::string& floor = map.rows[rows - 1 - Bs11World::kFloorRow];
        floor = std::string(160, '#');
        for (int c = cutFrom; c < cutTo; ++c) floor[c] = ' ';
        if (ledgeY >= 0.0f) {
            std::string& ledge = map.rows[rows - 1 - static_cast<int>(ledgeY / 16.0f)];
            for (int c = ledgeFrom; c < ledgeTo; ++c) ledge[c] = '#';
        }
        w.h.loadMap(map);
    }

    int shakes() const { return static_cast<int>(camera->params().shakes.size()); }
    bool shook(float amplitude, float frames) const {
        for (const auto& s : camera->params().shakes)
            if (s.amplitude.y == amplitude && s.remaining == frames) return true;
        return false;
    }
    bool vibrated(float power, float frames) const {
        for (const auto& call : w.h.links.vibrationCalls)
            if (call.added && call.request.power == power && call.request.frames == frames) return true;
        return false;
    }
    int soundsOf(uint32_t cue) const {
        int n = 0;
        for (const auto& s : w.h.links.sounds) n += s.cue == cue ? 1 : 0;
        return n;
    }

    sApplication app;
    cScene::SPtr scene{new cScene()};
    cTaskCamera::SPtr camera{new cTaskCamera()};
    Bs11World w;
    FinalEffects::cBs11EffectFactory effects;
    cTestBs11::SPtr boss;
    cEmBs11::SPtr head;
};
