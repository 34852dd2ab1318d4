#pragma once
// A running store client for tests: its user statistics answer from a set of achievements the
// test fills, record every set and store in order, and count the questions.
#include "platform/steam/SteamClient.h"

#include <set>
#include <string>
#include <vector>

class RecordingSteamClient : public steam::Client, public steam::UserStats {
public:
    // Installs itself as the program's client for its lifetime.
    RecordingSteamClient();
    ~RecordingSteamClient() override;

    std::set<std::string> achieved;
    // "set NAME" and "store", in the order called.
    std::vector<std::string> calls;
    int questions = 0;

    bool init() override { return true; }
    void runCallbacks() override {}
    void shutdown() override {}
    steam::UserStats* userStats() override { return this; }
    steam::Apps* apps() override { return nullptr; }

    bool requestCurrentStats() override { return true; }
    bool setAchievement(const char* name) override;
    bool getAchievement(const char* name, bool* isAchieved) override;
    bool storeStats() override;
};
