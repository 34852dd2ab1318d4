/*
 * Builds the world the menu tests run in and drives it frame by frame. The constructor selects the
 * slot and registers the title and logo sequences and the popup texts, so a menu can be placed
 * straight afterwards. Input goes from hold or press into the scripted pads, from there into the
 * input records, and is seen by the menus in the step that follows. Sounds pile up in the links
 * until takeSounds empties them.
 */
#include "tests/game/menu/MenuFixture.h"

#include <string>

namespace menutest {

namespace {

nlohmann::json titleSprites() {
    using hudtest::SeqLabel;
    using hudtest::SeqNode;
    std::vector<SeqLabel> labels = {
        {"Layout_Title", kLoopLength,
         {{"SelectMenu00", 0, -44}, {"SelectMenu01", 0, -64}, {"SelectMenu02", 0, -84}, {"Black", 0, 0},
          {"TitleLogo", 0, 48}, {"Copyright", 0, -112}, {"Ver", -206, -112}, {"PressAnyButton", 0, -64}}},
        {"Cursor_Loop", kLoopLength, {{"Up", 0, 14}, {"Down", 0, -14}}},
        {"Black", kLoopLength},
        {"Cursor_Up", kLoopLength},
        {"Cursor_Down", kLoopLength},
        {"Cursor_Up_Push", kInOutLength},
        {"Cursor_Down_Push", kInOutLength},
        // Longer than the second jingle's wait, as the opening logo is.
        {"TitleLogo_In", 200.0f},
        {"TitleLogo", kLoopLength},
        {"TitleLogo_Out", kInOutLength},
    };
    return hudtest::timedSequence(labels);
}

nlohmann::json logoSprites() {
    std::vector<hudtest::SeqLabel> labels;
    // Each logo part needs the three labels of a fade: in, loop and out.
    for (const char* base : {"Logo_Brisel", "Logo_Under"}) {
        labels.push_back({std::string(base) + "_In", kInOutLength});
        labels.push_back({base, kLoopLength});
        labels.push_back({std::string(base) + "_Out", kInOutLength});
    }
    return hudtest::timedSequence(labels);
}

} // namespace

// The inherited h is built before the pads, so the input records they are given already exist.
MenuEnvironment::MenuEnvironment() : pads{cScriptedPad(h.links.input[0]), cScriptedPad(h.links.input[1])} {
    useSlot();
    h.links.hasInputManager = true;
    h.loadSequenceDescription("Title.osb", titleSprites());
    h.loadSequenceDescription("Logo_Brisel_Jp.osb", logoSprites());
    h.loadSequenceDescription("Logo_Brisel_En.osb", logoSprites());
    tables.push_back(hudtest::makeTextTable("CommonText.ttb", {{"COPY_RIGHT", {{"ja", "(C)"}}},
                                                               {"POPUP_YES", {{"ja", "YES"}}},
                                                               {"POPUP_NO", {{"ja", "NO"}}}}));
}

void MenuEnvironment::place(QorWorkBase* work, int32_t layer) {
    h.addToLayer(work, layer);
}

void MenuEnvironment::hold(uint32_t actionBits, float x, float y, int frames, uint32_t player) {
    for (int f = 0; f < frames; ++f) {
        pads[player].hold(actionBits, x, y);
        pads[player].apply();
        // The other pad is applied in each frame too, with whatever it last held. The index 1 -
        // player works only for players 0 and 1.
        pads[1 - player].apply();
        h.step();
    }
}

// Takes an action number, not a bit mask, and costs two frames. The empty second frame releases
// the button, so two calls in a row count as two presses.
void MenuEnvironment::press(uint32_t button, uint32_t player) {
    hold(cScriptedPad::bit(button), 0.0f, 0.0f, 1, player);
    hold(0, 0.0f, 0.0f, 1, player);
}

std::vector<std::pair<uint32_t, uint32_t>> MenuEnvironment::takeSounds() {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    for (const auto& s : h.links.sounds) out.emplace_back(s.cue, s.bank);
    // Emptying the list here is what limits the next call to newer sounds.
    h.links.sounds.clear();
    return out;
}

} // namespace menutest
