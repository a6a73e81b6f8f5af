#pragma once

#include <string>

namespace imagegen {

// Writes every image of the table onto one dark sheet: each plain, then
// tinted in a few of the game's colours, so shapes, glows and fringes can
// be checked by eye. Only images whose name contains `filter` are drawn.
bool writeContactSheet(const std::string& path, double pixelsPerPoint, const std::string& filter);

}  // namespace imagegen
