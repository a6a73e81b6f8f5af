#pragma once

// The version this build reports (command line, host version checks on desktop).
const char* gameVersion();
