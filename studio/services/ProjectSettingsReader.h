/*
 * Keeps the path and settings of several open projects side by side in one map, keyed by the long
 * handle that ReadValue and Close take.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "com/Unknown.h"
#include "studio/services/ProjectFileReader.h"

namespace studio {

// ProjectFileReader over the project database: Open reads the settings table once, read-only.
class ProjectSettingsReader : public com::Implements<ProjectFileReader> {
public:
    long Open(const std::string& projectPath) override;
    core::Variant ReadValue(long handle, const std::string& section, const std::string& name,
                            const core::Variant& defaultValue) override;
    void Close(long handle) override;
    std::string TypeName() const override { return "ProjectFileReader"; }

private:
    struct Setting {
        std::string Section, Name;
        core::Variant Value;
    };
    struct Project {
        std::string Path;
        // Nothing in the type rules out two entries with the same Section and Name.
        std::vector<Setting> Settings;
    };
    Project& Get(long handle, const char* operation);

    std::map<long, Project> m_open;
    // Starts at 1, so the first number taken from it is not zero.
    long m_next = 1;
};

}  // namespace studio
