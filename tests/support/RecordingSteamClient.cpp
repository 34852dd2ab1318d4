/*
 * Keeps a test's achievements in memory: one that is set is found by later questions at once,
 * before any store.
 */
#include "tests/support/RecordingSteamClient.h"

RecordingSteamClient::RecordingSteamClient() { steam::installClient(this); }

// Clears the installed client rather than bringing back an earlier one.
RecordingSteamClient::~RecordingSteamClient() { steam::installClient(nullptr); }

bool RecordingSteamClient::setAchievement(const char* name) {
    calls.push_back(std::string("set ") + name);
    achieved.insert(name);
    return true;
}

bool RecordingSteamClient::getAchievement(const char* name, bool* isAchieved) {
    ++questions;
    *isAchieved = achieved.count(name) != 0;
    return true;
}

bool RecordingSteamClient::storeStats() {
    calls.push_back("store");
    return true;
}
