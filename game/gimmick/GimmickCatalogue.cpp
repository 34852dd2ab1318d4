/*
 * Ties gimmick type ids to the functions that create them and to their parameter sheets, and gives
 * other code a way to make or query gimmicks without knowing their classes. One static table feeds
 * everything else: its object halves are copied into a second list for lookup and for appending to
 * a larger list, and installGimmicks walks its sheet halves to register them. The
 * cGimmickCatalogueLinks methods do not use the table; they call the gimmick classes directly and
 * return base pointers or plain answers.
 */
#include "game/gimmick/GimmickCatalogue.h"

#include "game/framework/sheets/GimmickParamSheets.h"
#include "game/event/cEvBoss08.h"
#include "game/gimmick/stage/Gmk01.h"
#include "game/gimmick/stage/Gmk02.h"
#include "game/gimmick/stage/Gmk03.h"
#include "game/gimmick/stage/Gmk04.h"
#include "game/gimmick/stage/Gmk05.h"
#include "game/gimmick/stage/Gmk06.h"
#include "game/gimmick/stage/Gmk07.h"
#include "game/gimmick/stage/Gmk09.h"
#include "game/gimmick/stage/Gmk12.h"
#include "game/gimmick/stage/Gmk14.h"
#include "game/gimmick/stage/Gmk15.h"
#include "game/gimmick/stage/Gmk21.h"
#include "game/gimmick/stage/Gmk26.h"
#include "game/gimmick/stage/Gmk27.h"
#include "game/gimmick/stage/Gmk39.h"
#include "game/gimmick/stage/Gmk40.h"
#include "game/gimmick/stage/Gmk42.h"
#include "game/gimmick/stage/Gmk43.h"
#include "game/gimmick/stage/Gmk44.h"
#include "game/gimmick/stage/Gmk45.h"
#include "game/gimmick/stage/Gmk47.h"
#include "game/gimmick/stage/Gmk48.h"
#include "game/gimmick/stage/Gmk49.h"
#include "game/gimmick/stage/Gmk50.h"
#include "game/gimmick/stage/Gmk51.h"
#include "game/gimmick/stage/Gmk52.h"
#include "game/gimmick/stage/Gmk53.h"
#include "game/gimmick/stage/Gmk59.h"
#include "game/gimmick/stage/GmkBossLine.h"
#include "game/gimmick/stage/GmkFreezeCell.h"
#include "game/gimmick/stage/GmkFreezeCellManager.h"
#include "game/gimmick/stage/GmkRetryPoint.h"
#include "game/gimmick/stage/GmkStairsController.h"
#include "game/gimmick/stage/GmkStairsOneway.h"
#include "game/gimmick/stage/GmkStairsWarp.h"
#include "game/gimmick/stage/GmkReturnPoint.h"
#include "game/gimmick/stage/cGmkBaseFire.h"
#include "game/gimmick/bossroom/bs01/cGmkBs01.h"
#include "game/gimmick/bossroom/bs01/cGmkBs01Ally.h"
#include "game/gimmick/bossroom/bs03/cGmkBs03.h"
#include "game/gimmick/bossroom/bs03/cGmkBs03Pumble.h"
#include "game/gimmick/bossroom/bs08/cGmkBs08.h"
#include "game/gimmick/bossroom/bs04/cGmkBs04.h"
#include "game/gimmick/bossroom/bs10/cGmkBs10.h"
#include "game/boss/bs10/cBs10.h"
#include "game/gimmick/talker/cGmkTalkerBoard.h"
#include "game/gimmick/talker/cGmkTalkerEvent.h"
#include "game/gimmick/talker/cGmkTalkerNPC.h"
#include "game/gimmick/stage/cGmkZanmatou.h"

namespace {

// The two common values for the last field of a row's object record; rows that need another value
// write it in place, such as 32, 128 or 256.
constexpr float kNear = 64.0f;
constexpr float kFar = 65536.0f;

}  // namespace

