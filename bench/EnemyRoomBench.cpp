// A room of 80 stage enemies, a cycle through every enemy the catalogue makes, awake in front of
// a player on a long floor with ledges, firing and throwing their shells. Reports the time of one
// frame of the task walk (update only, nothing drawn) once they have settled into their actions.
// The goal: under 2 ms a frame on one core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/enemy/EnemyCatalogue.h"
#include "game/shell/StdShellLinks.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

constexpr int kEnemies = 80;

void BM_EnemyRoomUpdate(benchmark::State& state) {
    EnemyWorld w;
    cStdShellLinks shellLinks;
    std::string ledges(128, ' ');
    for (size_t i = 0; i < ledges.size(); i += 12) ledges.replace(i, 4, "####");
    w.loadRows({std::string(128, ' '), std::string(128, ' '), std::string(128, ' '), ledges, std::string(128, ' '),
                std::string(128, ' '), std::string(128, '#')});
    w.h.setCamera(QorVec3(1024, 120, 0));
    w.placePlayer(0, QorVec3(1024, 16, 0));
    w.h.links.lifeOrder = {{0, 1}, 1};
    // Every enemy's own sprite file with the labels most of them play; the rest count as ended.
    const std::vector<std::pair<const char*, int>> labels = {
        {"stay", 32},   {"walk", 32},   {"appear", 12}, {"attack", 16}, {"attack_standby", 16},
        {"dead", 16},   {"shell", 32},  {"shell_end", 4}, {"stay0", 32}, {"stay1", 32}, {"frozen0", 32},
        {"frozen1", 32}, {"run", 32},   {"jump", 16},   {"fall", 16},   {"damage", 8}};
    for (uint32_t i = 1; i < kEnemyCatalogueSize; ++i) {
        QorKEMString files;
        const std::string list = getEnemyOsbName(files, static_cast<int32_t>(i)).getCStr();
        for (size_t from = 0; from < list.size();) {
            const size_t to = std::min(list.find('/', from), list.size());
            loadEnemySprite(w.h, list.substr(from, to - from).c_str(), labels);
            from = to + 1;
        }
    }
    std::vector<cEmWork::SPtr> enemies;
    int32_t index = 0;
    while (static_cast<int>(enemies.size()) < kEnemies) {
        index = index % static_cast<int32_t>(kEnemyCatalogueSize - 1) + 1;
        const QorVec3 at(static_cast<float>(64 + (enemies.size() * 25) % 1920), 16.0f, 0.0f);
        cEmWork::SPtr em(createEnemyByIndex(&at, index, 3, 0, 0, 0, 0));
        ++index;
        if (!em) continue;
        w.h.addToLayer(em.get(), 10);
        enemies.push_back(em);
    }
    w.h.step(120);
    size_t alive = 0;
    for (const cEmWork::SPtr& em : enemies) alive += em->endRequested == 0;
    if (alive < enemies.size() / 2) {
        state.SkipWithError((std::to_string(alive) + " of the enemies are still there after 120 frames").c_str());
        w.h.clearLayers();
        return;
    }
    for (auto _ : state) w.h.step(1);
    state.counters["enemies"] = static_cast<double>(alive);
    state.counters["shells"] = static_cast<double>(w.h.tasksOf(14).size());
    w.h.clearLayers();
}
BENCHMARK(BM_EnemyRoomUpdate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
