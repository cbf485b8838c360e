#pragma once
// The screen-sleep setting: whether the screen may dim and sleep while the game runs.
// Readable by scenarios as static:ScreenSleep.neverSleep.
namespace eng {

class ScreenSleep {
public:
    bool neverSleep() const { return neverSleep_; }
    void setNeverSleep(bool never) { neverSleep_ = never; }

private:
    bool neverSleep_ = false;
};

}  // namespace eng
