// The house's door records as scene files write them: what reads back, and a fault in one
// named by its place under the field.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/kits/house/DoorStateChecker.h"

namespace {

// Stands in for the scene's lookup: the path "Key" gives the one object, and other paths and all
// assets give null.
class KeyResolver : public eng::Resolver {
public:
    explicit KeyResolver(eng::GameObject* key) : key_(key) {}
    eng::GameObject* object(std::string_view path) const override { return path == "Key" ? key_ : nullptr; }
    std::shared_ptr<const eng::Asset> asset(std::string_view, std::string_view) const override { return nullptr; }

private:
    // Not owned; the engine that created the object keeps it.
    eng::GameObject* key_;
};

class DoorRecords : public ::testing::Test {
protected:
    DoorRecords() { engine.log().setEcho(false); }
    eng::Engine engine;
    // The order of the members matters: the key is made by the engine and the resolver is built
    // from the key, so each must be declared after what it uses.
    eng::GameObject* key = engine.createObject("Key");
    KeyResolver resolver{key};
};

TEST_F(DoorRecords, ReadBackAsWritten) {
    std::vector<DoorStateChecker> doors;
    // The second record gives its type as a number and leaves the key out, the other forms a scene
    // file may use.
    const eng::json j = eng::json::parse(
        R"([{"doorType": "Main", "doorState": true, "doorKey": "Key"}, {"doorType": 8, "doorState": false}])");
    eng::ValueTraits<std::vector<DoorStateChecker>>::fromJson(doors, j, resolver);
    ASSERT_EQ(doors.size(), 2u);
    EXPECT_EQ(doors[0].doorType, Doors::Main);
    EXPECT_TRUE(doors[0].doorState);
    EXPECT_EQ(doors[0].doorKey.get(), key);
    EXPECT_EQ(doors[1].doorType, Doors::GarageDoor);
    EXPECT_FALSE(doors[1].doorKey.isSet());
    // Writing is stricter than reading: the type given as 8 comes back as its name, and the key
    // that was left out comes back as an explicit null.
    EXPECT_EQ(eng::ValueTraits<std::vector<DoorStateChecker>>::toJson(doors), eng::json::parse(R"([
        {"doorType": "Main", "doorState": true, "doorKey": "Key"},
        {"doorType": "GarageDoor", "doorState": false, "doorKey": null}])"));
}

TEST_F(DoorRecords, FaultsNameTheirPlace) {
    struct Case {
        const char* text;
        const char* where;
        const char* says;
    };
    // The place starts with the record's index, counted from 0, then the member. A record that is
    // not an object is named by its index alone.
    const Case cases[] = {
        {R"([{"doorType": "Front"}])", "/0/doorType", "Front"},
        {R"([{"doorType": "Main"}, {"doorType": 9}])", "/1/doorType", "out of range"},
        {R"([{"doorState": "yes"}])", "/0/doorState", "true or false"},
        {R"([{"doorKind": "Main"}])", "/0/doorKind", "no member \"doorKind\""},
        {R"([["Main", true]])", "/0", "door record"},
    };
    for (const Case& c : cases) {
        // One Back door is there beforehand, so any partial write would show. The case with a good
        // first record matters most: its Main door must not get in before the second record fails.
        std::vector<DoorStateChecker> doors(1, DoorStateChecker(Doors::Back, true, key));
        try {
            eng::ValueTraits<std::vector<DoorStateChecker>>::fromJson(doors, eng::json::parse(c.text), resolver);
            // Reached when fromJson did not throw, which fails the case.
            ADD_FAILURE() << c.text << " was taken";
        } catch (const eng::ValueError& e) {
            EXPECT_EQ(e.where, c.where) << c.text;
            // Just a piece of the message is looked for, so its wording can change around that
            // piece.
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.text << ": " << e.what();
        }
        // A refused list leaves the field as it was.
        ASSERT_EQ(doors.size(), 1u) << c.text;
        EXPECT_EQ(doors[0].doorType, Doors::Back) << c.text;
    }
}

}  // namespace
