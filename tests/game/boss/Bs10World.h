/*
 * The constructor loads sprites, map, camera and player; after it a test calls spawn, then furnish
 * if it wants the room's objects, then toBattle. furnish needs the body from spawn, since it
 * places everything relative to the body's position and hands the objects back to it. toBattle
 * drives the appearance through the event's state word, which the test and the body write in turn.
 */
#pragma once
// Boss 10's room for the tests: its sprite files with every body and effect label (each kFrames long) and
// the wing, back, heart and fragment labels, a floor row whose top is y 256, the camera on the room, player 0 on
// the floor, and the body in layer 12. The test plays the boss event: it writes the states the
// event would.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/QorRand.h"
#include "game/boss/bs10/Bs10Labels.h"
#include "game/boss/bs10/cBs10.h"
#include "game/boss/bs10/cBs10RoomLinks.h"
#include "game/boss/bs10/cEffBs10.h"
#include "tests/game/boss/BossWorld.h"

class Bs10World : public BossWorld {
public:
    static constexpr const char* kEffectLabels[] = {
        "javelin_a", "javelin_a_transform", "javelin_b", "javelin_b_transform", "eye_shell", "eye_shell_end",
        "poison", "poison_end", "fire_eff_start", "fire_eff_stay", "fire_eff_shot", "fire_eff_shot_end",
        "fire_eff_end", "ice_eff_start", "ice_eff_stay", "ice_eff_shot", "ice_eff_shot_end", "ice_eff_end",
        "laser_fire_0", "laser_fire_18", "laser_fire_36", "laser_fire_54", "laser_fire_72", "laser_fire_90",
        "laser_ice_0", "laser_ice_18", "laser_ice_36", "laser_ice_54", "laser_ice_72", "laser_ice_90",
        "light_pillar_omen", "light_pillar", "light_pillar_end", "floor_hahen00", "floor_hahen01",
        "javelin_fragment1", "javelin_fragment2", "javelin_fragment3", "javelin_fragment4", "javelin_fragment5",
        "javelin_fragment6", "javelin_fragment7", "javelin_fragment8", "eye_start", "eye_stay", "eye_shot_omen",
        "eye_shot", "eye_dead", "eye_dead_end", "eye_frozen", "eye_frozen1", "warmhole_start", "warmhole_stay",
        "warmhole_end", "poison_smoke", "sofa", "sofa_00", "sofa_01", "sofa_02", "energy_shell_start",
        "energy_shell_stay", "energy_shell_charge", "energy_shell_shot", "dark_energy_wide"};
    static constexpr int kFrames = 10;
    static constexpr float kCameraX = 1024.0f;
    static constexpr float kCameraY = 360.0f;
    static constexpr float kFloorY = 256.0f;
    // Counted from the bottom in cells of 16, so row 15 spans y 240 to 256 and its top is kFloorY;
    // change the two together.
    static constexpr int kFloorRow = 15;
    static constexpr float kBodyX = 1032.0f;
    static constexpr float kBodyY = 296.0f;

    explicit Bs10World(uint32_t seed = 10) {
        // Only the first of the four state words varies, so a given seed starts the same random
        // sequence on each run.
        QorRand::game().setState(seed, 362436069u, 521288629u, 88675123u);
        std::vector<std::pair<const char*, int>> labels;
        for (const cLabelWord& l : Bs10Label::kBodyTable) labels.emplace_back(l.text, kFrames);
        // These labels stand outside kBodyTable, so each is added by name.
        for (const cLabelWord* l : {&Bs10Label::kWing, &Bs10Label::kWingDamage, &Bs10Label::kWingDead,
                                    &Bs10Label::kDeadBack})
            labels.emplace_back(l->text, kFrames);
        for (const char* l : {"glass", "glass_frozen0", "glass_frozen01", "dead_hahen1", "dead_hahen2", "dead_hahen3",
                              "dead_hahen4", "dead_hahen5"})
            labels.emplace_back(l, kFrames);
        loadBossSequence("Bs_20.osb", labels, 96, 160);
        std::vector<std::pair<const char*, int>> effects;
        for (const char* l : kEffectLabels) effects.emplace_back(l, kFrames);
        loadBossSequence("Bs_20_ef.osb", effects, 16, 16);
        cTextMap map;
        map.legend = {{'#', {16, 0}}};
        map.blockChips = 64;
        const int rows = 64;
        map.rows.assign(rows, std::string(160, ' '));
        // The text rows run from top to bottom while kFloorRow counts from the bottom, hence the
        // flip: 64 - 1 - 15 puts the floor at index 48.
        map.rows[rows - 1 - kFloorRow] = std::string(160, '#');
        h.loadMap(map);
        h.setCamera(QorVec3(kCameraX, kCameraY, 0.0f));
        placePlayer(QorVec3(kCameraX - 100.0f, kFloorY, 0.0f));
    }
    // Empties the layers while the inherited world is still whole, before its own destructor runs.
    ~Bs10World() { h.clearLayers(); }

