#pragma once

// Hands the session the screens it opens itself (the start menu of a game, the results and the
// pause dialog) and the menus the screens that lead back to them reach by route. The application
// installs them once; tests install them on every fresh start.
class CTilvMenuRoutes {
public:
    CTilvMenuRoutes() = delete;
    static void install();
};
