#include "app/ScenarioRun.h"

#include "app/ScenarioFile.h"
#include "app/Steps.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"

namespace app {

namespace {

// The store as the scenario asks for it, before anything of the game reads it.
void openStore(eng::Engine& engine, const Scenario& sc, const std::string& storeDir, Report& report) {
    engine.setStore(eng::PrefStore::open(storeDir + "/progress.db",
                                         [&](const std::string& notice) { report.printed(sc.file + ": " + notice); }));
    eng::PrefStore& store = engine.store();
    for (const auto& [key, value] : sc.prefs.items()) {
        if (value.is_string())
            store.setString(key, value.get<std::string>());
        else
            store.setInt(key, value.get<int>());
    }
}

void configure(eng::Engine& engine, const Scenario& sc, const std::string& sceneDir) {
    if (sc.seed) engine.random().seed(*sc.seed);
    engine.time().fixedDeltaTime = float(sc.physicsStep);
    engine.service<eng::Physics>().setContactMode(sc.injectedContacts ? eng::ContactMode::Injected
                                                                      : eng::ContactMode::Computed);
    auto& scenes = engine.service<eng::SceneManager>();
    scenes.setSceneDir(sceneDir);
    for (const SceneSource& s : sc.scenes) {
        if (s.file.empty())
            scenes.addOverride(s.name, s.inlineScene, sc.file);
        else
            scenes.addOverrideFile(s.name, s.file);
    }
}

}  // namespace

void runScenario(const std::string& file, const std::string& storeDir, const std::string& sceneDir, Report& report,
                 bool frameStats) {
    Scenario sc;
    try {
        sc = readScenario(file);
    } catch (const ScenarioError& e) {
        report.unusable(describe(e, file));
        report.finished();
        return;
    }
    {
        eng::Engine engine;
        openStore(engine, sc, storeDir, report);
        configure(engine, sc, sceneDir);
        auto& scenes = engine.service<eng::SceneManager>();
        // A refused start scene is the file's refusal, told once on the report, not echoed again.
        engine.log().setEcho(false);
        bool started = scenes.load(sc.start);
        engine.log().setEcho(true);
        if (!started) {
            // The loader's message names the file and the place in it when the scene is the scenario's own.
            const std::string& why = scenes.lastError();
            report.unusable(why.starts_with(file + ": ") ? why : file + ": /start: " + why);
            report.finished();
            return;
        }
        engine.flushEndOfFrame();

        FrameStats frames;
        StepRunner runner(sc, engine, report, frameStats ? &frames : nullptr);
        for (const Step& step : sc.steps) {
            report.stepStarts(step.index);
            try {
                runner.run(step);
            } catch (const std::exception& e) {
                // Something below the components gave way; the engine cannot be trusted past this.
                report.failed(stepLine(file, step.index, "stopped: " + std::string(e.what())));
                break;
            }
        }
        if (frameStats) report.frameTimes(frames.seconds());
    }
    report.finished();
}

}  // namespace app
