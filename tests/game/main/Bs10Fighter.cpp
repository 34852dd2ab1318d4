#include "tests/game/main/Bs10Fighter.h"

#include "tests/game/main/BossFighter.h"
#include "tests/game/main/ProgramRun.h"

#include "game/boss/bs10/cBs10.h"
#include "game/boss/bs10/cBs10Eye.h"
#include "game/boss/bs10/cBs10Heart.h"
#include "game/boss/bs10/cEshBs10.h"
#include "game/framework/work/cPlWork.h"
#include "game/player/registry/PlayerGameData.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

namespace bs10route {

using namespace programrun;

// File-local: the unity batches put this file beside the route's own.
namespace bs10fighter {

// The sword user as the fighters know him; the top slash is pressed so that its sword is out over
// the top of the jump.
constexpr float kWalk = bossfight::swordUser::kWalkStep;
using bossfight::swordUser::kJumpArc;
constexpr unsigned kJumpFrames = bossfight::swordUser::kJumpFrames;
constexpr unsigned kJumpHeld = 12;
// A jump has left the ground by this many frames after its press.
constexpr unsigned kTakeOff = 2;
constexpr unsigned kSlashHold = bossfight::swordUser::kBlowHolds;
constexpr unsigned kSwordFirst = bossfight::swordUser::kBlowFirst;
constexpr unsigned kSwordLast = bossfight::swordUser::kBlowLast;
constexpr unsigned kTopSlashAt = 10;
constexpr float kSwordAhead = bossfight::swordUser::kSwordAhead;
constexpr float kSwordUp = bossfight::swordUser::kSwordUp;
constexpr float kSwordHalfWidth = bossfight::swordUser::kSwordWidth / 2.0f;
constexpr float kSwordHalfHeight = bossfight::swordUser::kSwordHeight / 2.0f;
// His body over his feet, with a margin that the fighter keeps clear of.
constexpr float kBodyX = -1.0f;
constexpr float kBodyHalfWidth = 6.0f;
constexpr float kBodyBottom = 1.0f;
constexpr float kBodyTop = 23.0f;
constexpr float kBodyMargin = 1.0f;
// The homing shell: its box, its speed (a leg of 96 pixels in 40 frames), its stop before it
// turns, and the stops after which it flies straight on.
constexpr float kShellHalf = 6.0f;
constexpr float kShellSpeed = 96.0f / 40.0f;
constexpr float kLegLength = 96.0f;
constexpr unsigned kLegFrames = 40;
constexpr unsigned kStopFrames = 60;
constexpr unsigned kLastStop = 3;
// A pillar of light still to rise: the column it will fill.
constexpr float kPillarHalfWidth = 20.0f;
constexpr float kPillarHalfHeight = 120.0f;
constexpr unsigned kPillarSign = 55;
// The blink after a hit, which nothing hurts through (a little less than it lasts).
constexpr unsigned kBlinkFrames = 50;
// How far ahead a plan is played, and how long a walk of a plan that stops goes.
constexpr unsigned kHorizon = 40;
constexpr unsigned kShortWalks[] = {6, 14};
// What a plan is worth: a touch costs the more the sooner it comes; each eye struck and each shell
// cut counts; a pixel from the place to strike from costs a little, as do a jump and a slash
// that strikes nothing.
constexpr float kTouchCost = 1000.0f;
constexpr float kStrikeGain = 30.0f;
constexpr float kCutGain = 8.0f;
constexpr float kStrayCost = 0.3f;
constexpr float kJumpCost = 1.0f;
constexpr float kIdleSlashCost = 2.0f;
// The eyes struck from where two of them overlap when they can be (the low and the middle eye of
// a side, so one slash strikes both); the low and middle eyes stand this far from the body.
constexpr float kOuterEyes = 120.0f;
// Where the player waits while nothing can be struck: clear of the javelins' fall, and beside the
// body while it changes form.
constexpr float kClearOfJavelins = 924.0f;
constexpr float kBesideTheChange = 1304.0f;

bool overlaps(float ax, float ay, float ahw, float ahh, float bx, float by, float bhw, float bhh) {
    return std::fabs(ax - bx) < ahw + bhw && std::fabs(ay - by) < ahh + bhh;
}

void eachBossShell(const std::function<void(Bs10::cEshBs10&)>& visit) {
    bossfight::eachInLayer<Bs10::cEshBs10>(Bs10::cEshBs10::kShellLayer, visit);
}

void eachHomingShell(const std::function<void(Bs10::cEshBs10&)>& visit) {
    eachBossShell([&visit](Bs10::cEshBs10& shell) {
        if (shell.kind == Bs10::cEshBs10::kHoming && (shell.hits().flags & cHitWork::kHitActive) != 0) visit(shell);
    });
}

}  // namespace bs10fighter

using namespace bs10fighter;

void EyeFighter::followShells() {
    hazards_.clear();
    std::map<const void*, QorVec3> before;
    std::map<const void*, unsigned> pillars;
    eachBossShell([&](Bs10::cEshBs10& work) {
        if (work.kind == Bs10::cEshBs10::kHoming || work.kind == Bs10::cEshBs10::kJavelin) return;
        const QorVec3 at = work.getPosition();
        before[&work] = at;
        const auto last = hazardsBefore_.find(&work);
        const float stepX = last != hazardsBefore_.end() ? at.x - last->second.x : 0.0f;
        const float stepY = last != hazardsBefore_.end() ? at.y - last->second.y : 0.0f;
        if (work.kind == Bs10::cEshBs10::kPillar && (work.hits().flags & cHitWork::kHitActive) == 0) {
            // Its sign shows where it will rise, and how soon.
            const unsigned seen = pillarsSeen_.emplace(&work, frame_).first->second;
            const unsigned age = frame_ - seen;
            pillars[&work] = seen;
            hazards_.push_back({{at.x, at.y + kPillarHalfHeight, kPillarHalfWidth, kPillarHalfHeight}, 0.0f, 0.0f,
                                kPillarSign > age ? kPillarSign - age : 0u});
            return;
        }
        std::vector<bossfight::Box> boxes;
        bossfight::appendAttackBoxes(work, boxes);
        for (const auto& b : boxes) hazards_.push_back({{b.x, b.y, b.width * 0.5f, b.height * 0.5f}, stepX, stepY, 0u});
    });
    hazardsBefore_ = std::move(before);
    pillarsSeen_ = std::move(pillars);
    for (auto it = shells_.begin(); it != shells_.end();) {
        if (it->second.seen + 1 < frame_) it = shells_.erase(it);
        else ++it;
    }
    eachHomingShell([this](Bs10::cEshBs10& work) {
        const QorVec3 at = work.getPosition();
        auto found = shells_.find(&work);
        if (found == shells_.end()) {
            Shell fresh;
            fresh.at = at;
            fresh.since = frame_;
            fresh.seen = frame_;
            shells_[&work] = fresh;
            return;
        }
        Shell& shell = found->second;
        shell.stepX = at.x - shell.at.x;
        shell.stepY = at.y - shell.at.y;
        const bool still = shell.stepX == 0.0f && shell.stepY == 0.0f;
        if (still != shell.still) {
            shell.still = still;
            shell.since = frame_ - 1;
            if (still) ++shell.stops;
        }
        shell.at = at;
        shell.seen = frame_;
    });
}

void EyeFighter::lookAtTargets(const cPlWork& body, Bs10::cBs10Body& boss) {
    targets_.clear();
    const float x = body.getPosition().x;
    const float bodyX = boss.getPosition().x;
    // The eyes of the player's side (or of the other when his are down), the low and the middle
    // one's overlap first; the open heart once they are all down.
    std::vector<bossfight::Box> sides[2];
    std::vector<bossfight::Box> outer[2];
    std::vector<bossfight::Box> heart;
    for (const auto& child : boss.childList()) {
        auto* part = dynamic_cast<cHitWork*>(child.get());
        if (part == nullptr || part->getHitParams() == nullptr || part->getHitParams()->life <= 0.0f) continue;
        std::vector<bossfight::Box> boxes;
        bossfight::appendHurtBoxes(*part, boxes);
        if (boxes.empty()) continue;
        if (dynamic_cast<Bs10::cBs10Eye*>(part) == nullptr) {
            heart.insert(heart.end(), boxes.begin(), boxes.end());
            continue;
        }
        const float dx = part->getPosition().x - bodyX;
        const int side = dx < 0.0f ? 0 : 1;
        sides[side].push_back(boxes.front());
        if (std::fabs(dx) > kOuterEyes) outer[side].push_back(boxes.front());
    }
    const int near = x < bodyX ? 0 : 1;
    const int side = !sides[near].empty() ? near : 1 - near;
    const auto add = [this](const bossfight::Box& b) {
        targets_.push_back({b.x, b.y, b.width * 0.5f, b.height * 0.5f});
    };
    for (const auto& b : sides[side]) add(b);
    for (const auto& b : heart) add(b);
    if (outer[side].size() == 2) {
        const bossfight::Box& a = outer[side][0];
        const bossfight::Box& b = outer[side][1];
        const float left = std::max(a.x - a.width / 2, b.x - b.width / 2);
        const float right = std::min(a.x + a.width / 2, b.x + b.width / 2);
        standX_ = (left + right) / 2;
    } else if (!sides[side].empty()) {
        standX_ = sides[side].front().x;
    } else if (!heart.empty()) {
        standX_ = heart.front().x;
    }
    // From the near side of the place, a sword's reach back.
    if (!targets_.empty()) standX_ += x < standX_ ? -kSwordAhead : kSwordAhead;
    if (targets_.empty()) {
        restX_ = boss.attackPhase == Bs10::cBs10Body::kPhaseJavelin ? kClearOfJavelins : kBesideTheChange;
    }
}

QorVec3 EyeFighter::feetAt(const Plan& plan, const QorVec3& feet, unsigned t) const {
    // A grounded slash holds him still to its end; a jump keeps the way it took off to its
    // landing; on the ground he walks the plan's way for its frames.
    const unsigned heldFor = slashing_ && slashOnGround_ ? slashAt_ + kSlashHold - std::min(frame_, slashAt_ + kSlashHold) : 0u;
    const bool groundSlash = plan.slashNow && !jumping_ && !plan.jump;
    const unsigned still = std::max(heldFor, groundSlash ? kSlashHold : 0u);
    const unsigned airFor = jumping_ ? jumpAt_ + kJumpFrames - std::min(frame_, jumpAt_ + kJumpFrames)
                                     : (plan.jump ? kJumpFrames : 0u);
    const int airDirection = jumping_ ? jumpDirection_ : plan.direction;
    float x = feet.x;
    unsigned walked = 0;
    for (unsigned k = 1; k <= t; ++k) {
        if (k <= airFor) {
            x += static_cast<float>(airDirection) * kWalk;
        } else if (k > still && walked < plan.walkFrames) {
            x += static_cast<float>(plan.direction) * kWalk;
            ++walked;
        }
    }
    float y = feet.y;
    if (jumping_) {
        const unsigned into = std::min(frame_ - jumpAt_ + t, kJumpFrames);
        const unsigned now = std::min(frame_ - jumpAt_, kJumpFrames);
        y += kJumpArc[into] - kJumpArc[now];
    } else if (plan.jump) {
        y += kJumpArc[std::min(t, kJumpFrames)];
    }
    return QorVec3(x, y, feet.z);
}

bool EyeFighter::swordAt(const Plan& plan, const QorVec3& feetThen, unsigned t, Box& sword) const {
    // The frame (from now) each slash of the plan was or is pressed, and the way it faces.
    struct Press {
        long at;
        float face;
    };
    Press presses[3];
    unsigned count = 0;
    const float turned = plan.direction != 0 ? static_cast<float>(plan.direction) : facing_;
    if (slashing_) presses[count++] = {static_cast<long>(slashAt_) - static_cast<long>(frame_), facing_};
    if (plan.slashNow) presses[count++] = {0, turned};
    if (jumping_ && topSlashDue_) presses[count++] = {static_cast<long>(jumpAt_ + kTopSlashAt) - static_cast<long>(frame_), turned};
    if (plan.jump && plan.slashAtTop) presses[count++] = {static_cast<long>(kTopSlashAt), turned};
    for (unsigned i = 0; i < count; ++i) {
        const long since = static_cast<long>(t) - presses[i].at;
        if (since < static_cast<long>(kSwordFirst) || since > static_cast<long>(kSwordLast)) continue;
        sword = {feetThen.x + presses[i].face * kSwordAhead, feetThen.y + kSwordUp, kSwordHalfWidth, kSwordHalfHeight};
        return true;
    }
    return false;
}

QorVec3 EyeFighter::shellAt(const Shell& shell, unsigned t, const QorVec3& aim) const {
    const unsigned age = frame_ - shell.since;
    if (!shell.still) {
        const unsigned left = shell.stops >= kLastStop ? t : (kLegFrames > age ? kLegFrames - age : 0u);
        const float go = static_cast<float>(std::min(t, left));
        return QorVec3(shell.at.x + shell.stepX * go, shell.at.y + shell.stepY * go, shell.at.z);
    }
    const unsigned turnIn = kStopFrames > age ? kStopFrames - age : 0u;
    if (t <= turnIn) return shell.at;
    const float dx = aim.x - shell.at.x;
    const float dy = aim.y - shell.at.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d <= 0.0f) return shell.at;
    float go = kShellSpeed * static_cast<float>(t - turnIn);
    if (shell.stops < kLastStop) go = std::min(go, kLegLength);
    return QorVec3(shell.at.x + dx / d * go, shell.at.y + dy / d * go, shell.at.z);
}

