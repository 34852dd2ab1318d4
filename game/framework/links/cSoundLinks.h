#pragma once
// An observer of every sound effect the game starts, whether or not it is heard. Nothing in the
// program observes them; a test does.
#include <cstdint>

class cSoundLinks {
public:
    virtual void soundStarted(uint32_t cue, uint16_t bank, float volume, float pitch) = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cSoundLinks() = default;
};

class cNullSoundLinks : public cSoundLinks {
public:
    void soundStarted(uint32_t, uint16_t, float, float) override {}
};
