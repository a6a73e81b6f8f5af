/*
 * Keeps a Ref-derived object alive by owning one count on it for as long as the pointer is set.
 * Copies add a count, moves pass the existing one along, and the destructor gives it back through
 * reset().
 */
#pragma once

#include <utility>

namespace eng {

// A counted reference to a Ref-derived object: retains on take, releases on drop.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    // Adds its own count and does not take over the creator's, which still has to be released or
    // autoreleased.
    RefPtr(T* p)
        : m_ptr(p) {  // NOLINT: implicit from a raw pointer, as the engine's create() returns
        if (m_ptr) {
            m_ptr->retain();
        }
    }
    RefPtr(const RefPtr& o) : RefPtr(o.m_ptr) {}
    RefPtr(RefPtr&& o) noexcept : m_ptr(std::exchange(o.m_ptr, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& o) {
        reset(o.m_ptr);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) {
            T* old = std::exchange(m_ptr, std::exchange(o.m_ptr, nullptr));
            if (old) {
                old->release();
            }
        }
        return *this;
    }
    RefPtr& operator=(T* p) {
        reset(p);
        return *this;
    }

    void reset(T* p = nullptr) {
        // Retaining first keeps the object alive when p is the one already held. The old one is
        // released last, when m_ptr no longer points to it.
        if (p) {
            p->retain();
        }
        T* old = std::exchange(m_ptr, p);
        if (old) {
            old->release();
        }
    }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    bool operator==(const T* p) const { return m_ptr == p; }
    bool operator!=(const T* p) const { return m_ptr != p; }

private:
    T* m_ptr = nullptr;
};

}  // namespace eng