    // Can be called again to move a player. It also sets the player registered and alive, and
    // keeps the center 16 above the feet.
    void placePlayer(const QorVec3& at, uint32_t player = 0) {
        h.links.player[player].registered = true;
        h.links.player[player].alive = true;
        h.links.player[player].position = at;
        h.links.player[player].center = at + QorVec3(0.0f, 16.0f, 0.0f);
    }

    Bs10::cBs10Body::SPtr spawn(QorVec3 at = QorVec3(kBodyX, kBodyY, 0.0f)) {
        Bs10::cBs10Body::SPtr body(new Bs10::cBs10Body(at));
        h.addToLayer(body.get(), Bs10::cBs10Body::kSceneLayer);
        return body;
    }

    // The room as the event furnishes it around the body's label: the exorcist, the sofa and both
    // scaffolds linked to the body (the room links must be installed).
    struct Room {
        // Room holds the works made by the links only weakly, so it does not keep them alive; the
        // sofa, made in furnish itself, is held by a counted pointer.
        QorTWeakPointer<cWork> ally;
        EffBs10::cEffBs10Sofa::SPtr sofa;
        QorTWeakPointer<cWork> right;
        QorTWeakPointer<cWork> left;
    };
    Room furnish(Bs10::cBs10Body& body) {
        // Copied before the step below, so all offsets start from the same point even if the body
        // moves in that frame.
        const QorVec3 l = body.getPosition();
        h.loadSequence("PlPalvena.osb", R"({"cells": [{"size": [16, 16]}],
            "labels": {"demo_Bs010_start_sit": {"length": 10, "nodes": {"body": {"cell": 0}}},
                       "demo_Bs010_start_float": {"length": 10, "nodes": {"body": {"cell": 0}}},
                       "demo_Bs010_end_hold": {"length": 10, "nodes": {"body": {"cell": 0}}}}})");
        // The set holds just the appearance label, laid on the body's own position, and one layer
        // without objects.
        h.loadSet({{"labels", {{{"name", "Bs10Appear0"}, {"x", l.x}, {"y", l.y}, {"flags", 0}}}},
                   {"layers", nlohmann::json::array({{{"name", "COMMON"}, {"objects", nlohmann::json::array()}}})}});
        h.step();
        Bs10::cBs10RoomLinks& links = Bs10::roomLinks();
        Room r;
        // With the default spawn at (1032, 296) the ally stands at y 240, the sofa at y 248, and
        // the scaffolds at x 1200 and 864, both at y 208.
        r.ally = links.createAlly(QorVec3(l.x, l.y - 56.0f, 0.0f));
        r.sofa = new EffBs10::cEffBs10Sofa(QorVec3(l.x, l.y - 48.0f, 0.0f));
        h.addToLayer(r.sofa.get(), EffBs10::kEffectLayer);
        r.right = links.createRoomGimmick(QorVec3(l.x + 168.0f, l.y - 88.0f, 0.0f), 0);
        r.left = links.createRoomGimmick(QorVec3(l.x - 168.0f, l.y - 88.0f, 0.0f), 0);
        // Right comes before left; both have the same type, so the compiler would not notice a
        // swap.
        body.setRoomObjects(r.ally.get(), r.sofa.get(), r.right.get(), r.left.get());
        return r;
    }

    // Plays the event's side of the appearance up to the first attack; false when the body did
    // not answer.
    bool toBattle() {
        // Writes and answers alternate: after kStateAppear the body must bring the state to 2, and
        // after 3 to kStateAppeared, each within 400 frames. On a timeout the state stays where it
        // stuck, which shows the step that failed.
        state() = cBsWork::kStateAppear;
        if (stepUntilState(2, 400) < 0) return false;
        state() = 3;
        if (stepUntilState(cBsWork::kStateAppeared, 400) < 0) return false;
        state() = cBsWork::kStateBattle;
        // The body needs a frame to see the battle state before the test looks at its first
        // attack.
        h.step();
        return true;
    }
};
