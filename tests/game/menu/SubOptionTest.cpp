// The option screen with its items and pages: the cursor over the empty entries, the second
// player's refused keyboard page, restore defaults, the title and guide after every edit, the
// selectors' wrap, cancel and display requests, and the key and button pages' captures.
#include "engine/app/QorSFrameWindow.h"
#include "engine/app/QorSInputEng.h"
#include "engine/app/QorSPlatformUtility.h"
#include "engine/app/cConfig.h"
#include "game/app/SystemData.h"
#include "game/app/sApplication.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/hud/cTextSprite.h"
#include "game/menu/OptionPages.h"
#include "game/menu/SubOption.h"
#include "tests/game/menu/MenuFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using menutest::MenuEnvironment;
using SubOption::cSubOption;

// The pair takeSounds reports when a request is turned down. The tests search the whole list for
// it, so other sounds from the same frames do not disturb them.
constexpr std::pair<uint32_t, uint32_t> kRefuse{0xEEB6066F, 0x8003};
// Button index for restoring defaults. On the key pages it resets only the column of the player
// who pressed it.
constexpr uint32_t kDefaults = 0;

bool contains(const std::vector<std::pair<uint32_t, uint32_t>>& sounds, std::pair<uint32_t, uint32_t> s) {
    return std::find(sounds.begin(), sounds.end(), s) != sounds.end();
}

// A null work, a missing sprite and a sprite of another type all give an empty string, the same
// result as a sprite whose text is empty.
std::string textOf(cWork* work, uint32_t key) {
    auto* sprite = work != nullptr ? dynamic_cast<cTextSprite*>(work->getTextSprite(key)) : nullptr;
    return sprite != nullptr ? std::string(sprite->text.getCStr()) : std::string();
}

// Runs a whole option screen without a game. The constructor leaves the screen open and accepting
// input, the stick and button helpers drive it frame by frame, and title and guide read back what
// it shows.
struct OptionRig {
    // Declared first, so it is destroyed last: the directory that receives config.ini still exists
    // while the members below are torn down.
    TempFolder folder{"option"};
    MenuEnvironment env;
    QorSFrameWindow frame;
    QorSInputEng input;
    // Holds a reference for the rig's lifetime, so the raw screen pointer below stays usable.
    cMenuScreen::SPtr keep;
    cSubOption* screen = nullptr;

