#pragma once
#include <string>

#include "com/Unknown.h"
#include "studio/services/ConfigurationDialog.h"

namespace studio {

// The creatable ConfigurationDialog. The project language is the setting Global/LCID of the project
// (see ProjectFileReader); OK stores a changed one.
class ConfigurationObject : public com::Implements<ConfigurationDialog> {
public:
    long ShowConfiguration(long ownerWindow, const std::string& project, const std::string& page,
                           const core::Variant& options) override;
    std::string TypeName() const override { return "ConfigurationDialog"; }

    // The database of a project: a ".pns" path as it is, else the registered project folder and
    // name + ".pns".
    static std::string ProjectDatabase(const std::string& project);
};

}  // namespace studio