// The table is built on the first call and stays unchanged for the rest of the run, so references
// to its rows can be kept. Each row pairs an object record with either a sheet title and its
// registration function, or kNoSheet. Several file names in one string are separated by '/'. Two
// type ids may share a class: 0x60003 and 0x60018 use different create functions of GmkRetryPoint
// but the same sheet.
const std::vector<GimmickKindRow>& gimmickKindRows() {
    static const std::vector<GimmickKindRow> rows = {
        {{0x60001, 4, "", &GmkStairsController::create, kNear}, kNoSheet},
        {{0x60002, 4, "", &GmkStairsWarp::create, kFar}, kNoSheet},
        {{0x6001a, 4, "", &GmkStairsOneway::create, kFar}, kNoSheet},
        {{0x60003, 4, "Set46_01.osb", &GmkRetryPoint::create, kFar},
         {GmkRetryPoint::kSheetTitle, &GmkRetryPoint::registerRetryPointParamSheet}},
        {{0x60018, 4, "Set46_01.osb", &GmkRetryPoint::createCasual, kFar},
         {GmkRetryPoint::kSheetTitle, &GmkRetryPoint::registerRetryPointParamSheet}},
        {{0x60004, 4, "", &GmkReturnPoint::create, kFar}, kNoSheet},
        {{0x60019, 4, "", &GmkReturnPoint::createCasual, kFar}, kNoSheet},
        {{0x60005, 5, "Set01_01.osb/Set11_01.osb", &Gmk01::create, kNear}, kNoSheet},
        {{0x60006, 4, "Set02_01.osb", &Gmk02::create, kNear}, kNoSheet},
        {{0x60007, 4, "Set03_01.osb", &Gmk03::create, kNear}, {Gmk03::kSheetTitle, &Gmk03::registerGmk03ParamSheet}},
        {{0x60008, 4, "Set04_01.osb", &Gmk04::create, kNear}, {Gmk04::kSheetTitle, &Gmk04::registerGmk04ParamSheet}},
        {{0x60009, 4, "Set05_01.osb", &Gmk05::create, kNear}, kNoSheet},
        {{0x6000a, 4, "Set02_01.osb", &Gmk06::create, kNear}, kNoSheet},
        {{0x6000b, 4, "Set07_01.osb", &Gmk07Creator::create, kFar},
         {Gmk07Creator::kSheetTitle, &Gmk07Creator::registerGmk07ParamSheet}},
        {{0x6000c, 4, "Set09_01.osb", &Gmk09::create, kNear}, {Gmk09::kSheetTitle, &Gmk09::registerGmk09ParamSheet}},
        {{0x6000d, 4, "Set12_01.osb", &Gmk12::create, 32.0f}, {Gmk12::kSheetTitle, &Gmk12::registerGmk12ParamSheet}},
        {{0x6000e, 4, "Set014_01.osb", &Gmk14::create, kNear}, kNoSheet},
        {{0x6000f, 4, "Set15_01.osb", &Gmk15::cGmk15::create, kNear},
         {Gmk15::kSheetTitle, &Gmk15::registerGmk15ParamSheet}},
        {{0x60010, 4, "Set21.osb", &Gmk21::create, kNear}, kNoSheet},
        {{0x6001c, 4, "Set26.osb/Set26_02.osb", &Gmk26::create, kNear}, kNoSheet},
        {{0x60011, 4, "Set27_01.osb", &Gmk27::create, kNear}, kNoSheet},
        {{0x6002e, 4, "Set39_01.osb", &Gmk39::create, kNear}, kNoSheet},
        {{0x60014, 4, "Set42_01.osb", &Gmk42::create, kNear}, kNoSheet},
        {{0x6001d, 4, "Set50_01.osb", &Gmk50::create, kNear}, {Gmk50::kSheetTitle, &Gmk50::registerGmk50ParamSheet}},
        {{0x60031, 4, "Bs_14.osb", &Gmk59::create, kFar}, {Gmk59::kSheetTitle, &Gmk59::registerGmk59ParamSheet}},
        {{GmkBs01::kTypeId, 4, "Bs_11.osb", &GmkBs01::create, kNear}, kNoSheet},
        {{GmkBs04::kTypeId, 4, "Bs_14.osb", &GmkBs04::create, 256.0f}, kNoSheet},
        {{GmkBs03::kTypeId, 4, "Bs_13.osb", &GmkBs03::create, kNear}, kNoSheet},
        {{GmkBs10::kTypeId, 4, "Bs_20_ef.osb/Bs_20.osb", &GmkBs10::create, 256.0f}, kNoSheet},
        {{0x60013, 4, "", &GmkBossLine::create, kNear}, kNoSheet},
        {{0x60015, 4, "Button.osb/Set13_01.osb/Hint.osb", &cGmkTalkerBoard::create, kNear}, kNoSheet},
        {{0x60016, 4, "Button.osb", &cGmkTalkerNPC::create, kNear}, kNoSheet},
        {{0x6001f, 4, "Set44_01.osb", &Gmk44::create, 128.0f}, {Gmk44::kSheetTitle, &Gmk44::registerGmk44ParamSheet}},
        {{0x60020, 4, "Set43_01.osb", &Gmk43::create, kNear}, {Gmk43::kSheetTitle, &Gmk43::registerGmk43ParamSheet}},
        {{0x60021, 4, "Set54_01.osb", &cGmkBaseFire::create, kNear}, kNoSheet},
        {{0x60023, 4, "Set49_01.osb", &Gmk49::create, kFar}, {Gmk49::kSheetTitle, &Gmk49::registerGmk49ParamSheet}},
        {{0x60024, 4, "Set48_01.osb", &Gmk48::create, kNear}, {Gmk48::kSheetTitle, &Gmk48::registerGmk48ParamSheet}},
        {{0x60025, 4, "Set19_01.osb/Set47_01.osb/Set47_02.osb/Set47_03.osb", &Gmk47::create, 128.0f},
         {Gmk47::kSheetTitle, &Gmk47::registerGmk47ParamSheet}},
        {{0x60026, 4, "Set52_01.osb", &Gmk52::create, 128.0f}, {Gmk52::kSheetTitle, &Gmk52::registerGmk52ParamSheet}},
        {{0x60027, 4, "Item01.osb", &cGmkZanmatou::create, kNear}, kNoSheet},
        {{0x60028, 4, "Set53_01.osb/Set02_01.osb", &Gmk53::createForm0, 128.0f},
         {Gmk53::kSheetTitleA, &Gmk53::registerGmk53AParamSheet}},
        {{0x60029, 4, "Set53_01.osb/Set02_01.osb", &Gmk53::createForm1, 128.0f},
         {Gmk53::kSheetTitleB, &Gmk53::registerGmk53BParamSheet}},
        {{0x6002b, 4, "Set51_01.osb", &Gmk51::create, kFar}, {Gmk51::kSheetTitle, &Gmk51::registerGmk51ParamSheet}},
        {{0x6002f, 4, "Set45_01.osb", &Gmk45::create, kNear}, {Gmk45::kSheetTitle, &Gmk45::registerGmk45ParamSheet}},
    };
    return rows;
}

