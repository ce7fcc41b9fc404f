#include "shell/ClassTextNames.h"

#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MAlarmDB.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "data/Field.h"
#include "data/Recordset.h"
#include "dialogs/IndexTextRows.h"

namespace pnalarm {

namespace {

std::string AsText(const core::Variant& v) { return v.IsNull() || v.IsEmpty() ? std::string() : core::CStr(v); }

// The class's text group below the class-text root, found as the rename finds it: by the name.
std::optional<std::pair<std::int32_t, core::Variant>> TextGroupNamed(ADOAlarmDesigner& env, const std::string& name) {
    data::Recordset& groups = env.Run("ALAMsgTxtGrp");
    std::optional<std::pair<std::int32_t, core::Variant>> found;
    try {
        groups.SetFilter(core::Variant(std::string("Type = -10")));
        if (!groups.EOF()) {
            const long root = core::CLng(groups.Fields("ID").Value());
            groups.SetFilter(core::Variant("Name = '" + core::Replace(name, "'", "''") + "' AND ParentID = " +
                                           std::to_string(root)));
            if (!groups.EOF()) found.emplace(core::CLng(groups.Fields("ID").Value()), groups.Fields("Name").Value());
        }
    } catch (const core::Error&) {
        CloseRecordset(groups, false);
        throw;
    }
    CloseRecordset(groups, false);
    return found;
}

}  // namespace

void ClassTextNames::Keep(ADOAlarmDesigner& env) {
    m_kept = false;
    m_group.reset();
    m_signs.clear();
    data::Recordset& cls = env.rsALAMsgCls();
    m_classID = core::CLng(cls.Fields("ID").Value());
    m_storedName = AsText(cls.Fields("Name").UnderlyingValue());
    if (auto g = TextGroupNamed(env, m_storedName)) m_group = Row{g->first, g->second};
    data::Recordset& txt = env.rsTextRow();
    for (int n = 1; n <= 4; ++n) {
        const core::Variant id = cls.Fields("Sign" + std::to_string(n)).Value();
        if (id.IsNull() || id.IsEmpty() || !FindTextRow(env, id)) continue;
        m_signs.push_back(Row{core::CLng(id), txt.Fields("Name").Value()});
    }
    m_kept = true;
}

void ClassTextNames::GiveBack(ADOAlarmDesigner& env) {
    if (!m_kept) return;
    m_kept = false;
    data::Recordset& cls = env.rsALAMsgCls();
    if (core::CLng(cls.Fields("ID").Value()) != m_classID || AsText(cls.Fields("Name").UnderlyingValue()) != m_storedName)
        return;
    if (m_group) {
        data::Recordset& groups = env.Run("ALAMsgTxtGrp");
        try {
            groups.SetFilter(core::Variant("ID = " + std::to_string(m_group->id)));
            if (!groups.EOF()) groups.Update(core::Variant("Name"), m_group->name);
        } catch (const core::Error&) {
            CloseRecordset(groups, false);
            throw;
        }
        CloseRecordset(groups, false);
    }
    data::Recordset& txt = env.rsTextRow();
    for (const Row& sign : m_signs) {
        if (!FindTextRow(env, core::Variant(sign.id))) continue;
        try {
            txt.Fields("Name").SetValue(sign.name);
            txt.Update();
        } catch (const core::Error&) {
            core::Try([&] { txt.CancelUpdate(); });
            throw;
        }
    }
}

}  // namespace pnalarm
