/*
 * Plays one ending as two coroutines: a controlling one in group 0 that loads, fades, runs the
 * music and watches for a skip, and a picture one in group 1 that waits for a go flag they share.
 * A table row picked by the ending kind fills the scene's fields, and the loading, picture, text
 * and label code read those fields, so setupEnding has to succeed first. Whether the picture ends
 * by itself or is skipped, control passes through the same fade-out and then to the credits. A
 * kind without a row goes to the credits directly.
 */
#include "game/app/cSceneEndingDemo.h"

#include "engine/core/QorHashName.h"
#include "engine/storage/QorSSoundEngPlayer.h"
#include "game/app/Achievements.h"
#include "game/app/DemoScenes.h"
#include "game/app/EndingPictures.h"
#include "game/app/SceneFunctions.h"
#include "game/app/SeqPlayerTime.h"
#include "game/app/cSceneCredit.h"
#include "game/app/cTaskBGM.h"
#include "game/app/cApplicationLinks.h"
#include "game/framework/helpers/GameGeometry.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/helpers/SoundHelpers.h"
#include "game/framework/talk/cTextPart.h"
#include "game/framework/talk/cTextScrollPart.h"

namespace {

constexpr uint32_t kEndingMainGroup = 0;
// The picture and its rumble loop have a group of their own, so coRun can stop both together
// without stopping itself.
constexpr uint32_t kEndingDemoGroup = 1;
constexpr int32_t kEndingSkipAction = 0;
// Flag 64 plus a character's number is set once that character has joined, so character 6 has flag
// 70.
constexpr uint32_t kJoinedFlagBase = 64;
constexpr uint32_t kCostumeCharacter = 4;
constexpr float kEndingMusicStagger = 30.0f;
// Between the picture's main wait and the ending text, whether or not stones fell.
constexpr float kTextDelay = 120.0f;
// The picture shows only through the window above the scrolling text (picture pixels).
constexpr cPlayAreaRect kPictureWindow{-200.0f, -16.0f, 400.0f, 120.0f};

// This has to agree with the number of %s in the row's prefix, since setupEnding passes exactly
// that many arguments to format.
enum PrefixArgs { kNoArgs, kPlayerArg, kPlayerAndBackerArgs };

struct EndingRow {
    const char* key;  // null: the single character's key
    int32_t music;
    const char* picture;
    const char* prefix;
    PrefixArgs args;
    float mainWait;
    float tailWait;
    // Above zero this does more than wait: it also turns on the rumble, which then lasts for
    // mainWait. Kind 2 thus stands quiet for 300 and rumbles for 416.
    float preDelay;
};

// Kinds 0 to 6; kind 5 has no ending demo (picture null).
constexpr EndingRow kEndings[] = {
    {"ENDING_DEMO_EP1", 16, "Ending_Earth.osb", "Episode01_%s", kPlayerArg, 300.0f, 120.0f, 0.0f},
    {"ENDING_DEMO_EP2_BAD", 13, "Ending_Earth.osb", "Episode02_Bad_%s", kPlayerArg, 300.0f, 120.0f, 0.0f},
    {"ENDING_DEMO_EP2_GOOD", 12, "Ending_Earth.osb", "Episode02_Good_%s%s", kPlayerAndBackerArgs, 416.0f, 30.0f,
     300.0f},
    {"ENDING_DEMO_EPEX", 12, "Ending_Earth.osb", "EpisodeEX_%s%s", kPlayerAndBackerArgs, 416.0f, 30.0f, 300.0f},
    {"ENDING_DEMO_EPFINAL_HAPPY", 7, "Ending_Moon.osb", "EpisodeFinal_Happy_%s%s", kPlayerAndBackerArgs, 300.0f,
     120.0f, 0.0f},
    {nullptr, 0, nullptr, nullptr, kNoArgs, 0.0f, 0.0f, 0.0f},
    {nullptr, 16, "Ending_Earth.osb", "Episode01_1P_", kNoArgs, 300.0f, 120.0f, 0.0f},
};

// Eight entries for the characters 0 to 6, so that an index masked with 7 stays inside the array;
// the last one repeats the first.
constexpr const char* kSingleCharacterKeys[8] = {
    "ENDING_DEMO_SINGLE_KESSRIN", "ENDING_DEMO_SINGLE_LUVIRA",  "ENDING_DEMO_SINGLE_TEMRICK",
    "ENDING_DEMO_SINGLE_DREVAN",  "ENDING_DEMO_SINGLE_PALVENA", "ENDING_DEMO_SINGLE_ORVICK",
    "ENDING_DEMO_SINGLE_PUMBLE",  "ENDING_DEMO_SINGLE_KESSRIN",
};

} // namespace

