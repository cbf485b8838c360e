// Each level's drawn frame against the trivial replay of its own triangles: the triangles the
// drawer's lists held for the view, in world space, drawn from one buffer uploaded once with a
// shader that only places them, at the same 1280 x 720, cleared and shown the same way. Both run
// in turn in every iteration on the same window, so that the ratio compares like with like,
// but for one thing: on a software renderer our scene is drawn at 3/4 of the window's size
// (960 x 540), its edges smoothed at that size, and stretched as the interface is laid over it; the
// replay draws every pixel of the window at its full 1280 x 720.
// Counters: ours and replay (ms a frame), ratio (ours / replay), the parts of the image drawn
// again apart (areas). Argument: the level.
// BM_WindowLevelFrame draws a moving frame (the characters' clocks run on); BM_WindowLevelStill
// one in which nothing changed. BM_WindowLevelWalk plays the level in the window, the stick
// held so that the character walks in a circle and the camera follows, and reports each whole
// frame's (engine, drawing, showing) median and 99th percentile as p50 and p99. They need a
// display (tests/window/under-x.sh); without one they say so and skip.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/GameplayStart.h"
#include "platform/core/Input.h"
#include "platform/window/Gl.h"
#include "platform/window/GlProgram.h"
#include "platform/window/SceneDrawer.h"

namespace {

using bench::kFrame;
using bench::openWindow;
using bench::startGameplay;

const char* kPlaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * vec4(aPosition, 1.0); }
)";
const char* kFlatFragment = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(0.6, 0.6, 0.6, 1.0); }
)";

// The replay: the frame's view triangles in one static buffer, drawn with the view's matrix.
class Replay {
public:
    Replay(const std::vector<float>& xyz, const glm::mat4& viewProj) : count_(int(xyz.size() / 3)), viewProj_(viewProj) {
        program_ = eng::glProgram(kPlaceVertex, kFlatFragment);
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(xyz.size() * sizeof(float)), xyz.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
        glBindVertexArray(0);
    }
    ~Replay() {
        glDeleteBuffers(1, &vbo_);
        glDeleteVertexArrays(1, &vao_);
        glDeleteProgram(program_);
    }
    void draw(int width, int height) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glClearColor(0.5f, 0.7f, 0.9f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program_);
        glUniformMatrix4fv(eng::glUniform(program_, "uViewProj"), 1, GL_FALSE, &viewProj_[0][0]);
        glBindVertexArray(vao_);
        glDrawArrays(GL_TRIANGLES, 0, count_);
        glBindVertexArray(0);
    }
    int triangles() const { return count_ / 3; }

private:
    unsigned program_ = 0, vao_ = 0, vbo_ = 0;
    int count_;
    glm::mat4 viewProj_;
};

// The camera's view-projection as the drawer makes it for the window.
glm::mat4 viewProjOf(const eng::SceneFrame& f, int width, int height) {
    eng::SceneCamera c = f.hasCamera ? f.camera : eng::SceneCamera{};
    return c.projection(float(width) / float(height)) * c.view();
}

void compare(benchmark::State& state, float dt) {
    const int level = int(state.range(0));
    eng::Engine engine;
    startGameplay(engine, level);
    auto window = openWindow(state, engine);
    if (!window) return;
    const int w = window->window().pixelWidth(), h = window->window().pixelHeight();
    // One frame to capture the triangles and take the view.
    window->draw(kFrame);
    window->show();
    eng::SceneFrame frame;
    eng::SceneView{}.read(engine, 0, frame);
    Replay replay(window->drawer().viewTriangles(), viewProjOf(frame, w, h));
    using Clock = std::chrono::steady_clock;
    double ours = 0, base = 0;
    int64_t redraws = 0, wholes = 0, areas = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        window->draw(dt);
        window->show();
        glFinish();
        auto t1 = Clock::now();
        replay.draw(w, h);
        window->show();
        glFinish();
        auto t2 = Clock::now();
        ours += std::chrono::duration<double, std::milli>(t1 - t0).count();
        base += std::chrono::duration<double, std::milli>(t2 - t1).count();
        redraws += window->drawer().counts().redrawn;
        wholes += window->drawer().counts().whole;
        areas += window->drawer().counts().areas;
    }
    const double n = double(state.iterations());
    state.counters["ours"] = ours / n;
    state.counters["replay"] = base / n;
    state.counters["ratio"] = base > 0 ? ours / base : 0;
    state.counters["triangles"] = replay.triangles();
    state.counters["redrawn"] = double(redraws) / n;
    state.counters["whole"] = double(wholes) / n;
    state.counters["areas"] = double(areas) / n;
}

void BM_WindowLevelWalk(benchmark::State& state) {
    eng::Engine engine;
    startGameplay(engine, int(state.range(0)));
    auto window = openWindow(state, engine);
    if (!window) return;
    using Clock = std::chrono::steady_clock;
    std::vector<double> ms;
    int64_t batches = 0, wholes = 0;
    float t = 0;
    for (auto _ : state) {
        // Round and round: the stick turns once every four seconds. A desktop player walks with
        // the keys' axes, a phone's with the stick: both are held.
        t += kFrame;
        for (const char* axis : {"Horizontal", "Vertical"}) {
            const float v = axis[0] == 'H' ? std::sin(t * 1.57f) : std::cos(t * 1.57f);
            engine.input().setStickAxis(axis, v);
            engine.input().setKeyboardAxis(axis, v);
        }
        auto t0 = Clock::now();
        engine.runFrame(kFrame);
        window->draw(kFrame);
        window->show();
        glFinish();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        batches += window->drawer().counts().stillBatchMade;
        wholes += window->drawer().counts().whole;
    }
    std::sort(ms.begin(), ms.end());
    state.counters["p50"] = ms[ms.size() / 2];
    state.counters["p99"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    // How often the still shapes were batched again, and the whole image drawn, a frame.
    state.counters["batched"] = double(batches) / double(ms.size());
    state.counters["whole"] = double(wholes) / double(ms.size());
}
BENCHMARK(BM_WindowLevelWalk)->DenseRange(0, Levels::kLast)->Unit(benchmark::kMillisecond)->Iterations(500);

void BM_WindowLevelFrame(benchmark::State& state) { compare(state, kFrame); }
BENCHMARK(BM_WindowLevelFrame)->DenseRange(0, Levels::kLast)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_WindowLevelStill(benchmark::State& state) { compare(state, 0); }
BENCHMARK(BM_WindowLevelStill)->DenseRange(0, Levels::kLast)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
