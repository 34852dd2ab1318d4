// One frame of the shooting stage at its busiest: 30 enemies (drifting blocks that guard every
// hit and craft that take them), 200 enemy shells flying over a map with walls, and 40 player
// shots rising into them. Each frame tops the counts up again, so the time covers the scroll
// tracking, the moves, the shells' map probes, the hit pass and the replacements of what ended.
// The goal: under 2 ms a frame on one core.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/framework/helpers/GameRandom.h"
#include "game/shooting/cShootingPlayerShell.h"
#include "tests/game/shooting/ShootingEnemyWorld.h"

namespace {

constexpr size_t kEnemies = 30;
constexpr size_t kShells = 200;
constexpr size_t kShots = 40;

void BM_ShootingStageFrame(benchmark::State& state) {
    ShootingEnemyWorld w;
    // The craft last the whole run.
    setShootingSheetFloat(kShootingSheetEnemyLife, "斜めに画面を横断するザコC", 9999.0f);
    cTextMap map;
    map.legend = {{'#', {16, 0}}};
    std::string row = "##" + std::string(26, ' ') + "##";
    for (int i = 0; i < 15; ++i) map.rows.push_back(row);
    map.rows.push_back(std::string(30, '#'));
    w.h.loadMap(map);
    w.param().origin = QorVec3(240.0f, 128.0f, 0.0f);
    w.param().minX = w.param().maxX = 240.0f;
    w.shipAt(0, QorVec3(200.0f, 30.0f, 0.0f));
    w.shipAt(1, QorVec3(280.0f, 30.0f, 0.0f));
    w.h.step(1);
    const auto topUp = [&w] {
        const QorVec3 camera = w.param().cameraPos;
        for (size_t n = w.enemies().size(); n < kEnemies; ++n) {
            const float fx = randomFloat(1.6f) - 0.8f, fy = randomFloat(1.0f) - 0.2f;
            w.spawn(n % 3 == 0 ? 3 : 5, QorVec3(fx, fy, 0.0f), QorVec3(fx, fy, 0.0f));
        }
        for (size_t n = w.shells().size(); n < kShells; ++n) {
            cShootingEnemyShell::cCreateParams p;
            p.kind = n % 10 == 0 ? 1 : 0;
            p.position = camera + QorVec3(randomFloat(360.0f) - 180.0f, randomFloat(200.0f) - 100.0f, 0.0f);
            const float a = randomFloat(6.2831853f);
            p.direction = QorVec3(std::sin(a), std::cos(a), 0.0f);
            p.spawnSound = false;
            p.create();
        }
        size_t shots = 0;
        for (QorTaskNode* node : w.h.tasksOf(4)) {
            if (auto* s = dynamic_cast<cShootingPlayerShell*>(node); s != nullptr && s->endRequested == 0) ++shots;
        }
        for (; shots < kShots; ++shots) {
            cShootingPlayerShellCreateParam shot;
            shot.kind = 0;
            shot.position = camera + QorVec3(randomFloat(360.0f) - 180.0f, -100.0f, 0.0f);
            cShootingPlayerShell::create(shot);
        }
    };
    for (int i = 0; i < 60; ++i) {
        topUp();
        w.h.step(1);
    }
    for (auto _ : state) {
        topUp();
        w.h.step(1);
    }
    state.counters["enemies"] = static_cast<double>(w.enemies().size());
    state.counters["shells"] = static_cast<double>(w.shells().size());
    size_t shots = 0;
    for (QorTaskNode* node : w.h.tasksOf(4)) shots += dynamic_cast<cShootingPlayerShell*>(node) != nullptr ? 1 : 0;
    state.counters["shots"] = static_cast<double>(shots);
    w.kept.clear();
    w.h.clearLayers();
}
BENCHMARK(BM_ShootingStageFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
