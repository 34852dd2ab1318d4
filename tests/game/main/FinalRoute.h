#pragma once
// The final episode's last stretch as a player plays it, on the keyboard alone: a slot saved at the
// base camp (with the route's seven stages cleared, or by a sword user who sets off alone) is
// continued through the title and the file select into the camp; the player walks from the camp's
// start to the alchemist, answers her question "yes" and the craft takes off; the ship flies the
// shooting stage by keys to its boss, fights it at its full life, and the game goes on to stage 11.
#include "tests/game/main/ProgramRun.h"

#include <cstdint>
#include <functional>
#include <vector>

class cPlWork;
class cShootingEnemy12;
namespace EventBoss {
class cEvBossFinal;
class cEvBoss11;
}  // namespace EventBoss

namespace finalroute {

// The base camp's stage, where the stretch's slots are saved.
inline constexpr uint32_t kCampStage = 12;
// The camp's start ("Start0"), and the alchemist who sends the party off, to its left.
inline constexpr float kCampStartX = 1800.0f;
inline constexpr float kCampFloor = 272.0f;
inline constexpr float kAlchemistX = 1360.0f;
// The camp's lantern, struck on the way.
inline constexpr float kLanternX = 1600.0f;

// Slot 0 in the final episode, saved at the base camp with the camp-fire talk seen (it plays on
// the episode's first visit to the camp), on the casual style with three lives: with companions
// after the route's seven stages were cleared and every party member joined (flags 64 to 70);
// alone with only the sword user's own stage of the route cleared and no one else joined.
void writeFinalStretchSlot(const programrun::ProgramFolder& folder, bool withCompanions);

// From a prepared folder's start: the slot continued on the casual style and the camp's entry
// waited out, until the player has control on the camp's floor. The first player's body, or null
// with the failure added.
cPlWork* enterTheCamp(programrun::ProgramRun& run);
// From the camp's play: left along the floor, the lantern struck on the way, up to the alchemist,
// whose question is answered "yes" and whose lines are confirmed, until the craft's take-off has
// begun; false (with the failure added) when it does not.
bool departFromTheCamp(programrun::ProgramRun& run, cPlWork& body);
// From the take-off: until the shooting stage's ships have the play.
bool awaitShootingPlay(programrun::ProgramRun& run);
// The first ship flown by keys, firing all the time: low on the screen (under the boss once it is
// there), stepping aside from the enemies, their shells and the map's walls as they come, until
// `done` holds (at most `limit` frames); false when it never held.
bool flyUntil(programrun::ProgramRun& run, const std::function<bool()>& done, unsigned limit);
// The stage boss's body while it lives, and whether its fight has begun.
cShootingEnemy12* stageBoss();
bool bossFightBegun();
// Once the boss's fight has begun: the ship under its head firing until it dies, at its full life,
// and the stage's clear on to stage 11's play (the first player's body once its intro is over, or
// null with the failure added).
cPlWork* beatTheBossIntoStageEleven(programrun::ProgramRun& run);

// The whole stretch, from a prepared folder's start with the slot written, until stage 11's play
// has begun.
void reachStageEleven(programrun::ProgramRun& run);

// Stage 11's final battles. Right into the boss line of `slot` until its battle has begun, the
// other final battle's (`otherSlot`) left unstarted; false, with the failure added, when it does
// not.
bool enterTheFinalBattle(programrun::ProgramRun& run, const cPlWork& body, int32_t slot, int32_t otherSlot,
                         unsigned walkLimit);
// From where the battle left the player: the body's life lowered to a blow (the allowance), then a
// walk to a step left of its root and a slash every little while until the body is dead.
void strikeTheBody(programrun::ProgramRun& run, const cPlWork& body, EventBoss::cEvBossFinal& fight);
// From where the battle left the player: the body fought at its full life, its heads left standing,
// until it is dead; a fight lost (the player out) is walked back into from the start. How often, or
// -1 with the failure added when the body never dies.
int fightTheBody(programrun::ProgramRun& run, EventBoss::cEvBossFinal& fight);
// The fourth battle once its body is dead: its last attack, until the party's power has reached the
// sword user and his charge is full; then the attack key that releases it, the last slash (`golden`
// a few frames into it, when given) and the fight's conclusion. The states noted on the way.
void awaitTheFullCharge(programrun::ProgramRun& run, EventBoss::cEvBoss11& fight, std::vector<int32_t>& states);
void releaseTheLastSlash(programrun::ProgramRun& run, EventBoss::cEvBoss11& fight, std::vector<int32_t>& states,
                         const char* golden);

}  // namespace finalroute
