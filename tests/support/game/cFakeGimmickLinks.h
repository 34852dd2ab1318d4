#pragma once
// The stage gimmicks as a test sets them, answering the framework's links while it lives: a
// freezable cell where the test's question says so; nothing else is there.
#include <functional>

#include "game/framework/links/cGimmickLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cFakeGimmickLinks : public cNullGimmickLinks {
public:
    // Whether a freezable cell lies near a point; none while empty.
    std::function<bool(const QorVec3& position)> freezableCellNear;

    bool isFreezableCellNear(const QorVec3& position) const override {
        return freezableCellNear && freezableCellNear(position);
    }

private:
    cLinkInstall<cGimmickLinks> install_{*this};
};
