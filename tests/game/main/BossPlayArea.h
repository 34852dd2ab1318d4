#pragma once
// Where a boss's body stands in the picture while it fights: the boxes where the boss and the parts
// it steers take blows and strike (its head, necks and tail; a part it carries hangs below it, one
// that moves in the world stands beside it in its layer) lie, in every column of the picture they
// reach, inside the play area: the 208 rows under the HUD's band, above the picture's bottom edge,
// that the game draws its map and shells into. A body under the band, above the view or below it
// is where no player sees it, and neither the state a test reads nor a golden taken elsewhere in
// the fight shows it. The program runs look every few frames while a fight's battle runs and its
// boss takes blows: where it rests and fights. Its entrance, its death and the phases in which it
// leaves the fight (and takes no blows) may take it anywhere; so may a part that waits wholly out
// of the play area (the wyvern's tail above the picture's corner), and a boss whose battle runs in
// a room the camera is not in. Sideways the view follows the players through a room wider than the
// picture, and a boss they walk away from leaves it by its side.
#include <map>
#include <string>
#include <vector>

namespace EventBoss {
class cManager;
}

namespace bossplayarea {

// The play area around a camera position: the picture's width, and its height without the top
// rows the HUD's band covers; y up.
struct Area {
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
};
Area playAreaAround(float cameraX, float cameraY);

// How far a body's boxes reach below the area and above it (0 where they stay inside).
struct Overflow {
    float below = 0.0f;
    float above = 0.0f;
    bool within(const Overflow& allowed) const { return below <= allowed.below && above <= allowed.above; }
};

// The parts of the sample game's bosses (by class: the boss's own, or a part's it steers) whose
// boxes reach past the play area by their make, how far at most, and why. Every other keeps inside.
struct Allowance {
    const char* part;
    Overflow reach;
    const char* why;
};
const std::vector<Allowance>& allowances();

class Check {
public:
    // The faults of this look not told before: one line for each part of a boss's body that lies
    // further past the play area than its allowance while the battle runs, the first time and
    // whenever it reaches further than it had; with the frame, the boss's class and position, the
    // part's class and the camera's position.
    std::vector<std::string> look(unsigned frame);

private:
    void lookAt(EventBoss::cManager& fight, unsigned frame, std::vector<std::string>& faults);
    std::map<std::string, Overflow> told_;
};

}  // namespace bossplayarea
