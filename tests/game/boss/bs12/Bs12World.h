#pragma once
// The fifth battle's room for the tests: the final boss's room with its event under the second
// boss key, a scene whose camera task keeps the queued shakes, and the allies' links answered
// by stand-ins that record what the boss asks of them.
#include <functional>

#include "game/app/cScene.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs12/cBs12.h"
#include "tests/game/boss/Bs11World.h"
#include "tests/game/boss/bs12/FakeBs12Allies.h"

class Bs12World {
public:
    explicit Bs12World(uint32_t seed = 12) : w(seed) {
        scene->params().camera = camera.get();
        app.setCurrentScene(scene.get());
        w.h.links.bossEvents[cBs12::kBossSlot];
    }
    ~Bs12World() {
        w.h.clearLayers();
        app.setCurrentScene(nullptr);
    }

    uint32_t& state() { return w.h.links.bossEvents[cBs12::kBossSlot].state; }

    cBs12::SPtr spawnBoss() {
        cBs11_Base::cCreateParam param;
        param.position = QorVec3(Bs11World::kCameraX, Bs11World::kFloorY, 0.0f);
        cBs12::SPtr boss(new cBs12(param));
        boss->setupBoss();
        w.h.addToLayer(boss.get(), cBs11_Base::kSceneLayer);
        return boss;
    }

    // A head of the stack standing at home on its floor.
    cEmBs11::SPtr spawnHead(cBs12& boss, int32_t index) {
        cEmBs11::cCreateParam param;
        cEmBs11::initCreateParams(param);
        param.boss = &boss;
        const bool right = index % 2 == 0;
        param.position = QorVec3(right ? Bs11World::kCameraX + 216.0f : Bs11World::kCameraX - 216.0f,
                                 boss.headBaseY + 32.0f + 64.0f * static_cast<float>(index), 0.0f);
        param.params[0] = 0;
        param.params[1] = right ? 1 : 0;
        cEmBs11::SPtr head(cEmBs11::create(param));
        boss.rabbitHeads[index] = head.get();
        return head;
    }

    int soundsOf(uint32_t cue) const {
        int n = 0;
        for (const auto& s : w.h.links.sounds) n += s.cue == cue ? 1 : 0;
        return n;
    }
    bool shook(float amplitude, float frames) const {
        for (const auto& s : camera->params().shakes)
            if (s.amplitude.y == amplitude && s.remaining == frames) return true;
        return false;
    }
    int vibrations(float power, float frames) const {
        int n = 0;
        for (const auto& call : w.h.links.vibrationCalls)
            n += call.added && call.request.power == power && call.request.frames == frames ? 1 : 0;
        return n;
    }
    int stepUntil(const std::function<bool()>& done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            w.h.step();
            if (done()) return i;
        }
        return -1;
    }

    sApplication app;
    cScene::SPtr scene{new cScene()};
    cTaskCamera::SPtr camera{new cTaskCamera()};
    Bs11World w;

    cFakeBs12Allies allies{w.h, w.room};
};
