#pragma once
// A small task that a widget hangs below itself (QorTaskNode::addChildComponent) to animate one
// of its parts; it lives until the widget's subtree goes.
#include "engine/core/QorTask.h"

class cTaskComponent : public QorTask {
public:
    using SPtr = QorTSharedPointer<cTaskComponent>;
    cTaskComponent();
    ~cTaskComponent() override;

    // The application's frame step (1.0 while none is installed): what the components' timers
    // move by when no time scale applies.
    static float frameStep();
};
