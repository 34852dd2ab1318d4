#pragma once
// Picture messages that rise over a player when a stat grows or life or weapon points come back.
// The player's manager makes them; each new one starts at the manager's place and pushes the
// older ones up one row; each lives 120 frames of its own time.
#include <cstdint>
#include <list>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "game/framework/work/cHudWork.h"

namespace HudPopupMessage {

enum Kind : uint32_t {
    kMaxHpUp = 0, kMaxWpUp = 1, kAtkUp = 2, kDefUp = 3, kHpRecovery = 4, kWpRecovery = 5, kGoodFood = 6,
    kGreatFood = 7, kKindCount = 8,
};

class cMessageBase : public cHudWork {
public:
    using SPtr = QorTSharedPointer<cMessageBase>;
    static constexpr float kRowHeight = 12.0f;
    static constexpr float kLifetime = 120.0f;

    cMessageBase();
    ~cMessageBase() override;

    // 1 for the newest message.
    uint32_t row = 1;

protected:
    static constexpr uint32_t kPassMessage = 26;
    // Sprite part 0 from "Sub.osb" playing the label; with an icon, part 1 from "Item01.osb" on the
    // part's "Item" node.
    void loadPicture(const char* label, const char* iconLabel);

private:
    QorCo coActionStay(QorTask::QorCoArgs& args);
};

// One class per kind, each only choosing its picture.
class cMessageMaxHPUp : public cMessageBase { public: cMessageMaxHPUp(); };
class cMessageMaxWPUp : public cMessageBase { public: cMessageMaxWPUp(); };
class cMessageAtkUp : public cMessageBase { public: cMessageAtkUp(); };
class cMessageDefUp : public cMessageBase { public: cMessageDefUp(); };
class cMessageHpRecovery : public cMessageBase { public: cMessageHpRecovery(); };
class cMessageWpRecovery : public cMessageBase { public: cMessageWpRecovery(); };
class cMessageGoodFood : public cMessageBase { public: cMessageGoodFood(); };
class cMessageGreatFood : public cMessageBase { public: cMessageGreatFood(); };

class cManager : public cHudWork {
public:
    using SPtr = QorTSharedPointer<cManager>;
    cManager();
    ~cManager() override;

    // Null, adding nothing, for a kind of 8 or more.
    cMessageBase* addMessage(uint32_t kind);
    // Every live message ends at the next step of the tree.
    void clearMessages();

    std::list<QorTWeakPointer<cMessageBase>> messages;
};

}  // namespace HudPopupMessage
