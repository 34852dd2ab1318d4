// Every stage a player walks keeps its check points on every style of every episode that plays
// it: the built sets read as the main game reads them, the layers a play of that episode and style
// loads, and each retry point made by its own row of the object table, so that a point left out of
// a layer some style loads, or kept to the casual style by its row or its variant, is missed here.
// Each stands on a floor of the stage's map, where a player walks past it and a retried play stands.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/render/QorResSetData.h"
#include "game/app/cSceneMainGame.h"
#include "game/gimmick/GimmickCatalogue.h"
#include "game/gimmick/stage/GmkRetryPoint.h"
#include "tests/game/gimmick/GimmickFixture.h"
#include "tests/support/game/SampleTree.h"

namespace checkpointsampledata {

using SceneMainGame::cSceneMainGame;

// The styles a game is played on: the legend hunter's, the veteran's and the casual one.
constexpr uint32_t kStyles[] = {0, 1, 2};
// The episodes: the first, the second, the extra one, the final one and the single episode.
constexpr uint32_t kFirstEpisode = 0;
constexpr uint32_t kSecondEpisode = 1;
constexpr uint32_t kExtraEpisode = 2;
constexpr uint32_t kFinalEpisode = 3;
constexpr uint32_t kSingleEpisode = 4;
// A body stands on its feet with this much open room over them.
constexpr float kBodyRoom = 32.0f;

struct CheckPoint {
    float x;
    float y;
    int32_t index;
    // What the point comes after: the stretch a death past it does not send a player back over.
    const char* follows;
};

struct StageCheckPoints {
    uint32_t stage;
    std::vector<uint32_t> episodes;
    // In the order the way passes them.
    std::vector<CheckPoint> points;
};

const std::vector<StageCheckPoints>& stageCheckPoints() {
    // Stages 1 to 7 are played in every episode.
    const std::vector<uint32_t> everyEpisode = {kFirstEpisode, kSecondEpisode, kExtraEpisode, kFinalEpisode,
                                                kSingleEpisode};
    static const std::vector<StageCheckPoints> stages = {
        {1,
         everyEpisode,
         {{840, 32, 1, "the walk to the first hazard, on the ground before it"},
          {700, 2528, 2, "the cloud ladder, at its top on the sky way"},
          {4096, 2528, 3, "the sky way's first stretch"},
          {7616, 2528, 4, "the sky way's second stretch"},
          {11360, 2448, 5, "the sky way, on the wyvern's floor"}}},
        {2,
         everyEpisode,
         {{3912, 608, 1, "the stairs' first lantern and steps"},
          {7608, 1136, 2, "the stairs' second stretch"},
          {11528, 1696, 3, "the stairs' third stretch"},
          {15336, 2240, 4, "the stairs' fourth stretch"},
          {19500, 2528, 5, "the stairs, on the corridor before the mushroom's room"}}},
        {3,
         everyEpisode,
         {{3584, 272, 1, "the climb over the wall and the two cloud ledges"},
          {6560, 144, 2, "the way, on the corridor before the machine"}}},
        {4,
         everyEpisode,
         {{480, 2400, 1, "the plank ladder, at its top on the way"},
          {4224, 2400, 2, "the hurdles, the walking bones and the pit"},
          {8200, 2400, 3, "the rise and the way, before the deck"}}},
        {5,
         everyEpisode,
         {{4080, 160, 1, "the broken bridge and the hall"},
          {8512, 288, 2, "the long ascent and the corridor, before the dragon's room"}}},
        {6,
         everyEpisode,
         {{3048, 1088, 1, "the first three flights, on the landing before the trench"},
          {5088, 1856, 2, "the fourth and fifth flights"},
          {7700, 2208, 3, "the last flight and the way, before the pharaoh's corridor"}}},
        {7,
         everyEpisode,
         {{512, 1072, 1, "the plank ladder and the long jump onto the way"},
          {4640, 1072, 2, "the way and the boss door, in the flyer's room"}}},
        // The eighth stage is played through only in the first episode (and the single one).
        {8,
         {kFirstEpisode, kSingleEpisode},
         {{640, 1248, 1, "the plank ladder, the brazier on the way"},
          {4480, 1248, 2, "the ledge with the sub-weapon"},
          {8480, 1248, 3, "the broken bridge"},
          {12480, 1248, 4, "the hill"},
          {16480, 1248, 5, "the way's fourth stretch"},
          {20480, 1248, 6, "the way's fifth stretch"},
          {24480, 1248, 7, "the way's sixth stretch"},
          {28440, 1248, 8, "the way, before the fly's room"}}},
        // The ninth plays on the eighth's set, in the second and the extra episode.
        {9, {kSecondEpisode, kExtraEpisode}, {{800, 64, 1, "the start floor, in boss 10's doorway"}}},
        // The eleventh starts its players a step before the boss line.
        {11, {kFinalEpisode}, {}},
    };
    return stages;
}

class CheckPointSampleData : public testing::Test, public gimmicktest::cGimmickFixture {
protected:
    // The start points the set's retry points file with the stage's event manager when a play of
    // the episode on the style loads its layers.
    std::map<int32_t, std::pair<float, float>> filedPoints(const QorResSetData& set, uint32_t episode, uint32_t style) {
        slot().params().difficulty = style;
        h.links.slot.difficulty = style;
        manager->startPoints.clear();
        std::vector<QorWorkBase::SPtr> made;
        for (const cSceneMainGame::LayerRequest& request : cSceneMainGame::stageLayers(false, episode, style)) {
            const QorResSetData::Layer* layer = set.findLayer(hashName(request.name));
            if (layer == nullptr) continue;
            for (uint32_t i = 0; i < layer->objectCount; ++i) {
                const QorResSetData::Placement p = set.placementAt(*layer, i);
                const ObjectTypeRecord* row = retryPointRow(p.typeId);
                if (row == nullptr) continue;
                QorWorkBase::SPtr work = row->factory(QorVec3(p.x, p.y, 0.0f), static_cast<uint32_t>(p.typeId),
                                                      p.placeFlags, p.param0, p.param1, p.param2, layer->nameHash);
                if (!work) continue;
                place(work.get());
                made.push_back(work);
            }
        }
        step();
        std::map<int32_t, std::pair<float, float>> filed;
        for (const auto& [index, point] : manager->startPoints) filed[index] = {point.x, point.y};
        for (QorWorkBase::SPtr& work : made) work->requestEnd();
        step();
        return filed;
    }

