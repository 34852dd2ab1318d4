/*
 * Builds the parts common to the road-map screens and wraps their coroutines. startSetup and
 * startRun each start a private frame coroutine, which calls the virtual coSetup or coRun and sets
 * ready or clears running when it ends. The create steps fill fixed key ranges with sequences,
 * some standing alone and some taken from nodes of the layout, so createLayout has to come before
 * the steps that use its nodes. addFade ties a part to its fade and collects the fades in one
 * list, through which fadeIn and fadeOut drive them together.
 */
#include "game/menu/cSubRoadMapBase.h"

#include "engine/core/QorHashName.h"
#include "game/menu/MenuParts.h"
#include "game/menu/RoadMapTables.h"

#include <cstdio>

namespace {

constexpr const char* kMapFile = "RoadMap.osb";
constexpr const char* kBackgroundFile = "RoadMapBg.osb";
constexpr uint32_t kStripPass = 6;
constexpr uint32_t kBarPass = 6;


} // namespace

cSubRoadMapBase::cSubRoadMapBase() = default;

cSubRoadMapBase::~cSubRoadMapBase() = default;

void cSubRoadMapBase::fadeIn() { FadeComponent::fadeInAll(fades, false); }

void cSubRoadMapBase::fadeOut() { FadeComponent::fadeOutAll(fades, false); }

void cSubRoadMapBase::startRun() {
    // Set before the coroutine starts, so a caller that checks right after startRun sees a run in
    // progress, and a run that ends early cannot have its cleared flag overwritten.
    running = true;
    startCo<&cSubRoadMapBase::coRunFrame>(this, kGroupScreen);
}

// The frame coroutine makes the virtual call, so a derived class overrides coSetup and never has
// to set ready itself.
void cSubRoadMapBase::startSetup() { startCo<&cSubRoadMapBase::coSetupFrame>(this, kGroupScreen); }

SeqFadeComponent::cSeqFade* cSubRoadMapBase::addFade(uint32_t partKey, uint32_t in, uint32_t out, uint32_t idle) {
    QorObjSeq* seq = getObjSeq(partKey);
    // A missing part adds nothing to the list and gives null, which is why the stored fade
    // pointers are tested before use.
    if (seq == nullptr) return nullptr;
    SeqFadeComponent::cSeqFade* fade = SeqFadeComponent::cSeqFade::create(seq, in, out, idle);
    QorTaskNode::addChildComponent(this, fade);
    FadeComponent::appendToList(fades, fade);
    return fade;
}

QorVec3 cSubRoadMapBase::partTranslation(uint32_t partKey) {
    const QorMatrix* m = getObjSeqParams(partKey);
    // The translation sits in the fourth row of the matrix.
    return m != nullptr ? QorVec3{m->m[3][0], m->m[3][1], m->m[3][2]} : QorVec3{};
}

void cSubRoadMapBase::setPartTranslation(uint32_t partKey, const QorVec3& position) {
    if (QorMatrix* m = getObjSeqParams(partKey)) {
        MenuParts::setTranslation(*m, position);
    }
}

QorVec3 cSubRoadMapBase::nodePosition(uint32_t nodeLabel) const {
    QorVec3 out;
    return getObjSeqNodePosition(out, nodeLabel, kLayoutPart);
}

void cSubRoadMapBase::createBackground(bool shown) {
    createObjSeq(kBackgroundFile, 0, kBackgroundPart);
    setObjSeqVisible(shown, kBackgroundPart);
    // Kept apart from the list so that a derived screen can swap the labels later, as cSubRoadMap
    // does for stage 8.
    backgroundFade = addFade(kBackgroundPart, hashNameConst("RoadMap_In"), hashNameConst("RoadMap_Out"),
                             hashNameConst("RoadMap"));
}

void cSubRoadMapBase::createLayout(bool shown) {
    // The later steps take their parts and positions from this sequence by its key.
    createObjSeq(kMapFile, 1, kLayoutPart);
    playObjSeq(hashNameConst("Layout_RoadMap"), kLayoutPart);
    setObjSeqVisible(shown, kLayoutPart);
}

void cSubRoadMapBase::createRoads(bool shown) {
    for (uint32_t i = 0; i < kRoadCount; ++i) {
        // Roads take keys 4 to 11, counted from 0.
        addObjSeqNodePart(kLayoutPart, RoadMapTables::roadLabel(i), kFirstRoadPart + i);
        setObjSeqVisible(shown, kFirstRoadPart + i);
    }
}

void cSubRoadMapBase::createMapIcons(bool shown) {
    for (uint32_t j = 1; j <= kMapCount; ++j) {
        // Icons are numbered from 1, so they take keys 13 to 20; key 12 stays unused and the bar
        // follows at 21.
        addObjSeqNodePart(kLayoutPart, RoadMapTables::numberedLabel("MapIcon%02d", int(j)), kFirstMapIconPart + j);
        setObjSeqVisible(shown, kFirstMapIconPart + j);
    }
}

