/*
 * Reads the definitions of the messages' free parameters, gives them grid columns with default
 * settings, and lets a person edit or delete one. Init opens the tables and collects the names of
 * the bound columns; AddToGrid then fills the map from caption to ID on which the look-ups,
 * EditCol and DeleteCol rest. All share one definitions recordset, so a walk or a look-up moves
 * its current row, and code that needs a certain row must seek it first. A change goes to the
 * database first, then to the settings, the grid column and the map, so a refused write leaves
 * those three as they were.
 */
#include "alarmdata/CMessageChannels.h"

#include <algorithm>
#include <utility>

#include "alarmdata/CMessageChannelsTransaction.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "dialogs/FChannel.h"
#include "forms/Runtime.h"
#include "foundation/CInit.h"
#include "foundation/EditorImages.h"
#include "foundation/InitPath.h"
#include "foundation/MResources.h"
#include "foundation/MWindow.h"
#include "grid/DataGrid.h"

// The definition side of CMessageChannels (the values are in CMessageChannelsValues.cpp).
namespace pnalarm {

using channels::InTransaction;
using channels::kSource;

namespace {

constexpr std::int16_t kDefaultWidth = 3000;
constexpr long kDuplicateKey = 457;  // the collection's "key already in use"

// Walks every row of rs from the first; nothing when it has none.
template <class F>
void ForEachRow(data::Recordset& rs, F&& f) {
    if (rs.RecordCount() == 0) return;
    // f runs with rs on the row in hand and must leave it there, since MoveNext goes on from the
    // current row.
    for (rs.MoveFirst(); !rs.EOF(); rs.MoveNext()) f();
}

const char* const kSettingsEndings[] = {"Width", "AllowSizing", "Visible"};

// A free-parameter column of the grid: no data field and this caption (letter case ignored); -1 for none.
int FreeColumnIndex(const grid::ColumnList& cols, std::string_view caption) {
    // A bound column with the same caption has a data field and is passed over, so the two cannot
    // be mixed up.
    const auto& items = cols.Items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]->DataField().empty() && core::TextEqual(items[i]->Caption(), caption)) return static_cast<int>(i);
    return -1;
}

int RequireFreeColumn(const grid::ColumnList& cols, std::string_view caption) {
    int index = FreeColumnIndex(cols, caption);
    if (index < 0)
        throw core::Error(core::err::SubscriptOutOfRange,
                          "The message grid has no column for the free parameter \"" + std::string(caption) + "\"",
                          kSource);
    return index;
}

}  // namespace


CMessageChannels::CMessageChannels() = default;
CMessageChannels::~CMessageChannels() = default;

std::string CMessageChannels::ColumnKey(std::string_view description, std::string_view ending) {
    return "tdbM.Splits(1).Columns(" + QuoteInitName(description) + ")." + std::string(ending);
}

// Until Init has filled m_boundNames, a name gets the ColumnKey form, so a key built earlier may
// differ from the one used afterwards.
std::string CMessageChannels::SettingsKey(std::string_view description, std::string_view ending) const {
    if (!m_boundNames.count(description)) return ColumnKey(description, ending);
    return "tdbM.Splits(1).UnboundColumns(" + QuoteInitName(description) + ")." + std::string(ending);
}

bool CMessageChannels::Init(data::Connection& cnn) {
    try {
        m_cnn = &cnn;
        m_rsChannels = std::make_shared<data::Recordset>();
        if (m_rsChannels->State() == data::adStateClosed) {
            // Seek needs an index on a directly opened table and a server-side cursor, so both are
            // set before Open. ColDataType, EditCol and DeleteCol find their rows this way.
            m_rsChannels->SetCursorLocation(data::adUseServer);
            m_rsChannels->SetIndex("ID");
            m_rsChannels->Open("TalaMessageChannels", cnn, data::adOpenKeyset, data::adLockOptimistic,
                               data::adCmdTableDirect);
        }
        OpenOutputRecordset();
        // The names the message grid's bound columns answer to: the fields of the message view.
        m_boundNames.clear();
        // Expr1 is an alias in the message view and no field of either table, so the loop below
        // would not find it.
        m_boundNames.emplace("Expr1", true);
        for (const char* table : {"TalaMessages", "TidxTexts"}) {
            auto fields = cnn.Execute(std::string("SELECT * FROM ") + table + " LIMIT 0");
            for (long i = 0; i < fields->FieldCount(); ++i) {
                const std::string name = fields->Fields(i).Name();
                // Both the bare and the qualified name count as taken, such as ID and
                // TalaMessages.ID. A bare name that the second table brings again is ignored by
                // emplace.
                m_boundNames.emplace(name, true);
                m_boundNames.emplace(std::string(table) + "." + name, true);
            }
            fields->Close();
        }
        m_initialized = true;
        return true;
    } catch (const core::Error&) {
        // Recordsets opened before the failure may still exist; the methods here that work on the
        // tables test this flag before they use them.
        m_initialized = false;
        return false;
    }
}

