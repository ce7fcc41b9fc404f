/*
 * Keeps one path for the whole process behind a mutex; reading returns a copy, so callers hold no
 * reference into guarded state.
 */
#include "studio/services/StudioSession.h"

#include <mutex>

namespace studio {

namespace {
std::mutex g_mutex;
std::string g_database;
}  // namespace

std::string StudioSession::ProjectDatabase() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_database;
}

void StudioSession::SetProjectDatabase(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_database = path;
}

}  // namespace studio
