/*
 * Builds small sequence files for the route screens, with node places that follow simple steps so
 * the tests can work out where a part must stand. The private functions each describe one kind of
 * file as a list of labels, and loadRouteData registers the results and the text tables in the
 * environment. That has to happen before a screen is created. Once the screen runs, partPlace and
 * partShown read back what it made of the layout.
 */
#include "tests/game/menu/RouteFixture.h"

#include <cstdio>
#include <string>
#include <vector>

namespace routetest {

namespace {

using hudtest::SeqLabel;
using hudtest::SeqNode;

// A format with a single number simply ignores b. Text beyond 47 characters would be cut off by
// the buffer, so names have to stay shorter than that.
std::string format(const char* f, int a, int b = 0) {
    char text[48];
    std::snprintf(text, sizeof text, f, a, b);
    return text;
}

// Adds the labels a fading part plays: 6 frames in, 6 frames out and a 30-frame loop under the
// plain name.
void triple(std::vector<SeqLabel>& labels, const std::string& base) {
    labels.push_back({base + "_In", menutest::kInOutLength});
    labels.push_back({base + "_Out", menutest::kInOutLength});
    labels.push_back({base, menutest::kLoopLength});
}

nlohmann::json roadMapSprites() {
    std::vector<SeqNode> road;
    // A node made here carries a sequence of its own, which a screen can turn into a part. Nodes
    // without one only mark a place.
    auto child = [](const std::string& name, float x, float y, const char* label) {
        return SeqNode{name, x, y, "RoadMap.osb", label};
    };
    // Stage k stands 40 to the right of stage k - 1, so "Up01" is at -140 and "Up08" at -140 + 7 *
    // 40 = 140. The other nodes of a stage use the same step, with a different height for each
    // kind so they can't be confused.
    for (int k = 1; k <= 8; ++k) {
        road.push_back({format("Up%02d", k), -140.0f + kAnchorStep * float(k - 1), 20.0f});
        // Roads are named after both ends, from "Road00_01" to "Road07_08".
        road.push_back(child(format("Road%02d_%02d", k - 1, k), -150.0f + kAnchorStep * float(k - 1), 10.0f, "MapIcon"));
        road.push_back(child(format("MapIcon%02d", k), -140.0f + kAnchorStep * float(k - 1), 30.0f, "MapIcon"));
        road.push_back({format("Road%02d_Item01", k), -140.0f + kAnchorStep * float(k - 1), 40.0f});
        road.push_back({format("Road%02d_Item02", k), -130.0f + kAnchorStep * float(k - 1), 40.0f});
        road.push_back({format("Responsible%02d", k), -140.0f + kAnchorStep * float(k - 1), 50.0f});
    }
    road.push_back({"UpBaseCamp", 160.0f, 60.0f});
    road.push_back(child("BaseCamp", 170.0f, 70.0f, "MapIcon"));
    road.push_back(child("Bar", 0.0f, -90.0f, "MapIcon"));
    road.push_back(child("Map01", -100.0f, -80.0f, "MapIcon"));
    // Two maps are enough to fix the strip: the first gives the start and the second the step. The
    // small icons work the same way, and the later ones are expected at multiples of that
    // distance.
    road.push_back(child("Map02", -100.0f + kMapStep, -80.0f, "MapIcon"));
    road.push_back(child("MapIcon_Small01", -100.0f, -100.0f, "MapIcon"));
    road.push_back(child("MapIcon_Small02", -100.0f + kIconStep, -100.0f, "MapIcon"));
    road.push_back(child("Demo", 10.0f, 5.0f, "MapIcon"));
    road.push_back({"Character01", 100.0f, -20.0f});
    road.push_back({"Character02", 92.0f, -20.0f});
    // The distance from "Character02" to this node is the step of the camp row.
    road.push_back({"Character03", 92.0f + kCampStep, -20.0f});

    // The rewind grid is also given by its first two columns, 60 apart in every paired row. In the
    // item row, "_02" and "_03" lie 5 to the left and right of the column's centre, as for two
    // icons side by side.
    std::vector<SeqNode> rewind = {
        {"MapWindow", 0.0f, 0.0f}, child("Map01", -90.0f, 10.0f, "MapIcon"), child("Map02", -30.0f, 10.0f, "MapIcon"),
        child("StageIcon01", -120.0f, -30.0f, "MapIcon"), child("StageIcon02", -60.0f, -30.0f, "MapIcon"),
        {"FaceFrame01", -120.0f, -50.0f}, {"FaceFrame02", -60.0f, -50.0f}, {"ItemIcon01_00", -120.0f, -70.0f},
        {"ItemIcon02_01", -60.0f, -70.0f}, {"ItemIcon01_02", -125.0f, -70.0f}, {"ItemIcon02_02", -65.0f, -70.0f},
        {"ItemIcon01_03", -115.0f, -70.0f}, {"ItemIcon02_03", -55.0f, -70.0f}, {"Cursor_Left", -150.0f, 10.0f},
        {"Curso_Right", 150.0f, 10.0f}, {"StageName", -100.0f, 60.0f}, {"Title", 0.0f, 100.0f},
        {"Guide", 0.0f, -110.0f},
    };

    // Both layouts are labels of the same file, next to the animations their child nodes play.
    std::vector<SeqLabel> labels = {{"Layout_RoadMap", menutest::kLoopLength, road},
                                    {"Layout_StageRewind", menutest::kLoopLength, rewind}};
    for (const char* base : {"Bg", "BarUnder", "MapIcon_Small", "BossIcon_Small", "StageIcon", "BossIcon", "FaceFrame",
                             "ItemFrame", "Clear", "Base", "Kessrin", "Kessrane", "Luvira", "Temrick", "Drevan",
                             "Palvena", "Orvick", "Pumble"}) {
        triple(labels, base);
    }
    for (int n = 1; n <= 8; ++n) {
        triple(labels, format("Map%02d", n));
        // The flash and road labels are loops only, with no in or out animation of their own.
        labels.push_back({format("Map%02d_Flash", n), menutest::kLoopLength});
        labels.push_back({format("Road%02d_%02d", n - 1, n), menutest::kLoopLength});
        labels.push_back({format("Road%02d_%02d_Flash", n - 1, n), menutest::kLoopLength});
    }
    for (const char* name : {"MapIcon", "Boss_Flash", "BaseCamp", "BaseCamp_Flash", "MapIcon_Small_Flash",
                             "BossIcon_Small_Flash", "StageIconIcon_Select", "BossIcon_Select"}) {
        labels.push_back({name, menutest::kLoopLength});
    }
    // Demos exist for the first two episodes, eight stages each.
    for (int n = 1; n <= 8; ++n) {
        for (const char* demo : {"Demo_Ep1_St%02d", "Demo_Ep2_St%02d"}) triple(labels, format(demo, n));
    }
    return hudtest::timedSequence(labels);
}

nlohmann::json backgroundSprites() {
    std::vector<SeqLabel> labels;
    // Stage 8 has a background of its own in three of the episodes, while the final episode has a
    // single one. Each needs the full triple, as the screen fades its background in and out.
    for (const char* base : {"RoadMap", "RoadMap_EpisodeFinal", "RoadMap_Episode01_Stage08",
                             "RoadMap_Episode02_Stage08", "RoadMap_EpisodeEX_Stage08"}) {
        triple(labels, base);
    }
    return hudtest::timedSequence(labels);
}

nlohmann::json characterSprites() {
    std::vector<SeqLabel> labels;
    for (int n = 1; n <= 8; ++n) {
        // These names end in lower-case "_in" and "_out", so triple, which writes "_In" and
        // "_Out", can't be used here.
        labels.push_back({format("st%02d_in", n), menutest::kInOutLength});
        labels.push_back({format("st%02d_out", n), menutest::kInOutLength});
        // Clip "st01" belongs to stage 2, since clips are numbered one below the stage. Its 400
        // frames exceed the run's normal length, which is what the run-length test relies on.
        labels.push_back({format("st%02d", n), n == 1 ? kLongWalkOn : menutest::kLoopLength});
    }
    return hudtest::timedSequence(labels);
}

} // namespace

void loadRouteData(menutest::MenuEnvironment& env) {
    env.h.loadSequenceDescription("RoadMap.osb", roadMapSprites());
    env.h.loadSequenceDescription("RoadMapBg.osb", backgroundSprites());
    env.h.loadSequenceDescription("RoadMap_Chara_Ep1.osb", characterSprites());
    // Both episodes get the same clips, so the long walk-on is present in the second one as well.
    env.h.loadSequenceDescription("RoadMap_Chara_Ep2.osb", characterSprites());
    env.tables.push_back(hudtest::makeTextTable(
        "StageRewind.ttb", {{"TITLE", {{"ja", "STAGE REWIND"}}},
                            {"GUIDE", {{"ja", "CHOOSE"}}},
                            {"CHECK_MESSAGE", {{"ja", "GO?"}}},
                            {"CURRENT_CHECK_MESSAGE", {{"ja", "AGAIN?"}}}}));
    env.tables.push_back(hudtest::makeTextTable("StageName.ttb", {{"STAGE_08", {{"ja", "STAGE8"}}},
                                                                  {"STAGE_01", {{"ja", "STAGE1"}}},
                                                                  {"NAME_STAGE_01", {{"ja", "FIELD"}}},
                                                                  {"NAME_STAGE_EP2_08", {{"ja", "EIGHT"}}},
                                                                  {"NAME_STAGE_EP2_09_01", {{"ja", "NINE"}}}}));
    env.tables.push_back(hudtest::makeTextTable("BossRush.ttb", {{"STAGE SELECT", {{"ja", "STAGE SELECT"}}}}));
}

QorVec3 partPlace(cWork& work, uint32_t key) {
    // The place is the translation in the matrix's fourth row. A part without a matrix gives a
    // default vector, so a test that cares whether the part exists should also ask partShown.
    const QorMatrix* m = work.getObjSeqParams(key);
    return m != nullptr ? QorVec3{m->m[3][0], m->m[3][1], m->m[3][2]} : QorVec3{};
}

// The sequence is checked first, so visibility is only asked of a part that has one.
bool partShown(const cWork& work, uint32_t key) { return work.getObjSeq(key) != nullptr && work.isObjSeqVisible(key); }

} // namespace routetest
