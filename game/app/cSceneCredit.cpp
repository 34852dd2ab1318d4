/*
 * Plays the staff roll for one ending kind and then hands over to the epilogue. Two coroutines
 * share the work: coDemo runs the picture, music, text and logo, while coRun releases it, watches
 * for its end or a skip, and closes the scene. They talk through the demo's arguments (go and
 * isEnd) and the skipAllowed member. The names chosen by setupCredits feed the loading and the
 * labels, so it has to run first.
 */
#include "game/app/cSceneCredit.h"

#include "engine/core/QorHashName.h"
#include "engine/storage/QorSSoundEngPlayer.h"
#include "engine/core/QorObjMotion.h"
#include "game/app/Achievements.h"
#include "game/app/DemoScenes.h"
#include "game/app/EndingPictures.h"
#include "game/app/SceneFunctions.h"
#include "game/app/SeqPlayerTime.h"
#include "game/app/cSceneEpilogue.h"
#include "game/app/cTaskBGM.h"
#include "game/app/cApplicationLinks.h"
#include "game/framework/helpers/SoundHelpers.h"
#include "game/framework/links/cParamsFadeLinks.h"
#include "game/framework/talk/cTextPart.h"
#include "game/framework/talk/cTextScrollPart.h"
#include "game/framework/links/cWorkLinks.h"

#include <string>

namespace {

constexpr uint32_t kCreditMainGroup = 0;
// A group of its own lets coRun stop the demo without stopping itself.
constexpr uint32_t kDemoGroup = 1;
constexpr int32_t kSkipAction = 0;
constexpr float kCreditMusicStagger = 30.0f;
constexpr int32_t kLoneFinalKind = 5;

} // namespace

cSceneCredit::cSceneCredit(int32_t endingKind) : kind(endingKind) {}

cSceneCredit::~cSceneCredit() = default;

void cSceneCredit::onStart() {
    // A second onStart must not start a second coMain, which would play the credits twice over.
    if (started_) return;
    started_ = true;
    startCo<&cSceneCredit::coMain>(this, kCreditMainGroup);
}

// Picks the files and the label prefix from the kind, the number of players and the costume. Kind
// 4 with two players and no backer costume gives "StaffRoll_EpisodeFinal_Happy_2P"; kind 5 takes
// only the player part, and the other kinds neither.
bool cSceneCredit::setupCredits() {
    const char* players = EndingPictures::hasSecondPlayer() ? "_2P" : "_1P";
    const char* backer = EndingPictures::wearsBackerCostume() ? "_Backer" : "";
    switch (kind) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 6:
        picture = QorKEMString("Ending_Earth.osb");
        labelPrefix = QorKEMString("StaffRoll");
        break;
    case 4:
        picture = QorKEMString("Ending_Moon.osb");
        labelPrefix.format("StaffRoll_EpisodeFinal_Happy%s%s", players, backer);
        break;
    case kLoneFinalKind:
        picture = QorKEMString("StaffRoll.osb");
        labelPrefix.format("StaffRoll_EpisodeFinal_True%s", players);
        break;
    default:
        // An unknown kind leaves the names unset; coMain then skips loading and running and goes
        // straight to the epilogue.
        return false;
    }
    music = kMusic;
    textTable = QorKEMString("StaffRoll.ttb");
    const bool japanese = applicationLinks().getLanguageKind() == 0;
    logo = QorKEMString(japanese ? "StaffRoll_Logo_Jp.osb" : "StaffRoll_Logo_En.osb");
    return true;
}

// Looks up CREDIT_00, CREDIT_01 and so on, and joins them in number order. Nothing is put between
// two texts, so line breaks have to come from the table itself.
QorKEMString cSceneCredit::joinCreditTexts(const cTextScrollPart& scroll) {
    std::string joined;
    for (uint32_t i = 0; i < kCreditKeys; ++i) {
        QorKEMString key;
        key.format("CREDIT_%02u", i);
        QorKEMString text;
        scroll.lookupTableText(text, key.getCStr());
        joined += text.getCStr();
    }
    return QorKEMString(joined.c_str());
}

void cSceneCredit::createTextScroll() {
    textScroll = DemoScenes::makeTextScroll(*this, textScrollTask);
    if (textScroll == nullptr) return;
    cTextPart& text = textScroll->textPart();
    // The table is set before joinCreditTexts looks up its keys through this same scroll part.
    text.setTextTable(hashName(textTable.getCStr()));
    text.setDrawPriority(1);
    text.setText(1, 1, joinCreditTexts(*textScroll).getCStr());
    // Hidden until coTextScroll shows it, as the text is made before the opening picture has
    // played.
    text.setTextVisible(false);
}

// Adds a suffix to the prefix: 0 is the plain label, 1 the way in, 2 the way out, 3 the demo. With
// "StaffRoll", index 2 gives "StaffRoll_Out"; an index outside 0 to 3 falls back to the plain
// label.
uint32_t cSceneCredit::makeLabel(int32_t i) const {
    static constexpr const char* kSuffixes[4] = {"", "_In", "_Out", "_Demo"};
    QorKEMString label;
    label.format("%s%s", labelPrefix.getCStr(), kSuffixes[i >= 0 && i < 4 ? i : 0]);
    return hashName(label.getCStr());
}

