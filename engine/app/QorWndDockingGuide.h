#pragma once
// The guide shown over a docking target while a dockable frame is dragged: five drop zones
// (centre, left, right, bottom, top) and a highlight over the area the drop would take. It is
// never hit, so the window under the pointer is the one it covers. This file also holds the
// docking rules that tie a drop to its target: which window is the target, which zone the
// pointer is in, and what a drop there builds.
#include "engine/app/QorWnd.h"
#include "engine/app/QorWndSprite.h"

#include <cstdint>

class QorWndFrame;

class QorWndDockingGuide : public QorWnd {
public:
    enum Zone : int32_t { kNone = 0, kCentre = 1, kLeft = 2, kRight = 3, kBottom = 4, kTop = 5 };

    explicit QorWndDockingGuide(QorWnd* parent);
    ~QorWndDockingGuide() override;

    // The zone of a point relative to the target's centre; zones are tried in order 1 to 5.
    static int32_t zoneAt(float x, float y);
    // The docking target of the window under the pointer: walking up from it, the first docking
    // tab; a frame reached first is the target when it accepts docking, else there is none.
    static QorWnd* dockingTargetOf(QorWnd* window);
    // Docks the dragged frame onto the target in the zone; zone 0 or no target does nothing.
    static void dock(QorWndFrame* dragged, QorWnd* target, int32_t zone);

    int32_t zone() const { return zoneAt(pointer.x, pointer.y); }

    // The pointer relative to the current target.
    QorVec3 pointer;
};
