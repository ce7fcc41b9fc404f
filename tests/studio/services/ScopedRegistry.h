#pragma once
#include <string>

#include "TempDir.h"

// Points the registry store (PN_REGISTRY) at a fresh file for the life of the object.
class ScopedRegistry {
public:
    ScopedRegistry();
    ~ScopedRegistry();
    const std::string& Path() const { return m_path; }

private:
    TempDir m_dir;
    std::string m_path;
    std::string m_old;
    bool m_hadOld = false;
};
