#include "bench/SoakPlayer.h"

namespace {

using Key = SoakPlayer::Key;

constexpr std::string_view kPlayScene = "cSceneMainGame";
constexpr std::string_view kPauseScene = "cScenePauseMenu";

// In play the walk runs right most of the time: a stage is passed that way, and a player who
// only wanders never reaches a boss. Turning back, standing and climbing keep the other paths in.
constexpr unsigned kWalkRight = 70;
constexpr unsigned kWalkLeft = 12;
constexpr unsigned kWalkNone = 8;
constexpr unsigned kWalkClimb = 5;
constexpr unsigned kWalkHoldLeast = 20;
constexpr unsigned kWalkHoldMost = 150;
constexpr unsigned kWalkRestMost = 10;
// A jump held from a frame (a hop) to the longest jump, again and again.
constexpr unsigned kJumpHoldMost = 25;
constexpr unsigned kJumpRestLeast = 5;
constexpr unsigned kJumpRestMost = 60;
// Blows are mostly taps; one in kChargeOneIn is held long, which charges and releases.
constexpr unsigned kTapHoldMost = 4;
constexpr unsigned kChargeHoldLeast = 30;
constexpr unsigned kChargeHoldMost = 90;
constexpr unsigned kChargeOneIn = 8;
constexpr unsigned kAttackRestLeast = 4;
constexpr unsigned kAttackRestMost = 30;
// The rare keys: decide moves a talk on; pause opens the pause menu about once in five minutes of
// play, and through it the other scenes (options, the title) come in.
constexpr unsigned kRareNone = 985;
constexpr unsigned kRareEnter = 10;
constexpr unsigned kRarePause = 4;
constexpr unsigned kRareEscape = 1;
constexpr unsigned kRareRestLeast = 30;
constexpr unsigned kRareRestMost = 120;
// Menus go forwards much more often than back, so that choices chain into a game.
constexpr unsigned kMenuEnter = 45;
constexpr unsigned kMenuDown = 14;
constexpr unsigned kMenuUp = 9;
constexpr unsigned kMenuSide = 8;
constexpr unsigned kMenuEscape = 8;
constexpr unsigned kMenuButton = 4;
constexpr unsigned kMenuHoldMost = 3;
constexpr unsigned kMenuRestLeast = 6;
constexpr unsigned kMenuRestMost = 40;
// The pause menu is left back into play as often as it is used.
constexpr unsigned kPausedResume = 20;
constexpr unsigned kPausedEscape = 20;
constexpr unsigned kPausedEnter = 30;
constexpr unsigned kPausedUp = 10;
constexpr unsigned kPausedDown = 15;
constexpr unsigned kPausedSide = 5;

// Five minutes of play without the title, then the pause menu's last row ("quit"), its question
// answered yes: down three rows, decide, left onto yes, decide; each with time for the menu to move.
constexpr std::string_view kTitleScene = "cSceneTitle";
constexpr unsigned kRestlessFrames = 5 * 60 * 60;
constexpr unsigned kPauseOpens = 90;
constexpr unsigned kRowMoves = 10;
constexpr unsigned kQuestionOpens = 40;
constexpr unsigned kLeaveTakes = 300;
constexpr unsigned kRowsToQuit = 3;

constexpr unsigned kOneFrame = 1;
constexpr unsigned kNoFrames = 0;

} // namespace

SoakPlayer::SoakPlayer(uint32_t seed) : random_(seed) {}

unsigned SoakPlayer::between(unsigned least, unsigned most) {
    return std::uniform_int_distribution<unsigned>(least, most)(random_);
}

bool SoakPlayer::spent(const Channel& channel) { return channel.holdFrames == 0 && channel.restFrames == 0; }

void SoakPlayer::advance(Channel& channel, const std::vector<Pick>& picks, const Timing& timing) {
    if (channel.holdFrames > 0) {
        --channel.holdFrames;
        return;
    }
    if (channel.restFrames > 0) {
        channel.code = Key::kNone;
        --channel.restFrames;
        return;
    }
    unsigned total = 0;
    for (const Pick& pick : picks) total += pick.weight;
    unsigned draw = between(0, total - 1);
    channel.code = Key::kNone;
    for (const Pick& pick : picks) {
        if (draw < pick.weight) {
            channel.code = pick.code;
            break;
        }
        draw -= pick.weight;
    }
    // The frame of the pick is the first held one.
    channel.holdFrames = between(timing.holdLeast, timing.holdMost) - kOneFrame;
    channel.restFrames = between(timing.restLeast, timing.restMost);
}