EyeFighter::Outcome EyeFighter::play(const Plan& plan, const QorVec3& feet) const {
    Outcome outcome;
    std::vector<const Shell*> live;
    std::vector<QorVec3> aims;
    for (const auto& [key, shell] : shells_) {
        live.push_back(&shell);
        // A still shell turns on where the player is when its stop ends.
        const unsigned age = frame_ - shell.since;
        const unsigned turnIn = shell.still && kStopFrames > age ? kStopFrames - age : 0u;
        QorVec3 aim = feetAt(plan, feet, std::min(turnIn, kHorizon));
        aim.x += centre_.x;
        aim.y += centre_.y;
        aims.push_back(aim);
    }
    std::vector<bool> gone(live.size(), false);
    std::vector<bool> struck(targets_.size(), false);
    for (unsigned t = 1; t <= kHorizon; ++t) {
        const QorVec3 f = feetAt(plan, feet, t);
        Box sword;
        const bool out = swordAt(plan, f, t, sword);
        for (size_t i = 0; i < live.size(); ++i) {
            if (gone[i]) continue;
            const QorVec3 s = shellAt(*live[i], t, aims[i]);
            if (out && overlaps(s.x, s.y, kShellHalf, kShellHalf, sword.x, sword.y, sword.halfWidth, sword.halfHeight)) {
                gone[i] = true;
                ++outcome.cut;
                continue;
            }
            const float bodyY = f.y + (kBodyBottom + kBodyTop) * 0.5f;
            const float bodyHalf = (kBodyTop - kBodyBottom) * 0.5f + kBodyMargin;
            if (outcome.touchedAt == 0 && frame_ + t >= blinkUntil_ &&
                overlaps(s.x, s.y, kShellHalf, kShellHalf, f.x + kBodyX, bodyY, kBodyHalfWidth + kBodyMargin, bodyHalf)) {
                outcome.touchedAt = t;
            }
        }
        if (outcome.touchedAt == 0 && frame_ + t >= blinkUntil_) {
            const float bodyY = f.y + (kBodyBottom + kBodyTop) * 0.5f;
            const float bodyHalf = (kBodyTop - kBodyBottom) * 0.5f + kBodyMargin;
            for (const Hazard& h : hazards_) {
                if (t < h.from) continue;
                const float hx = h.box.x + h.stepX * static_cast<float>(t);
                const float hy = h.box.y + h.stepY * static_cast<float>(t);
                if (overlaps(hx, hy, h.box.halfWidth, h.box.halfHeight, f.x + kBodyX, bodyY, kBodyHalfWidth + kBodyMargin, bodyHalf)) {
                    outcome.touchedAt = t;
                    break;
                }
            }
        }
        if (out) {
            for (size_t k = 0; k < targets_.size(); ++k) {
                const Box& b = targets_[k];
                if (!struck[k] && overlaps(b.x, b.y, b.halfWidth, b.halfHeight, sword.x, sword.y, sword.halfWidth, sword.halfHeight)) {
                    struck[k] = true;
                    ++outcome.struck;
                }
            }
        }
        if (t == kHorizon) outcome.endX = f.x;
    }
    return outcome;
}

