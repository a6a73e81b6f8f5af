/*
 * Keeps a plain pointer to the one application object from its construction to its destruction;
 * constructing a second meanwhile trips the assert.
 */
#include "engine/runtime/Application.h"

#include <cassert>

namespace eng {

Application* Application::s_instance = nullptr;

Application::Application() {
    assert(s_instance == nullptr && "one application object per process");
    s_instance = this;
}

Application::~Application() {
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

Application* Application::getInstance() {
    return s_instance;
}

}  // namespace eng
