#pragma once
#include <string>

#include "com/Guid.h"
#include "core/Variant.h"

namespace studio {

// The studio's project configuration window, created by its ProgID for each use.
class ConfigurationDialog {
public:
    static constexpr com::Guid IID = com::Guid::Parse("{F7A4130E-CCDA-4708-9338-8FC5BD63BC75}");
    static constexpr const char* CLSID = "{2FBB7D59-8E0E-485C-8014-794524D85A99}";
    static constexpr const char* ProgID = "PNStudio.ConfigurationDialog";
    virtual ~ConfigurationDialog() = default;

    // Shows the configuration of project (a registered project name or the path of its ".pns" database)
    // modally: its database, its languages and the project language, which the person may change.
    // page "" shows everything; options is Empty when not given. Answers 1 on OK, 2 on Cancel.
    virtual long ShowConfiguration(long ownerWindow, const std::string& project, const std::string& page,
                                   const core::Variant& options) = 0;
};

}  // namespace studio
