/*
 * Remembers whether PN_REGISTRY was set at all, so the destructor can tell restoring an old value,
 * even an empty one, from unsetting it.
 */
#include "ScopedRegistry.h"

#include <cstdlib>

ScopedRegistry::ScopedRegistry() : m_path(m_dir.File("registry.reg")) {
    if (const char* old = std::getenv("PN_REGISTRY")) {
        m_hadOld = true;
        m_old = old;
    }
    ::setenv("PN_REGISTRY", m_path.c_str(), 1);
}

ScopedRegistry::~ScopedRegistry() {
    if (m_hadOld)
        ::setenv("PN_REGISTRY", m_old.c_str(), 1);
    else
        ::unsetenv("PN_REGISTRY");
}
