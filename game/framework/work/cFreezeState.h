#pragma once
// A hit work's freezing: the ice block that hangs below it while it is frozen, and the table of
// freeze sprites that a hit's sprite index chooses from.
#include <cstdint>

#include "engine/core/QorSharedPointer.h"
#include "game/framework/work/cWork.h"

class cFreezeState {
public:
    // One piece of a work's ice: offset from the work (as seen facing right) and size.
    struct FreezeBox {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };

    struct FreezeSpriteEntry {
        const FreezeBox* freezeBoxes = nullptr;  // read by the ice block
        uint32_t freezeBoxCount = 0;
        uint32_t partKey = 0;
        uint32_t freezeLabel = 0;
        uint32_t blinkLabel = 0;
        uint32_t solidFlags = 0;
        uint8_t makeSolid = 0;
    };

    bool isFrozen() const { return ice.get() != nullptr; }
    // The entry at index; null without a table or past its end.
    const FreezeSpriteEntry* findSprite(uint32_t index) const {
        return sprites != nullptr && index < spriteCount ? &sprites[index] : nullptr;
    }

    QorTWeakPointer<cWork> ice;  // set while frozen
    const FreezeSpriteEntry* sprites = nullptr;
    uint32_t spriteCount = 0;  // a sprite index past it starts no freeze
};
