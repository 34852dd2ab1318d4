#pragma once
// The sample stages as a player walks and fights them on the keyboard, written once for each
// stage's own route run and for the episodes that play the stage again: the walks from a stage's
// own start and the blows at its boss, on the casual style. Every fight here meets its boss at
// full life, as a player does (both of the sea creature's forms, the hard one's too), and so does
// the fly of stage 8; a fight lost is walked back into, the boss keeping what the bosses' table
// carries over of its damage. Each `golden`, when given, is the picture its place names, and null
// draws nothing.
#include "tests/game/main/BossFighter.h"
#include "tests/game/main/ProgramRun.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class cPlWork;
namespace Bs06 {
class cBs06;
}
namespace EventBoss {
class cManager;
class cEvBoss07;
}
namespace ItmStd {
class cBody;
}

namespace stagewalk {

using programrun::ProgramRun;

// From where the player stands: right to x (at most `walkLimit` frames), a moment to settle, then
// a jump onto each of the `planks` one-way planks stacked 32 apart over `floor`.
void climbPlanks(ProgramRun& run, cPlWork& body, float x, float floor, int planks, unsigned walkLimit);
// Blows held for half of every period, standing, for `frames` frames.
void strike(ProgramRun& run, unsigned frames);
// The fight's battle states noted while it runs on, until it has ended (at most `limit` frames);
// false when it still runs.
bool followToItsEnd(ProgramRun& run, EventBoss::cManager& fight, std::vector<int32_t>& states, unsigned limit);

// Called once a frame: each player in play whole in the picture (pictureShowsFigure), or the
// frames he was not and the first of them told.
struct PlayersInView {
    unsigned outFrames = 0;
    std::string first;
    void operator()();
};

// Once the play is given (again, after a retry or a lost fight): right from the start point, hopping
// where the walk stands still, until the fight runs again and its battle has begun; false, with
// the failure added, when it does not; false without a failure when the play goes on in another
// stage, whose fights are others (the boss rush's hub), or when the game-over menu waits.
// `eachEntranceFrame`, when given, is called on every frame from the fight's start to its battle.
bool walkBackIntoTheFight(ProgramRun& run, EventBoss::cManager& fight,
                          const std::function<void()>& eachEntranceFrame = {});

// Stage 1: "Start0" on the start floor, up the cloud ladder to the sky way, along it and down onto
// the wyvern room's floor.
inline constexpr float kStageOneStartX = 40.0f;
inline constexpr float kStageOneStartFloor = 32.0f;
void climbToTheSkyWay(ProgramRun& run, cPlWork& body);
void walkTheSkyWay(ProgramRun& run, cPlWork& body);
// From the room's floor: into the boss line, the entrance waited out, and the wyvern's fight
// played out as a player fights it, its breath, arrows and fire dodged and its head struck, a
// lost try walked back into; `halfwayGolden` is the frame its life first stands at half. The
// fight (null, with the failure added, when no boss line came), its battle states, whether the
// picture was taken and how often the fight was lost.
struct WyvernFight {
    EventBoss::cManager* fight = nullptr;
    std::vector<int32_t> states;
    bool halfway = false;
    int tries = 0;
};
WyvernFight fightTheWyvern(ProgramRun& run, cPlWork& body, const char* halfwayGolden);
// What the wyvern's fight asks of a player: its head to strike, and out of its tail arrow's
// warned beam, a bolt's warned column and the floor a fire breath will lay fire on, with no blow
// begun while they warn; hemmed in by fire, the room left beside it.
bossfight::Goal wyvernAim(const cPlWork& body, cHitWork& wyvern);

// Stage 2: right up the long stairs, hopping wherever the walk stands still, until the stage's
// boss event runs; with `struck` given each of the two lanterns on the steps is struck from its
// step first and `struck` told its index. The hops it took.
inline constexpr std::size_t kStairLanterns = 2;
int climbTheStairs(ProgramRun& run, cPlWork& body, const std::function<void(std::size_t)>& struck = {});
// Once the mushroom's fight runs: its battle played out as a player fights it, its spores, gas and
// soldiers dodged and its body struck, a lost try walked back into; `halfwayGolden` is the frame
// after the blow that brings its life to half, the mushroom at the height it fights at. The battle
// states, whether its life came down to half, whether the blow that empties it was seen and how
// often the fight was lost.
struct MushroomFight {
    std::vector<int32_t> states;
    bool halfway = false;
    bool felled = false;
    int tries = 0;
};
MushroomFight fightTheMushroom(ProgramRun& run, EventBoss::cManager& fight, const char* halfwayGolden);

// Stage 3: the cloud planks from the start floor over the start area's wall and the step off the
// top one onto the way; then a cloud ledge's two planks from the way (the lantern's and the
// sub-weapon's), and the walk to where the sword reaches the lantern on the first.
inline constexpr float kStageThreeWayTop = 272.0f;
void climbOntoTheCloudWay(ProgramRun& run, cPlWork& body);
void climbTheLanternLedge(ProgramRun& run, cPlWork& body);
void climbTheWeaponLedge(ProgramRun& run, cPlWork& body);
bool walkToTheLedgeLantern(ProgramRun& run, cPlWork& body);
// Once the digging machine's fight runs: its battle, and jumping slashes at the soldier on its front
// from just beyond the reach of its body, the player keeping clear of its flames, shells and lava
// and running ahead of its rushes, until its life is gone (`struckGolden` the frame after), then
// the fight followed to its end; a fight lost is walked back into from the start point. Every frame
// of each entrance must show the whole of the player (a failure names the first that does not).
// The battle states of the fight won; how often it was lost, or -1 with the failure added.
int fightTheMachine(ProgramRun& run, cPlWork& body, EventBoss::cManager& fight, std::vector<int32_t>& states,
                    const char* struckGolden);

// Stage 4: the plank climb from the start floor level with the way to the ship; along the way
// (each walk right as a player walks it, a jump where something blocks the way, blows while a foe
// stands close ahead; false when a boss's fight begins first): through the walking bones, to
// where the lantern is struck, past the lantern's drop and the sub-weapon, and on into the boss
// line (true once its fight runs).
inline constexpr float kStageFourWayTop = 2400.0f;
void climbToTheShipWay(ProgramRun& run, cPlWork& body);
bool walkThroughTheBones(ProgramRun& run, cPlWork& body);
bool walkToTheWayLantern(ProgramRun& run, cPlWork& body);
bool walkPastTheWayItems(ProgramRun& run, cPlWork& body);
bool walkToTheShip(ProgramRun& run, cPlWork& body);
// Once the sea creature's fight runs: its battle, then slashes at its head from beside it (jumping
// at the first form's), the player stepping aside from what it throws (each shell over its own
// attack boxes, and the breath's shots still to come along the lines of those it has landed),
// jumping the larvae's shots and its wave as it slams into the water, landing between the spots
// where its larvae rise and striking them down once they have come up; the second form, at its
// full life, is fought by the general fighter (BossFighter) at its front head on the deck, with
// the creature's own aim (Bs04Fighter: its head along the path of its swing, its wave, icicles and
// filth rain by their schedules) and within the arena the entrance's wall holds, until the fight
// has played out. At each try's battle the player stands well inside the picture, short of the
// ship's bow, and on every frame the view holds on the arena with the creature in the picture
// (failures added otherwise). A fight lost is walked back into from the retry point and goes on
// from the life the bosses' table carried over: the hard creature of the extra episode, whose
// icicles fall too close together to be stepped aside from and whose waves stand higher and
// longer than a jump clears, is worn down over many tries. `bothFormsGolden` is the frame the second form is first hurtable
// in. The battle states of the last fight, the forms met, the creature's first form's full life
// and the life each try met it at, and how often the fight was lost.
struct CreatureFight {
    std::vector<int32_t> states;
    int forms = 0;
    float fullLife = 0.0f;
    std::vector<float> life;
    int tries = 0;
};
CreatureFight fightTheSeaCreature(ProgramRun& run, cPlWork& body, EventBoss::cManager& fight,
                                  const char* bothFormsGolden);

// Stage 5: the meadow's lantern struck from just left of it until it drops its extra life (a large
// life on the casual style) and that taken walking on (false when none dropped or it was never
// taken); the walk right until `done` (at most `limit` frames), jumping before each gap of the
// broken bridge and the long ascent and wherever a step or a hurdle stops it.
inline constexpr float kStageFiveCorridor = 6656.0f;
inline constexpr float kStageFiveCorridorFloor = 288.0f;
inline constexpr unsigned kStageFiveWalkFrames = 9000;
bool takeTheMeadowLantern(ProgramRun& run, cPlWork& body);
bool walkOverTheGaps(ProgramRun& run, cPlWork& body, const std::function<bool()>& done, unsigned limit);
// Once the lava dragon's fight runs: its battle, and for each of its actions the player on the spots
// that action leaves alone as it runs its course (crossing the holes it breaks, or jumping out of
// one), stepping aside from its tail's shots and slashing at the links that come into reach, until the
// fight has played out (a fight lost is walked back into from the start point); `golden` is a
// frame a while into the first battle. The battle states of the last fight, the dragon's full life
// and each life it was seen at, and how often the fight was lost.
struct DragonFight {
    std::vector<int32_t> states;
    float fullLife = 0.0f;
    std::vector<float> life;
    int tries = 0;
};
DragonFight fightTheDragon(ProgramRun& run, cPlWork& body, EventBoss::cManager& fight, const char* golden);

// Stage 6: the stairs' risers of 32, each jumped when the walk stops against it, and the third
// landing's trench, jumped from its edge; the way at the corridor's height leads into the
// pharaoh's room.
inline constexpr float kStageSixTrenchLanding = 1088.0f;
inline constexpr float kStageSixTrenchTakeOff = 3144.0f;
inline constexpr float kStageSixWayTop = 2208.0f;
// The walk right up the stairs until `done` holds (at most `limit` frames); false when it never
// held.
bool climbUntil(ProgramRun& run, cPlWork& body, const std::function<bool()>& done, unsigned limit);

// A boss fought at its full life as a player fights it (the fighter of BossFighter.h: out of the
// way of what can hurt him, slashes where they reach), from its battle until its fight has played
// out; a fight lost is walked back into from the start point. `battleGolden` is the frame `battlePicture` frames into the battle, `felledGolden` the
// frame after the blow that empties the boss's life; null draws nothing.
struct BossPictures {
    unsigned battlePicture = 0;
    const char* battleGolden = nullptr;
    const char* felledGolden = nullptr;
    // The frame the boss's life first stands at or below `lifeAtMost`.
    const char* lifeGolden = nullptr;
    float lifeAtMost = 0.0f;
};
// The battle states from the battle on, the boss's full life and each life it was seen at, the
// pictures taken, and
// how often the fight was lost (the player out, the next character walking back into it).
struct BossFight {
    std::vector<int32_t> states;
    float fullLife = 0.0f;
    std::vector<float> life;
    int pictures = 0;
    int tries = 0;
};
// `won`, when given, tells a fight that ends without concluding (the boss's fall leads on into
// another fight) from a lost one, once it no longer runs.
BossFight fightItOut(ProgramRun& run, EventBoss::cManager& fight, const BossPictures& pictures, unsigned limit,
                     const bossfight::Aim& aim = bossfight::aimAtTheBoss, const std::function<bool()>& won = {});
// The pharaoh's fight: its missiles' shells, saucers and laser blasts and the reliefs' shots
// dodged, jumping slashes at its body from beside it.
inline constexpr unsigned kPharaohFrames = 12000;
BossFight fightThePharaoh(ProgramRun& run, EventBoss::cManager& fight, const BossPictures& pictures);
// The check point on the way at the corridor's height, a little before the pharaoh's corridor.
inline constexpr float kStageSixCheckPointX = 7700.0f;

// Stage 7: the plank ladder from the start floor and the long jump from its top plank onto the
// way; along the way, a long jump wherever a step stops the walk: the two lanterns struck open
// and walked through, the step with the sword user's second sub-weapon, and the stair to the boss
// door (true once the door's event runs).
inline constexpr float kStageSevenWayFloor = 1072.0f;
inline constexpr float kStageSevenDoorX = 4080.0f;
void climbOntoTheTowerWay(ProgramRun& run, cPlWork& body);
bool walkHopping(ProgramRun& run, const cPlWork& body, const std::function<bool()>& done, unsigned limit);
void strikeTheTowerLanterns(ProgramRun& run, cPlWork& body);
bool walkOverTheStep(ProgramRun& run, cPlWork& body);
bool walkToTheBossDoor(ProgramRun& run, cPlWork& body);
// From the door's event: through the door into the room's own camera area, right into the boss
// line and on until the flyer's battle has begun; the fight, or null with the failure added.
EventBoss::cEvBoss07* enterTheFlyersRoom(ProgramRun& run, cPlWork& body);
// Once the flyer's battle has begun: the flyer fought at its full life until its fight has played
// out, as a player who has watched it fights it: out of the span where it comes down once its
// pose is over, off the floor-level legs of the legion's route (its pose shows the route) while the
// legion marches, out of its camels' way, and slashes at it while it is down.
inline constexpr unsigned kFlyerFrames = 20000;
BossFight fightTheFlyer(ProgramRun& run, EventBoss::cManager& fight, const BossPictures& pictures);
// The check point past the boss door, on the room's floor.
inline constexpr float kStageSevenCheckPointX = 4640.0f;

// Stage 9: "Start0" on the start floor; the lantern over it, struck with a blow from a step short
// of it: the item of `kind` it drops where it hung, or null (with the failure added) when none
// dropped. Then the walk on to a step short of the sub-weapon on the floor, and there `companion`
// switched in, walked over it (it raises his sub-weapon to the second) and the sword user
// switched back.
inline constexpr float kStageNineStartX = 96.0f;
inline constexpr float kStageNineStartFloor = 64.0f;
ItmStd::cBody* strikeTheStartLantern(ProgramRun& run, cPlWork& body, uint32_t kind);
bool walkToTheSubWeapon(ProgramRun& run, cPlWork& body);
void switchInForTheSubWeapon(ProgramRun& run, cPlWork& body, uint32_t companion);
// The sword user switched back in (the switch key backwards, once a character) when another
// character is in play and he has life left.
void switchInTheSwordUser(ProgramRun& run);

}  // namespace stagewalk
