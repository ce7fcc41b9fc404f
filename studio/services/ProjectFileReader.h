#pragma once
#include <string>

#include "com/Guid.h"
#include "core/Variant.h"

namespace studio {

// The studio's project-file reader, created by its CLSID: reads the settings of a project, given the
// path of its database (".pns"). The settings live in the database's table TcfgSettings
// (Section, Name, Value).
class ProjectFileReader {
public:
    static constexpr com::Guid IID = com::Guid::Parse("{A4EAA281-4A8B-4D79-910B-2A7E652609D3}");
    static constexpr const char* CLSID = "{082E3082-F041-11D3-84A3-0080C8462341}";
    static constexpr const char* ProgID = "PNStudio.ProjectFileReader";
    virtual ~ProjectFileReader() = default;

    // A handle for ReadValue and Close.
    virtual long Open(const std::string& projectPath) = 0;
    // Section and name ignore case. An absent value gives defaultValue; with an Empty default it is an
    // error naming the project.
    virtual core::Variant ReadValue(long handle, const std::string& section, const std::string& name,
                                    const core::Variant& defaultValue) = 0;
    virtual void Close(long handle) = 0;
};

}  // namespace studio