// The map compares without letter case and keeps the first spelling: for Speed followed by SPEED,
// f runs for Speed and the pair (Speed, SPEED) is noted. AddToCInit and AddToGrid both make this
// walk, so a pair that is already noted is not added again.
template <class F>
void CMessageChannels::ForEachDefinition(F&& f) {
    data::Recordset& rs = *m_rsChannels;
    std::unordered_map<std::string, std::string, core::TextHash, core::TextEq> seen;
    ForEachRow(rs, [&] {
        std::string description = core::CStr(rs.Fields("Description").Value());
        auto [first, fresh] = seen.emplace(description, description);
        if (!fresh) {
            // A name that differs from an earlier one only in letter case is skipped: the look-ups by
            // caption could not tell the two apart.
            std::pair<std::string, std::string> pair(first->second, description);
            if (std::find(m_sameNames.begin(), m_sameNames.end(), pair) == m_sameNames.end()) m_sameNames.push_back(pair);
            return;
        }
        f(rs, description);
    });
}

// m_sameNamesTold is the index of the first pair not yet reported. With three pairs noted and two
// told, the text names the third. Told pairs stay in the list, because that is how a later walk
// knows them.
std::string CMessageChannels::TakeSkippedNamesMessage() {
    std::string text;
    for (std::size_t i = m_sameNamesTold; i < m_sameNames.size(); ++i) {
        std::string line = core::Replace(GetResourceText(1561), "<p1>", m_sameNames[i].first);
        text += (text.empty() ? "" : "\r\n") + core::Replace(line, "<p2>", m_sameNames[i].second);
    }
    m_sameNamesTold = m_sameNames.size();
    return text;
}

void CMessageChannels::AddToCInit(CInit& CIni) {
    if (!m_initialized) return;
    ForEachDefinition([&](data::Recordset&, const std::string& description) {
        CIni.WriteAValueToCInits(SettingsKey(description, "Width"), kDefaultWidth);
        CIni.WriteAValueToCInits(SettingsKey(description, "AllowSizing"), true);
        CIni.WriteAValueToCInits(SettingsKey(description, "Visible"), true);
    });
}

void CMessageChannels::AddToGrid(const AddColumn& addColumn) {
    if (!m_initialized) return;
    m_colChannelIDs.clear();
    ForEachDefinition([&](data::Recordset& rs, const std::string& description) {
        std::int32_t id = core::CLng(rs.Fields("ID").Value());
        core::Variant type = rs.Fields("datatype").Value();
        addColumn(description, type.IsNull() ? kNoType : core::CLng(type));
        // Entered once addColumn has returned, so a caption whose column could not be added stays
        // unknown while the earlier ones remain usable.
        m_colChannelIDs.emplace(description, id);
    });
}

void CMessageChannels::AddToGrid(grid::DataGrid& tdb) {
    AddToGrid([&tdb](const std::string& caption, long dataType) {
        grid::ColumnList& cols = tdb.Splits(1).Columns();
        grid::Column& col = cols.Add(cols.Count());
        col.SetCaption(caption);  // no data field: the grid asks UnboundColumnFetch for the cells
        if (dataType == kTypeFile || dataType == kTypePicture) {
            col.Items().SetPresentation(grid::presComboBox);
            col.SetButtonPicture(EditorPicture("PicChoose"));
        }
    });
}

long CMessageChannels::ColDataType(std::string_view ColCaption) {
    if (!m_initialized) return kNoType;
    auto it = m_colChannelIDs.find(ColCaption);
    if (it == m_colChannelIDs.end()) return kNoType;
    long result = kNoType;
    // An error in the seek or the conversion leaves result at kNoType, as does a definition that
    // has gone since AddToGrid filled the map.
    core::Try([&] {
        m_rsChannels->Seek(core::Variant(it->second), data::adSeekFirstEQ);
        if (!m_rsChannels->EOF()) result = core::CLng(m_rsChannels->Fields("datatype").Value());
    });
    return result;
}

