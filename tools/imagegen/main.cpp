// Draws every image of the game at "sd" (one pixel per design point) and
// "hd" (two pixels per point) into <out>/<folder>/<sd|hd>/<name>.
//
//   kobeta_imagegen --out DIR [--contact-sheet FILE [--sheet-scale N] [--only TEXT]]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "Canvas.h"
#include "ContactSheet.h"
#include "ImageTable.h"

namespace {

// Canvas takes the entry's size in design points and this factor, so one draw function serves both
// folders without knowing which one it draws for.
struct Resolution {
    const char* dir;
    double pixelsPerPoint;
};

constexpr Resolution kResolutions[] = {{"sd", 1.0}, {"hd", 2.0}};

int usage() {
    std::fprintf(stderr,
                 "usage: kobeta_imagegen --out DIR [--contact-sheet FILE [--sheet-scale N] [--only "
                 "TEXT]]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    std::string sheet;
    double sheetScale = 1.0;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        // An option given last without its value fails this test and falls through to the usage
        // error instead of reading past argv.
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--out") == 0 && hasValue) {
            out = argv[++i];
        } else if (std::strcmp(argv[i], "--contact-sheet") == 0 && hasValue) {
            sheet = argv[++i];
        } else if (std::strcmp(argv[i], "--sheet-scale") == 0 && hasValue) {
            sheetScale = std::atof(argv[++i]);
            // atof yields 0 for text that is not a number, so this turns away "abc" as well as 0
            // and negative scales.
            if (sheetScale <= 0) {
                return usage();
            }
        } else if (std::strcmp(argv[i], "--only") == 0 && hasValue) {
            only = argv[++i];
        } else {
            return usage();
        }
    }
    if (out.empty() && sheet.empty()) {
        return usage();
    }
    if (!out.empty()) {
        for (const auto& entry : imagegen::imageTable()) {
            for (const auto& res : kResolutions) {
                const std::filesystem::path dir =
                    std::filesystem::path(out) / entry.folder / res.dir;
                // With an error code create_directories does not throw; ec is looked at after
                // drawing, together with the write, so both failures share one message and stop
                // the run.
                std::error_code ec;
                std::filesystem::create_directories(dir, ec);
                // Each resolution gets its own canvas and is drawn afresh, not scaled from the
                // other.
                imagegen::Canvas canvas(entry.width, entry.height, res.pixelsPerPoint);
                entry.draw(canvas);
                const std::string file = (dir / entry.name).string();
                if (ec || !canvas.writePng(file)) {
                    std::fprintf(stderr, "kobeta_imagegen: cannot write %s\n", file.c_str());
                    return 1;
                }
            }
        }
    }
    // The --only text filters the sheet alone; the export above has written every table entry.
    if (!sheet.empty() && !imagegen::writeContactSheet(sheet, sheetScale, only)) {
        std::fprintf(stderr, "kobeta_imagegen: cannot write %s\n", sheet.c_str());
        return 1;
    }
    return 0;
}