    explicit OptionRig(int32_t player = 0) {
        nlohmann::json texts;
        // Each key is its own Japanese text, so an expectation such as "GUIDE_MAIN" names the
        // table entry directly.
        for (const char* key : {"TITLE", "GUIDE_MAIN", "ITEM_KEYBOARD_MOUSE", "ITEM_BUTTON_CONFIG", "ITEM_LANGUAGE",
                                "ITEM_RESOLUTION", "ITEM_VIEWING_MODE", "GUIDE_LANGUAGE", "GUIDE_RESOLUTION",
                                "GUIDE_VIEWING_MODE", "LANGUAGE_JAPANESE", "LANGUAGE_ENGLISH", "RESOLUTION_x1",
                                "RESOLUTION_x2", "RESOLUTION_x3", "RESOLUTION_x4", "VIEWINGMODE_WINDOWED",
                                "VIEWINGMODE_FULLSCREEN", "GUIDE_CONFIG_BUTTON", "GUIDE_CONFIG_INPUT_KEY",
                                "GUIDE_CONFIG_INPUT_BUTTON", "CONFIG_JUMP"}) {
            texts[key] = {{"ja", key}};
        }
        // These three are joined with key names into one guide line, so their colons and trailing
        // spaces count: ENTER, ESC and P give "ENTER:OK ESC:BACK P:RESET".
        texts["GUIDE_CONFIG_KEY_DECIDE"] = {{"ja", ":OK "}};
        texts["GUIDE_CONFIG_KEY_CANCEL"] = {{"ja", ":BACK "}};
        texts["GUIDE_CONFIG_KEY_DEFAULT"] = {{"ja", ":RESET"}};
        env.tables.push_back(hudtest::makeTextTable("Option.ttb", texts));
        env.app->config = new cConfig(folder.string());
        input.addDevice(QorSInputEng::kKeyboardId, QorKEMString("keyboard"));
        input.addDevice(QorSInputEng::kFirstPadId, QorKEMString("pad1"));
        input.addDevice(QorSInputEng::kFirstPadId + 1, QorKEMString("pad2"));
        screen = new cSubOption(player != 0 ? 1 : 0, player);
        keep = screen;
        env.place(screen);
        // Opening has to run to its end before selection starts. The sounds made on the way are
        // then dropped, so a test sees only those it causes itself.
        screen->startActionOpen();
        env.stepWhile([this] { return screen->isBusy(); });
        screen->startActionSelect();
        env.idle(2);
        env.takeSounds();
    }
    // The body of a destructor runs before the members go, so the layers are cleared and stepped
    // while the environment, window and input still exist.
    ~OptionRig() {
        env.h.clearLayers();
        env.h.step();
        clearWorkLists();
    }
    // Returns the live parameters of the singleton, not a copy: what a test writes here is what
    // the screen reads next.
    static SystemData::cSystemData::LocalParams& params() { return SystemData::cSystemData::instance()->params(); }
    cConfig& config() { return *env.app->config; }
    // The centred frame after the push makes two calls in a row count as two moves rather than one
    // held stick. Positive y moves the cursor up, negative y down.
    void vertical(float y, uint32_t player = 0) {
        env.hold(0, 0.0f, y, 1, player);
        env.hold(0, 0.0f, 0.0f, 1, player);
    }
    void horizontal(float x, uint32_t player = 0) {
        env.hold(0, x, 0.0f, 1, player);
        env.hold(0, 0.0f, 0.0f, 1, player);
    }
    // The two idle frames give the screen time to act on the button before the test looks at the
    // result.
    void press(uint32_t button, uint32_t player = 0) {
        env.press(button, player);
        env.idle(2);
    }
    // Walks downwards only and relies on the wrap to reach entries above. The bound of 8 steps
    // ends the walk if the entry can't be reached; the failed ASSERT then leaves only this helper,
    // and the calling test runs on.
    void moveTo(uint32_t item) {
        for (int step = 0; step < 8 && screen->cursor != item; ++step) vertical(-1.0f, uint32_t(screen->player()));
        ASSERT_EQ(screen->cursor, item);
    }
    std::string title() { return textOf(screen->title.get(), 0); }
    std::string guide() { return textOf(screen->guide.get(), 0); }
    // One poll of a device with the code down, then one with it up.
    void tap(uint32_t device, uint32_t code) {
        QorInputDevice* d = input.findDevice(device);
        // With the previous state cleared, the code set in current reads as newly pressed. The
        // second poll swaps the two, previous 1 and current 0, which reads as a release.
        std::fill(std::begin(d->previous), std::end(d->previous), 0);
        d->current[code] = 1;
        env.idle();
        d->previous[code] = 1;
        d->current[code] = 0;
        env.idle();
        d->previous[code] = 0;
        env.idle(2);
    }
    // Opens the entry as the screen's own player and returns its page, or null when the entry is
    // not a button or its page has another type, so callers assert on the result before using it.
    template <class Page>
    Page* openPage(uint32_t item) {
        moveTo(item);
        press(menutest::kDecide, uint32_t(screen->player()));
        env.idle(40);
        auto* button = dynamic_cast<SubOption::cHudButton*>(screen->items[item].get());
        Page* page = button != nullptr ? dynamic_cast<Page*>(button->page.get()) : nullptr;
        // Compares the whole state with kBusy, not a single bit, and gives up after 100 steps, so
        // a page that never settles can't hang the test.
        if (page != nullptr) env.stepWhile([page] { return page->state == SubOption::cHudKeyConfigBase::kBusy; }, 100);
        env.idle(2);
        return page;
    }
};

// Up from entry 0 must land on 4 and down from 4 back on 0, so array entries without an item never
// take the cursor. The focus flag has to travel with it.
TEST(SubOption, TheCursorWrapsOverTheEmptyEntries) {
    OptionRig rig;
    rig.vertical(1.0f);
    EXPECT_EQ(rig.screen->cursor, 4u);
    rig.vertical(-1.0f);
    EXPECT_EQ(rig.screen->cursor, 0u);
    EXPECT_NE(rig.screen->items[0]->flags & SubOption::cHudItemBase::kFocused, 0u);
}