void SoakPlayer::stepPlay() {
    static const std::vector<Pick> walks = {{Key::kRight, kWalkRight}, {Key::kLeft, kWalkLeft},
                                            {Key::kNone, kWalkNone},      {Key::kUp, kWalkClimb},
                                            {Key::kDown, kWalkClimb}};
    advance(walk_, walks, {kWalkHoldLeast, kWalkHoldMost, kNoFrames, kWalkRestMost});
    advance(jump_, {{Key::kJump, kOneFrame}}, {kOneFrame, kJumpHoldMost, kJumpRestLeast, kJumpRestMost});
    const bool charge = spent(attack_) && between(kOneFrame, kChargeOneIn) == kChargeOneIn;
    advance(attack_, {{Key::kAttack, kOneFrame}},
            charge ? Timing{kChargeHoldLeast, kChargeHoldMost, kAttackRestLeast, kAttackRestMost}
                   : Timing{kOneFrame, kTapHoldMost, kAttackRestLeast, kAttackRestMost});
    static const std::vector<Pick> rare = {
        {Key::kNone, kRareNone}, {Key::kDecide, kRareEnter}, {Key::kPause, kRarePause}, {Key::kCancel, kRareEscape}};
    advance(rare_, rare, {kOneFrame, kOneFrame, kRareRestLeast, kRareRestMost});
}

void SoakPlayer::stepPaused() {
    static const std::vector<Pick> picks = {{Key::kPause, kPausedResume}, {Key::kCancel, kPausedEscape},
                                            {Key::kDecide, kPausedEnter},  {Key::kUp, kPausedUp},
                                            {Key::kDown, kPausedDown},    {Key::kLeft, kPausedSide},
                                            {Key::kRight, kPausedSide}};
    advance(walk_, picks, {kOneFrame, kMenuHoldMost, kMenuRestLeast, kMenuRestMost});
}

void SoakPlayer::stepMenu() {
    static const std::vector<Pick> picks = {
        {Key::kDecide, kMenuEnter},   {Key::kDown, kMenuDown},     {Key::kUp, kMenuUp},
        {Key::kLeft, kMenuSide},     {Key::kRight, kMenuSide},    {Key::kCancel, kMenuEscape},
        {Key::kAttack, kMenuButton}, {Key::kJump, kMenuButton}};
    advance(walk_, picks, {kOneFrame, kMenuHoldMost, kMenuRestLeast, kMenuRestMost});
}

void SoakPlayer::queueLeave() {
    script_.clear();
    script_.push_back({Key::kPause, kOneFrame, kPauseOpens});
    for (unsigned row = 0; row < kRowsToQuit; ++row) script_.push_back({Key::kDown, kOneFrame, kRowMoves});
    script_.push_back({Key::kDecide, kOneFrame, kQuestionOpens});
    script_.push_back({Key::kLeft, kOneFrame, kRowMoves});
    script_.push_back({Key::kDecide, kOneFrame, kLeaveTakes});
    scriptAt_ = 0;
    scriptKey_ = Channel{};
}

bool SoakPlayer::stepScript() {
    if (scriptAt_ >= script_.size() && spent(scriptKey_)) return false;
    if (spent(scriptKey_)) {
        const Stroke& stroke = script_[scriptAt_++];
        scriptKey_ = {stroke.code, stroke.holdFrames - kOneFrame, stroke.restFrames};
    } else if (scriptKey_.holdFrames > 0) {
        --scriptKey_.holdFrames;
    } else {
        scriptKey_.code = Key::kNone;
        --scriptKey_.restFrames;
    }
    held_.clear();
    if (scriptKey_.code != Key::kNone) held_.push_back(scriptKey_.code);
    return true;
}

void SoakPlayer::step(std::string_view scene) {
    if (scene == kTitleScene) playedSinceTitle_ = 0;
    if (scene == kPlayScene && ++playedSinceTitle_ > kRestlessFrames && script_.empty()) {
        // Once: should the way out fail, the count starts again and the player tries later.
        playedSinceTitle_ = 0;
        queueLeave();
    }
    if (stepScript()) return;
    script_.clear();

    enum class Mode { kPlay, kPaused, kMenu };
    const Mode mode = scene == kPlayScene ? Mode::kPlay : scene == kPauseScene ? Mode::kPaused : Mode::kMenu;
    if (scene != lastScene_) {
        // A new screen starts with every key let go: a key still held from the last one would
        // read as held from the start, which no player's first press does.
        walk_ = jump_ = attack_ = rare_ = Channel{};
        lastScene_ = scene;
    }
    switch (mode) {
    case Mode::kPlay:
        stepPlay();
        break;
    case Mode::kPaused:
        stepPaused();
        break;
    case Mode::kMenu:
        stepMenu();
        break;
    }
    gather();
}

void SoakPlayer::gather() {
    held_.clear();
    for (const Channel* channel : {&walk_, &jump_, &attack_, &rare_})
        if (channel->code != Key::kNone) held_.push_back(channel->code);
}
