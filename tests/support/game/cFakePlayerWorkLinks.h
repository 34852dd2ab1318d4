#pragma once
// The players' item and weapon-shell factories, answering the framework's links while it lives:
// every item is a plain work, kept with its request; a shell comes from the test's factory.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/QorVec3.h"
#include "game/framework/links/cPlayerWorkLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cFakePlayerWorkLinks : public cPlayerWorkLinks {
public:
    // Every pick-up item made through the factory.
    struct Item {
        QorVec3 position;
        uint32_t kind = 0;
        QorWorkBase* work = nullptr;
    };
    std::vector<Item> items;
    // The players' weapon shells (none made while empty).
    std::function<cPshWork*(cPlWork& owner, const QorVec3& position, uint32_t directionFlags, uint32_t character,
                            int32_t word0, int32_t word1, int32_t flag)>
        playerShellFactory;

    QorWorkBase* createItem(const QorVec3& position, uint32_t kind) override;
    cPshWork* createPlayerShell(cPlWork& owner, const QorVec3& position, uint32_t directionFlags, uint32_t character,
                                int32_t word0, int32_t word1, int32_t flag) override {
        return playerShellFactory ? playerShellFactory(owner, position, directionFlags, character, word0, word1, flag)
                                  : nullptr;
    }

private:
    cLinkInstall<cPlayerWorkLinks> install_{*this};
};
