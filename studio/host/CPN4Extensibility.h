#pragma once
#include <cstdint>
#include <string>

#include "com/Guid.h"
#include "com/Unknown.h"
#include "core/Variant.h"

namespace studio {

// The add-in interface the studio talks to. An add-in's creatable class implements it
// (com::Implements<studio::CPN4Extensibility>); the studio asks the created object for it. The slots
// are in their interface order.
// Every method answers 0 except GetMessage. KeyCode, Shift and KeyAscii are passed by reference:
// what the add-in leaves in them is what the studio goes on with.
class CPN4Extensibility {
public:
    static constexpr com::Guid IID = com::Guid::Parse("{A78A5C2C-8F2D-4CD6-B859-2522EDBACC48}");

    virtual ~CPN4Extensibility() = default;

    // PN4AddIn is the studio's add-in object: com::ComPtr<StudioAddInHost>::Query(PN4AddIn).
    virtual long Initialize(const std::string& PN4ProjectName, const std::string& VBProjectName,
                            const com::UnknownPtr& PN4AddIn, const com::UnknownPtr& PN4Any) = 0;
    virtual long StartupComplete() = 0;
    virtual long Terminate() = 0;
    virtual long Deactivate() = 0;
    virtual long NodeClick(const std::string& Text, const std::string& key, const std::string& Tag) = 0;
    virtual long NodeDblClick(const std::string& Text, const std::string& key, const std::string& Tag) = 0;
    virtual long NodeExpand(const std::string& Text, const std::string& key, const std::string& Tag) = 0;
    virtual long NodeMouseDown(const std::string& Text, const std::string& key, const std::string& Tag,
                               std::int16_t Button, std::int16_t Shift, float x, float Y) = 0;
    virtual long NodeMouseMove(const std::string& Text, const std::string& key, const std::string& Tag,
                               std::int16_t Button, std::int16_t Shift, float x, float Y) = 0;
    virtual long NodeMouseUp(const std::string& Text, const std::string& key, const std::string& Tag,
                             std::int16_t Button, std::int16_t Shift, float x, float Y) = 0;
    virtual long NodeKeyDown(const std::string& Text, const std::string& key, const std::string& Tag,
                             std::int16_t& KeyCode, std::int16_t& Shift) = 0;
    virtual long NodeKeyPress(const std::string& Text, const std::string& key, const std::string& Tag,
                              std::int16_t& KeyAscii) = 0;
    virtual long NodeKeyUp(const std::string& Text, const std::string& key, const std::string& Tag,
                           std::int16_t& KeyCode, std::int16_t& Shift) = 0;
    virtual core::Variant GetMessage(const std::string& Sender, const std::string& Message,
                                     const core::Variant& Params) = 0;
};

}  // namespace studio
