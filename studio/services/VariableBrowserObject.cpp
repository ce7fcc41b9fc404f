/*
 * Answers two requests by running a modal window and reading its outcome after it closes. To
 * choose a variable, the project path comes from StudioSession, the names are read from TpdbVars
 * and filtered by data type, and the form receives them with a line describing the filter. Nothing
 * is kept between calls, so the database is read again for each choice.
 */
#include "studio/services/VariableBrowserObject.h"

#include <algorithm>

#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "studio/services/IndexTextForm.h"
#include "studio/services/StudioSession.h"
#include "studio/services/VariableChooserForm.h"

namespace studio {

namespace {

bool IsBitType(const std::string& type) { return core::TextEqual(type, "BIT") || core::TextEqual(type, "BOOL"); }

bool IsWholeNumberType(const std::string& type) {
    static const char* kTypes[] = {"BYTE", "SINT", "USINT", "INT", "UINT", "WORD", "DINT", "UDINT", "DWORD", "LONG"};
    return std::any_of(std::begin(kTypes), std::end(kTypes), [&](const char* t) { return core::TextEqual(type, t); });
}

std::string KindText(long flags) {
    std::vector<std::string> kinds;
    if (flags & VariableBrowser::BitVariables) kinds.push_back("bit variables");
    if (flags & VariableBrowser::PriorityVariable) kinds.push_back("priority variables");
    return kinds.empty() ? "All variables" : "Showing " + core::Join(kinds, " and ");
}

}  // namespace

std::vector<std::string> VariableBrowserObject::VariableNames(const std::string& projectDatabase, long flags) {
    if (projectDatabase.empty())
        throw core::Error(core::err::InvalidProcedureCall, "No project is open to choose a variable from",
                          "VariableBrowser");
    data::Connection cnn;
    cnn.OpenFile(projectDatabase, false, true);
    auto rs = cnn.Execute("SELECT Name, DataType FROM TpdbVars ORDER BY Name");
    // Other bits are dropped, so flags of 64 offer everything just as 0 does, while 48 offers a
    // variable that passes either test.
    const long wanted = flags & (BitVariables | PriorityVariable);
    std::vector<std::string> names;
    while (!rs->EOF()) {
        const core::Variant name = rs->Fields("Name").Value();
        const core::Variant type = rs->Fields("DataType").Value();
        // A missing data type becomes an empty text, which matches neither type test, so such a
        // variable appears only when no filter is set.
        const std::string t = type.IsNull() ? "" : core::CStr(type);
        const bool take = wanted == 0 || ((wanted & BitVariables) && IsBitType(t)) ||
                          ((wanted & PriorityVariable) && IsWholeNumberType(t));
        if (take && !name.IsNull()) names.push_back(core::CStr(name));
        rs->MoveNext();
    }
    rs->Close();
    cnn.Close();
    // TextLess has the last word on the order, whatever the database's own collation gave; names
    // it treats as equal keep their query order.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return core::TextLess(a, b); });
    return names;
}

std::string VariableBrowserObject::ChooseVariable(std::string& name, long& flags) {
    // The names are read before the form exists, so a missing project raises its error without a
    // window appearing.
    auto form = forms::New<VariableChooserForm>(VariableNames(StudioSession::ProjectDatabase(), flags), name,
                                                KindText(flags));
    form->Show(1);
    return form->Result();
}

bool VariableBrowserObject::EditIndexText(std::string& text, core::Variant& paramNames, long lcid,
                                          const forms::FontPtr& font, long) {
    auto form = forms::New<IndexTextForm>(text, paramNames, lcid, font);
    form->Show(1);
    // The caller's variables are assigned only past this point.
    if (!form->Confirmed()) return false;
    text = form->Text();
    paramNames = form->ParamNames();
    return true;
}

}  // namespace studio
