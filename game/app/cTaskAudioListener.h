#pragma once
// The ear of a scene: turns the position of a sounding object into a volume factor, full inside
// the inner box around the centre and falling off linearly per axis to nothing at the outer box.
// The task has no work of its own each frame; it ends on its first step and keeps answering for
// as long as its scene holds it.
#include "engine/core/QorObjParams.h"
#include "engine/core/QorTask.h"
#include "engine/core/QorVec3.h"
#include "game/framework/links/cListenerLinks.h"
#include "game/framework/links/cWorkLinks.h"

#include <functional>
#include <utility>

class cTaskAudioListener : public QorTask, public QorObjParams {
public:
    using SPtr = QorTSharedPointer<cTaskAudioListener>;

    // Centre and both extents at 0.
    cTaskAudioListener();
    ~cTaskAudioListener() override;
    const QorKEMTypeInfo* getKEMTypeInfo() const override;

    bool main(QorContext& context, Stack& entry) override;

    // The volume factor in [0, 1] of a sound at the position; 0 while an outer extent does not
    // reach beyond its inner one.
    float getAttenuation(const QorVec3& position) const;

    // Hangs the listener's parameters below the scene's and the task under the scene's root.
    void attach(QorTask& root, QorObjParams& sceneParams);

    // While it lives, the framework's positional sounds ask the listener that `current` gives
    // (the current scene's, null without one).
    class cLink final : public cListenerLinks {
    public:
        explicit cLink(std::function<cTaskAudioListener*()> current) : current_(std::move(current)) {}
        bool listenerAttenuation(const QorVec3& position, float& attenuation) const override;

    private:
        std::function<cTaskAudioListener*()> current_;
        cLinkInstall<cListenerLinks> install_{*this};
    };

    QorVec3 centre;
    QorVec3 innerExtents;
    QorVec3 outerExtents;
};
