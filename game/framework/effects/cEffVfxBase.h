#pragma once
// A one-shot effect: plays the sound of its index once, shows the animation of its index from
// the sprite file of its category, and ends in the step after the animation has finished. An
// index or category without an animation ends in its first step. Creation words: category,
// index, render pass, 0.
#include <cstdint>

#include "engine/core/QorVec3.h"
#include "game/framework/work/cEffWork.h"

class cEffVfxBase : public cEffWork {
public:
    using SPtr = QorTSharedPointer<cEffVfxBase>;

    struct SoundId {
        uint32_t label = 0xffffffffu;
        uint16_t bank = 0xffff;
        bool isNone() const { return label == 0xffffffffu && bank == 0xffff; }
    };

    cEffVfxBase(const QorVec3& position, uint32_t direction, int32_t category, int32_t index, int32_t renderPass);

    bool main(QorContext& context, Stack& entry) override;

    // The sprite file of a category; null for none.
    virtual const char* getOsbName(int32_t category);
    // The animation label of an index of this effect's category; 0 for none.
    virtual uint32_t getAnimLabel(int32_t index);
    // All ones for no sound.
    virtual SoundId getSoundId(int32_t index);

    int32_t category() const { return createWord0; }
    int32_t index() const { return createWord1; }

private:
    QorCo coMain(QorTask::QorCoArgs& args);
};
