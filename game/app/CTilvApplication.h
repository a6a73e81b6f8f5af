#pragma once

#include "engine/core/Size.h"
#include "engine/resources/ResolutionChoice.h"
#include "engine/runtime/Application.h"

// The game's application object: configures the engine at launch (design
// resolution, search paths, hd or sd assets, frame rate), starts the first
// services, builds the main scene and follows the trips to the background.
//
// What the engine and its platform fronts know of the game comes from here:
// the design size, the window title, the HTTP user agent and the hd/sd rule.
class CTilvApplication : public eng::Application {
public:
    static constexpr eng::Size kDesignResolution{320.0f, 568.0f};
    static constexpr float kFrameInterval = 1.0f / 60.0f;
    static constexpr const char* kWindowTitle = "KOBETA";
    static constexpr const char* kUserAgent = "KOBETA";

    // The assets for a screen: 640 pixels high or more takes "hd" at factor 2.0, smaller screens
    // "sd" at 1.0; the width plays no part.
    static eng::ResolutionChoice chooseResolution(const eng::Size& framePixels);

    // Initialises the session manager, which counts one more launch.
    CTilvApplication();
    ~CTilvApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
