#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Variant.h"

namespace pnalarm {

class ADOAlarmDesigner;

// The names of a message class's text group and sign texts as they were before the class was
// renamed in the class grid. The grid renames the texts at once, the class row only when it is
// written; when the unwritten row is dropped (Esc, a refused write) the texts get these names back.
class ClassTextNames {
public:
    // Takes the names for the current row of the class recordset, as the class is stored.
    // REQUIRES: the class row is the one being renamed and its texts still carry the stored name.
    void Keep(ADOAlarmDesigner& env);
    // Gives the kept names back when they were kept for the current class row as it is stored now
    // (a written rename leaves them for a class that is no longer so named); forgets them.
    void GiveBack(ADOAlarmDesigner& env);
    bool Kept() const { return m_kept; }

private:
    struct Row {
        std::int32_t id = 0;
        core::Variant name;
    };
    bool m_kept = false;
    std::int32_t m_classID = 0;
    std::string m_storedName;
    std::optional<Row> m_group;
    std::vector<Row> m_signs;
};

}  // namespace pnalarm
