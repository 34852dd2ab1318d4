/*
 * Runs the option screen's rows as works whose actions are coroutines. A start function raises the
 * busy flag and switches to the coroutine, which lowers the flag when it is done, so callers
 * follow an action through isBusy. Focus and activity are two more bits of the same word, and the
 * cursors show only while both are set. A button's decide makes a page that the button then runs
 * from opening to end, while a selector's decide writes the edited value to the settings and
 * returns null. Constructors read the shared layout offsets, make the parts and texts, then add
 * the fades and give them their labels.
 */
#include "game/menu/OptionItems.h"

#include "engine/app/QorSFrameWindow.h"
#include "engine/app/cConfig.h"
#include "engine/core/QorHashName.h"
#include "engine/core/QorMatrix.h"
#include "game/app/SystemData.h"
#include "game/app/sApplication.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/menu/MenuLabels.h"
#include "game/menu/MenuParts.h"
#include "game/menu/OptionPages.h"

namespace SubOption {

namespace {

using namespace PaletteAnimLikeFadeComponent;

constexpr uint32_t kItemPass = 2;
constexpr uint32_t kCursorPass = 3;
// The push animations and the window watch run in separate groups, so stopping the first leaves
// the watch running.
constexpr uint32_t kGroupSelet = 96;
constexpr uint32_t kGroupWatch = 1;
constexpr float kValueX = 124.0f;

using MenuParts::SeqLabels;
// Buttons use the key-select labels for their one frame. Selectors use the long labels for the
// name's frame and the short ones for the value's.
constexpr SeqLabels kKeySelectOff{MenuLabels::kKeySelectOffIn, MenuLabels::kKeySelectOffOut, MenuLabels::kKeySelectOff};
constexpr SeqLabels kKeySelectOn{MenuLabels::kKeySelectOnIn, MenuLabels::kKeySelectOnOut, MenuLabels::kKeySelectOn};
constexpr SeqLabels kLongOff{MenuLabels::kChoiceLongOffIn, MenuLabels::kChoiceLongOffOut, MenuLabels::kChoiceLongOff};
constexpr SeqLabels kLongOn{MenuLabels::kChoiceLongOnIn, MenuLabels::kChoiceLongOnOut, MenuLabels::kChoiceLongOn};
constexpr SeqLabels kShortOff{MenuLabels::kChoiceShortOffIn, MenuLabels::kChoiceShortOffOut,
                               MenuLabels::kChoiceShortOff};
constexpr SeqLabels kShortOn{MenuLabels::kChoiceShortOnIn, MenuLabels::kChoiceShortOnOut, MenuLabels::kChoiceShortOn};

// In these three tables the position is the number that the settings hold, so reordering the
// strings would change what a stored value means. In kModes, for example, 0 is windowed and 1 is
// full screen.
constexpr const char* kLanguages[2] = {"LANGUAGE_JAPANESE", "LANGUAGE_ENGLISH"};
constexpr const char* kResolutions[4] = {"RESOLUTION_x1", "RESOLUTION_x2", "RESOLUTION_x3", "RESOLUTION_x4"};
constexpr const char* kModes[2] = {"VIEWINGMODE_WINDOWED", "VIEWINGMODE_FULLSCREEN"};

// A part of "Sub.osb" placed at an offset, mirrored first when asked.
void createPart(cWork& work, uint32_t pass, uint32_t part, const QorVec3& at, bool mirrored) {
    work.createObjSeq(kOptionSprites, pass, part);
    if (QorMatrix* m = work.getObjSeqParams(part)) {
        m->setScaling(mirrored ? QorVec3(-1.0f, 1.0f, 1.0f) : QorVec3(1.0f, 1.0f, 1.0f));
        m->translate(at);
    }
}

void createText(cWork& work, uint32_t key, const char* textKey, const QorVec3& at) {
    // Without a sprite there is nothing to give a table, a string or a place, so the item goes on
    // without this text.
    if (work.createTextSprite(kOptionFont, kOptionTextPass, key) == nullptr) return;
    work.setTextTable(kOptionTable, key);
    work.setTableText(1, 1, textKey, key);
    if (QorMatrix* m = work.getTextParams(key)) m->setTranslation(at);
}

cConfig* config() {
    sApplication* application = sApplication::instance();
    return application != nullptr ? application->config.get() : nullptr;
}

} // namespace

// One set of offsets serves all items. Constructors read it once to place their parts, so a later
// change does not move the items already made.
LayoutOffsets& layoutOffsets() {
    static LayoutOffsets offsets;
    return offsets;
}

void playOptionSound(cWork& work, uint32_t cue) { MenuParts::playSound(work, {cue, Sounds::kBank}); }

// Items.

cHudItemBase::cHudItemBase(int32_t player) {
    createWord1 = player;
    // The item stays hidden until coActionFadeIn shows it.
    visible = 0;
}

cHudItemBase::~cHudItemBase() = default;

void cHudItemBase::startActionFadeIn() {
    // Raised before the coroutine is started, so isBusy does not depend on when the coroutine
    // first runs, and the coroutine's own clearing of the flag comes last.
    flags |= kBusy;
    switchAction<&cHudItemBase::coActionFadeIn>(this);
}

void cHudItemBase::startActionFadeOut() {
    flags |= kBusy;
    switchAction<&cHudItemBase::coActionFadeOut>(this);
}

void cHudItemBase::showCursors(bool shown) {
    setObjSeqVisible(shown, getLeftCursorPart());
    setObjSeqVisible(shown, getRightCursorPart());
}

// The cursors need both kFocused (2) and kActive (4), so each of the four functions that change
// one bit tests the other. From flags 0, activate gives 4 and shows nothing, focus gives 6 and
// shows the cursors, and deactivate gives 2 and hides them again.
void cHudItemBase::setFocusFlag() {
    flags |= kFocused;
    if ((flags & kActive) != 0) showCursors(true);
}

void cHudItemBase::clearFocusFlag() {
    flags &= ~kFocused;
    if ((flags & kActive) != 0) showCursors(false);
}

void cHudItemBase::focus() {
    setFocusFlag();
    // The labels and colours change first, so that the fades started next run with those of the
    // new state.
    applyFocusLabels(true);
    FadeComponent::fadeInAll(fades, true);
}

void cHudItemBase::unfocus() {
    clearFocusFlag();
    applyFocusLabels(false);
    FadeComponent::fadeInAll(fades, true);
}

void cHudItemBase::activate() {
    flags |= kActive;
    if ((flags & kFocused) != 0) showCursors(true);
}

void cHudItemBase::deactivate() {
    flags &= ~kActive;
    if ((flags & kFocused) != 0) showCursors(false);
}

// Plays the cursors' push beside the action that the caller switches to. It raises the busy flag
// but coSelet never lowers it; that is left to the action, so call this before switchAction.
void cHudItemBase::startSelet() {
    flags |= kBusy;
    // Ends a push that is still running, so that two coroutines do not drive the same cursors.
    stopCoroutines(kGroupSelet);
    startCo<&cHudItemBase::coSelet>(this, kGroupSelet);
}

QorCo cHudItemBase::coSelet(QorCoArgs&) {
    playObjSeq(MenuLabels::kCursorPush, getLeftCursorPart());
    playObjSeq(MenuLabels::kCursorPush, getRightCursorPart());
    while (!MenuParts::hasSeqEnded(*this, getLeftCursorPart())) co_await qorNextFrame();
    while (!MenuParts::hasSeqEnded(*this, getRightCursorPart())) co_await qorNextFrame();
    // Both pushes must have ended before the resting animation returns, which keeps the two
    // cursors in step.
    playObjSeq(MenuLabels::kCursor, getLeftCursorPart());
    playObjSeq(MenuLabels::kCursor, getRightCursorPart());
    co_return;
}

QorCo cHudItemBase::coActionFadeIn(QorCoArgs&) {
    // Shown before the fades start, or they would run on a hidden item. The fade-out hides the
    // item only after its fades are done, for the same reason.
    visible = 1;
    FadeComponent::fadeInAll(fades, false);
    while (FadeComponent::isAnyBusy(fades)) co_await qorNextFrame();
    endAction();
    co_return;
}

QorCo cHudItemBase::coActionFadeOut(QorCoArgs&) {
    FadeComponent::fadeOutAll(fades, false);
    while (FadeComponent::isAnyBusy(fades)) co_await qorNextFrame();
    endAction();
    visible = 0;
    co_return;
}

cPalFade* cHudItemBase::addTextFade(uint32_t textKey) { return MenuParts::addTextFade(*this, fades, textKey); }

SeqFadeComponent::cSeqFade* cHudItemBase::addSeqFade(uint32_t part) {
    // The zero labels are placeholders: each constructor calls applyFocusLabels after adding its
    // fades, and that fills in the real ones.
    return MenuParts::addSeqFade(*this, fades, part, 0, 0, 0);
}

// Buttons.

cHudButton::cHudButton(HudTitleGuide::cTitle* titleLine, HudTitleGuide::cGuide* guideLine, int32_t player,
                       const char* nameKey)
    : cHudItemBase(player), title(titleLine), guide(guideLine) {
    const LayoutOffsets& offsets = layoutOffsets();
    createPart(*this, kItemPass, 0, QorVec3(), false);
    playObjSeq(kKeySelectOn.hold, 0);
    createPart(*this, kCursorPass, 1, offsets.buttonLeftCursor, false);
    createPart(*this, kCursorPass, 2, offsets.buttonRightCursor, true);
    for (uint32_t part : {1u, 2u}) {
        // The cursors animate from the start but stay hidden, and they get no fade: only
        // showCursors switches them.
        playObjSeq(MenuLabels::kCursor, part);
        setObjSeqVisible(false, part);
    }
    createText(*this, 0, nameKey, QorVec3());
    frameFade = addSeqFade(0);
    textFade = addTextFade(0);
    // Must come after both fades are stored, since it reaches them through the pointers. Called
    // from a constructor, it runs this class's own version.
    applyFocusLabels(false);
}

cHudButton::~cHudButton() = default;

void cHudButton::applyFocusLabels(bool chosen) {
    MenuParts::setSeqLabels(frameFade.get(), chosen ? kKeySelectOn : kKeySelectOff);
    MenuParts::setTextColours(textFade.get(), chosen);
}

void cHudButton::startActionSelect() {
    startSelet();
    switchAction<&cHudButton::coActionSelect>(this);
}

QorCo cHudButton::coActionSelect(QorCoArgs&) {
    // The derived button chooses which page to make. With no page the action ends at once and the
    // button is free again.
    cHudKeyConfigBase* opened = decide(title.get(), guide.get());
    if (opened == nullptr) {
        endAction();
        co_return;
    }
    // The page stands where the option screen stands, not at the button: the button is one row
    // of the screen and fades out, hidden, while its page is open.
    addChildWork(opened, dynamic_cast<QorObjParams*>(parentNode()));
    page = opened;
    // Opening, selecting and closing run one after another, each waited for through the page's own
    // busy flag. The page pointer is weak and tested at every step, so a page that goes away early
    // lets the rest fall through to endAction instead of leaving the button busy.
    opened->startActionOpen();
    while (page && page->isBusy()) co_await qorNextFrame();
    if (page) page->startActionSelect();
    while (page && page->isBusy()) co_await qorNextFrame();
    if (page) page->startActionClose();
    while (page && page->isBusy()) co_await qorNextFrame();
    if (page) page->requestEnd();
    // Cleared before the button stops being busy, so an idle button never points to a page that
    // was asked to end.
    page = nullptr;
    endAction();
    co_return;
}

cHudKeyboardButton::cHudKeyboardButton(HudTitleGuide::cTitle* titleLine, HudTitleGuide::cGuide* guideLine,
                                       int32_t player)
    : cHudButton(titleLine, guideLine, player, "ITEM_KEYBOARD_MOUSE") {}

cHudKeyConfigBase* cHudKeyboardButton::decide(HudTitleGuide::cTitle* titleLine, HudTitleGuide::cGuide* guideLine) {
    return new cHudKeyConfig(titleLine, guideLine, player());
}

cHudConfigButton::cHudConfigButton(HudTitleGuide::cTitle* titleLine, HudTitleGuide::cGuide* guideLine,
                                   int32_t player)
    : cHudButton(titleLine, guideLine, player, "ITEM_BUTTON_CONFIG") {}

cHudKeyConfigBase* cHudConfigButton::decide(HudTitleGuide::cTitle* titleLine, HudTitleGuide::cGuide* guideLine) {
    return new cHudButtonConfig(titleLine, guideLine, player());
}

// Selectors.

cHudSelector::cHudSelector(int32_t player, const char* nameKey, const char* const* valueKeys, int32_t count,
                           int32_t initialIndex)
    : cHudItemBase(player), values(valueKeys), valueCount(count),
      valueIndex(initialIndex >= 0 && initialIndex < count ? initialIndex : 0) {
    const LayoutOffsets& offsets = layoutOffsets();
    createPart(*this, kItemPass, 0, QorVec3(), false);
    createPart(*this, kItemPass, 1, offsets.selectorValueBox, false);
    createPart(*this, kItemPass, 2, offsets.selectorLeftCursor, false);
    createPart(*this, kItemPass, 3, offsets.selectorRightCursor, true);
    createPart(*this, kItemPass, kLeftArrowPart, offsets.selectorLeftArrow, false);
    createPart(*this, kItemPass, kRightArrowPart, offsets.selectorRightArrow, true);
    for (uint32_t part : {2u, 3u}) playObjSeq(MenuLabels::kCursor, part);
    for (uint32_t part : {kLeftArrowPart, kRightArrowPart}) playObjSeq(MenuLabels::kCursorLR, part);
    // Hides the cursors, 2 and 3, and the arrows, 4 and 5. The loop relies on these numbers being
    // consecutive, with the arrows last.
    for (uint32_t part = 2; part <= kRightArrowPart; ++part) setObjSeqVisible(false, part);
    createText(*this, kNameText, nameKey, QorVec3());
    // The index is in range here, because the initializer turns one outside 0 to count - 1 into 0:
    // with four values, 7 becomes 0. The count must be at least 1 for that entry to exist.
    createText(*this, kValueText, values[valueIndex], QorVec3(kValueX, 0.0f, 0.0f));
    nameFade = addSeqFade(0);
    valueFade = addSeqFade(1);
    textFades[0] = addTextFade(kNameText);
    textFades[1] = addTextFade(kValueText);
    applyFocusLabels(false);
}

cHudSelector::~cHudSelector() = default;

void cHudSelector::applyFocusLabels(bool chosen) {
    MenuParts::setSeqLabels(nameFade.get(), chosen ? kLongOn : kLongOff);
    MenuParts::setSeqLabels(valueFade.get(), chosen ? kShortOn : kShortOff);
    for (auto& fade : textFades) MenuParts::setTextColours(fade.get(), chosen);
}

void cHudSelector::showValue() { setTableText(1, 1, values[valueIndex], kValueText); }

void cHudSelector::setIndex(int32_t index) {
    // An index out of range is ignored and the shown value stays. Nothing is written to the
    // settings here; only decide does that.
    if (index == valueIndex || index < 0 || index >= valueCount) return;
    valueIndex = index;
    showValue();
}

void cHudSelector::startActionSelect() {
    startSelet();
    switchAction<&cHudSelector::coActionSelect>(this);
}

QorCo cHudSelector::coActionSelect(QorCoArgs&) {
    // Kept for Cancel. The edit changes only valueIndex and the text, so putting this back undoes
    // it without touching the settings.
    const int32_t remembered = valueIndex;
    const uint32_t input = uint32_t(player());
    result = kNone;
    // Both ways out of the loop lead to the matching removal at the end, which must use the same
    // input number.
    addWorkToList(this, input);
    setObjSeqVisible(true, kLeftArrowPart);
    setObjSeqVisible(true, kRightArrowPart);
    // The Decide that chose the item is not yet an answer to it.
    co_await qorNextFrame();
    for (;;) {
        // Decide is tested before Cancel and the axis, so it wins when several come in the same
        // frame, and the value taken is the one shown.
        if (isButtonTriggeredForWork(this, kDecideAction, input)) {
            playOptionSound(*this, Sounds::kDecide);
            result = kDecided;
            // The selectors' versions ignore the title and guide and return null, so there is
            // nothing to pass or keep.
            decide(nullptr, nullptr);
            break;
        }
        if (isButtonTriggeredForWork(this, kCancelAction, input)) {
            playOptionSound(*this, Sounds::kCancel);
            result = kCancelled;
            valueIndex = remembered;
            showValue();
            break;
        }
        if (isButtonRepeatForWork(this, kHorizontalAxis, input)) {
            const int32_t axis = int32_t(getStickAxisForWork(this, kHorizontalAxis, input));
            // Adding the count keeps the left side from going negative, as % would otherwise give
            // a negative index. With four values, a step of -1 from 0 gives 3 % 4 = 3, and a step
            // of 1 from 3 gives 8 % 4 = 0.
            valueIndex = (axis + valueIndex + valueCount) % valueCount;
            // The arrow's push runs on its own so that the loop keeps reading input meanwhile. It
            // shares the group of the cursors' push, so the next startSelet stops it if it is
            // still running.
            startCo<&cHudSelector::coActionSelect_Cursor>(this, kGroupSelet,
                                                          axis >= 0 ? kRightArrowPart : kLeftArrowPart);
            showValue();
            playOptionSound(*this, Sounds::kMove);
        }
        co_await qorNextFrame();
    }
    setObjSeqVisible(false, kLeftArrowPart);
    setObjSeqVisible(false, kRightArrowPart);
    endAction();
    removeWorkFromList(this, input);
    co_return;
}

QorCo cHudSelector::coActionSelect_Cursor(QorCoArgscoActionSelect_Cursor& args) {
    playObjSeq(MenuLabels::kCursorLRPush, args.part);
    while (!MenuParts::hasSeqEnded(*this, args.part)) co_await qorNextFrame();
    playObjSeq(MenuLabels::kCursorLR, args.part);
    co_return;
}

// Without system data this gives 0, the first entry of kLanguages.
int32_t cHudLanguageSelector::currentIndex() {
    const SystemData::cSystemData* system = SystemData::cSystemData::instance();
    return system != nullptr && system->params().option.language != 0 ? 1 : 0;
}

cHudLanguageSelector::cHudLanguageSelector(int32_t player)
    : cHudSelector(player, "ITEM_LANGUAGE", kLanguages, 2, currentIndex()) {}

void cHudLanguageSelector::refreshValue() { setIndex(currentIndex()); }

cHudKeyConfigBase* cHudLanguageSelector::decide(HudTitleGuide::cTitle*, HudTitleGuide::cGuide*) {
    if (SystemData::cSystemData* system = SystemData::cSystemData::instance()) system->setLanguage(uint32_t(valueIndex));
    return nullptr;
}

int32_t cHudWindowSizeSelector::currentIndex() {
    const cConfig* settings = config();
    // Without a config the third entry, RESOLUTION_x3, is shown. The stored number is not checked
    // here: the constructor turns a bad one into 0, and setIndex ignores it.
    return settings != nullptr ? settings->resolution : 2;
}

cHudWindowSizeSelector::cHudWindowSizeSelector(int32_t player)
    : cHudSelector(player, "ITEM_RESOLUTION", kResolutions, 4, currentIndex()) {}

void cHudWindowSizeSelector::refreshValue() { setIndex(currentIndex()); }

cHudKeyConfigBase* cHudWindowSizeSelector::decide(HudTitleGuide::cTitle*, HudTitleGuide::cGuide*) {
    cConfig* settings = config();
    if (settings == nullptr) return nullptr;
    settings->resolution = valueIndex;
    // Display 0 is windowed, so choosing a size also leaves full screen. The window mode selector
    // picks that up through its watch once the window reports it.
    settings->display = 0;
    settings->save(cConfig::kSectionDisplay);
    // The settings are changed and saved before the request, so that the new values are in place
    // when the display changes. The instance needs no null check, because config only returns
    // something when there is an application.
    sApplication::instance()->requestDisplayChange();
    return nullptr;
}

int32_t cHudWindowModeSelector::currentIndex() {
    const cConfig* settings = config();
    // Any display value other than 0 counts as full screen, which keeps the index to 0 or 1.
    return settings != nullptr && settings->display != 0 ? 1 : 0;
}

cHudWindowModeSelector::cHudWindowModeSelector(int32_t player)
    : cHudSelector(player, "ITEM_VIEWING_MODE", kModes, 2, currentIndex()) {
    // Started after the base has set the index, which the watch compares with the window's state.
    startCo<&cHudWindowModeSelector::coCheckChangeWindowMode>(this, kGroupWatch);
}

void cHudWindowModeSelector::refreshValue() { setIndex(currentIndex()); }

cHudKeyConfigBase* cHudWindowModeSelector::decide(HudTitleGuide::cTitle*, HudTitleGuide::cGuide*) {
    cConfig* settings = config();
    if (settings == nullptr) return nullptr;
    settings->display = valueIndex;
    settings->save(cConfig::kSectionDisplay);
    sApplication::instance()->requestDisplayChange();
    return nullptr;
}

// Loops for as long as the selector's coroutines live, comparing once a frame. If the selector
// shows 0 and the window reports that it is not windowed, actual is 1, so the text and the
// config's display both become 1. The config is not saved here.
QorCo cHudWindowModeSelector::coCheckChangeWindowMode(QorCoArgs&) {
    for (;;) {
        const QorSFrameWindow* frame = QorSFrameWindow::instance();
        // While the item is busy the window is not followed, or the value being edited would be
        // overwritten on the next frame.
        if (frame != nullptr && !isBusy()) {
            const int32_t actual = frame->getImpl().currentWindowed ? 0 : 1;
            if (actual != valueIndex) {
                setIndex(actual);
                if (cConfig* settings = config()) settings->display = actual;
            }
        }
        co_await qorNextFrame();
    }
}

} // namespace SubOption
