#pragma once
// The solid boxes of a hit work, by key, each with the works that stood on it this frame.
#include <cstdint>
#include <list>
#include <map>

#include "engine/core/QorObjAdjust.h"
#include "engine/core/QorSharedPointer.h"
#include "game/framework/work/cWork.h"

class cSolidBoxes {
public:
    struct SolidBox {
        QorObjAdjust::SPtr box;
        std::list<QorTWeakPointer<cWork>> riders;  // this frame's hit works
    };

    // Puts box under key. A box of an existing key is replaced and keeps its riders.
    SolidBox& place(uint32_t key, QorObjAdjust::SPtr box);
    void remove(uint32_t key) { boxes.erase(key); }
    // The entry of key; null when there is none.
    SolidBox* find(uint32_t key);
    // Takes rider onto the entry that holds box, once; false when box is none of these.
    bool addRider(const QorObjAdjust& box, cWork& rider);

    std::map<uint32_t, SolidBox> boxes;
};
