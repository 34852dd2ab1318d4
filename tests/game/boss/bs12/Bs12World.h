#pragma once
// The fifth battle's room for the tests: the final boss's room with its event under the second
// boss key, a scene whose camera task keeps the queued shakes, and the allies' links answered
// by stand-ins that record what the boss asks of them.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "game/app/cScene.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs12/Bs12AllyLinks.h"
#include "game/boss/bs12/cBs12.h"
#include "tests/game/boss/Bs11World.h"

struct HelperCall {
    Bs12HelperParam param;
    cHitWork* made = nullptr;
};
struct HelperOrder {
    cHitWork* ally = nullptr;
    QorVec3 target;
    float frames = 0.0f;
    cWork* head = nullptr;
};

class Bs12World {
public:
    explicit Bs12World(uint32_t seed = 12) : w(seed) {
        scene->params().camera = camera.get();
        app.setCurrentScene(scene.get());
        w.h.links.bossEvents[cBs12::kBossSlot];
        installAllyStandIns();
    }
    ~Bs12World() {
        w.h.clearLayers();
        app.setCurrentScene(nullptr);
        bs12AllyLinks() = Bs12AllyLinks();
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

    // An exorcist on the field: the room's links find her and see her curse.
    FakeAlly& placeExorcist() {
        exorcist = FakeAlly();
        w.h.addToLayer(exorcist->work.get(), 4);
        w.room.exorcist = &*exorcist;
        return *exorcist;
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

    // What the boss asked of the allies.
    std::vector<HelperCall> helpersMade;
    std::vector<HelperOrder> helperOrders;
    std::vector<std::pair<cHitWork*, bool>> arrows;
    std::vector<cHitWork*> ended;
    std::vector<QorVec3> exorcistsMade;
    int entrances = 0;
    std::vector<bool> assists;
    int curesLifted = 0;
    std::vector<FakeAlly> helpers;
    std::optional<FakeAlly> exorcist;
    bool makeHelpers = true;
    bool makeExorcist = true;

private:
    FakeAlly* standInOf(cHitWork& work) {
        if (exorcist && exorcist->work.get() == &work) return &*exorcist;
        for (FakeAlly& a : helpers)
            if (a.work.get() == &work) return &a;
        return nullptr;
    }

    void installAllyStandIns() {
        helpers.reserve(8);
        Bs12AllyLinks& links = bs12AllyLinks();
        links.createHelper = [this](const Bs12HelperParam& param) -> cHitWork* {
            if (!makeHelpers) {
                helpersMade.push_back({param, nullptr});
                return nullptr;
            }
            helpers.emplace_back();
            cHitWork* made = helpers.back().work.get();
            made->setPosition(param.position);
            w.h.addToLayer(made, 4);
            helpersMade.push_back({param, made});
            return made;
        };
        links.queueHelperCommand = [this](cHitWork& ally, const QorVec3& target, float frames, cWork* head) {
            helperOrders.push_back({&ally, target, frames, head});
        };
        links.setArrowMarker = [this](cHitWork& ally, bool on) { arrows.emplace_back(&ally, on); };
        links.queueEndCommand = [this](cHitWork& ally) { ended.push_back(&ally); };
        links.isIdle = [this](cHitWork& ally) {
            FakeAlly* a = standInOf(ally);
            return a == nullptr || a->idle;
        };
        links.createExorcist = [this](const QorVec3& position) -> cHitWork* {
            exorcistsMade.push_back(position);
            if (!makeExorcist) return nullptr;
            FakeAlly& made = placeExorcist();
            made.work->setPosition(position);
            return made.work.get();
        };
        links.queueExorcistEntrance = [this](cHitWork& ally, cWork*) {
            ++entrances;
            if (FakeAlly* a = standInOf(ally)) a->idle = false;
        };
        links.queueExorcistAssist = [this](cHitWork& ally, cWork*, bool move) {
            assists.push_back(move);
            if (FakeAlly* a = standInOf(ally)) a->idle = false;
        };
        links.liftCurse = [this](cHitWork& ally) {
            ++curesLifted;
            if (FakeAlly* a = standInOf(ally)) a->cursed = false;
        };
    }
};