TEST(SubOption, TheSecondPlayerCannotOpenTheKeyboardPageButOpensThePadPage) {
    OptionRig rig(1);
    // Players count from 0, so 1 is the second player. The cursor starts on entry 0, the keyboard
    // page, and needs no move before the press.
    rig.press(menutest::kDecide, 1);
    EXPECT_TRUE(contains(rig.env.takeSounds(), kRefuse));
    EXPECT_FALSE(rig.screen->items[0]->isBusy());
    auto* page = rig.openPage<SubOption::cHudButtonConfig>(1);
    ASSERT_NE(page, nullptr);
    // The page shows at the screen's place while its button, one faded-out row, is hidden.
    EXPECT_EQ(page->QorObjParams::parent, static_cast<QorObjParams*>(rig.screen));
    EXPECT_EQ(rig.screen->items[1]->isVisible(), 0);
    EXPECT_EQ(page->isVisible(), 1);
}

TEST(SubOption, RestoreDefaultsSetsLanguageAndFractionOnly) {
    OptionRig rig;
    // Four values are moved first: the language and fraction that a reset rewrites, and a key
    // binding and the resolution that it must leave alone.
    OptionRig::params().option.language = 1;
    OptionRig::params().option.fractionOption = 0.5f;
    OptionRig::params().option.keyA[0][1] = 40;
    rig.config().resolution = 0;
    rig.moveTo(3);
    rig.press(kDefaults);
    // The default language follows the platform, 0 for Japanese and 1 for anything else, so the
    // expectation is worked out at run time.
    const uint32_t expected = QorSPlatformUtility::getLanguage() == QorSPlatformUtility::kJapanese ? 0 : 1;
    EXPECT_EQ(OptionRig::params().option.language, expected);
    EXPECT_EQ(OptionRig::params().option.fractionOption, 1.0f);
    EXPECT_EQ(OptionRig::params().option.keyA[0][1], 40);
    EXPECT_EQ(rig.config().resolution, 0);
    EXPECT_EQ(rig.guide(), "GUIDE_RESOLUTION") << "the chosen selector's guide";
}

TEST(SubOption, SelectorsWrapCancelRestoresAndTheTitleAndGuideComeBack) {
    OptionRig rig;
    rig.config().resolution = 3;
    // The resolution was written straight into the config, so the selector has to be told to read
    // it again before its wrap from 3 can be tested.
    rig.screen->items[3]->refreshValue();
    auto* size = dynamic_cast<SubOption::cHudSelector*>(rig.screen->items[3].get());
    rig.moveTo(3);
    rig.press(menutest::kDecide);
    EXPECT_EQ(rig.guide(), "GUIDE_RESOLUTION");
    rig.horizontal(1.0f);
    EXPECT_EQ(size->valueIndex, 0) << "right from the last wraps to the first";
    // Four values, 0 to 3: the push right took 3 to 0, and these two pushes left go 0 to 3 and 3
    // to 2. Index 2 shows x3, since the names count from 1.
    rig.horizontal(-1.0f);
    rig.horizontal(-1.0f);
    EXPECT_EQ(size->valueIndex, 2);
    EXPECT_EQ(textOf(size, SubOption::cHudSelector::kValueText), "RESOLUTION_x3");
    // Cancel puts back the value from before the edit in both index and text. The config still
    // holds 3, because browsing does not write to it.
    rig.press(menutest::kCancel);
    EXPECT_EQ(size->valueIndex, 3);
    EXPECT_EQ(textOf(size, SubOption::cHudSelector::kValueText), "RESOLUTION_x4");
    EXPECT_EQ(rig.config().resolution, 3);
    EXPECT_EQ(rig.title(), "TITLE");
    EXPECT_EQ(rig.guide(), "GUIDE_MAIN");
    // The language: left from the first wraps to the second.
    rig.moveTo(2);
    auto* language = dynamic_cast<SubOption::cHudSelector*>(rig.screen->items[2].get());
    // The starting language depends on the setup, so the test works from it. With two values any
    // step gives the other one, 1 - before, and the second push left returns to the start.
    const int32_t before = language->valueIndex;
    rig.press(menutest::kDecide);
    rig.horizontal(-1.0f);
    EXPECT_EQ(language->valueIndex, 1 - before);
    rig.horizontal(-1.0f);
    // Cleared just before the decision, so only that decision could raise it.
    OptionRig::params().changed = 0;
    rig.press(menutest::kDecide);
    EXPECT_EQ(OptionRig::params().changed, 0) << "deciding the language already set changes nothing";
    EXPECT_EQ(rig.guide(), "GUIDE_MAIN");
}