    // The object table's row of a type id when it makes retry points, else null.
    static const ObjectTypeRecord* retryPointRow(int32_t typeId) {
        for (const GimmickKindRow& row : gimmickKindRows()) {
            const bool retryPoint = row.object.factory == &GmkRetryPoint::create ||
                                    row.object.factory == &GmkRetryPoint::createCasual;
            if (retryPoint && row.object.typeId == static_cast<uint32_t>(typeId)) return &row.object;
        }
        return nullptr;
    }
};

TEST_F(CheckPointSampleData, EveryStageKeepsItsCheckPointsOnEveryStyleOfEveryEpisodeThatPlaysIt) {
    for (const StageCheckPoints& stage : stageCheckPoints()) {
        const char* setFile = cSceneMainGame::stageFiles(stage.stage).setFile;
        SCOPED_TRACE(std::string("stage ") + std::to_string(stage.stage) + " (" + setFile + ")");
        const SampleStage built = loadSampleStage(setFile);
        ASSERT_TRUE(built.set && built.set->failed == 0 && built.scroll) << "the set or its map did not load";
        std::map<int32_t, std::pair<float, float>> expected;
        int32_t last = 0;
        for (const CheckPoint& point : stage.points) {
            EXPECT_GT(point.index, last) << "a point after " << point.follows
                                         << " has an index no higher than the one before it, so passing it "
                                            "would not make it the start";
            last = point.index;
            expected[point.index] = {point.x, point.y};
            EXPECT_TRUE(built.solidAt(point.x, point.y - 1.0f)) << "no floor under the point after " << point.follows;
            EXPECT_FALSE(built.solidAt(point.x, point.y + 1.0f) || built.solidAt(point.x, point.y + kBodyRoom))
                << "no room over the point after " << point.follows;
        }
        for (uint32_t episode : stage.episodes) {
            for (uint32_t style : kStyles) {
                std::map<int32_t, std::pair<float, float>> filed = filedPoints(*built.set->resource, episode, style);
                filed.erase(0);  // "Start0", which only the stage's labels give
                EXPECT_EQ(filed, expected) << "episode " << episode << ", style " << style;
            }
        }
    }
}

}  // namespace checkpointsampledata
