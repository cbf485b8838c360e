/*
 * Checks which addresses are passed on to be opened, and that a failure to open one ends up in the
 * log. The opener hands what it accepts to a replaceable backend: a headless one that records, a
 * test double, or the desktop one, which runs a handler program. The desktop tests write their own
 * handler script into a temporary directory and wait for it to finish before they look at its
 * results. One more test reads the screen sleep setting through the type table.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/device/ScreenSleep.h"
#include "platform/device/UrlOpener.h"
#include "platform/device/xdg/DesktopUrlBackend.h"
#include "tests/unit/support/PresFixture.h"

namespace {

using puppy_test::json;
namespace fs = std::filesystem;

class UrlOpenerTest : public puppy_test::PresFixture {
protected:
    eng::UrlOpener& urls = engine.service<eng::UrlOpener>();
};

// Writes down each address it is handed. It holds a reference to the test's list, so the list has
// to outlive every call to open.
class HandedOn final : public eng::UrlBackend {
public:
    explicit HandedOn(std::vector<std::string>& log) : log_(log) {}
    std::optional<std::string> open(const std::string& url) override {
        log_.push_back(url);
        return std::nullopt;
    }

private:
    std::vector<std::string>& log_;
};

TEST_F(UrlOpenerTest, OnlyWebAndMailAddressesAreOpened) {
    struct Case {
        std::string url;
        bool opened;
    };
    // The scheme is matched without regard to case. A web address needs the two slashes and
    // something after them, which a mail address does not, and a line break anywhere gets the
    // address refused.
    const std::vector<Case> cases = {
        {"https://play.google.com/store/apps/details?id=com.example.puppy", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"mailto:privacy@example.com", true},
        {"https://example.com/?q=a;b&c=$(touch x)", true},  // handed on verbatim, never to a shell
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=com.example.puppy", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"https:", false},
        {"http:example.com", false},
        {"https://example.com/\nrm", false},
        {"", false},
    };
    std::vector<std::string> handedOn;
    urls.setBackend(std::make_unique<HandedOn>(handedOn));
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(eng::UrlOpener::isOpenable(c.url), c.opened);
        urls.open(c.url);
        if (c.opened) expected.push_back(c.url);
        // The log grows over the loop, but each line quotes the whole address, so an earlier
        // refusal does not match a later case.
        EXPECT_EQ(engine.log().contains("refused to open \"" + c.url + "\""), !c.opened);
    }
    EXPECT_EQ(handedOn, expected);
}

TEST_F(UrlOpenerTest, HeadlessOnlyRecords) {
    urls.open("https://example.com/privacy");
    urls.open("file:///etc/passwd");
    ASSERT_NE(urls.headless(), nullptr);
    // The file address was refused before it reached the backend, so it is not recorded.
    EXPECT_EQ(urls.headless()->recorded(), std::vector<std::string>{"https://example.com/privacy"});
}

// The desktop backend, run on a stand-in for xdg-open that writes down its arguments.
class DesktopUrlBackendTest : public UrlOpenerTest {
protected:
    DesktopUrlBackendTest() {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char tmpl[] = "/tmp/pres_url_XXXXXX";
        dir = mkdtemp(tmpl);
        handler = dir / "handler";
        // The script moves to its own directory and writes the number of arguments, then each
        // argument on a line. The unnamed stream closes at the end of the statement, so the file
        // is complete before anything runs it.
        std::ofstream(handler)
            << "#!/bin/sh\ncd \"$(dirname \"$0\")\"\necho \"$#\" > args\nprintf '%s\\n' \"$@\" >> args\n";
        // A newly written file is not executable, and the backend could not start it without this.
        chmod(handler.c_str(), 0700);
    }
    ~DesktopUrlBackendTest() override { fs::remove_all(dir); }
    // Gives an empty string when the handler has not written its file.
    std::string args() {
        std::ifstream in(dir / "args");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir, handler;
};

TEST_F(DesktopUrlBackendTest, TheAddressIsOneArgumentAndNothingInItRuns) {
    auto backend = std::make_unique<eng::DesktopUrlBackend>(handler.string());
    // Ownership moves to the opener below, so this pointer is kept for waiting and is good for as
    // long as that backend stays set.
    auto* desktop = backend.get();
    urls.setBackend(std::move(backend));
    const std::string url = "https://example.com/a b?q=1;touch pwned&x=$(touch pwned)`touch pwned`";
    urls.open(url);
    // The handler is a separate process, and its file may not be there yet without this wait.
    desktop->waitForHandlers();
    EXPECT_EQ(args(), "1\n" + url + "\n");
    // The handler works in its own directory, while a command run on the way to it would leave the
    // file in the test's working directory, so both places are checked.
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(DesktopUrlBackendTest, AHandlerThatCannotStartIsLogged) {
    urls.setBackend(std::make_unique<eng::DesktopUrlBackend>((dir / "no-such-handler").string()));
    // A handler that cannot start is reported by the time open returns, with no wait and no frame,
    // unlike one that starts and then fails.
    urls.open("https://example.com");
    // Handed to the backend, which could not start its handler.
    EXPECT_TRUE(engine.log().contains("could not open \"https://example.com\""));
}

// xdg-open that finds nothing to open the address with exits 3, or 4 when the program it
// chose fails: the address was not opened.
TEST_F(DesktopUrlBackendTest, AHandlerThatStartsAndFailsIsLoggedOnce) {
    // Overwriting the script keeps its permissions, so it can still be run.
    std::ofstream(handler) << "#!/bin/sh\nexit 3\n";
    auto backend = std::make_unique<eng::DesktopUrlBackend>(handler.string());
    auto* desktop = backend.get();
    urls.setBackend(std::move(backend));
    urls.open("https://example.com/shop");
    EXPECT_FALSE(engine.log().contains("could not open"));
    desktop->waitForHandlers();
    engine.runFrame(0.02f);
    // A second frame, so that a failure reported anew on each frame would be counted twice.
    engine.runFrame(0.02f);
    size_t told = 0;
    for (const auto& line : engine.log().lines())
        told += line.text ==
                "UrlOpener: could not open \"https://example.com/shop\": " + handler.string() + " exited with status 3";
    EXPECT_EQ(told, 1u);
}

TEST_F(UrlOpenerTest, ScreenSleepSettingIsReadableAsAStatic) {
    const eng::TypeInfo* t = eng::TypeRegistry::instance().find("ScreenSleep");
    ASSERT_NE(t, nullptr);
    const eng::StaticInfo* s = t->findStatic("neverSleep");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->get(), json(false));
    engine.service<eng::ScreenSleep>().setNeverSleep(true);
    // The same table entry now gives the new value, so the static reads the service at each call
    // and holds no copy.
    EXPECT_EQ(s->get(), json(true));
}

}  // namespace
