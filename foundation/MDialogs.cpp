/*
 * Puts numbered texts on forms as captions and turns stray exceptions into a message box.
 * LocalizeForm hands the form and then its controls to LocalizeControl, which takes the text
 * numbers from the Tag and looks them up with GetResourceText, so the text table has to be filled
 * first. InstallFaultReport gives a form ReportFault as its handler; that words the exception
 * through FaultText and shows it with EditorMsgBox.
 */
#include "foundation/MDialogs.h"

#include <cstdio>
#include <string>

#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "core/Variant.h"
#include "forms/Form.h"
#include "foundation/MResources.h"
#include "foundation/MWindow.h"

namespace pnalarm {

std::optional<std::int32_t> CaptionTextOfTagPart(std::string_view part) {
    if (part.empty() || (part[0] != 'C' && part[0] != 'c')) return std::nullopt;
    return core::CLng(core::Variant(core::Val(part.substr(1))));
}

void LocalizeControl(core::Object& control) {
    std::string tag;
    if (!core::Try([&] { tag = core::CStr(control.GetMember("Tag", {})); })) return;
    for (const std::string& part : core::Split(tag, ",")) {
        // Each part has its own Try, so a number too large for CLng costs that part alone and a
        // later one can still set the caption.
        core::Try([&] {
            if (std::optional<std::int32_t> id = CaptionTextOfTagPart(part))
                control.SetMember("Caption", {}, core::Variant(GetResourceText(*id)));
        });
    }
}

void LocalizeForm(core::Object& form, const std::vector<core::ObjectPtr>& controls) {
    LocalizeControl(form);
    for (const core::ObjectPtr& c : controls)
        if (c) LocalizeControl(*c);
}

std::string FaultText(const std::exception_ptr& fault) {
    std::string what;
    try {
        if (fault) std::rethrow_exception(fault);
        what = "no description";
    } catch (const core::Error& e) {
        what = e.Description + " (" + std::to_string(e.Number) + ")";
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "an exception without a description";
    }
    return "Unexpected error: " + what;
}

void ReportFault(const std::exception_ptr& fault, const std::string& source) noexcept {
    // Declared outside the try so that the handler below can print it when the box fails; it is
    // still empty if building it threw.
    std::string text;
    try {
        text = source + ": " + FaultText(fault);
        EditorMsgBox(FaultText(fault), 0, source);
    } catch (...) {
        // No box can be shown (no modal driver, the driver refused it): the fault still ends here.
        std::fprintf(stderr, "PNAlarmEditor: %s\n", text.c_str());
    }
}

void InstallFaultReport(forms::Form& form) { form.SetFaultReport(&ReportFault); }

}  // namespace pnalarm
