#pragma once
// A play in plain fields, answering the framework's links while it lives: one fake per
// interface, each of whose fields a test sets as it needs, and the links give what was installed
// before (or "nothing there") again once the fake is gone. A real owner installed after the fake
// answers over its part.
#include "tests/support/game/cFakeEnemyLinks.h"
#include "tests/support/game/cFakeEventLinks.h"
#include "tests/support/game/cFakeGameDataLinks.h"
#include "tests/support/game/cFakeGameManagerLinks.h"
#include "tests/support/game/cFakeGimmickLinks.h"
#include "tests/support/game/cFakeInputLinks.h"
#include "tests/support/game/cFakeListenerLinks.h"
#include "tests/support/game/cFakePlayerGuardLinks.h"
#include "tests/support/game/cFakePlayerLinks.h"
#include "tests/support/game/cFakePlayerWorkLinks.h"
#include "tests/support/game/cFakeSceneLinks.h"
#include "tests/support/game/cFakeShootingLinks.h"
#include "tests/support/game/cFakeSoundLinks.h"
#include "tests/support/game/cFakeSyncTimerLinks.h"
#include "tests/support/game/cFakeSystemDataLinks.h"
#include "tests/support/game/cFakeVibrationLinks.h"

// What is there from the start: a slot and the system data, and nothing else (no game manager,
// no players, no scene, no input manager, no event manager, no shooting manager).
class cFakeWorkLinks : public cFakeGameDataLinks,
                       public cFakeSystemDataLinks,
                       public cFakeGameManagerLinks,
                       public cFakePlayerLinks,
                       public cFakePlayerGuardLinks,
                       public cFakePlayerWorkLinks,
                       public cFakeShootingLinks,
                       public cFakeSceneLinks,
                       public cFakeVibrationLinks,
                       public cFakeListenerLinks,
                       public cFakeSoundLinks,
                       public cFakeInputLinks,
                       public cFakeEventLinks,
                       public cFakeGimmickLinks,
                       public cFakeEnemyLinks,
                       public cFakeSyncTimerLinks {
public:
    // Vibrations and the listener count only while there is a scene.
    cFakeWorkLinks() : cFakeVibrationLinks(hasScene), cFakeListenerLinks(hasScene) {}
    cFakeWorkLinks(const cFakeWorkLinks&) = delete;
    cFakeWorkLinks& operator=(const cFakeWorkLinks&) = delete;
};
