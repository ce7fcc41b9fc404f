// The hierarchy operations of the paste: new groups and messages from the hierarchy buffer.
#include <memory>
#include <optional>
#include <unordered_map>
#include <string>
#include <vector>

#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/CHNd.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MDblName.h"
#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "alarmdata/MPNAlarmHirarchFuncRows.h"
#include "alarmdata/MSurfingTree.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "data/Types.h"
#include "forms/StatusBar.h"
#include "grid/DataGrid.h"
#include "studio/host/StudioAddInHost.h"

namespace pnalarm {

namespace {

// Turns the buffer's entries into new groups and messages within one transaction. PasteHierarchy
// opens the tables, takes clones to read the sources from and hands the buffer to PasteNodes,
// which pastes entry by entry; a pasted group calls PasteNodes again for its children with its new
// ID as their parent. Each new row is added under a placeholder name, renamed, and its ID read
// back, because the text rows and the children refer to it. Group entries in the buffer are
// overwritten on the way, so their old names and IDs are saved first and put back on failure.
ADOAlarmDesigner& Env() {
    ADOAlarmDesigner* env = AlarmDataEnv().get();
    if (!env) throw core::Error(core::err::ObjectRequired, "The project database is not open");
    return *env;
}

core::Variant NoFilter() { return core::Variant(std::string()); }

void CountPasted(forms::StatusBar& sb, std::int32_t groups, std::int32_t messages) {
    std::int32_t valueAlarms = 0;
    ShowFuncStatus(sb, "Paste", groups, messages, valueAlarms, kFuncStatusAdd);
}

void ResetCounters(forms::StatusBar& sb) {
    std::int32_t g = 0, m = 0, v = 0;
    ShowFuncStatus(sb, "", g, m, v, kFuncStatusReset);
}

std::string TextOf(const core::Variant& v) { return v.IsNull() || v.IsEmpty() ? std::string() : core::CStr(v); }

// What a paste reads of a source row before it writes anything.
struct Source {
    std::string Name;
    core::Variant TextID;
};

// One paste: the statements it runs (every column of a row is copied, so a column the table gains
// later is copied too), the source rows it read and the texts it wrote.
class PasteRun {
public:
    explicit PasteRun(data::Connection& cnn) : m_cnn(cnn) {
        const std::vector<std::string> groupCols = hierarchy::TableColumns(cnn, "TalaGroups");
        const std::vector<std::string> messageCols = hierarchy::TableColumns(cnn, "TalaMessages");
        const std::vector<std::string> textCols = hierarchy::TableColumns(cnn, "TidxTexts");
        const std::string g = hierarchy::ColumnList(groupCols, {"ID", "ParentID", "Name", "TextID"});
        const std::string m = hierarchy::ColumnList(messageCols, {"ID", "ParentID", "Name", "TextID"});
        const std::string gt = hierarchy::ColumnList(textCols, {"ID", "ParentID", "Name"});
        const std::string mt = hierarchy::ColumnList(textCols, {"ID", "ParentID", "Name", "IdxPID"});
        m_insertGroup = "INSERT INTO TalaGroups (ParentID, Name" + g + ") SELECT ?, ?" + g + " FROM TalaGroups WHERE ID = ?";
        m_insertMessage = "INSERT INTO TalaMessages (ParentID, Name, TextID" + m + ") SELECT ?, ?, ?" + m +
                          " FROM TalaMessages WHERE ID = ?";
        m_insertGroupText =
            "INSERT INTO TidxTexts (ParentID, Name" + gt + ") SELECT ?, ?" + gt + " FROM TidxTexts WHERE ID = ?";
        m_insertMessageText =
            "INSERT INTO TidxTexts (ParentID, Name" + mt + ") SELECT ?, ?" + mt + " FROM TidxTexts WHERE ID = ?";
    }

    // Reads name and text of every source row of the buffer, a slice of IDs at a time.
    void ReadSources(const CHNds& buffer) {
        std::vector<std::int32_t> groups, messages;
        Gather(buffer, groups, messages);
        ReadRows("TalaGroups", groups, m_groups);
        ReadRows("TalaMessages", messages, m_messages);
    }

    const Source& GroupSource(std::int32_t id) const { return SourceOf(m_groups, id, "group"); }
    const Source& MessageSource(std::int32_t id) const { return SourceOf(m_messages, id, "message"); }

