/*
 * Turns a pointer position into a drop zone, draws the zones, and rebuilds the window tree when a
 * frame is dropped in one. The handler reads the pointer's zone during a refresh, so the pointer
 * must be set before the refresh for the highlight to follow it. Drawing and zoneAt share one
 * table of areas, which keeps the picture and the test in step. A drop enters through dock, which
 * picks the way to build by the target's type; tabs and split bars are put in place first and the
 * dragged pages are added last.
 */
#include "engine/app/QorWndDockingGuide.h"

#include "engine/app/QorSWndEng.h"
#include "engine/app/QorWndButton.h"
#include "engine/app/QorWndDockingFrame.h"
#include "engine/app/QorWndDockingSplitBar.h"
#include "engine/app/QorWndDockingTab.h"
#include "engine/app/QorWndFrame.h"
#include "engine/app/QorWndView.h"
#include "engine/render/QorSceneGraph.h"

namespace {

const QorColor4 kAccent{0.0f, 0.476f, 0.796f, 1.0f};
const QorColor4 kHighlight{0.0f, 0.476f, 0.796f, 0.3f};
const QorColor4 kInner{0.2f, 0.2f, 0.2f, 1.0f};

// Bounds are relative to the target's centre with y growing upwards, and a row's index plus one is
// its zone number, so the rows must keep the order of the Zone enum.
struct ZoneArea {
    float minX, maxX, minY, maxY;
};
// Zones 1 to 5.
constexpr ZoneArea kZones[5] = {
    {-22, 22, -18, 18}, {-86, -42, -18, 18}, {42, 86, -18, 18}, {-22, 22, -82, -46}, {-22, 22, 46, 82},
};

class QorWndGuideHandler : public QorWnd::QorHandler {
public:
    void onAttach(QorWnd* window) override { sprite = new QorWndSprite(window); }
    // A null result keeps the guide out of the hit test, so the search for a docking target sees
    // the window beneath it.
    void hitTest(QorWnd*, const QorVec3&, const QorVec3&, QorWnd*& result) override { result = nullptr; }
    void onRefresh(QorWnd* window) override;
    void onPostUpdate(QorWnd* window) override {
        if (QorSceneGraph* graph = window->nearestSceneGraph()) sprite->moveToLayer(graph, QorSceneGraph::kLayerCount - 1);
    }
    void onDetach(QorWnd*) override { sprite->unlink(); }

