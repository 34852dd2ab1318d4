#pragma once
// The squares of one-way stairs: inside one, a falling or jumping player does not catch onto
// stairs. The stage event manager keeps the list; each one-way stairs owns its square, so a
// square goes from the list when its gimmick does.
#include <cstddef>
#include <cstdint>
#include <list>

#include "engine/core/QorSharedPointer.h"

namespace GmkStairsOneway {

class cOnewayRect : public QorTSharedInstance<cOnewayRect> {
public:
    using SPtr = QorTSharedPointer<cOnewayRect>;

    cOnewayRect(float x, float y, float w, float h) : centerX(x), centerY(y), width(w), height(h) {}

    float centerX;
    float centerY;
    float width;
    float height;
};

class cOnewayRectManager {
public:
    void add(cOnewayRect* rect);
    // Whether the point lies in a live square (edges included); squares that are gone are
    // dropped on the way.
    bool contains(float x, float y);
    void clear() { rects_.clear(); }
    size_t count() const { return rects_.size(); }

private:
    std::list<QorTWeakPointer<cOnewayRect>> rects_;
};

}  // namespace GmkStairsOneway
