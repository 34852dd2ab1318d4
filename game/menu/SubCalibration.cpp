/*
 * Builds the calibration screen hidden, then runs it as three coroutine actions: fade in, ask for
 * the buttons, fade out. The asking loop walks the step table with stepIndex and collects pad
 * codes in assigned, under the same index. Nothing reaches the settings until the loop ends
 * uncancelled and store() copies the codes over. The caller starts the actions in that order,
 * since the fade in makes the screen visible and the fade out hides it again.
 */
#include "game/menu/SubCalibration.h"

#include "engine/app/QorSInputEng.h"
#include "engine/app/cConfig.h"
#include "engine/core/QorHashName.h"
#include "game/app/sApplication.h"
#include "game/hud/HudParts.h"
#include "game/hud/PaletteAnimLikeFadeComponent.h"
#include "game/menu/MenuParts.h"

#include <algorithm>
#include <iterator>

namespace SubCalibration {

namespace {

constexpr const char* kTable = "Calibration.ttb";
constexpr const char* kFont = "BMPFont.bfb";
constexpr uint32_t kLayoutPass = 1;
constexpr uint32_t kControllerPass = 2;
constexpr uint32_t kTextPass = 3;
constexpr int32_t kWidgetPriority = 2;
constexpr MenuParts::Sound kDecideSound{0x996bd611, 0x8003};
constexpr MenuParts::Sound kCancelSound{0xec19c247, 0x8003};
// Keyboard input codes.
constexpr uint32_t kEnterCode = 27;
constexpr uint32_t kBackspaceCode = 35;
constexpr uint32_t kEscapeCode = 36;

// The row order is the asking order, while the second value is the key the answer is stored under,
// so the two differ: row 0, "Up01", is stored as button 4. Rows can be reordered freely because
// assigned uses the same index, but there must be exactly kStepCount of them; a missing row would
// be zero-filled and have a null textKey.
constexpr PadCalibrationStep kSteps[cSubCalibration::kStepCount] = {
    {hashNameConst("Up01"), 4, "BUTTON_UP"},
    {hashNameConst("Down01"), 6, "BUTTON_DOWN"},
    {hashNameConst("Left01"), 7, "BUTTON_LEFT"},
    {hashNameConst("Right01"), 5, "BUTTON_RIGHT"},
    {hashNameConst("Up02"), 18, "BUTTON_STICK_UP"},
    {hashNameConst("Down02"), 19, "BUTTON_STICK_DOWN"},
    {hashNameConst("Left02"), 16, "BUTTON_STICK_LEFT"},
    {hashNameConst("Right02"), 17, "BUTTON_STICK_RIGHT"},
    {hashNameConst("A"), 0, "BUTTON_A"},
    {hashNameConst("B"), 1, "BUTTON_B"},
    {hashNameConst("X"), 2, "BUTTON_X"},
    {hashNameConst("Y"), 3, "BUTTON_Y"},
    {hashNameConst("LB"), 10, "BUTTON_L1"},
    {hashNameConst("RB"), 11, "BUTTON_R1"},
    {hashNameConst("LT"), 12, "BUTTON_L2"},
    {hashNameConst("RT"), 13, "BUTTON_R2"},
    {hashNameConst("Start"), 9, "BUTTON_START"},
    {hashNameConst("Back"), 8, "BUTTON_BACK"},
};

// True for the one frame in which the input goes down. A held input has a nonzero previous state
// and no longer counts.
bool newlyPressed(const QorInputDevice& device, uint32_t code) {
    return device.current[code] != 0 && device.previous[code] == 0;
}

} // namespace

const PadCalibrationStep (&cSubCalibration::steps())[kStepCount] { return kSteps; }

cSubCalibration::cSubCalibration(int32_t player) {
    using namespace PaletteAnimLikeFadeComponent;
    createWord1 = player;
    std::fill(std::begin(assigned), std::end(assigned), kUnassigned);
    // Stays hidden until coActionFadeIn sets it to 1.
    visible = 0;

    createObjSeq("Sub02.osb", kLayoutPass, kLayoutPart);
    playObjSeq(hashNameConst("Layout_Calibration"), kLayoutPart);
    addObjSeqNodePart(kLayoutPart, hashNameConst("Window"), kWindowPart);
    addObjSeqNodePart(kLayoutPart, hashNameConst("Title"), kTitleNodePart);
    // The node's own picture is hidden because the title widget created below hangs from the same
    // node; the guide node is treated alike.
    setObjSeqVisible(false, kTitleNodePart);
    addObjSeqNodePart(kLayoutPart, hashNameConst("Guide"), kGuideNodePart);
    setObjSeqVisible(false, kGuideNodePart);
    MenuParts::createSeqAtNode(*this, "Calibration.osb", kControllerPass, kControllerPart, kLayoutPart,
                               hashNameConst("Controller"));
    // This text stays without words here, as coActionCalibration writes the button's name into it
    // at each step.
    if (MenuParts::createTextAtNode(*this, kFont, kTextPass, kTextPart, kLayoutPart, hashNameConst("Text01"))) {
        setTextTable(kTable, kTextPart);
    }
    if (MenuParts::createTextAtNode(*this, kFont, kTextPass, kHelpPart, kLayoutPart, hashNameConst("Text02"))) {
        setTextTable(kTable, kHelpPart);
        setTableText(1, 1, "HELP_CALIBRATION", kHelpPart);
    }

    // What is entered in fades moves with fadeInAll and fadeOutAll. The wallpaper, title and guide
    // are not in the list, so they are opened, closed and waited for separately.
    if (QorObjSeq* window = getObjSeq(kWindowPart)) MenuParts::addPalFade(*this, fades, window, gPalFadeInFull, gPalFadeOutFull);
    for (uint32_t text : {kTextPart, kHelpPart}) {
        MenuParts::addPalFade(*this, fades, MenuParts::textParams(*this, text), gPalFadeInFull, gPalFadeOutFull);
    }
    MenuParts::addSeqFade(*this, fades, kControllerPart,
                          MenuParts::seqLabels("Controller_In", "Controller_Out", "Controller"));

    auto* paper = HudWallPaper::createWallPaper(0, 0);
    addChildWork(paper, nullptr);
    wallpaper = paper;
    auto* titleLine = new HudTitleGuide::cTitle(kWidgetPriority, kTable);
    addChildWork(titleLine, HudParts::nodeParams(*this, kLayoutPart, hashNameConst("Title")));
    // Players count from 0: 1 gives the 2P title, every other value the 1P title.
    titleLine->setText(player == 1 ? "CONTROL SETTINGS 2P" : "CONTROL SETTINGS 1P", false);
    title = titleLine;
    auto* guideLine = new HudTitleGuide::cGuide(kWidgetPriority, kTable);
    addChildWork(guideLine, HudParts::nodeParams(*this, kLayoutPart, hashNameConst("Guide")));
    guideLine->setText("GUIDE_CALIBRATION", true);
    guide = guideLine;
}

cSubCalibration::~cSubCalibration() = default;

void cSubCalibration::startFadeIn() { startAction<&cSubCalibration::coActionFadeIn>(this); }

void cSubCalibration::startCalibration() { startAction<&cSubCalibration::coActionCalibration>(this); }

void cSubCalibration::startFadeOut() { startAction<&cSubCalibration::coActionFadeOut>(this); }

// When several keys go down in one frame, Escape wins over Enter and Enter over Backspace.
// Backspace is ignored on the first step, which keeps the unsigned stepIndex from wrapping below
// zero when the loop decrements it.
int32_t cSubCalibration::readKeyboardCommand() const {
    const QorSInputEng* input = QorSInputEng::instance();
    if (input == nullptr) return kNone;
    const QorInputDevice& keyboard = input->device(QorSInputEng::kKeyboardId);
    if (newlyPressed(keyboard, kEscapeCode)) return kCancel;
    if (newlyPressed(keyboard, kEnterCode)) return kSkip;
    if (newlyPressed(keyboard, kBackspaceCode) && stepIndex > 0) return kBack;
    return kNone;
}

// Scans upwards, so if codes 3 and 9 go down in the same frame, 3 is returned and 9 is dropped.
int32_t cSubCalibration::readNewPadCode() const {
    const QorSInputEng* input = QorSInputEng::instance();
    if (input == nullptr) return -1;
    const QorInputDevice& pad = input->device(QorSInputEng::kFirstPadId + static_cast<uint32_t>(player()));
    for (uint32_t code = 0; code < QorInputDevice::kCodeCount; ++code) {
        if (newlyPressed(pad, code)) return static_cast<int32_t>(code);
    }
    return -1;
}

// A widget that is gone counts as finished, so the waits in the fade actions cannot hang on it.
bool cSubCalibration::isAnyWidgetBusy() const {
    return (wallpaper && wallpaper->isBusy()) || (title && title->isBusy()) || (guide && guide->isBusy());
}

QorCo cSubCalibration::coActionFadeIn(QorCoArgs&) {
    visible = 1;
    setTextVisible(true, kTextPart);
    setTextVisible(true, kHelpPart);
    FadeComponent::fadeInAll(fades, false);
    if (wallpaper) wallpaper->open();
    if (title) title->open(false);
    if (guide) guide->open(false);
    while (FadeComponent::isAnyBusy(fades)) co_await qorNextFrame();
    while (isAnyWidgetBusy()) co_await qorNextFrame();
    endAction();
    co_return;
}

// Each pass of the outer loop shows one button, and the inner loop waits until a command or a pad
// input changes stepIndex. Answers are reset on entry, so a second run starts with all buttons
// unassigned.
QorCo cSubCalibration::coActionCalibration(QorCoArgs&) {
    bool save = true;
    stepIndex = 0;
    std::fill(std::begin(assigned), std::end(assigned), kUnassigned);
    while (stepIndex < kStepCount) {
        setTableText(0, 1, kSteps[stepIndex].textKey, kTextPart);
        playObjSeq(kSteps[stepIndex].label, kControllerPart);
        // The button is shown before it is asked for; a key or button held from before the step
        // is no answer to it either, since only inputs newly down count.
        while (!MenuParts::hasSeqEnded(*this, kControllerPart)) co_await qorNextFrame();
        for (;;) {
            // The frame wait must come before the reads. Without it the idle path would spin
            // forever within one frame, and a press that answered one step could still be new when
            // the next one is read.
            co_await qorNextFrame();
            // The keyboard is read first, so a command wins over a pad press of the same frame.
            const int32_t command = readKeyboardCommand();
            if (command == kSkip) {
                MenuParts::playSound(*this, kDecideSound);
                // Skipping leaves the entry alone: kUnassigned if the step was never answered, or
                // the earlier code if the player stepped back to it and then skipped.
                ++stepIndex;
            } else if (command == kCancel) {
                MenuParts::playSound(*this, kCancelSound);
                save = false;
                // Jumping past the last step ends the outer loop, and save being false keeps the
                // settings untouched.
                stepIndex = kStepCount;
            } else if (command == kBack) {
                MenuParts::playSound(*this, kCancelSound);
                --stepIndex;
            } else if (const int32_t code = readNewPadCode(); code >= 0) {
                MenuParts::playSound(*this, kDecideSound);
                // The code is not compared with earlier answers, so one input may serve several
                // buttons.
                assigned[stepIndex] = static_cast<uint32_t>(code);
                ++stepIndex;
            } else {
                continue;
            }
            break;
        }
    }
    if (save) store();
    endAction();
    co_return;
}

// Mirrors the fade in, with the texts and the screen switched off after all movement has ended;
// hiding them earlier would cut the fade short.
QorCo cSubCalibration::coActionFadeOut(QorCoArgs&) {
    FadeComponent::fadeOutAll(fades, false);
    if (wallpaper) wallpaper->close();
    if (title) title->close(false);
    if (guide) guide->close(false);
    while (FadeComponent::isAnyBusy(fades)) co_await qorNextFrame();
    while (isAnyWidgetBusy()) co_await qorNextFrame();
    setTextVisible(false, kTextPart);
    setTextVisible(false, kHelpPart);
    visible = 0;
    endAction();
    co_return;
}

// Replaces the player's whole button map, so old entries do not survive. A skipped button is
// written as 127, and if "Up01" was answered with code 12, buttons[4] becomes 12. Without a
// config, or for a player other than 0 or 1, nothing is changed or saved.
void cSubCalibration::store() {
    sApplication* application = sApplication::instance();
    cConfig* config = application != nullptr ? application->config.get() : nullptr;
    const int32_t index = player();
    if (config == nullptr || index < 0 || index > 1) return;
    cConfig::PadCalibration& pad = config->pads[index];
    pad.buttons.clear();
    for (uint32_t step = 0; step < kStepCount; ++step) pad.buttons[kSteps[step].button] = assigned[step];
    config->save(index == 0 ? cConfig::kSectionPad1 : cConfig::kSectionPad2);
}

} // namespace SubCalibration
