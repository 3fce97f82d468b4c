// Routes the window's events into the game.
#pragma once
#include "platform/platform.h"

namespace ralvo {
struct Game;

// Forwards each window event to the matching game function, acting on the Game it was built with.
class GameEvents : public EventSink {
public:
    explicit GameEvents(Game& g) : g_(g) {}
    void OnMenuOpen(int topMenuId) override;
    void OnMenuCommand(int itemId) override;
    void OnBoardMouseDown(int button, double x, double y) override;
    void OnNextMouseDown(int button, double x, double y) override;
    void OnKeyDown(int keyCode) override;
    void OnGameTimer() override;
    void OnCloseRequest() override;
    void OnSessionEnd() override;
    void OnFocusChange(bool active) override;
    void OnSlowDisplay() override;

private:
    // Held by reference, so the Game must outlive this sink.
    Game& g_;
};

}  // namespace ralvo