const std::vector<ObjectTypeRecord>& gimmickObjectTypeRows() {
    // The lambda runs once, on the first call, and copies the object halves in table order. A new
    // gimmick therefore needs a row only in gimmickKindRows.
    static const std::vector<ObjectTypeRecord> rows = [] {
        std::vector<ObjectTypeRecord> objects;
        for (const GimmickKindRow& kind : gimmickKindRows()) objects.push_back(kind.object);
        return objects;
    }();
    return rows;
}

// Adds behind whatever rows already holds and does not look for duplicates, so a second call on
// the same vector would add the whole set again.
void appendGimmickObjectTypes(std::vector<ObjectTypeRecord>& rows) {
    const std::vector<ObjectTypeRecord>& own = gimmickObjectTypeRows();
    rows.insert(rows.end(), own.begin(), own.end());
}

// The rows are not sorted by id, so the search runs from the front and the first match wins;
// 0x60006 is found at the ninth row. The pointer leads into the static list and stays valid, and
// an unknown id gives null.
const ObjectTypeRecord* findGimmickRow(uint32_t typeId) {
    for (const ObjectTypeRecord& row : gimmickObjectTypeRows()) {
        if (row.typeId == typeId) return &row;
    }
    return nullptr;
}

void installGimmicks() {
    for (const GimmickKindRow& kind : gimmickKindRows()) {
        // Rows without a sheet have a null title and are skipped. The retry point's title comes up
        // twice, both times with the same function, so the second registration must be harmless.
        if (kind.sheet.title != nullptr) setGimmickSheetRegistration(kind.sheet.title, kind.sheet.registration);
    }
    // Hands the boss event a function for making columns, so the event code can create them
    // without naming GmkBs08. The lambda captures nothing and can outlive this call; its stated
    // return type turns the result of create into a plain QorTask*.
    EventBoss::setBs08ColumnFactory(
        [](const QorVec3& position, int32_t variant) -> QorTask* { return GmkBs08::cGmkBs08::create(position, variant); });
}