    QorWndSprite::SPtr sprite;
};

void QorWndGuideHandler::onRefresh(QorWnd* window) {
    auto* guide = dynamic_cast<QorWndDockingGuide*>(window);
    QorSWndEng* engine = QorSWndEng::instance();
    if (guide == nullptr || engine == nullptr || !sprite) return;
    QorSWndEng::QorPartRect* face = engine->findPart("QorWndPartsFace");
    std::vector<QorWndQuad> quads;
    if (face != nullptr) {
        const float w = guide->width, h = guide->height;
        switch (guide->zone()) {
        case QorWndDockingGuide::kCentre: quads.push_back(QorWndQuad::make(face, 0, 0, w, h, kHighlight)); break;
        // The quads are placed by centre and size: on a guide 400 wide the left half is centred at
        // -100 and 200 wide, which covers -200 to 0.
        case QorWndDockingGuide::kLeft: quads.push_back(QorWndQuad::make(face, -w / 4, 0, w / 2, h, kHighlight)); break;
        case QorWndDockingGuide::kRight: quads.push_back(QorWndQuad::make(face, w / 4, 0, w / 2, h, kHighlight)); break;
        case QorWndDockingGuide::kBottom: quads.push_back(QorWndQuad::make(face, 0, -h / 4, w, h / 2, kHighlight)); break;
        case QorWndDockingGuide::kTop: quads.push_back(QorWndQuad::make(face, 0, h / 4, w, h / 2, kHighlight)); break;
        default: break;
        }
        // Each marker: a block over its zone with a dark inside, and a bar of the accent colour
        // on the side the dragged frame would take.
        for (int z = 0; z < 5; ++z) {
            const ZoneArea& a = kZones[z];
            const float cx = (a.minX + a.maxX) / 2, cy = (a.minY + a.maxY) / 2;
            const float mw = a.maxX - a.minX, mh = a.maxY - a.minY;
            quads.push_back(QorWndQuad::make(face, cx, cy, mw, mh, kAccent));
            // Pushed after the accent block and 8 smaller each way, so a rim 4 wide of the accent
            // colour stays around it: a marker of 44 by 36 gets an inside of 36 by 28.
            quads.push_back(QorWndQuad::make(face, cx, cy, mw - 8, mh - 8, kInner));
            switch (z + 1) {
            // For zone 2 the centre is -64 and the width 44, so the bar is centred at -73 and 14
            // wide. It covers -80 to -66, 2 clear of both the inside's left edge at -82 and the
            // marker's middle.
            case QorWndDockingGuide::kLeft: quads.push_back(QorWndQuad::make(face, cx - mw / 4 + 2, cy, mw / 2 - 8, mh - 16, kAccent)); break;
            case QorWndDockingGuide::kRight: quads.push_back(QorWndQuad::make(face, cx + mw / 4 - 2, cy, mw / 2 - 8, mh - 16, kAccent)); break;
            case QorWndDockingGuide::kBottom: quads.push_back(QorWndQuad::make(face, cx, cy - mh / 4 + 2, mw - 16, mh / 2 - 8, kAccent)); break;
            case QorWndDockingGuide::kTop: quads.push_back(QorWndQuad::make(face, cx, cy + mh / 4 - 2, mw - 16, mh / 2 - 8, kAccent)); break;
            default: quads.push_back(QorWndQuad::make(face, cx, cy, mw - 16, mh - 16, kAccent)); break;
            }
        }
    }
    // Without the part the list is empty and the sprite is still given it.
    sprite->setQuads(quads, engine->atlasTextureSet.get());
}

// Left and right give a vertical bar, and every other zone falls to horizontal, the centre
// included. Callers deal with the centre before they ask.
QorWndSplitBar::Direction directionOf(int32_t zone) {
    return zone == QorWndDockingGuide::kLeft || zone == QorWndDockingGuide::kRight ? QorWndSplitBar::kVertical
                                                                                   : QorWndSplitBar::kHorizontal;
}

// Zones 3 and 5 put the dragged frame second (right or top), zones 2 and 4 first.
bool draggedGoesSecond(int32_t zone) { return zone == QorWndDockingGuide::kRight || zone == QorWndDockingGuide::kTop; }

void stretchWhole(QorWnd& window) {
    window.setHorizontalMargins(0.0f, 0.0f);
    window.setVerticalMargins(0.0f, 0.0f);
}

// A frame dropped on a frame: both become pages of a new docking frame in the target's place.
void dockOnFrame(QorWndFrame* dragged, QorWndFrame* target, int32_t zone) {
    QorSWndEng* engine = QorSWndEng::instance();
    QorVec3 centre;
    if (engine != nullptr && engine->rootWindow != nullptr) {
        // The target's centre is taken in the root window's coordinates, because the new frame has
        // no parent and the target may sit elsewhere in the tree. Without a root the frame is
        // placed at the default vector.
        static_cast<QorWnd*>(engine->rootWindow)->screenToLocal(centre, target->getWorldMatrix().transformCoord(QorVec3()));
    }
    const bool shadow = dragged->contents != nullptr && dragged->contents->shadow;
    auto* docking = new QorWndDockingFrame(nullptr, shadow);
    docking->setRect(centre.x, centre.y, target->width, target->height);
    if (docking->contents->closeButton != nullptr) docking->contents->closeButton->visible = 0;
    QorWndView* client = docking->contents->clientView;
    if (zone == QorWndDockingGuide::kCentre) {
        auto* tab = new QorWndDockingTab(client);
        stretchWhole(*tab);
        tab->addWndFrame(target, nullptr);
        // Added second so that the dragged frame ends up selected, since addWndFrame selects the
        // frame it adds.
        tab->addWndFrame(dragged, nullptr);
        return;
    }
    auto* first = new QorWndDockingTab(client);
    auto* second = new QorWndDockingTab(client);
    // Both tabs must exist before the bar that takes them as its sides. A drop on the right puts
    // the target in the first tab and the dragged frame in the second; a drop on the left does the
    // reverse.
    auto* split = new QorWndDockingSplitBar(client, first, second, directionOf(zone));
    stretchWhole(*split);
    if (draggedGoesSecond(zone)) {
        first->addWndFrame(target, nullptr);
        second->addWndFrame(dragged, nullptr);
    } else {
        first->addWndFrame(dragged, nullptr);
        second->addWndFrame(target, nullptr);
    }
}

// A frame dropped on a side of a tab: a new tab beside it, across a new split bar in its place.
void dockBesideTab(QorWndFrame* dragged, QorWndDockingTab* target, int32_t zone) {
    auto* fresh = new QorWndDockingTab(nullptr);
    const bool second = draggedGoesSecond(zone);
    const QorWndSplitBar::Direction direction = directionOf(zone);
    // Keeps the tab alive while it passes from its old parent to the new split bar.
    QorWnd::SPtr holdTarget(target);
    // Taken before the new split bar lays the tab out as one of its sides.
    const QorWnd::Placement place = target->placement();
    if (auto* outer = dynamic_cast<QorWndDockingSplitBar*>(target->parentWindow)) {
        // The target's side is left null at first: the target must still hold its slot in the
        // outer bar for the test below to tell which slot the new bar takes over. The target moves
        // into the new bar after that.
        auto* split = new QorWndDockingSplitBar(nullptr, second ? nullptr : fresh, second ? fresh : nullptr, direction);
        split->setPlacement(place);
        if (outer->window0 == target) outer->setWindow0(split);
        else outer->setWindow1(split);
        if (second) split->setWindow0(target);
        else split->setWindow1(target);
    } else {
        auto* split = new QorWndDockingSplitBar(target->parentWindow, second ? target : fresh, second ? fresh : target, direction);
        split->setPlacement(place);
    }
    fresh->addWndFrame(dragged, nullptr);
}

} // namespace