cSceneEndingDemo::cSceneEndingDemo(int32_t endingKind) : kind(endingKind) {}

cSceneEndingDemo::~cSceneEndingDemo() = default;

void cSceneEndingDemo::onStart() {
    // A second call must not start a second coMain, which would load and replace the scene twice.
    if (started_) return;
    started_ = true;
    startCo<&cSceneEndingDemo::coMain>(this, kEndingMainGroup);
}

// Turns the kind into the fields the other methods read. A kind outside the table, or one whose
// row has no picture, returns false before a field is written.
bool cSceneEndingDemo::setupEnding() {
    if (kind < 0 || kind >= int32_t(std::size(kEndings)) || kEndings[kind].picture == nullptr) return false;
    const EndingRow& row = kEndings[kind];
    // Both parts end in an underscore because makeLabel appends its suffix directly. Kind 2 with
    // two players and the costume gives "Episode02_Good_2P_Backer_".
    const char* players = EndingPictures::hasSecondPlayer() ? "2P_" : "1P_";
    const char* backer = EndingPictures::wearsBackerCostume() ? "Backer_" : "";
    textTable = QorKEMString("EdDemo.ttb");
    if (row.key != nullptr) {
        textKey = QorKEMString(row.key);
    } else {
        // Kept in a field because setCharacterNodes needs the same character again for the
        // picture, both at the intro and at the outro.
        singleCharacter = getSingleCharacter();
        textKey = QorKEMString(kSingleCharacterKeys[singleCharacter & 7]);
    }
    music = row.music;
    picture = QorKEMString(row.picture);
    switch (row.args) {
    case kNoArgs: labelPrefix = QorKEMString(row.prefix); break;
    case kPlayerArg: labelPrefix.format(row.prefix, players); break;
    case kPlayerAndBackerArgs: labelPrefix.format(row.prefix, players, backer); break;
    }
    mainWait = row.mainWait;
    tailWait = row.tailWait;
    preDelay = row.preDelay;
    return true;
}

// Names the text table by its hash, so coLoading must have run before this. Without a text part
// the demo goes on and coTextScroll returns at once.
void cSceneEndingDemo::createTextScroll() {
    textScroll = DemoScenes::makeTextScroll(*this, textScrollTask);
    if (textScroll == nullptr) return;
    cTextPart& text = textScroll->textPart();
    text.setTextTable(hashName(textTable.getCStr()));
    text.setTableText(1, 1, textKey.getCStr());
    // Stays hidden until coTextScroll shows it, well after the picture has started.
    text.setTextVisible(false);
}

// For kind 0 with one player, 0 gives the hash of "Episode01_1P_In" and 1 that of
// "Episode01_1P_Out".
uint32_t cSceneEndingDemo::makeLabel(int32_t i) const {
    QorKEMString label;
    label.format("%s%s", labelPrefix.getCStr(), i == 0 ? "In" : "Out");
    return hashName(label.getCStr());
}

// Called after each play of the sequence, with phase 0 for the intro and 1 for the outro, so that
// the characters shown follow the part being played.
void cSceneEndingDemo::setCharacterNodes(QorObjSeq* seq, int32_t phase) {
    if (seq == nullptr) return;
    if (kind == 4) {
        EndingPictures::showJoinedCompanions(*seq);
    } else if (kind == 6) {
        // Static, so that the address handed to attachToNode stays valid after this call returns.
        static const QorKEMString mainLabel("main");
        if (seq->findNode(hashName("Kessrin")) != nullptr) {
            seq->attachToNode(hashName("Kessrin"), seq->resourceHash, getSingleCharacterLabel(singleCharacter, phase),
                              &mainLabel, 1.0f);
        }
        for (const char* hidden : {"Orvack", "Pumble"}) {
            if (QorObjSeq::QorNode* node = seq->findNode(hashName(hidden))) node->visible = 0;
        }
    }
}