float EyeFighter::score(const Outcome& outcome, const Plan& plan) const {
    float value = 0.0f;
    if (outcome.touchedAt != 0) value -= kTouchCost * static_cast<float>(kHorizon + 1 - outcome.touchedAt);
    value += kStrikeGain * static_cast<float>(outcome.struck) + kCutGain * static_cast<float>(outcome.cut);
    const float goal = targets_.empty() ? restX_ : standX_;
    value -= kStrayCost * std::fabs(outcome.endX - goal);
    if (plan.jump) value -= kJumpCost;
    if ((plan.slashNow || plan.slashAtTop) && outcome.struck == 0 && outcome.cut == 0) value -= kIdleSlashCost;
    return value;
}

std::vector<uint32_t> EyeFighter::keys(const cPlWork& body, Bs10::cBs10Body& boss) {
    ++frame_;
    followShells();
    lookAtTargets(body, boss);
    const QorVec3 feet = body.getPosition();
    const bool onGround = body.isOnGround();
    facing_ = body.mirrorX();
    centre_ = body.movement().centerOffset;
    const float life = getCurrentCharacterLife(getPlayerCharacter(0));
    if (lastLife_ >= 0.0f && life < lastLife_) blinkUntil_ = frame_ + kBlinkFrames;
    lastLife_ = life;
    // A jump that did not leave the ground (the key was still held from the last) is none; one
    // that has landed is over.
    if (jumping_ && onGround && frame_ > jumpAt_ + kJumpHeld) jumping_ = false;
    if (jumping_ && onGround && frame_ == jumpAt_ + kTakeOff) jumping_ = false;
    if (!jumping_) topSlashDue_ = false;
    slashing_ = slashing_ && frame_ < slashAt_ + kSlashHold;
    std::vector<uint32_t> keys;
    // A grounded slash holds him where he is to its end.
    if (slashing_ && slashOnGround_) return keys;
    if (jumping_ && topSlashDue_ && frame_ == jumpAt_ + kTopSlashAt) {
        topSlashDue_ = false;
        slashing_ = true;
        slashOnGround_ = false;
        slashAt_ = frame_;
        keys.push_back(kAttackCode);
    }
    std::vector<Plan> plans;
    for (int direction : {0, -1, 1}) {
        std::vector<unsigned> walks{kHorizon};
        if (direction != 0) walks.insert(walks.end(), std::begin(kShortWalks), std::end(kShortWalks));
        for (unsigned walk : walks) {
            for (int jump = 0; jump < ((onGround && !jumping_ && !jumpHeld_) ? 2 : 1); ++jump) {
                Plan plan;
                plan.direction = direction;
                plan.walkFrames = direction != 0 ? walk : 0u;
                plan.jump = jump != 0;
                plans.push_back(plan);
                if (!slashing_) {
                    Plan now = plan;
                    now.slashNow = true;
                    plans.push_back(now);
                }
                if (plan.jump) {
                    Plan top = plan;
                    top.slashAtTop = true;
                    plans.push_back(top);
                }
            }
        }
    }
    const Plan* best = nullptr;
    float bestValue = 0.0f;
    for (const Plan& plan : plans) {
        const float value = score(play(plan, feet), plan);
        if (best == nullptr || value > bestValue) {
            best = &plan;
            bestValue = value;
        }
    }
    if (best == nullptr) return keys;
    if (best->direction != 0 && best->walkFrames > 0) keys.push_back(best->direction > 0 ? kRightCode : kLeftCode);
    if (best->jump) {
        jumping_ = true;
        jumpAt_ = frame_;
        jumpDirection_ = best->direction;
        topSlashDue_ = best->slashAtTop;
    }
    jumpHeld_ = jumping_ && frame_ - jumpAt_ < kJumpHeld;
    if (jumpHeld_) keys.push_back(kJumpCode);
    if (best->slashNow) {
        slashing_ = true;
        slashOnGround_ = onGround && !best->jump && !jumping_;
        slashAt_ = frame_;
        keys.push_back(kAttackCode);
    }
    return keys;
}

}  // namespace bs10route
