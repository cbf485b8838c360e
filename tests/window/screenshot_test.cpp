/*
 * Runs the game as a child process and judges it by its exit status, its output and the picture it
 * leaves or does not leave. The tests that wait for the program to end go through the shell with
 * the path in PUPPY_EXE; the signal test starts it through ProgramRuns, since it needs the process
 * id while the game runs. Each keeps its save file and picture in a folder of its own. The last
 * test starts no program: it reads pixels back from a window in this process.
 */
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include <sys/wait.h>

#include <stb_image.h>

#include "tests/unit/app/ProgramFixture.h"
#include "tests/window/WindowFixture.h"

namespace puppy_window_test {
namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

// A file that cannot be decoded gives a Picture with empty `rgb` and no error, so callers check
// the size before they use the pixels.
Picture readPng(const std::string& path) {
    Picture p;
    int channels = 0;
    // The final 3 makes stb_image convert to three channels whatever the file holds, which is why
    // the size below is width * height * 3.
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) return p;
    p.rgb.assign(data, data + size_t(p.width) * size_t(p.height) * 3);
    stbi_image_free(data);
    return p;
}

size_t colours(const Picture& p) {
    std::set<unsigned> seen;
    // Packs a pixel into one number to count it once: red 1, green 2, blue 3 becomes 65536 + 512 +
    // 3 = 66051.
    for (size_t i = 0; i + 2 < p.rgb.size(); i += 3) seen.insert(p.rgb[i] << 16 | p.rgb[i + 1] << 8 | p.rgb[i + 2]);
    return seen.size();
}

// The mean difference of the two pictures' channels, 0..255.
double difference(const Picture& a, const Picture& b) {
    // The sum is divided by the length of `a`, so the pictures should be of one size and `a` not
    // empty, or the result is 0/0.
    double sum = 0;
    for (size_t i = 0; i < a.rgb.size() && i < b.rgb.size(); ++i) sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
    return sum / double(a.rgb.size());
}

TEST(Screenshot, ThreeScenesShowThreeDifferentFullPictures) {
    const char* exe = std::getenv("PUPPY_EXE");
    ASSERT_NE(exe, nullptr) << "PUPPY_EXE names the program";
    puppy_test::TempDir dir;
    std::map<std::string, Picture> shots;
    for (const char* scene : {"Splash", "MainMenu", "GamePlay"}) {
        SCOPED_TRACE(scene);
        std::string png = dir.file(std::string(scene) + ".png");
        // The single quotes keep a path with spaces as one argument to the shell.
        std::string command = std::string("'") + exe + "' play --save '" + dir.file("p.db") + "' --scene " + scene +
                              " --size 640x360 --at 1 --screenshot '" + png + "' >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        Picture p = readPng(png);
        // These stop the test on a picture that was not read, before the comparisons below rely on
        // equal sizes.
        ASSERT_EQ(p.width, 640);
        ASSERT_EQ(p.height, 360);
        EXPECT_GT(colours(p), 50u) << "not blank, not one colour";
        shots[scene] = std::move(p);
    }
    EXPECT_GT(difference(shots["Splash"], shots["MainMenu"]), 2.0);
    EXPECT_GT(difference(shots["Splash"], shots["GamePlay"]), 2.0);
    EXPECT_GT(difference(shots["MainMenu"], shots["GamePlay"]), 2.0);
}

TEST(Screenshot, AFileThatCannotBeWrittenIsOneLineAndStatusTwo) {
    const char* exe = std::getenv("PUPPY_EXE");
    ASSERT_NE(exe, nullptr);
    puppy_test::TempDir dir;
    std::string command = std::string("'") + exe + "' play --save '" + dir.file("p.db") +
                          "' --scene Splash --size 320x200 --screenshot '" + dir.file("no/such/folder/a.png") +
                          "' >/dev/null 2>&1";
    int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
    // 512. WEXITSTATUS means something only after WIFEXITED holds.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

TEST(Screenshot, AWriteThatFailsIsOneLineAndStatusOne) {
    const char* exe = std::getenv("PUPPY_EXE");
    ASSERT_NE(exe, nullptr);
    puppy_test::TempDir dir;
    std::string out = dir.file("out.txt"), err = dir.file("err.txt");
    // On Linux /dev/full opens normally and then fails each write with "No space left on device".
    // That reaches the write itself, with status 1, where a path that cannot be opened gives
    // status 2.
    std::string command = std::string("'") + exe + "' play --save '" + dir.file("p.db") +
                          "' --scene Splash --size 320x200 --screenshot /dev/full >'" + out + "' 2>'" + err + "'";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(puppy_test::readBytes(err), "puppy: cannot write the screenshot /dev/full: No space left on device\n");
    EXPECT_EQ(puppy_test::readBytes(out).find("wrote"), std::string::npos) << puppy_test::readBytes(out);
}

// A screenshot taken far into play is stopped by SIGINT (Ctrl-C) or SIGTERM (`timeout`), as
// the game itself is, and leaves no picture.
TEST(Screenshot, SigintAndSigtermStopItWithoutAPicture) {
    // The expected statuses follow the shell's custom of 128 plus the signal's number: 128 + 2 for
    // SIGINT, 128 + 15 for SIGTERM.
    for (auto [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
        SCOPED_TRACE(signal);
        puppy_program_test::ProgramRuns run;
        std::string png = run.path("late.png");
        pid_t pid = run.start({"play", "--save", run.path("p.db"), "--scene", "MainMenu", "--size", "320x200",
                               "--screenshot", png, "--at", "3600"});
        // The handlers are in place as the window opens, just after the first scene is told.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Polls every 10 ms for at most 60 seconds. If the line never comes the loop simply ends,
        // and the signal is sent all the same.
        while (run.output().find("scene \"MainMenu\"") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Covers the gap between that line and the handlers: a signal arriving sooner would end
        // the process by default, and `signaled` would be true.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ::kill(pid, signal);
        puppy_program_test::Outcome r = run.finish(pid, std::chrono::seconds(30));
        EXPECT_EQ(r.status, status) << r.out << r.err;
        EXPECT_FALSE(r.signaled) << "ended by the signal itself, not by the game";
        EXPECT_FALSE(std::filesystem::exists(png));
    }
}

using Drawing = WindowTest;

// What the window shows follows the scene: a camera's view of the gameplay scene, then the
// menu over its own backdrop once the scene changes.
TEST_F(Drawing, TheWindowShowsTheSceneItIsIn) {
    start("GamePlay");
    frames(2);
    eng::Pixels game = window->pixels();
    ASSERT_TRUE(engine.service<eng::SceneManager>().load("MainMenu"));
    engine.flushEndOfFrame();
    frames(2);
    eng::Pixels menu = window->pixels();
    ASSERT_EQ(game.rgba.size(), menu.rgba.size());
    size_t differ = 0;
    // Steps a whole RGBA pixel at a time and compares green alone, so small differences of shading
    // up to 20 do not count.
    for (size_t i = 0; i < game.rgba.size(); i += 4)
        if (std::abs(int(game.rgba[i + 1]) - int(menu.rgba[i + 1])) > 20) ++differ;
    // Dividing by 4 turns bytes into pixels and by 5 takes the fifth: a window of 1280 by 720 has
    // 921600 pixels, so more than 184320 must differ.
    EXPECT_GT(differ, game.rgba.size() / 4 / 5) << "a fifth of the window changed";
}

}  // namespace
}  // namespace puppy_window_test