    // A new group row below parentID, copied from the source group, named name; gives its ID.
    std::int32_t AddGroup(std::int32_t sourceID, std::int32_t parentID, const std::string& name) {
        const std::int32_t id = Insert(m_insertGroup, {core::Variant(parentID), Placeholder(), core::Variant(sourceID)},
                                       "group", sourceID);
        const std::int32_t textGroup = AddTextGroup(parentID, name, id);
        const Source& source = GroupSource(sourceID);
        if (source.TextID.IsNull() || source.TextID.IsEmpty())
            throw core::Error(data::dataerr::BofOrEof,
                              "The runtime-name text of the group " + std::to_string(sourceID) + " to paste was not found");
        const std::int32_t text =
            Insert(m_insertGroupText, {core::Variant(textGroup), core::Variant("grp" + name), source.TextID},
                   "runtime-name text of the group", sourceID);
        // The row just inserted gets its name: found by its own ID, never by the placeholder.
        hierarchy::Run(m_cnn, "UPDATE TalaGroups SET Name = ?, TextID = ? WHERE ID = ?",
                       {core::Variant(name), core::Variant(text), core::Variant(id)});
        m_texts.emplace_back(text);
        return id;
    }

    // A new message below parentID, copied from the source message with its text; gives its ID.
    std::int32_t AddMessage(std::int32_t sourceID, std::int32_t parentID, const std::string& name) {
        const Source& source = MessageSource(sourceID);
        const core::Variant textGroup(TextGroupOf(parentID));
        long copied = 0;
        if (!source.TextID.IsNull() && !source.TextID.IsEmpty())
            copied = hierarchy::Run(m_cnn, m_insertMessageText, {textGroup, core::Variant(name), source.TextID});
        // A message without a text row of its own gets an empty one.
        if (copied == 0)
            hierarchy::Run(m_cnn, "INSERT INTO TidxTexts (ParentID, Name) VALUES (?, ?)", {textGroup, core::Variant(name)});
        const std::int32_t text = static_cast<std::int32_t>(m_cnn.LastInsertId());
        m_texts.emplace_back(text);
        const std::int32_t id = Insert(m_insertMessage,
                                       {core::Variant(parentID), Placeholder(), core::Variant(text), core::Variant(sourceID)},
                                       "message", sourceID);
        hierarchy::Run(m_cnn, "UPDATE TalaMessages SET Name = ? WHERE ID = ?", {core::Variant(name), core::Variant(id)});
        return id;
    }

    // The texts this paste wrote, for the recordsets that show texts.
    const std::vector<core::Variant>& Texts() const { return m_texts; }

private:
    static core::Variant Placeholder() { return core::Variant(std::string(kPlaceholderName)); }

    static void Gather(const CHNds& nds, std::vector<std::int32_t>& groups, std::vector<std::int32_t>& messages) {
        for (const CHNd& e : nds) {
            if (e.NodeType == 0) groups.push_back(e.ID);
            if (e.NodeType == 1) messages.push_back(e.ID);
            Gather(e.ndsToAdd, groups, messages);
        }
    }

    void ReadRows(const char* table, const std::vector<std::int32_t>& ids, std::unordered_map<std::int32_t, Source>& out) {
        hierarchy::ForEachChunk(ids, [&](const std::vector<core::Variant>& slice, const std::string& marks) {
            auto rs = hierarchy::Read(m_cnn, std::string("SELECT ID, Name, TextID FROM ") + table + " WHERE ID IN (" + marks + ")",
                                      slice);
            for (; !rs->EOF(); rs->MoveNext())
                out[core::CLng(rs->Fields(0L).Value())] = Source{TextOf(rs->Fields(1L).Value()), rs->Fields(2L).Value()};
            rs->Close();
        });
    }

    static const Source& SourceOf(const std::unordered_map<std::int32_t, Source>& rows, std::int32_t id, const char* what) {
        auto it = rows.find(id);
        if (it == rows.end())
            throw core::Error(data::dataerr::BofOrEof,
                              "The " + std::string(what) + " " + std::to_string(id) + " to paste no longer exists");
        return it->second;
    }

    std::int32_t Insert(const std::string& sql, const std::vector<core::Variant>& params, const char* what,
                        std::int32_t sourceID) {
        if (hierarchy::Run(m_cnn, sql, params) != 1)
            throw core::Error(data::dataerr::BofOrEof,
                              "The " + std::string(what) + " " + std::to_string(sourceID) + " to paste no longer exists");
        return static_cast<std::int32_t>(m_cnn.LastInsertId());
    }

