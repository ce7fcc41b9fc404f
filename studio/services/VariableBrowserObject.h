#pragma once
#include <string>
#include <vector>

#include "com/Unknown.h"
#include "studio/services/VariableBrowser.h"

namespace studio {

// The creatable VariableBrowser: reads TpdbVars of the open project through the data layer and runs
// its windows modally through the forms runtime.
class VariableBrowserObject : public com::Implements<VariableBrowser> {
public:
    std::string ChooseVariable(std::string& name, long& flags) override;
    bool EditIndexText(std::string& text, core::Variant& paramNames, long lcid, const forms::FontPtr& font,
                       long reserved) override;
    std::string TypeName() const override { return "VariableBrowser"; }

    // The names of the project's variables that flags let through, in name order. Bit variables have
    // the data type BIT or BOOL; a priority variable is one of a whole-number type.
    static std::vector<std::string> VariableNames(const std::string& projectDatabase, long flags);
};

}  // namespace studio