void cSceneCredit::setCharacterNodes(QorObjSeq* seq) {
    if (kind == 4 && seq != nullptr) EndingPictures::showJoinedCompanions(*seq);
}

QorCo cSceneCredit::coMain(QorTask::QorCoArgs&) {
    if (setupCredits()) {
        co_await qorCall<&cSceneCredit::coLoading>(this);
        co_await qorCall<&cSceneCredit::coRun>(this);
    }
    replaceScene(new cSceneEpilogue(kind));
    co_return;
}

QorCo cSceneCredit::coLoading(QorTask::QorCoArgs&) {
    co_await qorCall<&cScene::coLoadOSBList>(this, 0, nameList(picture.getCStr(), logo.getCStr()));
    co_await qorCall<&cScene::coLoadTTBList>(this, 0, nameList(textTable.getCStr()));
    co_await qorCall<&cScene::coLoadSoundList>(this, 0, nameList("GROUP_ENDING"));
    co_return;
}

QorCo cSceneCredit::coRun(QorTask::QorCoArgs&) {
    // Started before the fade-in so that the text, picture and logo are already set up behind it;
    // coDemo then waits for go.
    QorTSharedPointer<QorCoArgscoDemo> demo = startCo<&cSceneCredit::coDemo>(this, kDemoGroup);
    co_await qorCall<&cSceneCredit::coFadeIn>(this);
    demo->go = 1;
    uint8_t skipped = 0;
    for (;;) {
        // The end is tested before the skip, so a press in the frame where the demo ends does not
        // count as a skip.
        if (demo->isEnd != 0) break;
        if (skipAllowed != 0 && DemoScenes::isActionTriggered(kSkipAction)) {
            skipped = 1;
            break;
        }
        co_await qorNextFrame();
    }
    stopBGM(kCreditMusicStagger, 0.0f);
    co_await qorCall<&cSceneCredit::coFadeOut>(this, skipped);
    while (DemoScenes::isMusicPlaying()) co_await qorNextFrame();
    // Stopped last: after a skip the demo is still in the middle of its run, and it goes on
    // through the fade and the wait for the music.
    stopCoroutines(kDemoGroup);
    co_return;
}

QorCo cSceneCredit::coFadeIn(QorTask::QorCoArgs&) {
    setFadeColorNow({0.0f, 0.0f, 0.0f, 0.0f});
    co_return;
}

// A skip cuts into a picture that is still showing, so it gets a visible fade. At the natural end
// the way-out label and the closing notice have already run, and black is set at once.
QorCo cSceneCredit::coFadeOut(QorCoArgscoFadeOut& args) {
    if (args.skipped != 0) {
        fadeOutYoko();
        while (isFading()) co_await qorNextFrame();
    }
    setFadeColorNow({0.0f, 0.0f, 0.0f, 1.0f});
    co_return;
}

