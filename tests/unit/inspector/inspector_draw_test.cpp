// The inspector drawn into a Dear ImGui frame with no renderer behind it, as the window would.
#include <imgui.h>

#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/inspector/Inspector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "tests/unit/support/Fixture.h"

namespace {

class InspectorDraw : public puppy_test::EngineTest {
protected:
    InspectorDraw() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(1280, 720);
        // Without a file name Dear ImGui neither loads nor saves window layout, so one run cannot
        // affect the next.
        io.IniFilename = nullptr;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Fetching the pixels builds the font atlas, normally a renderer's job. NewFrame needs it
        // built, though the pixels themselves go unused here.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);

        eng::GameObject* ui = object("UI");
        add<eng::Button>(object("Play", ui));
        add<eng::Slider>(object("Volume", ui));
        eng::GameObject* hidden = object("Hidden", ui);
        hidden->setActive(false);
        add<eng::AudioSource>(object("Dog"));
        engine.log().warning("a warning for the log window");
    }
    ~InspectorDraw() override { ImGui::DestroyContext(); }

    // Vertices of one whole frame.
    int frame() {
        ImGuiIO& io = ImGui::GetIO();
        // Dear ImGui expects a positive time step, and no window backend sets one here.
        io.DeltaTime = 1.0f / 60;
        ImGui::NewFrame();
        inspector.draw();
        ImGui::Render();
        // The draw data is valid from Render until the next NewFrame, so the count is read at
        // once.
        return ImGui::GetDrawData()->TotalVtxCount;
    }

    eng::Inspector inspector{engine};
};

TEST_F(InspectorDraw, DrawsTheTreeAndTheChosenObjectsComponents) {
    frame();  // windows find their places on the first frame
    // Baseline for the comparisons below: the same windows with no object selected.
    int nothingChosen = frame();
    EXPECT_GT(nothingChosen, 0);
    inspector.select(engine.find("UI/Volume"));
    int sliderChosen = frame();
    EXPECT_GT(sliderChosen, nothingChosen) << "the slider's fields were not drawn";
    inspector.select(engine.find("Dog"));
    EXPECT_GT(frame(), nothingChosen);
}

TEST_F(InspectorDraw, AChosenObjectThatIsDestroyedIsLetGo) {
    inspector.select(engine.find("Dog"));
    frame();
    engine.destroy(engine.find("Dog"));
    EXPECT_EQ(inspector.selected(), nullptr);
    // Draws once before the engine runs another frame and once after, so a selection that still
    // held the destroyed object would be followed in either state.
    frame();
    frames(1);
    frame();
    EXPECT_EQ(inspector.selected(), nullptr);
}

}  // namespace