// The lowest number wins: with flags 66 and 69 set the answer is 2.
uint32_t cSceneEndingDemo::getSingleCharacter() {
    for (uint32_t c = 0; c <= 6; ++c) {
        if (isGameDataFlagSet(kJoinedFlagBase + c)) return c;
    }
    return 0;
}

// Phase 0 picks the plain label, any other phase the "_Out" one: character 1 in phase 1 gives
// "Luvira_Out". Character 4 in the backer costume has a pair of its own.
uint32_t cSceneEndingDemo::getSingleCharacterLabel(uint32_t character, int32_t phase) {
    struct Labels {
        uint32_t hashes[8][2];
        uint32_t backer[2];
    };
    // Built on the first call and kept, so the names are formatted and hashed once. The eighth row
    // keeps the index masked with 7 inside the table.
    static const Labels labels = [] {
        const char* names[8] = {"Kessrin", "Luvira", "Temrick", "Drevan", "Palvena", "Orvick", "Pumble", "Kessrane"};
        Labels out{};
        for (uint32_t c = 0; c < 8; ++c) {
            QorKEMString outro;
            outro.format("%s_Out", names[c]);
            out.hashes[c][0] = hashName(names[c]);
            out.hashes[c][1] = hashName(outro.getCStr());
        }
        out.backer[0] = hashName("Palvena_Backer");
        out.backer[1] = hashName("Palvena_Backer_Out");
        return out;
    }();
    const uint32_t column = phase == 0 ? 0 : 1;
    if (character == kCostumeCharacter && EndingPictures::wearsBackerCostume()) return labels.backer[column];
    return labels.hashes[character & 7][column];
}

QorCo cSceneEndingDemo::coMain(QorTask::QorCoArgs&) {
    if (setupEnding()) {
        co_await qorCall<&cSceneEndingDemo::coLoading>(this);
        co_await qorCall<&cSceneEndingDemo::coRun>(this);
    }
    replaceScene(new cSceneCredit(kind));
    co_return;
}

// Each list is awaited before the next starts, so coRun begins with the picture, text and sounds
// loaded.
QorCo cSceneEndingDemo::coLoading(QorTask::QorCoArgs&) {
    co_await qorCall<&cScene::coLoadOSBList>(this, 0, nameList(picture.getCStr()));
    co_await qorCall<&cScene::coLoadTTBList>(this, 0, nameList(textTable.getCStr()));
    co_await qorCall<&cScene::coLoadSoundList>(this, 0, nameList("GROUP_ENDING"));
    co_return;
}

QorCo cSceneEndingDemo::coRun(QorTask::QorCoArgs&) {
    // Started before the fade-in so that the picture already stands on screen, frozen, while the
    // fade runs. The handle carries go to the demo and isEnd back from it.
    QorTSharedPointer<QorCoArgscoDemo> demo = startCo<&cSceneEndingDemo::coDemo>(this, kEndingDemoGroup);
    co_await qorCall<&cSceneEndingDemo::coFadeIn>(this);
    playBGM(music, 0.0f);
    demo->go = 1;
    while (!DemoScenes::isActionTriggered(kEndingSkipAction) && demo->isEnd == 0) co_await qorNextFrame();
    // The music is told to stop before the fade-out, so both run side by side; the loop after the
    // fade waits for whatever music is left.
    stopBGM(kEndingMusicStagger, 0.0f);
    co_await qorCall<&cSceneEndingDemo::coFadeOut>(this);
    while (DemoScenes::isMusicPlaying()) co_await qorNextFrame();
    // The demo keeps running through the fade-out after a skip and is ended only here. After a
    // full run there is nothing left in the group that matters.
    stopCoroutines(kEndingDemoGroup);
    co_return;
}

QorCo cSceneEndingDemo::coFadeIn(QorTask::QorCoArgs&) {
    setFadeColorNow({0.0f, 0.0f, 0.0f, 0.0f});
    fadeInYoko();
    while (isFading()) co_await qorNextFrame();
    co_return;
}

QorCo cSceneEndingDemo::coFadeOut(QorTask::QorCoArgs&) {
    fadeOutYoko();
    while (isFading()) co_await qorNextFrame();
    setFadeColorNow({0.0f, 0.0f, 0.0f, 1.0f});
    co_return;
}

