#pragma once
#include <string>

#include "com/Guid.h"
#include "core/Variant.h"
#include "forms/Font.h"

namespace studio {

// The studio's process-variable chooser and index-text editor, created by its ProgID. It works on
// the project the studio has open (StudioSession).
class VariableBrowser {
public:
    static constexpr com::Guid IID = com::Guid::Parse("{B417AE8F-EEC7-4A54-B5C8-8516BE7A44DE}");
    static constexpr const char* CLSID = "{A86670F5-41CD-4BDC-8062-62BBAEE06C73}";
    static constexpr const char* ProgID = "PNStudio.VariableBrowser";
    virtual ~VariableBrowser() = default;

    // Flags: which variables are offered (none set: all).
    static constexpr long BitVariables = 16;
    static constexpr long PriorityVariable = 32;

    // Lets the person choose one of the project's process variables, name preselected. The chosen
    // name, or "" when the person cancelled.
    virtual std::string ChooseVariable(std::string& name, long& flags) = 0;
    // Lets the person edit an index text and its parameter names, the text shown in font. True on OK,
    // with text and paramNames edited; False leaves both as they were.
    virtual bool EditIndexText(std::string& text, core::Variant& paramNames, long lcid, const forms::FontPtr& font,
                               long reserved) = 0;
};

}  // namespace studio