    // The ID of the single text group matching, else 0.
    std::int32_t SingleTextGroup(std::int32_t parameter, std::int32_t type) {
        auto rs = hierarchy::Read(m_cnn, "SELECT ID FROM TidxGroups WHERE Parameter = ? AND Type = ? LIMIT 2",
                                  {core::Variant(parameter), core::Variant(type)});
        const std::int32_t id = rs->RecordCount() == 1 ? core::CLng(rs->Fields(0L).Value()) : 0;
        rs->Close();
        return id;
    }

    // The text group of a message group (asked once per group and paste).
    std::int32_t TextGroupOf(std::int32_t groupID) {
        auto it = m_textGroups.find(groupID);
        if (it != m_textGroups.end()) return it->second;
        const std::int32_t id = SingleTextGroup(groupID, -1);
        m_textGroups.emplace(groupID, id);
        return id;
    }

    // A new group's text group hangs below the text group of the parent group, or, for a
    // top-level group and a parent without one, below the root of the alarm texts (Type -11).
    std::int32_t AddTextGroup(std::int32_t parentID, const std::string& name, std::int32_t groupID) {
        std::int32_t parent = parentID != 0 ? TextGroupOf(parentID) : 0;
        if (parent == 0) {
            if (!m_alarmTextRoot) m_alarmTextRoot = SingleTextGroup(0, -11);
            parent = *m_alarmTextRoot;
        }
        hierarchy::Run(m_cnn,
                       "INSERT INTO TidxGroups (ParentID, Name, Type, \"Delete\", Rename, Parameter) VALUES (?, ?, -1, ?, ?, ?)",
                       {core::Variant(parent), core::Variant(name), core::Variant(false), core::Variant(false),
                        core::Variant(groupID)});
        return static_cast<std::int32_t>(m_cnn.LastInsertId());
    }

