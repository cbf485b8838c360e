/*
 * Checks the speech service without any sound. With the headless backend in place, what was said
 * and where it was stopped is recorded and can be read back; a small listening backend takes its
 * place where a test needs to see what a device would be handed. Swapping the backend changes what
 * the service can answer: voices come from the backend in place, and the records exist only while
 * the headless one is. Some tests go through the type registry's statics instead, the way
 * scenarios reach the same state as JSON.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/ValueTraits.h"
#include "platform/speech/HeadlessSpeechBackend.h"
#include "platform/speech/Speech.h"
#include "tests/unit/support/PresFixture.h"

namespace {

using puppy_test::json;

class SpeechTest : public puppy_test::PresFixture {
protected:
    eng::Speech& speech = engine.service<eng::Speech>();
    // Works only while the headless backend is in place; with another one headless() is null and
    // must not be followed.
    const std::vector<eng::Utterance>& spoken() { return speech.headless()->recorded(); }
};

TEST_F(SpeechTest, WithNoVoiceTheLineIsStillSpokenAndRecordedWithoutOne) {
    auto voice = speech.findVoice("Microsoft David Desktop");
    EXPECT_FALSE(voice);
    speech.speak("Find the bone.", voice);
    // An empty text is not dropped: it is recorded like any other line, with its own settings.
    speech.speak("", voice, 1.5f, 0.5f, 0.25f);

    ASSERT_EQ(spoken().size(), 2u);
    const auto& first = spoken()[0];
    EXPECT_EQ(first.text, "Find the bone.");
    EXPECT_EQ(first.voice, std::nullopt);
    EXPECT_EQ(first.rate, 1);
    EXPECT_EQ(first.pitch, 1);
    EXPECT_EQ(first.volume, 1);
    const auto& second = spoken()[1];
    EXPECT_EQ(second.text, "");
    EXPECT_EQ(second.rate, 1.5f);
    EXPECT_EQ(second.pitch, 0.5f);
    EXPECT_EQ(second.volume, 0.25f);
}

// A book-length line is cut at a word before the limit, never inside a character, and said so.
TEST_F(SpeechTest, ALinePastTheLimitIsCutAtAWordAndLogged) {
    // Each round adds 10 bytes, as each é takes two, so the text ends at exactly 100000 bytes with
    // a space at every word end.
    std::string words;
    while (words.size() < 100000) words += "wag \xc3\xa9t\xc3\xa9 ";
    speech.speak(words, std::nullopt);
    // Exactly at the limit, so it must come through whole.
    std::string exact(eng::Speech::kMaxLineBytes, 'a');
    speech.speak(exact, std::nullopt);
    // Without a space there is no word to cut at, so the cut falls back to the start of a
    // character. The text is 1999 + 2 = 2001 bytes, and cutting at 2000 would leave half of the é.
    std::string unbroken(eng::Speech::kMaxLineBytes - 1, 'a');
    unbroken += "\xc3\xa9";  // the limit falls inside the last character
    speech.speak(unbroken, std::nullopt);

    ASSERT_EQ(spoken().size(), 3u);
    const std::string& cut = spoken()[0].text;
    EXPECT_LE(cut.size(), eng::Speech::kMaxLineBytes);
    // The longest word here is 5 bytes, so a cut at the last space loses only a few; the 12 leaves
    // some room and still catches a cut made much too early.
    EXPECT_GT(cut.size(), eng::Speech::kMaxLineBytes - 12);
    EXPECT_EQ(words.compare(0, cut.size(), cut), 0);
    // The first byte left out is a space, so the cut fell between two words and the space itself
    // was dropped.
    EXPECT_EQ(words[cut.size()], ' ');
    EXPECT_EQ(spoken()[1].text, exact);
    EXPECT_EQ(spoken()[2].text, std::string(eng::Speech::kMaxLineBytes - 1, 'a'));
    EXPECT_TRUE(engine.log().contains("Speech: a line of " + std::to_string(words.size()) + " bytes"));
    // The numbers are written out, so this line has to change along with kMaxLineBytes.
    EXPECT_TRUE(engine.log().contains("Speech: a line of 2001 bytes is spoken only to byte 1999"));
}

TEST_F(SpeechTest, VoicesAreFoundByTheirExactName) {
    // Replaces the backend with another headless one that has voices, so spoken() goes on working,
    // now on the new backend's records.
    speech.setBackend(std::make_unique<eng::HeadlessSpeechBackend>(
        std::vector<std::string>{"Microsoft Zira Desktop", "Microsoft David Desktop"}));
    struct Case {
        const char* name;
        bool found;
    };
    // Other case, a mere beginning, a trailing space and an empty name must all fail to match.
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
        if (v) {
            EXPECT_EQ(v->name, c.name);
        }
    }
    speech.speak("Hello", speech.findVoice("Microsoft David Desktop"));
    // The utterance keeps the voice by its name, not its id.
    EXPECT_EQ(spoken().back().voice, "Microsoft David Desktop");
}

// What a device backend is handed.
class Listening final : public eng::SpeechBackend {
public:
    std::vector<eng::SpeechVoice> voices() const override { return {{"Narrator", "en-gb/narrator"}}; }
    // v is null when the line has no voice, noted as "-". Stops go into the same list, so the
    // order of lines and stops can be checked.
    void speak(const eng::Utterance& u, const eng::SpeechVoice* v) override {
        heard.push_back(u.text + "|" + (v ? v->id : "-"));
        utterances.push_back(u);
    }
    void stop() override { heard.push_back("stop"); }
    std::vector<std::string> heard;
    std::vector<eng::Utterance> utterances;
};

TEST_F(SpeechTest, TheBackendGetsEachUtteranceWithItsVoice) {
    auto backend = std::make_unique<Listening>();
    // Taken before the move, as the unique_ptr is empty afterwards. It is good only while the
    // service keeps this backend.
    auto* listening = backend.get();
    speech.setBackend(std::move(backend));
    speech.speak("one", speech.findVoice("Narrator"));
    speech.speak("two", speech.findVoice("Nobody"));
    // The pointer brings the id a device needs, while the utterance itself carries the voice's
    // name. An unknown name gives no voice, and the line is spoken all the same.
    EXPECT_EQ(listening->heard, (std::vector<std::string>{"one|en-gb/narrator", "two|-"}));
    EXPECT_EQ(speech.headless(), nullptr);  // nothing records beside a device backend
    ASSERT_EQ(listening->utterances.size(), 2u);
    EXPECT_EQ(listening->utterances[0].voice, "Narrator");
    EXPECT_EQ(listening->utterances[1].voice, std::nullopt);
}

TEST_F(SpeechTest, ScenariosGiveTheHeadlessSynthesizerItsVoices) {
    const eng::TypeInfo* type = eng::TypeRegistry::instance().find("Speech");
    ASSERT_NE(type, nullptr);
    const eng::StaticInfo* voices = type->findStatic("voices");
    ASSERT_NE(voices, nullptr);
    EXPECT_EQ(voices->get(), json::array());
    // Sets the voices of the headless backend in place, so findVoice sees the new name at once.
    voices->set(json::parse(R"(["Microsoft David Desktop"])"), eng::sceneResolver());
    EXPECT_TRUE(speech.findVoice("Microsoft David Desktop"));

    speech.setBackend(std::make_unique<Listening>());
    // A device backend has its own voices, so setting them is refused with an error rather than
    // silently ignored.
    EXPECT_THROW(voices->set(json::parse(R"(["Other"])"), eng::sceneResolver()), eng::ValueError);
}

// Scenarios read where speech was silenced: after how many utterances each stop came.
TEST_F(SpeechTest, StopsAreRecordedWhereTheyFellAndReachADeviceBackend) {
    const eng::StaticInfo* stops = eng::TypeRegistry::instance().find("Speech")->findStatic("stops");
    ASSERT_NE(stops, nullptr);
    EXPECT_EQ(stops->get(), json::array());
    // A stop before anything was said counts too and is recorded as 0.
    speech.stop();
    speech.speak("Boy: Good morning!", std::nullopt);
    speech.speak("Boy: Breakfast is", std::nullopt);
    speech.stop();
    // Each entry is the number of utterances recorded when the stop came: none before the first,
    // two before the second.
    EXPECT_EQ(stops->get(), json::parse("[0, 2]"));
    EXPECT_EQ(spoken().size(), 2u) << "what was said stays said";

    auto backend = std::make_unique<Listening>();
    auto* listening = backend.get();
    speech.setBackend(std::move(backend));
    speech.speak("one", std::nullopt);
    speech.stop();
    // The stop reaches the device backend after the line, in the order of the calls.
    EXPECT_EQ(listening->heard, (std::vector<std::string>{"one|-", "stop"}));
    EXPECT_EQ(stops->get(), json::array()) << "only the headless synthesizer records";
}

}  // namespace
