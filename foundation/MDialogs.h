#pragma once
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Error.h"
#include "core/Object.h"

namespace forms {
class Form;
}

namespace pnalarm {

// Sets the Caption of control (a control or a form) from the "C<number>" parts of its comma-separated
// Tag, in order (the last wins); other parts are ignored. Every error is ignored: a control without a
// Tag or a Caption is left as it is.
void LocalizeControl(core::Object& control);
// LocalizeControl on the form, then on each of its controls in the collection's order.
void LocalizeForm(core::Object& form, const std::vector<core::ObjectPtr>& controls);

// The text number of one Tag part when it names a caption ("C407", "c402", " C 12.6"), else nothing.
// Raises core::Error on a number beyond 32 bits.
std::optional<std::int32_t> CaptionTextOfTagPart(std::string_view part);

// --- the editor's report of faults
// A fault is any exception but core::Error that reaches a place where the studio, a control or the
// message loop entered the editor. The report shows it in the editor's message box, titled with the
// place (source: a procedure, or "form.control"), and never raises; the editor goes on.
void ReportFault(const std::exception_ptr& fault, const std::string& source) noexcept;
// The text the report shows for a fault: "Unexpected error: " and its description.
std::string FaultText(const std::exception_ptr& fault);
// From now on the faults of form's handlers (and of its modal dialogs without a report of their
// own) go to ReportFault.
void InstallFaultReport(forms::Form& form);

// Runs an entry of the editor: core::Error goes on to the caller as before, any other exception
// goes to ReportFault. True when no fault was reported.
template <class F>
bool GuardEntry(const std::string& source, F&& body) {
    std::exception_ptr fault;
    try {
        body();
    } catch (const core::Error&) {
        throw;
    } catch (...) {
        fault = std::current_exception();
    }
    if (!fault) return true;
    ReportFault(fault, source);
    return false;
}

}  // namespace pnalarm
