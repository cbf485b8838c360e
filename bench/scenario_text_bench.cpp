// Reading a scenario file's text: one of many steps and one of many prefs, each against the JSON
// library's plain parse of the same text, timed alongside. "ofPlainParse" stays near 1 at any
// size; a reader that rescans what it has built grows with the file.
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "app/ScenarioText.h"

namespace {

std::string manySteps(int n) {
    std::string text = R"({"start": "Room", "steps": [)";
    for (int i = 0; i < n; ++i) text += std::string(i ? "," : "") + R"({"frames": 1})";
    return text + "]}";
}

std::string manyPrefs(int n) {
    std::string text = R"({"start": "Room", "steps": [], "prefs": {)";
    for (int i = 0; i < n; ++i)
        text += std::string(i ? "," : "") + "\"Key" + std::to_string(i) + "\": " + std::to_string(i);
    return text + "}}";
}

double plainParseSeconds(const std::string& text) {
    constexpr int kRuns = 3;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRuns; ++i) {
        auto j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(j);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRuns;
}

void readText(benchmark::State& state, const std::string& text) {
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        auto j = app::parseScenarioText(text);
        benchmark::DoNotOptimize(j);
    }
    double read = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                  double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["ofPlainParse"] = read / plainParseSeconds(text);
}

void BM_ScenarioTextManySteps(benchmark::State& state) { readText(state, manySteps(int(state.range(0)))); }
BENCHMARK(BM_ScenarioTextManySteps)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ScenarioTextManyPrefs(benchmark::State& state) { readText(state, manyPrefs(int(state.range(0)))); }
BENCHMARK(BM_ScenarioTextManyPrefs)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