TEST(SubOption, AResolutionDecidedInFullScreenAsksForAWindowAndWritesTheFile) {
    OptionRig rig;
    rig.frame.getImpl().currentWindowed = false;
    rig.config().display = 1;
    // The mode selector follows the window's actual state when the screen updates, so it needs
    // frames before it shows index 1, full screen.
    rig.env.idle(2);
    EXPECT_EQ(dynamic_cast<SubOption::cHudSelector*>(rig.screen->items[4].get())->valueIndex, 1);
    rig.moveTo(3);
    rig.press(menutest::kDecide);
    // One step left reaches index 1 only from index 2, so the test depends on the config starting
    // at x3.
    rig.horizontal(-1.0f);  // x2
    rig.press(menutest::kDecide);
    const auto& window = rig.frame.getImpl();
    // Deciding only files requests with the window. The size and the change to windowed mode both
    // stay pending, as currentWindowed is still false here.
    EXPECT_TRUE(window.sizeChangePending);
    EXPECT_EQ(window.requestedClientWidth, 852);
    EXPECT_EQ(window.requestedClientHeight, 480);
    EXPECT_TRUE(window.modeChangePending);
    EXPECT_TRUE(window.wantedWindowed);
    // The file already says Display=0 although the window has not switched yet: the wanted mode is
    // saved at the decision, not when the window changes.
    std::ifstream file(rig.folder / "config.ini");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("Display=0"), std::string::npos) << text.str();
    // The window switches; the mode selector follows within a frame, unless it is being edited.
    rig.frame.getImpl().currentWindowed = true;
    rig.env.idle(1);
    EXPECT_EQ(dynamic_cast<SubOption::cHudSelector*>(rig.screen->items[4].get())->valueIndex, 0);
    rig.moveTo(4);
    rig.press(menutest::kDecide);
    rig.frame.getImpl().currentWindowed = false;
    rig.env.idle(3);
    // While the mode selector is edited it keeps its own index, so a window change does not
    // overwrite the player's choice. After the cancel it follows again and shows 1.
    EXPECT_EQ(dynamic_cast<SubOption::cHudSelector*>(rig.screen->items[4].get())->valueIndex, 0);
    rig.press(menutest::kCancel);
    rig.env.idle(2);
    EXPECT_EQ(dynamic_cast<SubOption::cHudSelector*>(rig.screen->items[4].get())->valueIndex, 1);
}

