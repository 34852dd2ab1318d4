// The trace switch: the topics QOR_TRACE names, and nothing when it is unset.
#include "game/framework/helpers/GameTrace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// QOR_TRACE set for the test's time, and put back as it was.
class TraceVariable {
public:
    // The value is copied because the pointer from getenv may not survive a later setenv. An empty
    // optional means the variable was unset, which differs from set but empty.
    TraceVariable() {
        if (const char* now = std::getenv(kName)) saved_ = now;
    }
    ~TraceVariable() {
        if (saved_) setenv(kName, saved_->c_str(), 1);
        else unsetenv(kName);
    }
    // Null removes the variable, so a table row can ask for the unset case.
    void set(const char* value) {
        if (value != nullptr) setenv(kName, value, 1);
        else unsetenv(kName);
    }

private:
    static constexpr const char* kName = "QOR_TRACE";
    std::optional<std::string> saved_;
};

TEST(GameTrace, OnlyTheTopicsTheVariableNamesAreOn) {
    struct Case {
        const char* variable;
        const char* topic;
        bool on;
    };
    // Topics are compared whole between commas: neither "bosses" nor "bo" turns on "boss". The
    // word "all" turns on the topic asked for wherever it stands in the list.
    const Case cases[] = {
        {nullptr, "boss", false},     {"", "boss", false},          {"boss", "boss", true},
        {"camera,boss", "boss", true}, {"boss,camera", "camera", true}, {"bosses", "boss", false},
        {"bo", "boss", false},        {"boss,", "camera", false},   {"all", "camera", true},
        {"camera,all", "boss", true},
    };
    TraceVariable variable;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variable != nullptr ? c.variable : "(unset)") + " " + c.topic);
        variable.set(c.variable);
        // The variable changes between rows within one process, so the switch must not keep its
        // first answer.
        EXPECT_EQ(gametrace::on(c.topic), c.on);
    }
}

}  // namespace