QorCo cSceneCredit::coDemo(QorCoArgscoDemo& args) {
    QorKEMString label("main");
    QorObjSeq* seq = nullptr;
    QorObjSeq::QorPlayer::SPtr player;
    QorObjSeq* logoSeq = nullptr;
    QorTask* fade = nullptr;

    createTextScroll();
    seq = createObjSeq(0, picture.getCStr(), 0);
    if (seq != nullptr) {
        player = seq->play(makeLabel(1), &label, 1, 1.0f);
        setCharacterNodes(seq);
        // The way-in label is started but frozen, so its first image stands still until coRun sets
        // go.
        seq->timeScale = 0.0f;
    }
    logoSeq = createObjSeq(1, logo.getCStr(), 1);
    // Kept out of sight until coLogoScroll brings it in from below.
    if (logoSeq != nullptr) logoSeq->visible = 0;
    while (args.go == 0) co_await qorNextFrame();
    if (seq != nullptr) seq->timeScale = 1.0f;

    // Kind 5 plays its demo label from the start, with the sounds 24 later and a pause of 60 after
    // the end. The other kinds let the way-in label finish and go over to the plain one, which
    // stays up during the credits.
    if (kind == kLoneFinalKind) {
        if (seq != nullptr) player = seq->play(makeLabel(3), &label, 1, 1.0f);
        co_await qorCall<&cScene::coWaitProc>(this, 24.0f);
        for (const DemoSound& sound : kDemoSounds) {
            QorSSoundEng::PlayerPtr handle;
            playSound(handle, sound.nameHash, sound.bank);
        }
        while (!isPlayerFinished(player.get())) co_await qorNextFrame();
        co_await qorCall<&cScene::coWaitProc>(this, 60.0f);
    } else {
        while (!isPlayerFinished(player.get())) co_await qorNextFrame();
        if (seq != nullptr) {
            player = seq->play(makeLabel(0), &label, 1, 1.0f);
            setCharacterNodes(seq);
        }
    }

    playBGM(music, 0.0f);
    // Skipping opens only now, after the opening picture, and closes again before the rights
    // notice.
    skipAllowed = 1;
    co_await qorCall<&cScene::coWaitProc>(this, 60.0f);
    if (kind == kLoneFinalKind) unlockEndingAchievement(uint32_t(kLoneFinalKind));
    co_await qorCall<&cSceneCredit::coTextScroll>(this);

    if (logoSeq != nullptr) logoSeq->play(hashName("StaffRoll_Logo_Brisel"), &label, 1, 1.0f);
    co_await qorCall<&cSceneCredit::coLogoScroll>(this, logoSeq);
    co_await qorCall<&cScene::coWaitProc>(this, 120.0f);

    if (logoSeq != nullptr) logoSeq->play(hashName("StaffRoll_Logo_Brisel_Out"), &label, 1, 1.0f);
    // Lets go of the old player, so the wait below measures the way-out label and not an earlier
    // one.
    player = nullptr;
    if (seq != nullptr) {
        player = seq->play(makeLabel(2), &label, 1, 1.0f);
        setCharacterNodes(seq);
    }
    co_await qorCall<&cScene::coWaitProc>(this, remainingLength(player.get()));
    skipAllowed = 0;
    co_await qorCall<&cScene::coWaitProc>(this, 120.0f);

    // The rights notice, on the same text, and never skipped.
    skipAllowed = 0;
    if (textScroll != nullptr) {
        cTextPart& text = textScroll->textPart();
        text.setTextTable(hashName("CommonText.ttb"));
        text.setTextVisible(true);
        textScroll->placeText({0.0f, -104.0f, 0.0f});
        text.setTableText(1, 2, "COPY_RIGHT");
        textScroll->setTextClip(0.0f, 0.0f, 0.0f, 0.0f);
        // The fade works on the parameters of the text itself and is added as a child of this
        // scene.
        fade = cWorkLinks::paramsFades().createParamsFade(text.textParams());
        if (fade != nullptr) QorTaskNode::addChildComponent(this, fade);
    }
    // The two starts differ in their first flag: the notice comes in, stays for 120 and goes out
    // again.
    cWorkLinks::paramsFades().startParamsFade(fade, true, false);
    while (cWorkLinks::paramsFades().isParamsFadeBusy(fade)) co_await qorNextFrame();
    co_await qorCall<&cScene::coWaitProc>(this, 120.0f);
    cWorkLinks::paramsFades().startParamsFade(fade, false, false);
    while (cWorkLinks::paramsFades().isParamsFadeBusy(fade)) co_await qorNextFrame();
    co_return;
}

QorCo cSceneCredit::coTextScroll(QorTask::QorCoArgs&) {
    cTextScrollPart* scroll = textScroll;
    if (scroll == nullptr) co_return;
    // The local guard ties the reset to the end of this coroutine. Without it a fast-forwarded
    // scale could stay on the text part, which the rights notice uses again.
    auto cleanup = co_await qorCleanup([scroll] { scroll->textPart().textParams().timeScale = 1.0f; });
    scroll->textPart().setTextVisible(true);
    scroll->setupScroll(-120.0f, 120.0f, 0.15f, true);
    while (scroll->isScrolling()) {
        // Read anew each frame, so a change of speed takes effect while the text is scrolling.
        scroll->textPart().textParams().timeScale = DemoScenes::scrollTimeScale();
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cSceneCredit::coLogoScroll(QorCoArgscoLogoScroll& args) {
    QorObjSeq* logoSeq = args.logo;
    if (logoSeq == nullptr) co_return;
    QorObjMotion motion;
    auto cleanup = co_await qorCleanup([logoSeq] { logoSeq->timeScale = 1.0f; });
    motion.initForParams(logoSeq);
    // Shown and moved down with no frame in between, so the logo is not seen first at its resting
    // place.
    logoSeq->visible = 1;
    motion.setPosition({0.0f, -kLogoRise, 0.0f});
    motion.apply();
    QorObjMotion::Track* track = motion.insertTrack(QorObjMotion::kPositionY);
    track->speed = kLogoSpeed;
    // Speed times duration gives exactly the rise: a rise of 100 at speed 0.5, for instance, would
    // take 200. The loop below ends when the track has run out and is gone.
    track->duration = kLogoRise / kLogoSpeed;
    while (motion.hasTrack(QorObjMotion::kPositionY)) {
        logoSeq->timeScale = DemoScenes::scrollTimeScale();
        motion.update();
        // The update yields only this step's movement, so it is added to the position before being
        // applied.
        motion.setPosition(motion.position() + motion.displacement());
        motion.apply();
        co_await qorNextFrame();
    }
    // A fast-forwarded last step overshoots; the logo comes to rest where the rise ends.
    motion.setPosition({0.0f, 0.0f, 0.0f});
    motion.apply();
    co_return;
}
