/*
 * Stacks short-lived picture messages above a player. Each message runs by itself from its
 * constructor on: its coroutine climbs towards the height of its row, counts down its life and
 * asks for its own end. The manager's part is to create messages, raise the row of the older ones
 * and forget those that are gone. The row is the link between the two, written by the manager and
 * read by the message every frame.
 */
#include "game/hud/play/HudPopupMessage.h"

#include <algorithm>

#include "engine/core/QorHashName.h"
#include "game/hud/HudParts.h"

namespace HudPopupMessage {

cMessageBase::cMessageBase() {
    switchAction<&cMessageBase::coActionStay>(this);
}

cMessageBase::~cMessageBase() = default;

void cMessageBase::loadPicture(const char* label, const char* iconLabel) {
    createObjSeq("Sub.osb", kPassMessage, 0);
    playObjSeq(hashName(label), 0);
    if (iconLabel == nullptr) return;
    // The item's icon is a picture of its own file, hung on the message's "Item" node.
    QorObjSeq* icon = createObjSeq("Item01.osb", kPassMessage, 1);
    // Without an "Item" node the icon keeps the parent it was created with.
    if (QorObjParams* node = HudParts::nodeParams(*this, 0, hashName("Item"))) icon->QorObjParams::parent = node;
    playObjSeq(hashName(iconLabel), 1);
}

// The target height is worked out again each frame because addMessage can raise row at any time. A
// message resting at y 12 in row 1 gets the target 24 when it moves to row 2, and climbs there by
// one unit per unit of time. From 23.5 with a step of 1, min stops it at 24.
QorCo cMessageBase::coActionStay(QorTask::QorCoArgs&) {
    float remaining = kLifetime;
    for (;;) {
        const float step = getDeltaTime();
        const float top = static_cast<float>(row) * kRowHeight;
        QorVec3 p = getPosition();
        if (p.y < top) {
            p.y = std::min(p.y + step, top);
            setPosition(p);
        }
        // Climbing and lifetime use the same step, so both slow down or speed up with the
        // message's own time.
        remaining -= step;
        if (remaining <= 0.0f) {
            requestEnd();
            break;
        }
        co_await qorNextFrame();
    }
    co_return;
}

cMessageMaxHPUp::cMessageMaxHPUp() { loadPicture("AllMaxHpUp", nullptr); }
cMessageMaxWPUp::cMessageMaxWPUp() { loadPicture("AllMaxWpUp", nullptr); }
cMessageAtkUp::cMessageAtkUp() { loadPicture("AllAtkUp", nullptr); }
cMessageDefUp::cMessageDefUp() { loadPicture("AllDefUp", nullptr); }
cMessageHpRecovery::cMessageHpRecovery() { loadPicture("PrusHp1", "life_S"); }
cMessageWpRecovery::cMessageWpRecovery() { loadPicture("PrusWp1", "MP_S"); }
cMessageGoodFood::cMessageGoodFood() { loadPicture("Good", nullptr); }
cMessageGreatFood::cMessageGreatFood() { loadPicture("Great", nullptr); }

cManager::cManager() = default;

cManager::~cManager() { messages.clear(); }

cMessageBase* cManager::addMessage(uint32_t kind) {
    cMessageBase* message = nullptr;
    switch (kind) {
    case kMaxHpUp: message = new cMessageMaxHPUp(); break;
    case kMaxWpUp: message = new cMessageMaxWPUp(); break;
    case kAtkUp: message = new cMessageAtkUp(); break;
    case kDefUp: message = new cMessageDefUp(); break;
    case kHpRecovery: message = new cMessageHpRecovery(); break;
    case kWpRecovery: message = new cMessageWpRecovery(); break;
    case kGoodFood: message = new cMessageGoodFood(); break;
    case kGreatFood: message = new cMessageGreatFood(); break;
    // An unknown kind leaves before the rows are touched, so the older messages do not move.
    default: return nullptr;
    }
    // Live messages in rows 1 and 2 go to 2 and 3, which leaves row 1 for the new one, added to
    // the list only afterwards. erase already returns the next entry, so the iterator is advanced
    // only in the live branch.
    for (auto it = messages.begin(); it != messages.end();) {
        if (cMessageBase* live = it->get()) {
            ++live->row;
            ++it;
        } else {
            it = messages.erase(it);
        }
    }
    message->layerIndex = layerIndex;
    addChildWork(message, this);
    messages.emplace_back(message);
    return message;
}

// The entries stay in the list. They are dropped by the next addMessage that finds their messages
// gone.
void cManager::clearMessages() {
    for (auto& entry : messages) {
        if (cMessageBase* live = entry.get()) live->requestEnd();
    }
}

}  // namespace HudPopupMessage