QorWndDockingGuide::QorWndDockingGuide(QorWnd* parent) : QorWnd(parent) {
    addHandler(new QorWndGuideHandler());
    notifyRefresh();
}

QorWndDockingGuide::~QorWndDockingGuide() = default;

int32_t QorWndDockingGuide::zoneAt(float x, float y) {
    // Edges count as inside, and the areas do not touch. The point (50, 0) fails zones 1 and 2 and
    // matches zone 3, which runs from 42 to 86, while (30, 0) lies in the gap and gives kNone.
    for (int z = 0; z < 5; ++z) {
        const ZoneArea& a = kZones[z];
        if (a.minX <= x && x <= a.maxX && a.minY <= y && y <= a.maxY) return z + 1;
    }
    return kNone;
}

QorWnd* QorWndDockingGuide::dockingTargetOf(QorWnd* window) {
    for (QorWnd* w = window; w != nullptr; w = w->parentWindow) {
        // Tested before the frame on the way up, so a tab inside a docking frame wins over the
        // frame around it. A frame that refuses docking ends the walk, and the windows above it
        // are not tried.
        if (dynamic_cast<QorWndDockingTab*>(w) != nullptr) return w;
        if (auto* frame = dynamic_cast<QorWndFrame*>(w)) return frame->acceptsDocking ? frame : nullptr;
    }
    return nullptr;
}

void QorWndDockingGuide::dock(QorWndFrame* dragged, QorWnd* target, int32_t zone) {
    if (dragged == nullptr || target == nullptr || zone == kNone || target == dragged) return;
    // Keeps the dragged frame alive until the end of the call: a docking frame is emptied of its
    // pages by the drop and may ask to end during it.
    QorWnd::SPtr hold(dragged);
    if (auto* tab = dynamic_cast<QorWndDockingTab*>(target)) {
        if (zone == kCentre) tab->addWndFrame(dragged, nullptr);
        else dockBesideTab(dragged, tab, zone);
    } else if (auto* frame = dynamic_cast<QorWndFrame*>(target)) {
        dockOnFrame(dragged, frame, zone);
    }
}