TEST(SubOption, TheKeyboardPageSwapsRefusesReservedKeysAndIgnoresTheStartingPress) {
    OptionRig rig;
    auto* page = rig.openPage<SubOption::cHudKeyConfig>(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(rig.title(), "ITEM_KEYBOARD_MOUSE");
    EXPECT_EQ(rig.guide(), "ENTER:OK ESC:BACK P:RESET");
    for (int i = 0; i < 5; ++i) rig.vertical(-1.0f);  // row 5, jump
    ASSERT_EQ(page->cursorRows[0], 5u);
    // Decide held as Enter on the keyboard while the capture starts: not taken.
    QorInputDevice* keyboard = rig.input.findDevice(QorSInputEng::kKeyboardId);
    // Down in both polls means held, not newly pressed. Otherwise the Enter that starts the
    // capture would itself be captured.
    keyboard->previous[27] = 1;
    keyboard->current[27] = 1;
    rig.press(menutest::kDecide);
    EXPECT_NE(page->state & SubOption::cHudKeyConfigBase::requestedBit(0), 0u);
    EXPECT_EQ(rig.guide(), "GUIDE_CONFIG_INPUT_KEY");
    keyboard->previous[27] = keyboard->current[27] = 0;
    rig.env.takeSounds();
    // P is the page's reset key, as the guide line shows, so it can't be bound. The refusal also
    // ends the capture, which is why the next attempt presses decide again.
    rig.tap(QorSInputEng::kKeyboardId, 16);  // P
    EXPECT_TRUE(contains(rig.env.takeSounds(), kRefuse));
    EXPECT_EQ(OptionRig::params().option.keyA[0][1], 69) << "jump keeps SPACE";
    EXPECT_EQ(page->state & SubOption::cHudKeyConfigBase::requestedBit(0), 0u);
    rig.press(menutest::kDecide);
    // A key already in use is swapped, not shared: jump had 69 and up had 23, so jump gets 23 and
    // up gets 69. Both cells, row 5 and row 0, must be redrawn.
    rig.tap(QorSInputEng::kKeyboardId, 23);  // W, held by up
    EXPECT_EQ(OptionRig::params().option.keyA[0][1], 23);
    EXPECT_EQ(OptionRig::params().option.moveKeys[0], 69);
    EXPECT_EQ(textOf(page, SubOption::cHudKeyConfigBase::kFirstCellPart + 5), "W");
    EXPECT_EQ(textOf(page, SubOption::cHudKeyConfigBase::kFirstCellPart + 0), "SPACE");
    EXPECT_EQ(OptionRig::params().option.keyB[0][6], 0) << "dash loses SHIFT R";
    EXPECT_NE(OptionRig::params().changed, 0);
}

TEST(SubOption, AKeyCodeBeyondTheNameTableShowsNothing) {
    OptionRig rig;
    // Set before the page opens, so the page's first drawing of the cell already meets the bad
    // code.
    OptionRig::params().option.keyA[0][1] = 200;  // as a damaged save may hold it
    auto* page = rig.openPage<SubOption::cHudKeyConfig>(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(textOf(page, SubOption::cHudKeyConfigBase::kFirstCellPart + 5), "");
}

TEST(SubOption, BothPlayersCaptureOnThePadPageAndCancelWaitsForBoth) {
    OptionRig rig;
    for (int p = 0; p < 2; ++p) {
        cConfig::PadCalibration& pad = rig.config().pads[p];
        pad.buttons.clear();
        // Logical button b sits on raw code 40 + b, so raw and logical numbers can't be confused:
        // a tap on 43 must be stored as 3.
        for (uint32_t b = 0; b < 24; ++b) pad.buttons[b] = 40 + b;
    }
    auto* page = rig.openPage<SubOption::cHudButtonConfig>(1);
    ASSERT_NE(page, nullptr);
    // Each player has a cursor in their own column. Player 1 stays on row 0, attack, stored at
    // index 2, while player 2 goes to row 1, jump, stored at index 1.
    rig.vertical(-1.0f, 1);  // player 2 on jump
    rig.press(menutest::kDecide, 0);
    rig.env.takeSounds();
    rig.press(menutest::kCancel, 1);
    EXPECT_TRUE(contains(rig.env.takeSounds(), kRefuse)) << "cancel waits for the other column's capture";
    rig.press(menutest::kDecide, 1);
    // Each column has its own request bit, so both captures wait at once and a tap on one pad ends
    // only that pad's capture.
    EXPECT_NE(page->state & SubOption::cHudKeyConfigBase::requestedBit(0), 0u);
    EXPECT_NE(page->state & SubOption::cHudKeyConfigBase::requestedBit(1), 0u);
    EXPECT_TRUE(page->isBusy());
    rig.tap(QorSInputEng::kFirstPadId, 40 + 3);      // player 1: attack := Y (3)
    rig.tap(QorSInputEng::kFirstPadId + 1, 40 + 2);  // player 2: jump := X, attack takes A
    EXPECT_EQ(OptionRig::params().option.padA[0][2], 3);
    EXPECT_EQ(OptionRig::params().option.padA[1][1], 2);
    // The swap stays within player 2's column: jump gives up 0 and takes 2, and attack, which had
    // 2, takes the 0.
    EXPECT_EQ(OptionRig::params().option.padA[1][2], 0);
    EXPECT_EQ(textOf(page, SubOption::cHudKeyConfigBase::kSecondCellPart + 1), "<emoji/BtnY>");
    rig.press(menutest::kDecide, 0);
    rig.tap(QorSInputEng::kFirstPadId, 40 + 4);  // logical 4 (up) is not assignable
    EXPECT_EQ(OptionRig::params().option.padA[0][2], 3);
    // Defaults of column 2 only.
    rig.press(kDefaults, 1);
    EXPECT_EQ(OptionRig::params().option.padA[1][1], 0);
    EXPECT_EQ(OptionRig::params().option.padA[0][2], 3);
    rig.press(menutest::kCancel, 0);
    // The lambda says when to go on stepping. If the title has not returned after 200 steps the
    // loop ends and the check below fails.
    rig.env.stepWhile([&] { return rig.title() != "TITLE"; }, 200);
    EXPECT_EQ(rig.title(), "TITLE") << "the page has closed and the option screen is back";
}

} // namespace