// cPshWork::canHitTarget asks this question through the gimmick links with the contact point of a
// hit, so the answer decides whether a shot can land on freezable cells.
bool cGimmickCatalogueLinks::isFreezableCellNear(const QorVec3& position) const {
    return GmkFreezeCell::isFreezableCellNear(position);
}

bool cGimmickCatalogueLinks::isInOnewayStairsRect(const QorVec3& position) const {
    return GmkStairsOneway::isInOnewayRect(position);
}

// The argument is ignored, and the body is built directly at the origin with zeros in place of
// placement data. The new task is returned unattached and nothing here keeps a reference, so the
// caller has to take it over.
QorTask* cGimmickCatalogueLinks::createStairsController(uint32_t) {
    return new GmkStairsController::cBody(QorVec3(), 0, 0, 0, 0, 0);
}

// Gmk40 has no row in the table, so it cannot be found by type id and is made here. The argument
// is ignored, and the caller takes over the new task.
QorTask* cGimmickCatalogueLinks::createBackdrop(uint32_t) { return new Gmk40::cBody(0, 0, 0, 0, 0); }

// The manager is also absent from the table. Unlike the two methods above, this one passes both of
// its arguments on to the constructor.
cWork* cGimmickCatalogueLinks::createFreezeCellManager(uint32_t variant, uint32_t label) {
    return new GmkFreezeCell::cManager(variant, label);
}

cWork* cGimmickCatalogueLinks::createEventTalker(const QorVec3& spawn) { return new cGmkTalkerEvent(spawn); }

// Both outputs are written in every case, so the caller need not set them first. A work that is
// not a cGmkTalkerEvent gives false for both. The two are independent: taken is read even when the
// talker is not talkable.
void cGimmickCatalogueLinks::eventTalkerState(cWork& work, bool& talkable, bool& taken) const {
    auto* talker = dynamic_cast<cGmkTalkerEvent*>(&work);
    talkable = talker != nullptr && talker->isTalkable();
    taken = talker != nullptr && talker->taken != 0;
}

cWork* cGimmickCatalogueLinks::createBossAlly(uint32_t boss, const QorVec3& position) {
    // A null from the first factory means it made no ally for this boss, and the second is then
    // asked. If that also gives null, the caller receives null and must check for it. The order
    // matters only for a boss number that both would accept.
    if (cWork* ally = GmkBs01::createAlly(boss, position)) return ally;
    return GmkBs03::createAlly(boss, position);
}

// The ally's class is not tested here, so both setters receive each request. Each one has to
// recognise its own allies and leave the others alone; a setter that cast without checking would
// break on the other boss's ally.
void cGimmickCatalogueLinks::setBossAllyRequest(cWork& ally, int32_t request) {
    GmkBs01::setAllyRequest(ally, request);
    GmkBs03::setAllyRequest(ally, request);
}
