/*
 * Makes the heading and the help line out of one base: a framed sprite and a text, each with its
 * own list of fades. The derived constructors call build with their font, table and frame label,
 * and both parts stay hidden until open. open and close raise kBusy and start a coroutine that
 * drops it once both lists are idle. The guide adds a scrolling child, which is restarted on each
 * new text. Callers can work through create and the free setText without knowing the class.
 */
#include "game/hud/menu/HudTitleGuide.h"

#include "game/framework/talk/cTextPart.h"
#include "game/hud/HudParts.h"
#include "game/hud/PaletteAnimLikeFadeComponent.h"
#include "game/hud/SeqFadeComponent.h"
#include "game/hud/TextScrollComponent.h"
#include "game/hud/cTextSprite.h"

#include <string>

namespace HudTitleGuide {
namespace {

// The text's starting place and the clip share the left edge, so they must change together. The
// box runs from x -176 to -176 + 344 = 168.
const QorVec3 kGuideTextPosition{cGuide::kBoxLeft, 4.0f, 0.0f};
constexpr float kGuideClip[4] = {cGuide::kBoxLeft, -120.0f, cGuide::kBoxWidth, 120.0f};

} // namespace

cBase::cBase(int32_t kind, int32_t priority) {
    createWord0 = kind;
    createWord1 = priority;
}

cBase::~cBase() = default;

// Takes the pass from createWord1, which the base constructor has set by the time a derived
// constructor calls this. Without a text sprite, textFades stays empty and the frame is still
// built.
void cBase::build(const char* font, const char* tableName, const char* frameLabel) {
    using namespace PaletteAnimLikeFadeComponent;
    const uint32_t pass = uint32_t(createWord1);
    QorObjSeq* frame = createObjSeq(HudParts::kSpriteFile, pass, kFramePart);
    setObjSeqVisible(false, kFramePart);
    if (cTextPart* text = createTextSprite(font, pass, kTextPart)) {
        text->setTextVisible(false);
        setTextTable(tableName, kTextPart);
        cPalFade* fade = cPalFade::createWithSettings(&text->textParams(), gPalFadeInFull, gPalFadeOutFull);
        QorTaskNode::addChildComponent(this, fade);
        FadeComponent::appendToList(textFades, fade);
    }
    const std::string loop = frameLabel;
    // The three labels come from one stem: "Guide" gives "Guide_In", "Guide_Out" and the loop
    // "Guide".
    SeqFadeComponent::cSeqFade* fade = SeqFadeComponent::cSeqFade::create(
        frame, HudParts::labelHash(loop + "_In"), HudParts::labelHash(loop + "_Out"), HudParts::labelHash(loop));
    QorTaskNode::addChildComponent(this, fade);
    FadeComponent::appendToList(frameFades, fade);
}

void cBase::setText(const char* text, bool fromTable) {
    // The getters are virtual, so when cGuide::setText calls this version the line still gets the
    // guide's horizontal alignment of 0, not the base's 1.
    const int32_t alignX = int32_t(getAlignX());
    const int32_t alignY = int32_t(getAlignY());
    if (fromTable) setTableText(alignX, alignY, text, kTextPart);
    else setTextAligned(alignX, alignY, text, kTextPart);
}

void cBase::open(bool textOnly) {
    stateFlags |= kBusy;
    switchAction<&cBase::coActionOpen>(this, textOnly);
}

void cBase::close(bool textOnly) {
    stateFlags |= kBusy;
    switchAction<&cBase::coActionClose>(this, textOnly);
}

QorCo cBase::coActionOpen(QorCoArgscoActionOpen& args) {
    // A text-only open neither shows nor fades the frame. The wait below still covers frameFades,
    // so a frame animation left running by an earlier call keeps the widget busy.
    if (!args.textOnly) {
        setObjSeqVisible(true, kFramePart);
        FadeComponent::fadeInAll(frameFades, false);
    }
    setTextVisible(true, kTextPart);
    FadeComponent::fadeInAll(textFades, false);
    while (FadeComponent::isAnyBusy(frameFades)) co_await qorNextFrame();
    while (FadeComponent::isAnyBusy(textFades)) co_await qorNextFrame();
    stateFlags &= ~kBusy;
    co_return;
}

QorCo cBase::coActionClose(QorCoArgscoActionClose& args) {
    if (!args.textOnly) FadeComponent::fadeOutAll(frameFades, false);
    FadeComponent::fadeOutAll(textFades, false);
    while (FadeComponent::isAnyBusy(frameFades)) co_await qorNextFrame();
    while (FadeComponent::isAnyBusy(textFades)) co_await qorNextFrame();
    // The parts are hidden only after both waits, or the fade-out would not be seen. After a
    // text-only close the frame stays visible.
    if (!args.textOnly) setObjSeqVisible(false, kFramePart);
    setTextVisible(false, kTextPart);
    stateFlags &= ~kBusy;
    co_return;
}

cTitle::cTitle(int32_t priority, const char* tableName) : cBase(0, priority) {
    build("BMPFont2.bfb", tableName, "SubTitle");
}

cTitle::~cTitle() = default;

cGuide::cGuide(int32_t priority, const char* tableName) : cBase(1, priority) {
    build("BMPFont.bfb", tableName, "Guide");
    // build has to run first, because it creates the text sprite that is placed here and handed to
    // the ticker.
    if (QorMatrix* place = getTextParams(kTextPart)) place->setTranslation(kGuideTextPosition);
    auto* ticker = new TextScrollComponent::cBody(dynamic_cast<cTextSprite*>(getTextSprite(kTextPart)));
    ticker->setClipRect(kGuideClip, false);
    ticker->setBasePosition(kGuideTextPosition);
    addChild(ticker);
    // The ticker is added as a child and scroll is only a weak pointer to it, which is why setText
    // checks it before use.
    scroll = ticker;
}

cGuide::~cGuide() { scroll = nullptr; }

void cGuide::setText(const char* text, bool fromTable) {
    cBase::setText(text, fromTable);
    // The restart follows the base call so that scrolling begins with the new text already in
    // place.
    if (TextScrollComponent::cBody* ticker = scroll.get()) ticker->restart();
}

// The new widget is attached to nothing here: the caller has to add it to a parent and to handle
// null for an unknown kind.
cBase* create(int32_t kind, int32_t priority, const char* tableName) {
    switch (kind) {
    case 0: return new cTitle(priority, tableName);
    case 1: return new cGuide(priority, tableName);
    default: return nullptr;
    }
}

// A null text leaves the old text showing. An empty string is not null and is passed on.
void setText(cBase* widget, const char* text, bool fromTable) {
    if (widget != nullptr && text != nullptr) widget->setText(text, fromTable);
}

} // namespace HudTitleGuide