// For kind 0 the time after go is 300 for the picture, 120 before the text, the text scroll, 230
// more, the rest of the outro animation and a tail of 120. Kinds 2 and 3 put their quiet 300 in
// front.
QorCo cSceneEndingDemo::coDemo(QorCoArgscoDemo& args) {
    QorKEMString label("main");
    QorObjSeq* seq = nullptr;
    QorObjSeq::QorPlayer::SPtr player;
    QorTSharedPointer<QorCoArgscoLoopSound> loop;
    // A skip stops the demo while the falling stones may still be looping.
    auto cleanup = co_await qorCleanup([&loop] {
        if (loop) loop->stop = 1;
    });

    createTextScroll();
    seq = createObjSeq(0, picture.getCStr(), 0);
    if (seq != nullptr) {
        seq->localMatrix.setTranslation({0.0f, -24.0f, 0.0f});
        player = seq->play(makeLabel(0), &label, 1, 1.0f);
        setCharacterNodes(seq, 0);
        // Holds the intro at its start until the run sets go; the scale goes back to 1 below.
        seq->timeScale = 0.0f;
        const cPlayAreaRect window = toTargetClip(kPictureWindow);
        const float clip[4] = {window.x, window.y, window.width, window.height};
        seq->setClipRect(clip);
    }
    while (args.go == 0) co_await qorNextFrame();

    // Unlocked when the picture starts to move, not at its end, so a later skip does not lose it.
    unlockEndingAchievement(uint32_t(kind));
    if (seq != nullptr) seq->timeScale = 1.0f;
    if (preDelay > 0.0f) {
        co_await qorCall<&cScene::coWaitProc>(this, preDelay);
        loop = startCo<&cSceneEndingDemo::coLoopSound>(
            this, kEndingDemoGroup, std::vector<QorCoArgscoLoopSound::Sound>{{kRumbleCue, kRumbleBank}}, kRumbleInterval);
        context().updateFlags |= cSceneContext::kUpdateVibration;
        addVibration(int32_t(hashName("城崩れる")), getPlayerCountMask(), 0.5f, mainWait);
    }
    co_await qorCall<&cScene::coWaitProc>(this, mainWait);
    if (loop) {
        loop->stop = 1;
        // With the handle dropped, the cleanup finds no loop left to stop.
        loop = nullptr;
    }
    co_await qorCall<&cScene::coWaitProc>(this, kTextDelay);
    co_await qorCall<&cSceneEndingDemo::coTextScroll>(this);
    co_await qorCall<&cScene::coWaitProc>(this, 230.0f);
    if (seq != nullptr) {
        // The player is replaced here so that the wait below measures the outro and not the
        // finished intro.
        player = seq->play(makeLabel(1), &label, 1, 1.0f);
        setCharacterNodes(seq, 1);
    }
    co_await qorCall<&cScene::coWaitProc>(this, remainingLength(player.get()));
    co_await qorCall<&cScene::coWaitProc>(this, tailWait);
    co_return;
}

QorCo cSceneEndingDemo::coTextScroll(QorTask::QorCoArgs&) {
    cTextScrollPart* scroll = textScroll;
    if (scroll == nullptr) co_return;
    // The scroll changes the text's time scale every frame; the cleanup puts it back to 1 even
    // when a skip stops the demo halfway.
    auto cleanup = co_await qorCleanup([scroll] { scroll->textPart().textParams().timeScale = 1.0f; });
    scroll->textPart().setTextVisible(true);
    scroll->setupScroll(-104.0f, -32.0f, 0.15f, false);
    while (scroll->isScrolling()) {
        scroll->textPart().textParams().timeScale = DemoScenes::scrollTimeScale();
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cSceneEndingDemo::coLoopSound(QorCoArgscoLoopSound& args) {
    float countdown = 0.0f;
    for (;;) {
        if (args.stop != 0) break;
        if (countdown <= 0.0f) {
            for (const QorCoArgscoLoopSound::Sound& sound : args.sounds) {
                QorSSoundEng::PlayerPtr handle;
                playSound(handle, sound.nameHash, sound.bank);
            }
            // Added rather than assigned, so overshoot carries over. With interval 28 and a frame
            // step of 3 the countdown reaches -2 after ten frames, and the next round starts from
            // 26. The first round plays at once, as the countdown begins at 0.
            countdown += args.interval;
        }
        countdown -= getFrameStep();
        co_await qorNextFrame();
    }
    co_return;
}