    data::Connection& m_cnn;
    std::string m_insertGroup, m_insertMessage, m_insertGroupText, m_insertMessageText;
    std::unordered_map<std::int32_t, Source> m_groups, m_messages;
    std::unordered_map<std::int32_t, std::int32_t> m_textGroups;
    std::optional<std::int32_t> m_alarmTextRoot;
    std::vector<core::Variant> m_texts;
};

// Below the top level the source names stay; a placeholder spelling (set by another program) would
// be taken for a leftover and removed at the next start, so it gets the first copy name that none
// of the entry's siblings of its kind carries.
std::string SubLevelName(const std::string& name, const CHNds& siblings, int nodeType, PasteRun& run) {
    if (!IsPlaceholderName(name)) return name;
    return MakeCopyName(name, [&](std::string_view candidate) {
        for (const CHNd& s : siblings) {
            if (s.NodeType != nodeType) continue;
            // A group entry carries its name (its new one once pasted); a message entry its source's ID.
            const std::string& other = nodeType == 0 ? s.Name : run.MessageSource(s.ID).Name;
            if (core::TextEqual(other, candidate)) return false;
        }
        return true;
    });
}

void PasteNodes(CHNds& nds, std::int32_t ParentID, long Level, PasteRun& run, forms::StatusBar& sb,
                const CopyMessageValues& copyValues) {
    for (CHNd& e : nds) {
        if (e.NodeType == 0) {
            const std::string& sourceName = run.GroupSource(e.ID).Name;
            const std::string name =
                Level == 1 ? MakeCopyName(sourceName, "Grp") : SubLevelName(sourceName, nds, 0, run);
            const std::int32_t newID = run.AddGroup(e.ID, ParentID, name);
            CountPasted(sb, 1, 0);
            e.Name = name;
            e.ID = newID;
            PasteNodes(e.ndsToAdd, newID, Level + 1, run, sb, copyValues);
        } else if (e.NodeType == 1) {
            // The group root holds no messages.
            if (ParentID == 0) continue;
            const std::string& sourceName = run.MessageSource(e.ID).Name;
            std::string name = sourceName;
            if (Level == 1) {
                // The first pasted name is taken before the second is made.
                name = MakeCopyName(sourceName, "Msg");
                AddName(name, "Msg");
            } else {
                name = SubLevelName(sourceName, nds, 1, run);
            }
            const std::int32_t newID = run.AddMessage(e.ID, ParentID, name);
            copyValues(e.ID, newID);
            CountPasted(sb, 0, 1);
        }
    }
}

// The group entries' names and IDs, to put back when a paste fails.
struct SavedEntry {
    // Points into the buffer itself; this holds because a paste changes entries but neither adds
    // nor removes any.
    CHNd* entry;
    std::string name;
    std::int32_t id;
};
void SaveGroupEntries(CHNds& nds, std::vector<SavedEntry>& out) {
    for (CHNd& e : nds) {
        // Message entries need no saving, since PasteMessage does not change them.
        if (e.NodeType == 0) out.push_back({&e, e.Name, e.ID});
        SaveGroupEntries(e.ndsToAdd, out);
    }
}

std::vector<core::Variant> NamesOf(data::Connection& cnn, const char* table, std::int32_t parentID) {
    auto rs = hierarchy::Read(cnn, std::string("SELECT Name FROM ") + table + " WHERE ParentID = ? ORDER BY rowid",
                              {core::Variant(parentID)});
    std::vector<core::Variant> names;
    for (; !rs->EOF(); rs->MoveNext()) names.push_back(rs->Fields(0L).Value());
    rs->Close();
    return names;
}

// The top-level names are made unique against the target's children and messages.
void InitTargetNames(data::Connection& cnn, std::int32_t target) {
    InitNameList(NamesOf(cnn, "TalaGroups", target), "Grp");
    InitNameList(NamesOf(cnn, "TalaMessages", target), "Msg");
}

void AddTreeNodes(studio::StudioAddInHost& host) {
    const NodeFlags& f = kFlagsGroup;
    const std::string image(kImageGroup);
    // Relies on the names and IDs that PasteGroup wrote into the entries, so it must run after the
    // paste.
    for (const CHNd& e : HierarchyBuffer()) {
        if (e.NodeType != 0) continue;
        host.AddNode(CurrentNodeKey(), e.Name, GroupKey(e.ID), "", image, f.flag1, f.flag2, f.flag3, f.flag4);
        // Deeper groups get their nodes when their parent is expanded.
        for (const CHNd& c : e.ndsToAdd)
            if (c.NodeType == 0)
                host.AddNode(GroupKey(e.ID), c.Name, GroupKey(c.ID), "", image, f.flag1, f.flag2, f.flag3, f.flag4);
    }
}

}  // namespace

void PasteHierarchy(grid::DataGrid& tdb, forms::StatusBar& sb, studio::StudioAddInHost& host,
                    const CopyMessageValues& copyValues) {
    if (!copyValues)
        throw core::Error(core::err::InvalidProcedureCall,
                          "A paste needs the free-parameter manager to copy the messages' values");
    ResetCounters(sb);
    ADOAlarmDesigner& env = Env();
    const std::int32_t target = KeyToID(CurrentNodeKey());
    std::vector<SavedEntry> saved;
    SaveGroupEntries(HierarchyBuffer(), saved);

    data::Connection& cnn = env.Alarme();
    std::vector<core::Variant> texts;
    cnn.BeginTrans();
    try {
        // Only the rows the paste touches are read: no table is loaded whole.
        for (data::Recordset* rs : {&env.rsALAGrp(), &env.rsALAMsg(), &env.rsALAMsgTxtGrp()}) hierarchy::CloseIfOpen(*rs);
        PasteRun run(cnn);
        run.ReadSources(HierarchyBuffer());
        InitTargetNames(cnn, target);
        PasteNodes(HierarchyBuffer(), target, 1, run, sb, copyValues);
        texts = run.Texts();
        cnn.CommitTrans();
    } catch (...) {
        core::Try([&] { cnn.RollbackTrans(); });
        for (const SavedEntry& s : saved) {
            s.entry->Name = s.name;
            s.entry->ID = s.id;
        }
        for (data::Recordset* rs : {&env.rsALAGrp(), &env.rsALAMsg(), &env.rsALAMsgTxtGrp()}) {
            core::Try([&] { CloseRecordset(*rs, false); });
            core::Try([&] { rs->SetFilter(NoFilter()); });
        }
        core::Try([&] {
            data::Recordset& txt = env.rsALAMsgTxt();
            if (txt.State() == data::adStateOpen && txt.EditMode() != data::adEditNone) txt.CancelUpdate();
        });
        core::Try([&] { RequeryMessageTable(); });
        core::Try([&] { tdb.ReBind(); });
        core::Try([&] { ResetCounters(sb); });
        ResetMousePointer();
        throw;
    }
    RequeryMessageTable();
    // The texts recordset, when something holds it open, shows the new texts as well.
    env.TextsChanged(texts);
    tdb.ReBind();
    AddTreeNodes(host);
}

}  // namespace pnalarm
