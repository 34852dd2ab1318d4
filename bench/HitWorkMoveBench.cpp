// 300 works with 3 by 3 probes walking and falling over a stage of floors, walls and slopes,
// among 30 solid boxes that ride back and forth. Walkers turn at the walls, so every work moves
// in every frame; the set-up checks that before timing. Reports the time of one frame of the
// whole task walk, which is dominated by the works' moves. The goal: under 2 ms a frame on one
// core.
#include "game/framework/work/cHitWork.h"
#include "tests/support/game/cGameHarness.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

void BM_HitWorkMoves(benchmark::State& state) {
    cGameHarness h;
    cTextMap map;
    map.legend = {{'#', {16, 0}}, {'/', {0x11, 0}}, {'-', {16, 0x100}}};
    const std::string floor(64, '#');
    std::string ledges(64, ' ');
    for (size_t i = 0; i < ledges.size(); i += 8) ledges[i] = (i / 8) % 2 ? '-' : '/';
    std::string open(64, ' ');
    open.front() = open.back() = '#';
    map.rows.assign(12, open);
    map.rows[6] = ledges;
    map.rows[6].front() = map.rows[6].back() = '#';
    map.rows.push_back(floor);
    map.rows.push_back(floor);
    h.loadMap(map);
    h.setCamera({512, 120, 0});

    std::vector<cHitWork::SPtr> works;
    for (int i = 0; i < 30; ++i) {
        cHitWork::SPtr box(new cHitWork(0, 0, 0, 0));
        box->movement().flags = 0;
        box->setPosition({static_cast<float>(16 + i * 33), 100.0f + (i % 5) * 12.0f, 0});
        const float rect[4] = {0, 0, 32, 8};
        box->addObjAdjust(rect, 0x10, 0);
        box->setSpeed(QorObjMotion::kPositionX, (i % 2) ? 1.0f : -1.0f, QorObjMotion::kNeverEnds);
        h.addToLayer(box.get(), 9);
        works.push_back(box);
    }
    for (int i = 0; i < 300; ++i) {
        cHitWork::SPtr w(new cHitWork(0, 0, 0, 0));
        w->movement().body.width = 24;
        w->movement().body.height = 24;
        w->movement().body.anchorY = -0.5f;
        w->movement().body.probeColumns = 3;
        w->movement().body.probeRows = 3;
        // No friction: a walker keeps its pace, as an enemy that sets its walk every frame does.
        w->movement().flags = 0x1 | 0x2 | 0x8 | 0x10 | cHitWork::kMoveGravity;
        w->setPosition({static_cast<float>(32 + (i * 37) % 960), 60.0f + (i % 7) * 20.0f, 0});
        w->setSpeed(QorObjMotion::kPositionX, (i % 2 ? 1.0f : -1.0f) * (1.0f + i % 3), QorObjMotion::kNeverEnds);
        h.addToLayer(w.get(), 10);
        works.push_back(w);
    }
    auto turnAtWalls = [&] {
        for (const cHitWork::SPtr& w : works) {
            if ((w->movement().flags & (cHitWork::kMoveWallLeft | cHitWork::kMoveWallRight)) != 0)
                w->setSpeed(QorObjMotion::kPositionX, -w->getSpeed(QorObjMotion::kPositionX), QorObjMotion::kNeverEnds);
        }
    };
    h.step(5);
    // A walker riding a box that moves against it stands still for a while, so the check looks
    // at a stretch of frames longer than a box for a frame in which each work moved.
    std::vector<bool> moved(works.size(), false);
    for (int frame = 0; frame < 40; ++frame) {
        std::vector<QorVec3> before;
        for (const cHitWork::SPtr& w : works) before.push_back(w->getPosition());
        h.step(1);
        turnAtWalls();
        for (size_t i = 0; i < works.size(); ++i) moved[i] = moved[i] || works[i]->getPosition().x != before[i].x;
    }
    const size_t still = static_cast<size_t>(std::count(moved.begin(), moved.end(), false));
    if (still != 0) {
        state.SkipWithError((std::to_string(still) + " works did not move in 40 frames").c_str());
        h.clearLayers();
        h.step(1);
        return;
    }
    for (auto _ : state) {
        h.step(1);
        turnAtWalls();
    }
    h.clearLayers();
    h.step(1);
}
BENCHMARK(BM_HitWorkMoves)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
