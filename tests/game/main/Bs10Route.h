#pragma once
// What the route runs through boss 10's room share: the keys that strike its eyes and its heart,
// and the look at each scene of the ending that follows.
#include "tests/game/main/ProgramRun.h"

#include <cstdint>
#include <set>
#include <vector>

class cPlWork;
namespace Bs10 {
class cBs10Body;
}
class cHitWork;

namespace bs10route {

// The keys of one fight frame: the next eye (or the open heart) struck from a step beside it.
class Striker {
public:
    Striker(const cPlWork& body, Bs10::cBs10Body& boss) : body_(body), boss_(boss) {}

    std::vector<uint32_t> keys();

private:
    static void jumpAndSlash(unsigned phase, std::vector<uint32_t>& keys);
    void lowerNewEyes();
    const cHitWork* nearestOpenEye() const;

    const cPlWork& body_;
    Bs10::cBs10Body& boss_;
    std::set<const void*> lowered_;
    unsigned frame_ = 0;
    unsigned striking_ = 0;
};

// Runs until `scene` is on top, then until it has shown `at` frames, and matches that frame.
void pictureScene(programrun::ProgramRun& run, const char* scene, unsigned at, const char* golden);

}  // namespace bs10route
