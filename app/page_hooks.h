#pragma once

namespace zukei {

class Shell;

/// The browser build's page reads the program through two functions on its window, there
/// while this lives: zukeiScreen() gives `shown_screen_state` and zukeiFrameCosts()
/// `frame_costs`, each as a JavaScript object. Neither changes anything in the program.
class PageHooks {
public:
    explicit PageHooks(const Shell& shell);
    ~PageHooks();
    PageHooks(const PageHooks&) = delete;
    PageHooks& operator=(const PageHooks&) = delete;
};

} // namespace zukei