// Answers from the map alone, so the current row of the definitions stays where it is.
bool CMessageChannels::IsChannelCol(std::string_view ColCaption) const {
    if (!m_initialized) return false;
    return m_colChannelIDs.count(ColCaption) > 0;
}

// Creates and opens just what is lacking, so it can be called when the table is already open.
// m_cnn must be set before the first call.
void CMessageChannels::OpenOutputRecordset() {
    if (!m_rsOutput) m_rsOutput = std::make_shared<data::Recordset>();
    if (m_rsOutput->State() == data::adStateClosed) {
        m_rsOutput->SetCursorLocation(data::adUseServer);
        m_rsOutput->SetIndex("ChannelData");
        m_rsOutput->Open("TalaMessageOutput", *m_cnn, data::adOpenKeyset, data::adLockOptimistic,
                         data::adCmdTableDirect);
    }
}

void CMessageChannels::CloseOutputRecordset() {
    if (!m_initialized || !m_rsOutput) return;
    if (m_rsOutput->State() != data::adStateClosed) m_rsOutput->Close();
    m_rsOutput.reset();
}

// --- editing a definition

long CMessageChannels::ChannelValueCount(std::int32_t ChannelID) {
    long count = 0;
    core::Try([&] {
        // Counted by a statement of its own, which leaves the current rows of the two shared
        // recordsets alone.
        auto rs = m_cnn->Execute("SELECT COUNT(*) FROM TalaMessageOutput WHERE ChannelID = ?", {core::Variant(ChannelID)});
        count = core::CLng(rs->Fields(static_cast<long>(0)).Value());
    });
    return count;
}

// Code 3 takes text 1513. The position of an entry need not equal its code, so it is taken from
// NewIndex. The fallback counts back from the end: in a combo that already held two entries, 7 - 5
// gives index 2, the first of the five added here.
void CMessageChannels::FillDataTypeCombo(forms::ComboBox& cmb, long DataType) {
    int selected = -1;
    for (int code = 0; code <= 4; ++code) {
        cmb.AddItem(GetResourceText(1510 + code));
        cmb.SetItemData(cmb.NewIndex(), code);
        if (code == DataType) selected = cmb.NewIndex();
    }
    cmb.SetListIndex(selected >= 0 ? selected : cmb.ListCount() - 5);
}

