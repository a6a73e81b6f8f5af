#pragma once

#include <string>

// A private folder for the readers that take a file: made once per fuzzing process, emptied
// between inputs, so a reader that leaves files behind (a kept copy of a damaged store) cannot
// fill the disk.
class FuzzScratch {
public:
    static const std::string& folder();
    // Writes `bytes` as `name` in the folder and returns its full path.
    static std::string write(const std::string& name, const std::string& bytes);
    // Removes every file in the folder.
    static void clear();
};
