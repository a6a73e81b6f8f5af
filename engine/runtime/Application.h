#pragma once

namespace eng {

// The game's application object: the platform creates it once and tells it
// when launching has finished and when the program leaves and re-enters the
// foreground. All calls arrive on the main thread.
class Application {
public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // The one application object, or null before it is created.
    static Application* getInstance();

    // Returns whether launching succeeded.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

private:
    static Application* s_instance;
};

}  // namespace eng
