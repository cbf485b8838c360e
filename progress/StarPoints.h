#pragma once
// The star points ("Points") as the UI reads them: published as static:StarPoints.Points, so
// that a label can show them. The screens that spend them use the store's key directly.
class StarPoints {
public:
    StarPoints() = delete;
    static int Points();
};
