#pragma once
#include <string>
#include <vector>

#include "com/Unknown.h"

namespace studio {

// The studio's project report add-in ("PNProjectReport.Connect"), called late-bound:
// Show(caller, project database path, owner window). It counts what the project holds and shows the
// report in a modal window (ReportForm). Called by nothing but its name, so it has no interface of its own.
class ProjectReport : public com::Unknown {
public:
    static constexpr const char* ProgID = "PNProjectReport.Connect";
    static constexpr const char* CLSID = "{27B477FC-9525-4D0E-AAD4-3107394B3289}";

    // The report's text for a project database; raises core::Error naming the file or table it cannot read.
    static std::string BuildReport(const std::string& caller, const std::string& projectPath);

    core::Variant CallMember(std::string_view name, std::vector<core::Variant>& args) override;
    std::string TypeName() const override { return "PNProjectReport.Connect"; }

    // The text of the last report shown by this object.
    const std::string& LastReport() const { return m_last; }

private:
    std::string m_last;
};

}  // namespace studio
