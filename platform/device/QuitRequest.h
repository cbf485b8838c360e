#pragma once
// The player asked to leave the game: the window closes and the program ends after the frame.
// Readable by scenarios as static:QuitRequest.requested.
namespace eng {

class QuitRequest {
public:
    bool requested() const { return requested_; }
    void request() { requested_ = true; }

private:
    bool requested_ = false;
};

}  // namespace eng
