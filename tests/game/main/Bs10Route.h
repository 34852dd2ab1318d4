#pragma once
// What the route runs through boss 10's room share: the walk into its fight, the keys that strike
// its eyes and its heart (at their full life, or with the allowance that the boss rush still
// takes), the finale's slash, and the scenes of the ending that follows, each looked at, back to
// the title.
#include "tests/game/main/Bs10Fighter.h"
#include "tests/game/main/ProgramRun.h"

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

class cPlWork;
namespace Bs10 {
class cBs10Body;
}
namespace EventBoss {
class cEvBoss10;
}
class cHitWork;

namespace bs10route {

// Whether the fight is fought at its full life, or with the allowance that lowers the body's and
// each eye's life to a blow once they can be hurt.
enum class Lives { kLowered, kFull };

// The keys of one fight frame. With the allowance: the next eye (or the open heart) struck from a
// step beside it. At full life: the eye fighter's keys, and a character whose life is down to a
// hit's worth switched out (the back switch, else the forward one) for one who has more, so that
// a hit does not end the try (a fallen character starts the play again at the check point, the
// eyes with it).
class Striker {
public:
    Striker(const cPlWork& body, Bs10::cBs10Body& boss, Lives lives = Lives::kLowered)
        : body_(body), boss_(boss), lives_(lives) {}

    std::vector<uint32_t> keys();

private:
    static void jumpAndSlash(unsigned phase, std::vector<uint32_t>& keys);
    void lowerNewEyes();
    const cHitWork* nearestOpenEye() const;
    std::vector<uint32_t> fullLifeKeys();

    const cPlWork& body_;
    Bs10::cBs10Body& boss_;
    Lives lives_;
    EyeFighter fighter_;
    std::set<const void*> lowered_;
    unsigned frame_ = 0;
    unsigned striking_ = 0;
    unsigned switching_ = 0;
};

// Runs until `scene` is on top, then until it has shown `at` frames, and matches that frame.
void pictureScene(programrun::ProgramRun& run, const char* scene, unsigned at, const char* golden);

// From the start floor: right through the doorway until the room's boss line runs (at most
// `walkLimit` frames), then until its battle has begun; the fight (with the allowance, its boss's
// life lowered to a blow), or null with the failure added.
EventBoss::cEvBoss10* walkIntoTheFight(programrun::ProgramRun& run, const cPlWork& body, unsigned walkLimit,
                                       Lives lives = Lives::kLowered);
// The battle fought at full life until it is over, the fight's states noted from its start: each
// try lost (the party out) is walked into again from the check point, a party the last try left
// worn down first given a fresh start with the pause menu's retry (the casual style's lives have
// no end), at most a bound of tries. `fightGolden`, when given, is the first frame with the left
// eyes down. The fight of the try that won, or null with the failure added.
EventBoss::cEvBoss10* strikeDownTheBoss(programrun::ProgramRun& run, EventBoss::cEvBoss10& fight,
                                        std::vector<int32_t>& states, const char* fightGolden, unsigned walkLimit);
// One try struck with the striker until the battle is over (true) or, before it, `out` holds: the
// player's side has lost the fight, and the fight is not looked at again (false).
bool strikeAtTheEyes(programrun::ProgramRun& run, cPlWork& body, EventBoss::cEvBoss10& fight,
                     std::vector<int32_t>& states, const char* fightGolden, const std::function<bool()>& out,
                     Lives lives = Lives::kLowered);
// The finale: the player back in the middle of the view, where he becomes the sword user, who
// charges standing still; the attack key held at the full charge releases the slash, and the fight
// concludes. `lastAttackGolden`, when given, is a frame a while after the release.
void releaseTheFinale(programrun::ProgramRun& run, cPlWork& body, EventBoss::cEvBoss10& fight,
                      std::vector<int32_t>& states, const char* lastAttackGolden);

// The ending that follows the fight: its demo (of `kind`, and of `textKey` when given), the staff
// roll, skipped with the menu key once it has run a while, the epilogue talked through line by
// line, and the announcement, confirmed, back to the title. A null golden leaves its scene
// unpictured; without an epilogue golden the ending has no epilogue, and the scene hands on at
// once.
struct Ending {
    int32_t kind = 0;
    const char* textKey = nullptr;
    unsigned demoPicture = 0;
    const char* demoGolden = nullptr;
    const char* staffRollGolden = nullptr;
    const char* epilogueGolden = nullptr;
    const char* announceGolden = nullptr;
};
void playTheEndingToTheTitle(programrun::ProgramRun& run, const Ending& ending);
// The system file's flags word, as the title left it.
uint32_t systemFlags(const programrun::ProgramFolder& folder);

}  // namespace bs10route
