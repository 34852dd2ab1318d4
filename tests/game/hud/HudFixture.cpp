/*
 * Builds the sprites and texts of the HUD tests in memory and sets up the world the widgets run
 * in. Lists of SeqLabel carry the sprite data: hudSprites() fills one, addWidgetLabels() appends
 * to it, and timedSequence() turns it into the JSON that useSlot() loads as "Sub.osb". Nodes point
 * back into that same file by name, so one label here can be the child of another. A test
 * constructs HudEnvironment, calls useSlot() and then creates its widgets, which find their labels
 * and the current slot there. The destructor ends the works before it releases what they use.
 */
#include "tests/game/hud/HudFixture.h"

#include "game/app/SystemData.h"
#include "game/hud/cTextSprite.h"
#include "tests/engine/render/QorTextTestFonts.h"
#include "tools/QordataTtb.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <optional>

namespace hudtest {

namespace {

// A single key holds its value until the track's end time.
nlohmann::json heldTrack(int target, float value, float length) {
    return {{"target", target},
            {"end", length},
            {"keys", nlohmann::json::array({{{"time", 0}, {"interp", 0}, {"value", value}}})}};
}

} // namespace

// Every label draws from the same 2x2 white image with a single cell covering it, so tests tell
// labels apart by name, length and node places, not by their looks.
nlohmann::json timedSequence(const std::vector<SeqLabel>& labels) {
    nlohmann::json d;
    d["form"] = "short";
    d["image"] = {{"width", 2}, {"height", 2}, {"pixels", {0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu}}};
    d["cells"] = nlohmann::json::array({{{"quad", {0, 0, 2, 2}}, {"uv", {0, 0, 1, 1}}}});
    nlohmann::json out = nlohmann::json::array();
    for (const SeqLabel& label : labels) {
        nlohmann::json parts = nlohmann::json::array();
        // A copy, because the caller's list is const and the default node may have to be added.
        std::vector<SeqNode> nodes = label.nodes;
        // A label without nodes still gets one part at (0, 0), so that it has tracks that last for
        // its whole length.
        if (nodes.empty()) nodes.push_back(SeqNode{"Body"});
        for (const SeqNode& node : nodes) {
            // Node components 7 and 8 are the position.
            nlohmann::json part = {{"name", node.name},
                                   {"parent", ""},
                                   {"tracks", {heldTrack(7, node.x, label.length), heldTrack(8, node.y, label.length)}}};
            // The child entry is left out altogether for a node that names no file, as with the
            // default "Body" node.
            if (!node.childFile.empty()) {
                part["child"] = {{"kind", 0}, {"resource", node.childFile}, {"label", node.childLabel}};
            }
            parts.push_back(part);
        }
        out.push_back({{"name", label.name}, {"length", label.length}, {"parts", parts}});
    }
    d["labels"] = out;
    return d;
}

nlohmann::json hudSprites() {
    std::vector<SeqLabel> labels;
    // Adds the three labels of a widget that fades: "Hud_Base_Parts" gives "Hud_Base_Parts_In" and
    // "Hud_Base_Parts_Out" of 4 frames and "Hud_Base_Parts" itself of 30. The list is captured by
    // reference, so the order of the calls is the order of the labels.
    auto animated = [&labels](const std::string& name) {
        labels.push_back({name + "_In", kInOutLength, {}});
        labels.push_back({name + "_Out", kInOutLength, {}});
        labels.push_back({name, kLoopLength, {}});
    };
    // Labels are compared by the hash of their name, so the spelling here, including the space in
    // "Face _Curseor_1P", has to match the widgets' strings exactly.
    for (const char* name : {"LifeGauge_Left", "LifeGauge_Right", "LifeGauge_On", "LifeGauge_Off", "Hud_Base_Parts",
                             "1Up_Gauge_On", "Face _Curseor_1P", "Face _Curseor_2P"}) {
        animated(name);
    }
    for (const char* face : {"Face_Kessrin", "Face_Luvira", "Face_Temrick", "Face_Drevan", "Face_Palvena",
                             "Face_Palvena_DLC", "Face_Orvick", "Face_Pumble"}) {
        animated(face);
        // The fallen face fades too, so it needs its own set: "Face_Kessrin_Off_In",
        // "Face_Kessrin_Off_Out" and "Face_Kessrin_Off".
        animated(std::string(face) + "_Off");
    }
    for (const char* format : {"Weapon_Kessrin", "Weapon_Luvira", "Weapon_Temrick", "Weapon_Drevan",
                               "Weapon_Palvena", "Weapon_Orvick", "Weapon_Pumble", "Weapon_Kessrane"}) {
        for (int n = 1; n <= 5; ++n) {
            char name[40];
            // Two digits with a leading zero: sub-weapon 3 of "Weapon_Palvena" becomes
            // "Weapon_Palvena03".
            std::snprintf(name, sizeof name, "%s%02d", format, n);
            animated(name);
            // Unlike the unlit faces, the unlit weapons have just a resting loop:
            // "Weapon_Palvena03_Off" exists, but no "_In" or "_Out" of it.
            labels.push_back({std::string(name) + "_Off", kLoopLength, {}});
        }
    }
    for (const char* name : {"Mugen", "1Up", "1Up_Flash", "Hud_Anchor"}) labels.push_back({name, kLoopLength, {}});
    for (const char* style : {"01", "02"}) {
        for (const char* part : {"_Under", "_Damage", "_On", "_Up"}) {
            labels.push_back({std::string("BossGauge") + style + part, kLoopLength, {}});
        }
        // The out animation lasts 8 frames, twice kInOutLength, and the gauge has no "_In" label
        // beside it.
        labels.push_back({std::string("BossGauge") + style + "_Out", 8.0f, {}});
    }
    // The gauge takes its cell spacing from the distance between the first two cell nodes: 16 - 10
    // gives kCellSpacing, 6. Moving one of these nodes without the other changes the result the
    // gauge tests expect.
    labels.push_back({"LifeGauge", kLoopLength,
                      {{"LifeGauge01", 10.0f, 0.0f, "Sub.osb", "Hud_Anchor"},
                       {"LifeGauge02", 10.0f + kCellSpacing, 0.0f, "Sub.osb", "Hud_Anchor"},
                       {"LifeGauge_Left", 4.0f, 0.0f, "Sub.osb", "Hud_Anchor"}}});
    labels.push_back({"Hud_Root", kLoopLength, {{"Parts", 0.0f, 0.0f, "Sub.osb", "Hud_Anchor"}}});
    auto anchor = [](const char* name, float x, float y) { return SeqNode{name, x, y, "Sub.osb", "Hud_Anchor"}; };
    // The places of repeated parts are given by their first two nodes: Face01 at -100 and Face02
    // at -80 are kFaceSpacing apart, and Weapon01 and Weapon02 keep the same step at -92 and -72,
    // so a weapon stays 8 to the right of its face.
    labels.push_back({"Layout_Hud", kLoopLength,
                      {anchor("Root", 0, 0), anchor("1P_LifeGauge", -180, 100), anchor("2P_LifeGauge", -180, 84),
                       anchor("Face01", -100, 100), anchor("Face02", -100 + kFaceSpacing, 100),
                       anchor("Weapon01", -92, 92), anchor("Weapon02", -92 + kFaceSpacing, 92),
                       anchor("Time_Number", 150, 100), anchor("1Up", 120, 84), anchor("1Up_Gauge", 130, 84),
                       anchor("BossGauge", 100, -100), anchor("Wp", -40, 84), anchor("P_Number", 180, 84),
                       anchor("1p", -200, 100), anchor("2P", -200, 84), anchor("P", 170, 84)}});
    // Must come before timedSequence(), which reads the finished list; labels added afterwards
    // would not reach the JSON.
    addWidgetLabels(labels);
    return timedSequence(labels);
}

// Only appends, so the caller's earlier labels stay as they are. Nothing here checks for a name
// that is already in the list.
void addWidgetLabels(std::vector<SeqLabel>& labels) {
    auto anchor = [](const char* name, float x, float y) { return SeqNode{name, x, y, "Sub.osb", "Hud_Anchor"}; };
    // The talk window's panels: the loops carry the nodes the window places its parts on.
    const std::vector<SeqNode> talkNodes = {
        anchor("Sentence01", -100, 0), anchor("Sentence02", 0, 0), anchor("Sentence03", -120, 20),
        anchor("Face", -140, 0),       anchor("Illust", -140, 0),   {"Next", 140, -20, "Sub.osb", "Cursor_UpDown"},
        anchor("Select0", -40, -10),   anchor("Select1", 40, -10),  anchor("Cursor0", -60, -10),
        anchor("Cursor1", 20, -10),    anchor("Cursor_Default", 0, -10)};
    for (const char* panel : {"Window_Demo", "Window_Board", "Window_Demo_En", "Window_Board_En"}) {
        const std::string name = panel;
        // The size test keeps the subtraction from wrapping round for names of three characters or
        // fewer.
        const bool english = name.size() > 3 && name.substr(name.size() - 3) == "_En";
        const std::string base = english ? name.substr(0, name.size() - 3) : name;
        const std::string suffix = english ? "_En" : "";
        // The language suffix comes last, after the animation's: "Window_Demo_En" splits into
        // "Window_Demo" and "_En" and gives "Window_Demo_In_En", not "Window_Demo_En_In". The
        // resting loop below keeps the whole name.
        labels.push_back({base + "_In" + suffix, kInOutLength, {}});
        labels.push_back({base + "_Out" + suffix, kInOutLength, {}});
        labels.push_back({name, kWidgetLoopLength, talkNodes});
    }
    for (const char* name : {"Cursor_UpDown", "Cursor_UpDown_Move", "Cursor_LR", "Cursor", "Cursor_Copy",
                             "Cursor_Delete", "Face_TemrickCopy", "KeyItem04", "KeyItem05", "KeyItem06",
                             "KeyItem07", "KeyItem08", "KeyItem09", "KeyItem10"}) {
        labels.push_back({name, kLoopLength, {}});
    }
    for (const char* frame : {"SubTitle", "Guide"}) {
        const std::string name = frame;
        labels.push_back({name + "_In", kInOutLength, {}});
        labels.push_back({name + "_Out", kInOutLength, {}});
        labels.push_back({name, kWidgetLoopLength, {}});
    }
    // Menu02 lies 20 below Menu01, and HudGameOverTest's kSpacing repeats that step; change both
    // together. The cursor nodes stand 10 to either side of their item.
    labels.push_back({"Layout_GameOver",
                      kWidgetLoopLength,
                      {anchor("Menu01", 0, 0), anchor("Menu02", 0, -20), {"Guide", 0, -80, "Sub.osb", "Guide"},
                       anchor("Title", 0, 60), {"Menu01_Cursor_Left", -10, 0, "Sub.osb", "Cursor"},
                       {"Menu01_Cursor_Right", 10, 0, "Sub.osb", "Cursor"},
                       {"Menu02_Cursor_Left", -10, -20, "Sub.osb", "Cursor"},
                       {"Menu02_Cursor_Right", 10, -20, "Sub.osb", "Cursor"}}});
    std::vector<SeqNode> resurrectionNodes = {anchor("P", -30, -40), anchor("P_Number", -10, -40)};
    // One group of face nodes for each number of members, named by that number and the place in
    // the group. A group of one has a single node, the others two, the second kFaceSpacing to the
    // right: three members give Face03_01 at -30 and Face03_02 at -10.
    for (int members = 1; members <= 8; ++members) {
        for (int n = 1; n <= (members == 1 ? 1 : 2); ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "Face%02d_%02d", members, n);
            resurrectionNodes.push_back(anchor(name, float(-10 * members + (n - 1) * kFaceSpacing), 0));
        }
    }
    labels.push_back({"Layout_Resurrection", kWidgetLoopLength, resurrectionNodes});
    // The pop-ups: their layouts, windows, answer buttons and list items.
    for (const char* window : {"Window_YesNo01", "Window_YesNo02", "Window_Select"}) {
        const std::string name = window;
        labels.push_back({name + "_In", kInOutLength, {}});
        labels.push_back({name + "_Out", kInOutLength, {}});
        labels.push_back({name, kWidgetLoopLength, {}});
    }
    for (const char* name : {"Window_YesNo_On", "Window_YesNo_Off", "Window_EpisodeSelect_On",
                             "Window_EpisodeSelect_Off", "Window_CharacterSelect_On", "Window_CharacterSelect_Off",
                             "Face_Kessrin_Dark", "Face_Palvena_Dark", "Face_Luvira_Dark", "Face_Orvick_Dark",
                             "Face_Temrick_Dark", "Face_Drevan_Dark", "Face_Pumble_Dark"}) {
        labels.push_back({name, kLoopLength, {}});
    }
    for (const char* layout : {"Layout_PopUp_YesNo01", "Layout_PopUp_YesNo02"}) {
        // The layout's last character picks its window: "Layout_PopUp_YesNo02" ends in '2' and
        // shows "Window_YesNo02". A layout name must therefore end in the digit of a window listed
        // above.
        const std::string window = std::string("Window_YesNo0") + layout[std::strlen(layout) - 1];
        labels.push_back({layout,
                          kWidgetLoopLength,
                          {{"Window01", 0, 20, "Sub.osb", window}, {"Yes", -40, -20, "Sub.osb", "Window_YesNo_Off"},
                           {"No", 40, -20, "Sub.osb", "Window_YesNo_Off"}, anchor("MenuTitle", 0, 60)}});
    }
    std::vector<SeqNode> selectNodes = {{"Window01", 0, 0, "Sub.osb", "Window_Select"},
                                        {"Window02", 0, -60, "Sub.osb", "Window_Select"},
                                        anchor("MenuTitle", 0, 70),
                                        anchor("Face", -20, 0),
                                        anchor("Face1", 20, 0)};
    // The list nodes are not evenly spaced (40, 24 and 0, then 40 and 20), so each height is
    // written out instead of being computed from n.
    for (const auto& [n, y] : std::vector<std::pair<int, float>>{
             {1, 40}, {2, 24}, {3, 0}, {4, 40}, {5, 20}, {6, 40}, {7, 16}, {8, 30}, {9, 10}}) {
        char name[8];
        std::snprintf(name, sizeof name, "List%02d", n);
        selectNodes.push_back(anchor(name, 0, y));
    }
    for (int n = 1; n <= 22; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "Cursor%02d", n);
        // Odd numbers go left and even ones right: Cursor01 is at -60, Cursor02 at +60.
        selectNodes.push_back({name, float(n % 2 == 1 ? -kCursorAnchorX : kCursorAnchorX), 40, "Sub.osb", "Cursor"});
    }
    labels.push_back({"Layout_PopUp_Select", kWidgetLoopLength, selectNodes});

    // The press animations have the short length of the in and out animations, not that of a loop.
    for (const char* name : {"Cursor_UpDown_Push", "Cursor_LR_Push", "Cursor_Push", "Cursor_Copy_Push",
                             "Cursor_Delete_Push"}) {
        labels.push_back({name, kInOutLength, {}});
    }
}

