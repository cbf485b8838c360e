/*
 * Exercises the speech service with different backends behind it. A test finds a voice by name,
 * possibly getting none, passes it to speak, and then reads the recorded utterances; one backend
 * written here also notes what it was handed. The last test changes the voice list through the
 * registered static, as a scenario would.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/ValueTraits.h"
#include "platform/speech/HeadlessSpeechBackend.h"
#include "platform/speech/Speech.h"
#include "tests/unit/pres_Fixture.h"

namespace {

using pres_test::json;

class SpeechTest : public pres_test::PresFixture {
protected:
    // The base fixture has already built the engine when this reference is bound, and it outlives
    // the derived part.
    eng::Speech& speech = engine.service<eng::Speech>();
};

TEST_F(SpeechTest, WithNoVoiceTheLineIsStillSpokenAndRecordedWithoutOne) {
    auto voice = speech.findVoice("Microsoft David Desktop");
    EXPECT_FALSE(voice);
    speech.speak("Find the bone.", voice);
    // Empty text is recorded like other text, and the three numbers land in rate, pitch and volume
    // in that order.
    speech.speak("", voice, 1.5f, 0.5f, 0.25f);

    ASSERT_EQ(speech.utterances().size(), 2u);
    const auto& first = speech.utterances()[0];
    EXPECT_EQ(first.text, "Find the bone.");
    EXPECT_EQ(first.voice, std::nullopt);
    // The first call gave no numbers, so this and the two checks after it pin the defaults at 1.
    EXPECT_EQ(first.rate, 1);
    EXPECT_EQ(first.pitch, 1);
    EXPECT_EQ(first.volume, 1);
    const auto& second = speech.utterances()[1];
    EXPECT_EQ(second.text, "");
    EXPECT_EQ(second.rate, 1.5f);
    EXPECT_EQ(second.pitch, 0.5f);
    EXPECT_EQ(second.volume, 0.25f);
}

TEST_F(SpeechTest, VoicesAreFoundByTheirExactName) {
    // The wanted voice is second in the list, so a lookup that just returned the first one would
    // fail.
    speech.setBackend(std::make_unique<eng::HeadlessSpeechBackend>(
        std::vector<std::string>{"Microsoft Zira Desktop", "Microsoft David Desktop"}));
    struct Case {
        const char* name;
        bool found;
    };
    const std::vector<Case> cases = {
        {"Microsoft David Desktop", true},
        {"microsoft david desktop", false},
        {"Microsoft David", false},
        {"Microsoft David Desktop ", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto v = speech.findVoice(c.name);
        EXPECT_EQ(bool(v), c.found);
        // Reading the name is only valid when a voice was found.
        if (v) {
            EXPECT_EQ(v->name, c.name);
        }
    }
    speech.speak("Hello", speech.findVoice("Microsoft David Desktop"));
    EXPECT_EQ(speech.utterances().back().voice, "Microsoft David Desktop");
}

// What a device backend is handed.
class Listening final : public eng::Speech::Backend {
public:
    std::vector<eng::Speech::Voice> voices() const override { return {{"Narrator", "en-gb/narrator"}}; }
    void speak(const eng::Speech::Utterance& u, const eng::Speech::Voice* v) override {
        // Writes the voice's id, not its name, and "-" when the pointer is null.
        heard.push_back(u.text + "|" + (v ? v->id : "-"));
    }
    std::vector<std::string> heard;
};

TEST_F(SpeechTest, TheBackendGetsEachUtteranceWithItsVoiceAndEveryOneIsRecorded) {
    auto backend = std::make_unique<Listening>();
    // Kept before the move, since the service owns the backend from then on; valid until another
    // backend is set.
    auto* listening = backend.get();
    speech.setBackend(std::move(backend));
    speech.speak("one", speech.findVoice("Narrator"));
    speech.speak("two", speech.findVoice("Nobody"));
    // The backend sees the id "en-gb/narrator", while the record checked below keeps the name
    // "Narrator".
    EXPECT_EQ(listening->heard, (std::vector<std::string>{"one|en-gb/narrator", "two|-"}));
    ASSERT_EQ(speech.utterances().size(), 2u);
    EXPECT_EQ(speech.utterances()[0].voice, "Narrator");
    EXPECT_EQ(speech.utterances()[1].voice, std::nullopt);
}

TEST_F(SpeechTest, ScenariosGiveTheHeadlessSynthesizerItsVoices) {
    const eng::TypeInfo* type = eng::TypeRegistry::instance().find("Speech");
    ASSERT_NE(type, nullptr);
    const eng::StaticInfo* voices = type->findStatic("voices");
    ASSERT_NE(voices, nullptr);
    EXPECT_EQ(voices->get(), json::array());
    voices->set(json::parse(R"(["Microsoft David Desktop"])"), eng::sceneResolver());
    EXPECT_TRUE(speech.findVoice("Microsoft David Desktop"));

    speech.setBackend(std::make_unique<Listening>());
    // With a backend that is not the headless one in place, setting the voices is refused with an
    // error.
    EXPECT_THROW(voices->set(json::parse(R"(["Other"])"), eng::sceneResolver()), eng::ValueError);
}

}  // namespace
