#pragma once
// A player with no plan: keyboard input from a seeded random generator, one frame at a time,
// biased so that it gets through the menus (mostly "decide", now and then a direction or "cancel")
// and, once a stage plays, mostly runs right, jumping and striking on the way, now and then
// turning back, climbing, talking or pausing. A player who has played for long without coming
// back to the title leaves through the pause menu, as a bored one would, so that an hour visits
// many games and stages (each one loaded and torn down) instead of one. Every pick comes from the generator alone, so a seed
// gives the same keys frame by frame, and on a virtual clock the same run.
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

class SoakPlayer {
public:
    // The keys by what they do, as a player reads them off the control settings: which key of the
    // keyboard that is can change in the options, and the player follows.
    enum class Key : uint8_t { kNone, kUp, kDown, kLeft, kRight, kDecide, kCancel, kPause, kJump, kAttack };

    explicit SoakPlayer(uint32_t seed);

    // Moves the keys on by one frame for the scene on top of the main stack.
    void step(std::string_view scene);
    // The keys held in the coming frame.
    const std::vector<Key>& held() const { return held_; }

private:
    // One key, or none, held for some frames and then let go for some more.
    struct Channel {
        Key code = Key::kNone;
        unsigned holdFrames = 0;
        unsigned restFrames = 0;
    };
    // A weighted choice of a key, and how long it is held and then let go for.
    struct Pick {
        Key code;
        unsigned weight;
    };
    struct Timing {
        unsigned holdLeast, holdMost, restLeast, restMost;
    };

    // A key held for some frames, then let go for some, in a row of them the player knows by heart.
    struct Stroke {
        Key code;
        unsigned holdFrames;
        unsigned restFrames;
    };

    void queueLeave();
    bool stepScript();
    void stepPlay();
    void stepPaused();
    void stepMenu();
    // A spent channel takes a new pick from the table; a running one counts down.
    void advance(Channel& channel, const std::vector<Pick>& picks, const Timing& timing);
    static bool spent(const Channel& channel);
    unsigned between(unsigned least, unsigned most);
    void gather();

    std::mt19937 random_;
    // Play: the walk (right, left, up, down or none), the jump, the blow, and the rare keys
    // (decide for talk, pause). Menus use the walk channel alone.
    Channel walk_;
    Channel jump_;
    Channel attack_;
    Channel rare_;
    std::vector<Key> held_;
    std::string lastScene_;
    // Frames played since the title was last on top.
    unsigned playedSinceTitle_ = 0;
    std::vector<Stroke> script_;
    size_t scriptAt_ = 0;
    Channel scriptKey_;
};