cResStringTable::SPtr makeTextTable(const char* name, const nlohmann::json& texts) {
    std::string error;
    std::optional<std::vector<uint8_t>> bytes = qordata::buildTtbTable({{"texts", texts}}, error);
    // The check is a non-fatal one because gtest's ASSERT macros need a function that returns
    // void. On failure the error text is reported and the caller still gets a table, only without
    // texts, so it need not test for null.
    EXPECT_TRUE(bytes.has_value()) << error;
    cResStringTable::SPtr table(new cResStringTable(name));
    if (!bytes) return table;
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(uint32_t(bytes->size())));
    std::memcpy(buffer->data, bytes->data(), bytes->size());
    table->setTable(buffer.get());
    return table;
}

// The font engine is created before the application object and, in the destructor, released after
// it.
HudEnvironment::HudEnvironment() : fonts(std::make_unique<QorSFontEng>()), app(std::make_unique<sApplication>()) {
    app->localParams->languageKind = 0;
    app->localParams->fallbackLanguage = -1;
    for (const char* name : {"BMPFont.bfb", "BMPFont2.bfb"}) {
        // Both fonts come from the same standard plan and differ in name alone, so text measures
        // the same in either.
        textfonts::BitmapFontPlan plan = textfonts::standardBitmapFont();
        plan.name = name;
        bitmapFonts.push_back(textfonts::makeBitmapFont(plan));
    }
}

// create() has to run before instance() is used. The slot is reset before it is handed out,
// because the table of slots is not part of this object and may hold an earlier test's values. The
// reference returned points into that table.
GameData::cGameData& HudEnvironment::useSlot() {
    SystemData::cSystemData::create();
    SystemData::cSystemData::instance()->params().currentSlot = 0;
    GameData::cGameData& slot = GameData::gameDataTable().entries[0];
    slot.reset(0);
    h.loadSequenceDescription("Sub.osb", hudSprites());
    return slot;
}

// The step after clearLayers() lets the cleared works go while the system data, text tables and
// fonts still exist. Slot 0 is reset for the next test. The harness h is the first member
// declared, so it is destroyed after everything released here.
HudEnvironment::~HudEnvironment() {
    h.clearLayers();
    h.step();
    SystemData::cSystemData::destroy();
    GameData::gameDataTable().entries[0].reset(0);
    tables.clear();
    bitmapFonts.clear();
    app.reset();
    fonts.reset();
}

} // namespace hudtest
