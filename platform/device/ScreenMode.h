#pragma once
// Whether the game fills the screen or stands in a window. The window follows it; headless it
// is only a setting. Readable by scenarios as static:ScreenMode.fullScreen.
namespace eng {

class ScreenMode {
public:
    bool fullScreen() const { return fullScreen_; }
    void setFullScreen(bool full) { fullScreen_ = full; }

private:
    bool fullScreen_ = false;
};

}  // namespace eng
