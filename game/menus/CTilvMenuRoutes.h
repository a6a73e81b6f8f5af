#pragma once

// Hands the session the screens it opens itself (the start menu of a game, the results and the
// pause dialog), the menus the screens they go back to (CTilvMenuLinks) and the tutorial its
// stage scripts. The application installs them once; tests install them on every fresh start.
class CTilvMenuRoutes {
public:
    CTilvMenuRoutes() = delete;
    static void install();
};