void CMessageChannels::EditCol(grid::DataGrid& tdbM, CInit& inits, std::string_view ColCaption,
                               std::optional<Entry>* typed) {
    std::optional<Entry> preset;
    // The caller's entry is taken out at once, so each early return leaves *typed empty; just a
    // refused write fills it again.
    if (typed) preset = std::exchange(*typed, std::nullopt);
    if (!m_initialized) return;
    auto known = m_colChannelIDs.find(ColCaption);
    if (known == m_colChannelIDs.end()) return;
    std::int32_t id = known->second;
    data::Recordset& rs = *m_rsChannels;
    rs.Seek(core::Variant(id), data::adSeekFirstEQ);
    if (rs.EOF()) return;
    // A copy, since ColCaption is a view and may refer to the column's own caption, which
    // SetCaption replaces further down while the old name is still needed.
    const std::string oldCaption(ColCaption);

    auto dlg = forms::New<FChannel>();
    std::string description = core::CStr(rs.Fields("Description").Value());
    dlg->txtName.SetText(preset ? preset->name : description);
    dlg->orgName = description;
    const auto& cols = tdbM.Columns().Items();
    // Column i puts its caption at 2i and its data field at 2i + 1, so the column at index 2 fills
    // places 4 and 5.
    core::Array used(0, static_cast<long>(2 * cols.size()));
    for (std::size_t i = 0; i < cols.size(); ++i) {
        used.At(static_cast<long>(2 * i)) = cols[i]->Caption();
        used.At(static_cast<long>(2 * i + 1)) = cols[i]->DataField();
    }
    dlg->UsedNames = core::Variant(std::move(used));
    std::vector<core::Variant> names;
    for (const auto& [name, ignored] : m_colChannelIDs) names.emplace_back(name);
    dlg->ChannelNames = core::Variant(core::Array::FromList(std::move(names)));
    core::Variant type = rs.Fields("datatype").Value();
    // An entry typed earlier goes before the stored type. A Null type becomes kNoType, for which
    // the combo selects the first type.
    FillDataTypeCombo(dlg->cmbDataType, preset ? preset->type : type.IsNull() ? kNoType : core::CLng(type));
    if (ChannelValueCount(id) > 0) dlg->cmbDataType.SetEnabled(false);  // a type with values stays
    {
        ActivationPause pause;
        dlg->Show(1, tdbM.Parent());
    }
    bool cancelled = dlg->Cancel;
    std::string newName = dlg->txtName.Text();
    std::int32_t newType = dlg->cmbDataType.ItemData(dlg->cmbDataType.ListIndex());
    dlg->Unload();
    if (cancelled) return;

    // Refused before anything changes: a name that keys another free parameter, a missing column.
    auto other = m_colChannelIDs.find(newName);
    // Finding its own ID is allowed, so a name may change in letter case alone, such as speed to
    // Speed.
    if (other != m_colChannelIDs.end() && other->second != id)
        throw core::Error(kDuplicateKey, "There is already a free parameter named \"" + other->first +
                                             "\" (letter case ignored)", kSource);
    grid::Column& column = *tdbM.Splits(1).Columns().Items()[static_cast<std::size_t>(
        RequireFreeColumn(tdbM.Splits(1).Columns(), oldCaption))];

    // The row is sought again because other look-ups may have moved the shared recordset while the
    // dialog was open.
    rs.Seek(core::Variant(id), data::adSeekFirstEQ);
    // Deleted meanwhile by another editor.
    if (rs.EOF()) throw core::Error(kConflict, "The free parameter \"" + oldCaption + "\" is gone", kSource);
    try {
        rs.Update(core::Variant(core::Array::FromList({"Description", "DataType"})),
                  core::Variant(core::Array::FromList({newName, newType})));
    } catch (const core::Error&) {
        // Nothing of the refused entry stays pending in the row, to be written by a later seek.
        core::Try([&] { rs.CancelUpdate(); });
        if (typed) *typed = Entry{newName, newType};
        throw;
    }
    // The old keys go before the new ones are written. With an unchanged name both sets are the
    // same keys, and the reverse order would delete the fresh defaults.
    for (const char* ending : kSettingsEndings) inits.DeleteAValueInCInits(SettingsKey(oldCaption, ending));
    inits.WriteAValueToCInits(SettingsKey(newName, "Width"), kDefaultWidth);
    inits.WriteAValueToCInits(SettingsKey(newName, "AllowSizing"), true);
    inits.WriteAValueToCInits(SettingsKey(newName, "Visible"), true);
    column.SetCaption(newName);
    // Erased first because the map ignores letter case: for speed renamed to Speed, emplace would
    // find the old key and keep its spelling.
    m_colChannelIDs.erase(oldCaption);
    m_colChannelIDs.emplace(newName, id);
}

void CMessageChannels::DeleteCol(grid::DataGrid& tdbM, CInit& inits, std::string_view ColCaption) {
    if (!m_initialized) return;
    int answer;
    {
        ActivationPause pause;
        answer = forms::MsgBox(GetResourceText(1520), forms::vbYesNo | forms::vbDefaultButton2);
    }
    if (answer != forms::vbYes) return;
    auto known = m_colChannelIDs.find(ColCaption);
    if (known == m_colChannelIDs.end()) return;
    std::int32_t id = known->second;
    data::Recordset& rs = *m_rsChannels;
    rs.Seek(core::Variant(id), data::adSeekFirstEQ);
    if (rs.EOF()) return;
    // A copy, since ColCaption may refer to text held by the column that is removed below, and the
    // map entry is erased after that.
    const std::string caption(ColCaption);
    // The definition and its values go together or not at all.
    InTransaction(*m_cnn, &rs, [&] {
        rs.Delete();
        // The value table is let go before a separate statement deletes its rows, so no open
        // cursor stands on a row that is gone. The next value access opens it again.
        CloseOutputRecordset();
        m_cnn->Execute("DELETE FROM TalaMessageOutput WHERE ChannelID = ?", {core::Variant(id)});
    });
    // Reached when the transaction has gone through; if it throws, the settings, the column and
    // the map still match the definition.
    for (const char* ending : kSettingsEndings) inits.DeleteAValueInCInits(SettingsKey(caption, ending));
    // Index and removal use the same column list, so the position fits. A column that is already
    // missing is no error here, unlike in EditCol, which needs one to rename.
    int index = FreeColumnIndex(tdbM.Columns(), caption);
    if (index >= 0) tdbM.Columns().Remove(index);
    m_colChannelIDs.erase(caption);
}

}  // namespace pnalarm
