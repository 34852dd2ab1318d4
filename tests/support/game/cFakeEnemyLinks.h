#pragma once
// The enemy catalogue as a test sets it, answering the framework's links while it lives: its size
// and the factory behind it.
#include <cstdint>
#include <functional>

#include "game/framework/links/cEnemyLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cFakeEnemyLinks : public cEnemyLinks {
public:
    // Empty from the start; nothing is made while the factory is empty.
    uint32_t enemyCatalogue = 0;
    std::function<cEmWork*(uint32_t index, const QorVec3& position, const int32_t (&words)[4], uint32_t label)>
        enemyFactory;

    cEmWork* createEnemyByIndex(uint32_t index, const QorVec3& position, const int32_t (&words)[4],
                                uint32_t label) override {
        if (index >= enemyCatalogue || !enemyFactory) return nullptr;
        return enemyFactory(index, position, words, label);
    }
    uint32_t enemyCatalogueSize() const override { return enemyCatalogue; }

private:
    cLinkInstall<cEnemyLinks> install_{*this};
};
