#include "game/menu/SubCalibration.h"

#include "engine/app/QorSInputEng.h"
#include "engine/app/cConfig.h"
#include "game/app/sApplication.h"

#include <algorithm>
#include <iterator>

namespace SubCalibration {

namespace {

constexpr uint32_t kTextPass = 3;
// Keyboard input codes.
constexpr uint32_t kEnterCode = 27;
constexpr uint32_t kBackspaceCode = 35;
constexpr uint32_t kEscapeCode = 36;

constexpr PadCalibrationStep kSteps[cSubCalibration::kStepCount] = {
    {4, "BUTTON_UP"},        {6, "BUTTON_DOWN"},        {7, "BUTTON_LEFT"},       {5, "BUTTON_RIGHT"},
    {18, "BUTTON_STICK_UP"}, {19, "BUTTON_STICK_DOWN"}, {16, "BUTTON_STICK_LEFT"}, {17, "BUTTON_STICK_RIGHT"},
    {0, "BUTTON_A"},         {1, "BUTTON_B"},           {2, "BUTTON_X"},          {3, "BUTTON_Y"},
    {10, "BUTTON_L1"},       {11, "BUTTON_R1"},         {12, "BUTTON_L2"},        {13, "BUTTON_R2"},
    {9, "BUTTON_START"},     {8, "BUTTON_BACK"},
};

bool newlyPressed(const QorInputDevice& device, uint32_t code) {
    return device.current[code] != 0 && device.previous[code] == 0;
}

} // namespace

const PadCalibrationStep (&cSubCalibration::steps())[kStepCount] { return kSteps; }

cSubCalibration::cSubCalibration(int32_t player) {
    createWord1 = player;
    std::fill(std::begin(assigned), std::end(assigned), kUnassigned);
    if (createTextSprite("BMPFont.bfb", kTextPass, kTextPart) != nullptr) {
        setTextTable("Calibration.ttb", kTextPart);
        setTextVisible(false, kTextPart);
    }
}

cSubCalibration::~cSubCalibration() = default;

void cSubCalibration::startFadeIn() { startAction<&cSubCalibration::coActionFadeIn>(this); }

void cSubCalibration::startCalibration() { startAction<&cSubCalibration::coActionCalibration>(this); }

void cSubCalibration::startFadeOut() { startAction<&cSubCalibration::coActionFadeOut>(this); }

int32_t cSubCalibration::readKeyboardCommand() const {
    const QorSInputEng* input = QorSInputEng::instance();
    if (input == nullptr) return kNone;
    const QorInputDevice& keyboard = input->device(QorSInputEng::kKeyboardId);
    if (newlyPressed(keyboard, kEscapeCode)) return kCancel;
    if (newlyPressed(keyboard, kEnterCode)) return kSkip;
    if (newlyPressed(keyboard, kBackspaceCode) && stepIndex > 0) return kBack;
    return kNone;
}

int32_t cSubCalibration::readNewPadCode() const {
    const QorSInputEng* input = QorSInputEng::instance();
    if (input == nullptr) return -1;
    const QorInputDevice& pad = input->device(QorSInputEng::kFirstPadId + static_cast<uint32_t>(player()));
    for (uint32_t code = 0; code < QorInputDevice::kCodeCount; ++code) {
        if (newlyPressed(pad, code)) return static_cast<int32_t>(code);
    }
    return -1;
}

QorCo cSubCalibration::coActionFadeIn(QorCoArgs&) {
    setTextVisible(true, kTextPart);
    endAction();
    co_return;
}

QorCo cSubCalibration::coActionCalibration(QorCoArgs&) {
    bool save = true;
    stepIndex = 0;
    std::fill(std::begin(assigned), std::end(assigned), kUnassigned);
    while (stepIndex < kStepCount) {
        setTableText(0, 1, kSteps[stepIndex].textKey, kTextPart);
        // A key or button held from before the step is not an answer to it.
        co_await qorNextFrame();
        const int32_t command = readKeyboardCommand();
        if (command == kSkip) {
            ++stepIndex;
        } else if (command == kCancel) {
            save = false;
            stepIndex = kStepCount;
        } else if (command == kBack) {
            --stepIndex;
        } else if (const int32_t code = readNewPadCode(); code >= 0) {
            assigned[stepIndex] = static_cast<uint32_t>(code);
            ++stepIndex;
        }
    }
    if (save) store();
    endAction();
    co_return;
}

QorCo cSubCalibration::coActionFadeOut(QorCoArgs&) {
    setTextVisible(false, kTextPart);
    endAction();
    co_return;
}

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
