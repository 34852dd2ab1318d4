/*
 * Keeps what a work remembers about hits between steps: contacts by attacker, hit counts by
 * source, recent line contacts, and the blink, flash and hit-stop counters. Records are made on
 * first request and dropped by ageRecords.
 */
#include "game/framework/work/cHitState.h"

#include <algorithm>

cHitState::cHitState(QorObject* owner) : params(new HitParam::cHitParams(owner)) {}

cHitState::ContactRecord& cHitState::contactRecordOf(cWork* attacker) {
    for (ContactRecord& r : contactRecords) {
        if (r.attacker.get() == attacker) return r;
    }
    ContactRecord& record = contactRecords.emplace_back();
    record.attacker = attacker;
    return record;
}

cHitState::HitCountRecord& cHitState::hitCountOf(const cWork* source) {
    for (HitCountRecord& r : hitCountRecords) {
        if (r.source == source) return r;
    }
    HitCountRecord& record = hitCountRecords.emplace_back();
    record.source = source;
    return record;
}

void cHitState::keepLineContact(const QorSHitEng::QorContact& pair, uint32_t frame) {
    // Keeps this frame and the one before: at frame 10, contacts of frame 9 stay and those of 8
    // go.
    std::erase_if(lineContacts, [frame](const LineContact& old) { return old.frame + 1 < frame; });
    LineContact& line = lineContacts.emplace_back();
    line.frame = frame;
    line.pair = pair;
    line.damageBox = *pair.selfBox;
    line.attackBox = *pair.otherBox;
    // Turned to the record's own copies, so the contact does not depend on the caller's boxes.
    line.pair.selfBox = &line.damageBox;
    line.pair.otherBox = &line.attackBox;
    line.pair.selfEntry = nullptr;
    line.pair.otherEntry = nullptr;
}

void cHitState::ageRecords(float dt, float maxContactAge) {
    for (auto it = contactRecords.begin(); it != contactRecords.end();) {
        // The touched flag is cleared below, so a contact lasts only if it is marked again before
        // the next call.
        const bool stale = (it->flags & kContactTouched) == 0 || it->age > maxContactAge;
        if (it->attacker.get() == nullptr || stale) {
            it = contactRecords.erase(it);
        } else {
            it->flags &= ~kContactTouched;
            it->age += dt;
            ++it;
        }
    }
    for (auto it = hitCountRecords.begin(); it != hitCountRecords.end();) {
        if (it->timer <= 0.0f) {
            it = hitCountRecords.erase(it);
        } else {
            it->timer -= dt;
            ++it;
        }
    }
}

void cHitState::setAttackEnabled(bool enabled) {
    if (enabled) flags |= kAttack;
    else flags &= static_cast<uint8_t>(~kAttack);
}

bool cHitState::blinkStep() {
    if (!isInvincible()) {
        blinkCounter = 0;
        return true;
    }
    // While invincible, true once every kBlinkPeriod calls.
    blinkCounter = static_cast<uint8_t>((blinkCounter + 1) % kBlinkPeriod);
    return blinkCounter == 0;
}

// True only on the step that reaches 0; a count already at 0 stays there instead of wrapping.
bool cHitState::flashStep() { return flashFrames != 0 && --flashFrames == 0; }

// True once, on the step that ends the stop: from 1.5 with dt 1, first false, then true.
bool cHitState::runDownHitStop(float dt) {
    if (hitStopTimer <= 0.0f) return false;
    hitStopTimer -= dt;
    if (hitStopTimer > 0.0f) return false;
    hitStopTimer = 0.0f;
    return true;
}
