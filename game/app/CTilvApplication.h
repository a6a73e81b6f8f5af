#pragma once

#include "engine/core/Size.h"
#include "engine/runtime/Application.h"

// The game's application object: configures the engine at launch (design
// resolution, search paths, hd or sd assets, frame rate), starts the first
// services, builds the main scene and follows the trips to the background.
class CTilvApplication : public eng::Application {
public:
    static constexpr eng::Size kDesignResolution{320.0f, 568.0f};
    static constexpr float kFrameInterval = 1.0f / 60.0f;

    // Initialises the session manager, which counts one more launch.
    CTilvApplication();
    ~CTilvApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