void cSubRoadMapBase::createBar(bool shown) {
    // The bar stands above the stage maps, not in the layout's pass.
    if (QorObjSeq* bar = addObjSeqNodePart(kLayoutPart, hashNameConst("Bar"), kBarPart)) bar->setRenderPass(kBarPass);
    setObjSeqVisible(shown, kBarPart);
    addFade(kBarPart, hashNameConst("BarUnder_In"), hashNameConst("BarUnder_Out"), hashNameConst("BarUnder"));
    // The bar starts gone: its disappear animation, already at its end.
    if (QorObjSeq::QorPlayer* bar = playObjSeq(hashNameConst("BarUnder_Out"), kBarPart)) bar->seek(bar->length);
}

void cSubRoadMapBase::createStageMaps(bool shown) {
    addObjSeqNodePart(kLayoutPart, hashNameConst("Map01"), kMapOnePart);
    addObjSeqNodePart(kLayoutPart, hashNameConst("Map02"), kMapTwoPart);
    // The two node parts stay hidden whatever the argument says; the maps created below are what
    // the strip shows.
    setObjSeqVisible(false, kMapOnePart);
    setObjSeqVisible(false, kMapTwoPart);
    for (uint32_t n = 1; n <= kMapCount; ++n) {
        const uint32_t key = kFirstMapPart + n - 1;
        createObjSeq(kMapFile, kStripPass, key);
        setObjSeqVisible(shown, key);
        // Stored by n - 1, so map 1 is entry 0 and has key 22, and map 8 is entry 7 with key 29.
        // Derived screens use the entry to relabel a single map.
        mapFades[n - 1] = addFade(key, RoadMapTables::numberedLabel("Map%02d_In", int(n)), RoadMapTables::numberedLabel("Map%02d_Out", int(n)),
                                  RoadMapTables::numberedLabel("Map%02d", int(n)));
    }
}

void cSubRoadMapBase::createSmallIcons(bool shown) {
    addObjSeqNodePart(kLayoutPart, hashNameConst("MapIcon_Small01"), kSmallOnePart);
    addObjSeqNodePart(kLayoutPart, hashNameConst("MapIcon_Small02"), kSmallTwoPart);
    setObjSeqVisible(false, kSmallOnePart);
    setObjSeqVisible(false, kSmallTwoPart);
    // There is one more icon than there are maps: at stage 8 cSubRoadMap needs index 8 for the
    // boss icon. The keys run from 30 to 38, just below the hidden reference parts.
    for (uint32_t n = 0; n < kSmallIconCount; ++n) {
        const uint32_t key = kFirstSmallIconPart + n;
        createObjSeq(kMapFile, kStripPass, key);
        setObjSeqVisible(shown, key);
        smallIconFades[n] = addFade(key, hashNameConst("MapIcon_Small_In"), hashNameConst("MapIcon_Small_Out"),
                                    hashNameConst("MapIcon_Small"));
    }
}

void cSubRoadMapBase::createDemo(bool shown) {
    addObjSeqNodePart(kLayoutPart, hashNameConst("Demo"), kDemoPart);
    setObjSeqVisible(shown, kDemoPart);
}

void cSubRoadMapBase::cacheNodePositions() {
    // These are the parts' own translations, so they must be read after the parts are created and
    // before a screen moves them.
    for (uint32_t i = 0; i < kRoadCount; ++i) roadPositions[i] = partTranslation(kFirstRoadPart + i);
    for (uint32_t j = 1; j <= kMapCount; ++j) mapIconPositions[j] = partTranslation(kFirstMapIconPart + j);
    // Without the layout the anchors keep their zero vectors from construction.
    if (getObjSeq(kLayoutPart) != nullptr) {
        firstAnchor = nodePosition(hashNameConst("Up01"));
        for (uint32_t k = 0; k < kAnchorCount; ++k) {
            const uint32_t label = RoadMapTables::anchorLabel(k);
            // A label of 0 means there is no node for this anchor, and the entry becomes the zero
            // vector.
            anchors[k] = label != 0 ? nodePosition(label) : QorVec3{};
        }
    }
    referencePositions[0] = nodePosition(hashNameConst("Map01"));
    referencePositions[1] = nodePosition(hashNameConst("Map02"));
    referencePositions[2] = nodePosition(hashNameConst("MapIcon_Small01"));
    referencePositions[3] = nodePosition(hashNameConst("MapIcon_Small02"));
}

// The default set-up ends at once, so a screen that does not override it becomes ready without
// building anything.
QorCo cSubRoadMapBase::coSetup(QorCoArgs&) { co_return; }

QorCo cSubRoadMapBase::coRun(QorCoArgs&) { co_return; }

// The closing steps: the bytes the scene waits on follow the most derived coroutines, however
// they end (stopped from outside too), or the scene would wait on them for ever.
QorCo cSubRoadMapBase::coSetupFrame(QorCoArgs&) {
    // Registered before the first wait on the set-up, so it is already in place if the coroutine
    // is stopped halfway.
    auto cleanup = co_await qorCleanup([this] { ready = true; });
    co_await qorCall<&cSubRoadMapBase::coSetup>(this);
    co_return;
}

QorCo cSubRoadMapBase::coRunFrame(QorCoArgs&) {
    // The counterpart of startRun, which sets the flag; a stopped run clears it here even though
    // the rest of coRun is never reached.
    auto cleanup = co_await qorCleanup([this] { running = false; });
    co_await qorCall<&cSubRoadMapBase::coRun>(this);
    co_return;
}
