/*
 * Checks that a component's operations can be called by name through the registry. A small
 * component records in a string which of its functions ran and with what value, so a test can read
 * the choice back. Calls that fit nothing must return false and log one error each.
 */
#include <gtest/gtest.h>

#include "core/LogSinks.h"
#include "core/EngineHost.h"
#include "core/Log.h"
#include "core/Registry.h"

namespace {

// Operations sharing a name, told apart by what they take.
class Overloaded : public core::Component {
public:
    std::string last;
    void Place() { last = "none"; }
    void Place(const std::string& name) { last = "string " + name; }
    void Count(int n) { last = "int " + std::to_string(n); }
    static void describe(core::TypeBuilder<Overloaded>& t) {
        // Place has two overloads, so its address alone is ambiguous and the cast selects one.
        // Both are registered under one name, which leaves the argument to decide between them.
        t.op("Place", static_cast<void (Overloaded::*)()>(&Overloaded::Place))
            .op("Place", static_cast<void (Overloaded::*)(const std::string&)>(&Overloaded::Place))
            .op("Count", &Overloaded::Count);
    }
};

}  // namespace

SNACKBOX_REGISTER(Overloaded, "test.Overloaded");

TEST(RegistryTest, CallPicksTheOperationThatTakesTheGivenArgument) {
    core::EngineHost engine;
    auto& c = engine.createObject("o").addComponent<Overloaded>();
    struct Case {
        std::string method;
        core::OpArg arg;
        std::string expected;
    };
    const Case cases[] = {
        {"Place", {}, "none"},
        {"Place", std::string("Ham"), "string Ham"},
        {"Count", 3, "int 3"},
        {"Count", 4.0f, "int 4"},              // a whole float fits an int
        {"Count", std::string("5"), "int 5"},  // text as an editor binding gives it
    };
    for (const auto& k : cases) {
        // Emptied so that a call which runs nothing cannot match on text left by the case before.
        c.last.clear();
        EXPECT_TRUE(core::Registry::call(c, k.method, k.arg)) << k.method;
        EXPECT_EQ(c.last, k.expected);
    }
}

TEST(RegistryTest, UnknownOperationOrUnfittingArgumentIsOneErrorLine) {
    core::EngineHost engine;
    auto& c = engine.createObject("o").addComponent<Overloaded>();
    std::vector<std::string> errors;
    int sink = core::log::attachSink([&](const core::LogLine& l) {
        if (l.level == core::LogLevel::Error) errors.push_back(l.message);
    });
    EXPECT_FALSE(core::Registry::call(c, "Vanish"));
    // 4.0f is accepted for Count above, but 2.5f has a fraction that no int can hold.
    EXPECT_FALSE(core::Registry::call(c, "Count", 2.5f));
    core::log::detachSink(sink);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "test.Overloaded on \"o\" has no operation \"Vanish\"");
    EXPECT_EQ(errors[1], "test.Overloaded.Count on \"o\" takes an integer");
}
