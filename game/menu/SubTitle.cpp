#include "game/menu/SubTitle.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorMatrix.h"
#include "game/framework/InputFocus.h"

#include <string>

namespace SubTitle {

namespace {

constexpr uint32_t kPlayer = 0;
constexpr uint32_t kDecide = 8;
constexpr uint32_t kVerticalAxis = 1;
constexpr uint32_t kTextPass = 3;
constexpr float kItemSpacing = 16.0f;
constexpr float kFirstItemY = 8.0f;

constexpr MenuItem kItems[cSubTitle::kItemCount] = {
    {"GAME START", 0},          {"BOSS RUSH", 1},           {"OPTIONS", 2},
    {"CONTROL SETTINGS P1", 3}, {"CONTROL SETTINGS P2", 4}, {"QUIT GAME", 5},
};

} // namespace

const MenuItem (&cSubTitle::items())[kItemCount] { return kItems; }

cSubTitle::cSubTitle() {
    createObjSeq("Title.osb", 0, kLayoutPart);
    playObjSeq(hashName("Layout_Title"), kLayoutPart);
    for (uint32_t k = 0; k < kItemCount; ++k) {
        const uint32_t part = kFirstItemPart + k;
        if (createTextSprite("BMPFont2.bfb", kTextPass, part) == nullptr) continue;
        if (QorMatrix* place = getTextParams(part)) {
            place->setTranslation({0.0f, kFirstItemY - kItemSpacing * static_cast<float>(k), 0.0f});
        }
        setTextVisible(false, part);
    }
}

cSubTitle::~cSubTitle() = default;

void cSubTitle::startActionOpen() { startAction<&cSubTitle::coActionOpen>(this); }

void cSubTitle::startActionSelect() { startAction<&cSubTitle::coActionSelect>(this); }

void cSubTitle::startActionClose() { startAction<&cSubTitle::coActionClose>(this); }

void cSubTitle::updateMenuTexts(bool visible) {
    for (uint32_t k = 0; k < kItemCount; ++k) {
        const uint32_t part = kFirstItemPart + k;
        const std::string text = (k == cursor ? std::string("> ") : std::string()) + kItems[k].text;
        setTextAligned(1, 0, text.c_str(), part);
        setTextVisible(visible, part);
    }
}

QorCo cSubTitle::coActionOpen(QorCoArgs&) {
    updateMenuTexts(true);
    endAction();
    co_return;
}

QorCo cSubTitle::coActionSelect(QorCoArgs&) {
    addWorkToList(this, kPlayer);
    cursor = 0;
    updateMenuTexts(true);
    for (;;) {
        co_await qorNextFrame();
        if (isButtonTriggeredForWork(this, kDecide, kPlayer)) {
            result = static_cast<uint32_t>(kItems[cursor].value);
            break;
        }
        if (!isButtonRepeatForWork(this, kVerticalAxis, kPlayer)) continue;
        const float axis = getStickAxisForWork(this, kVerticalAxis, kPlayer);
        // Up is positive; the list stops at both ends.
        if (axis < 0.0f && cursor + 1 < kItemCount) ++cursor;
        if (axis > 0.0f && cursor > 0) --cursor;
        updateMenuTexts(true);
    }
    removeWorkFromList(this, kPlayer);
    endAction();
    co_return;
}

QorCo cSubTitle::coActionClose(QorCoArgs&) {
    updateMenuTexts(false);
    endAction();
    co_return;
}

} // namespace SubTitle
