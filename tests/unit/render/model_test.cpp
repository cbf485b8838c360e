// Models named by a renderer's mesh: read from glTF binaries into nodes and parts, and a file
// that cannot be drawn refused with the scene's one-line message naming it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/render/Model.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "tests/unit/support/Fixture.h"

namespace {

using nlohmann::json;

// A glTF binary of `doc` and `bin`, as the format lays them out.
std::string glb(const json& doc, const std::string& bin) {
    // Both chunks are padded to a multiple of 4 bytes, as the format asks: the JSON with spaces,
    // which a parser skips, and the binary with zeros.
    std::string text = doc.dump();
    while (text.size() % 4) text += ' ';
    std::string body = bin;
    while (body.size() % 4) body += '\0';
    // Copies the number's bytes in the host's own order, which is the format's little-endian order
    // on a little-endian machine.
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    // The total counts the 12-byte header, then 8 bytes of length and type before each chunk, then
    // the padded chunks. The triangle's 78 binary bytes count as 80 here.
    std::string out = "glTF" + u32(2) + u32(uint32_t(12 + 8 + text.size() + 8 + body.size()));
    out += u32(uint32_t(text.size())) + "JSON" + text;
    // The length is given because a string made from the bare literal would end at its NUL and
    // leave the chunk type one byte short.
    out += u32(uint32_t(body.size())) + std::string("BIN\0", 4) + body;
    return out;
}

// One triangle under a child node "Head" of a root "Body": positions, normals, three 16-bit indices.
struct Triangle {
    // Kept apart and open to change, so that a test can spoil one detail of a good model before
    // the bytes are made.
    json doc;
    std::string bin;
    Triangle() {
        const float p[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0}, n[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
        const uint16_t idx[3] = {0, 1, 2};
        // The order and sizes here must agree with the bufferViews below: 36 bytes of positions at
        // 0, 36 of normals at 36, 6 of indices at 72, together the buffer's 78.
        bin.append(reinterpret_cast<const char*>(p), sizeof p);
        bin.append(reinterpret_cast<const char*>(n), sizeof n);
        bin.append(reinterpret_cast<const char*>(idx), sizeof idx);
        doc = {{"asset", {{"version", "2.0"}}},
               {"scene", 0},
               {"scenes", {{{"nodes", {0}}}}},
               {"nodes", {{{"name", "Body"}, {"translation", {0, 1, 0}}, {"children", {1}}},
                          {{"name", "Head"}, {"translation", {0, 0, 2}}, {"mesh", 0}}}},
               {"meshes", {{{"primitives", {{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}}}, {"indices", 2}, {"material", 0}, {"mode", 4}}}}}}},
               {"materials", {{{"name", "body"}, {"pbrMetallicRoughness", {{"baseColorFactor", {0.5, 0.25, 1, 1}}}}}}},
               {"accessors",
                {{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}, {"min", {0, 0, 0}}, {"max", {1, 1, 0}}},
                 {{"bufferView", 1}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
                 {{"bufferView", 2}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
               {"bufferViews",
                {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
                 {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 36}},
                 {{"buffer", 0}, {"byteOffset", 72}, {"byteLength", 6}}}},
               {"buffers", {{{"byteLength", 78}}}}};
    }
    // Built anew on each call, so changes made to doc or bin beforehand are in the result.
    std::string bytes() const { return glb(doc, bin); }
};

class Models : public puppy_test::EngineTest {
protected:
    // The models folder has to exist before file() writes into it, since an ofstream does not
    // create directories.
    void SetUp() override {
        dir = tempDir().path();
        std::filesystem::create_directories(dir / "models");
        scenes().setSceneDir(dir.string());
    }
    eng::SceneManager& scenes() { return engine.service<eng::SceneManager>(); }
    void file(const std::string& name, const std::string& bytes) {
        // The unnamed stream is closed at the end of the statement, so the bytes are on disk
        // before a load reads them.
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    // A scene of one object whose renderer names `mesh`.
    bool loadScene(const std::string& mesh) {
        json scene = {{"objects", {{{"name", "Thing"}, {"components", {{{"type", "Renderer"}, {"mesh", mesh}}}}}}}};
        std::ofstream(dir / "S.json") << scene.dump();
        bool ok = scenes().load("S");
        // Run after a refused load as well, so that the tests look at the engine once the
        // end-of-frame work is done.
        engine.flushEndOfFrame();
        return ok;
    }
    std::filesystem::path dir;
};

TEST_F(Models, AModelIsReadIntoNodesInTreeOrderWithItsPartsAndMaterialColours) {
    file("models/t.glb", Triangle().bytes());
    ASSERT_TRUE(loadScene("models/t.glb")) << scenes().lastError();
    auto* r = engine.find("Thing")->getComponent<eng::Renderer>();
    ASSERT_TRUE(r->model);
    const eng::Model& m = *r->model;
    EXPECT_EQ(m.file, "models/t.glb");
    ASSERT_EQ(m.nodes.size(), 2u);
    EXPECT_EQ(m.nodes[0].name, "Body");
    EXPECT_EQ(m.nodes[1].parent, 0);
    // node() answers with an index into nodes, or -1 for a name the model does not have.
    EXPECT_EQ(m.node("Head"), 1);
    EXPECT_EQ(m.node("Tail"), -1);
    ASSERT_EQ(m.nodes[1].parts.size(), 1u);
    const eng::ModelPart& part = m.parts[size_t(m.nodes[1].parts[0])];
    EXPECT_EQ(part.indices.size(), 3u);
    EXPECT_TRUE(part.tinted) << "the material named body takes the renderer's colour";
    // The green of baseColorFactor, {0.5, 0.25, 1, 1}.
    EXPECT_FLOAT_EQ(part.color.g, 0.25f);
    // The triangle sits at the head's place under the body: 1 up, 2 forward.
    EXPECT_FLOAT_EQ(m.low.y, 1);
    // The triangle's own heights run from 0 to 1, and the body lifts them by 1, giving 1 to 2. Its
    // z is 0 throughout, so the head's offset of 2 is the whole of low.z.
    EXPECT_FLOAT_EQ(m.high.y, 2);
    EXPECT_FLOAT_EQ(m.low.z, 2);
}

TEST_F(Models, AFileThatCannotBeDrawnIsRefusedInOneLineNamingItAndWhereTheSceneNamesIt) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    // Four good triangles, each spoiled in one place, so that a refusal can come from that fault
    // alone.
    Triangle lines, pastEnd, noMesh, shortBuffer;
    lines.doc["meshes"][0]["primitives"][0]["mode"] = 1;
    const uint16_t far[3] = {0, 1, 7};
    // Byte 72 is where the indices start. The last becomes 7, while the three vertices allow 0 to
    // 2.
    std::memcpy(pastEnd.bin.data() + 72, far, sizeof far);
    // The mesh stays in the file, but no node refers to it any more.
    noMesh.doc["nodes"][1].erase("mesh");
    // Three 16-bit indices need 6 bytes; the view now offers 4, though the buffer itself still
    // holds them.
    shortBuffer.doc["bufferViews"][2]["byteLength"] = 4;
    // An empty last entry is found in every message, so the first two cases check the place and
    // the single line but leave the wording open.
    const std::vector<Case> cases = {
        {"not a glTF binary", "hello, not a model", ""},
        {"cut short", Triangle().bytes().substr(0, 60), ""},
        {"lines, not triangles", lines.bytes(), "only triangles"},
        {"an index past its vertices", pastEnd.bytes(), "past its vertices"},
        {"nothing to draw", noMesh.bytes(), "draws nothing"},
        {"indices past their view", shortBuffer.bytes(), "past the end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file, so a load has to read the bytes afresh and not
        // answer from an earlier case.
        file("models/bad.glb", c.bytes);
        size_t errors = engine.log().lines().size();
        EXPECT_FALSE(loadScene("models/bad.glb"));
        const std::string& message = scenes().lastError();
        // The scene file, the JSON path of the mesh field and the model's name, in that order,
        // before the reason.
        EXPECT_NE(message.find("S.json: /objects/0/components/0/mesh: models/bad.glb: "), std::string::npos) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_EQ(engine.log().lines().size(), errors + 1);
        EXPECT_EQ(engine.find("Thing"), nullptr);
    }
}

TEST_F(Models, AModelIsNamedFromTheScenesFolderAndNoWhereElse) {
    file("models/t.glb", Triangle().bytes());
    // One name is missing inside the folder, one climbs out of it and one is absolute. That
    // models/t.glb exists must not help any of them.
    for (const char* name : {"models/missing.glb", "../models/t.glb", "/tmp/t.glb"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(loadScene(name));
        EXPECT_NE(scenes().lastError().find(std::string(name)), std::string::npos) << scenes().lastError();
    }
}

// The game's own models carry the nodes that the poses move, by the names the posing looks for,
// and stand on the ground.
TEST(GameModels, EachCharacterHasTheNodesItsPoseMoves) {
    // The models are read from the source tree through a path the build defines, so this test
    // needs no engine or temporary directory.
    const std::string dir = std::string(PUPPY_SOURCE_DIR) + "/scenes/models/";
    const std::vector<std::string> legs = {"Head", "Tail", "LegFL", "LegFR", "LegBL", "LegBR"};
    struct Case {
        const char* model;
        bool fourLegs;
        std::vector<std::string> nodes;  // besides four legs' head, tail and legs
        bool face;                       // dark pupils and a nose
    };
    const std::vector<Case> cases = {
        {"dog0", true, {"EarL", "EarR"}, true},
        {"dog1", true, {"EarL", "EarR"}, true},
        {"dog2", true, {"EarL", "EarR"}, true},
        {"cat", true, {"EarL", "EarR"}, true},
        {"mouse", true, {"EarL", "EarR"}, true},
        {"rabbit", true, {"EarL", "EarR"}, true},
        {"squirrel", true, {"EarL", "EarR"}, true},
        {"turtle", true, {}, true},
        {"frog", false, {"Head", "LegFL", "LegFR", "LegBL", "LegBR"}, true},
        {"lobster", false, {"Head", "LegFL", "LegFR", "LegBL", "LegBR"}, true},
        {"spider", false, {"Head", "LegFL", "LegFR", "LegBL", "LegBR"}, false},
        {"snake", false, {"Head", "Tail"}, true},
        {"boy", false, {"Head", "ArmL", "ArmR", "LegL", "LegR"}, true},
        {"duck", false, {"Head", "WingL", "WingR", "LegFL", "LegFR"}, true},
        {"chicken", false, {"Head", "WingL", "WingR", "LegFL", "LegFR"}, true},
        {"eagle", false, {"Head", "WingL", "WingR", "LegFL", "LegFR"}, true},
        {"car", false, {"WheelFL", "WheelFR", "WheelBL", "WheelBR"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        auto m = eng::loadModel(dir + c.model + ".glb", c.model);
        // A copy, because the shared names are added to it for four-legged models; the case itself
        // is const.
        std::vector<std::string> nodes = c.nodes;
        if (c.fourLegs) nodes.insert(nodes.end(), legs.begin(), legs.end());
        for (const std::string& n : nodes) EXPECT_GE(m->node(n), 0) << n;
        // The lowest point of the whole model may miss zero by up to 0.03 either way.
        EXPECT_NEAR(m->low.y, 0, 0.03f) << "stands on the ground";
        int dark = 0;
        // Tinted parts are left out, since they take the renderer's colour and their own says
        // nothing about how they look. Blue is not compared.
        for (const auto& part : m->parts) dark += part.color.r < 0.06f && part.color.g < 0.05f && !part.tinted;
        if (c.face) {
            EXPECT_GE(dark, 1);
        }
    }
}

}  // namespace
