#include "alarmdata/CMessageChannels.h"

#include "core/Convert.h"
#include "core/Error.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "foundation/CInit.h"
#include "foundation/EditorImages.h"
#include "grid/DataGrid.h"
#include "foundation/InitPath.h"

namespace pnalarm {

namespace {

constexpr std::int16_t kDefaultWidth = 3000;
constexpr long kDuplicateKey = 457;  // the collection's "key already in use"

// Walks every row of rs from the first; nothing when it has none.
template <class F>
void ForEachRow(data::Recordset& rs, F&& f) {
    if (rs.RecordCount() == 0) return;
    for (rs.MoveFirst(); !rs.EOF(); rs.MoveNext()) f();
}

}  // namespace

CMessageChannels::CMessageChannels() = default;
CMessageChannels::~CMessageChannels() = default;

std::string CMessageChannels::ColumnKey(std::string_view description, std::string_view ending) {
    return "tdbM.Splits(1).Columns(" + QuoteInitName(description) + ")." + std::string(ending);
}

bool CMessageChannels::Init(data::Connection& cnn) {
    try {
        m_cnn = &cnn;
        m_rsChannels = std::make_shared<data::Recordset>();
        if (m_rsChannels->State() == data::adStateClosed) {
            m_rsChannels->SetCursorLocation(data::adUseServer);
            m_rsChannels->SetIndex("ID");
            m_rsChannels->Open("TalaMessageChannels", cnn, data::adOpenKeyset, data::adLockOptimistic,
                               data::adCmdTableDirect);
        }
        OpenOutputRecordset();
        m_initialized = true;
        return true;
    } catch (const core::Error&) {
        m_initialized = false;
        return false;
    }
}

void CMessageChannels::AddToCInit(CInit& CIni) {
    if (!m_initialized) return;
    data::Recordset& rs = *m_rsChannels;
    ForEachRow(rs, [&] {
        std::string description = core::CStr(rs.Fields("Description").Value());
        CIni.WriteAValueToCInits(ColumnKey(description, "Width"), kDefaultWidth);
        CIni.WriteAValueToCInits(ColumnKey(description, "AllowSizing"), true);
        CIni.WriteAValueToCInits(ColumnKey(description, "Visible"), true);
    });
}

void CMessageChannels::AddToGrid(const AddColumn& addColumn) {
    if (!m_initialized) return;
    m_colChannelIDs.clear();
    data::Recordset& rs = *m_rsChannels;
    ForEachRow(rs, [&] {
        std::string description = core::CStr(rs.Fields("Description").Value());
        std::int32_t id = core::CLng(rs.Fields("ID").Value());
        auto taken = m_colChannelIDs.find(description);
        if (taken != m_colChannelIDs.end())
            throw core::Error(kDuplicateKey,
                              "The free parameters " + std::to_string(taken->second) + " and " + std::to_string(id) +
                                  " have the same name \"" + description + "\" (letter case ignored)",
                              "CMessageChannels.AddToGrid");
        core::Variant type = rs.Fields("datatype").Value();
        addColumn(description, type.IsNull() ? kNoType : core::CLng(type));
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
    core::Try([&] {
        m_rsChannels->Seek(core::Variant(it->second), data::adSeekFirstEQ);
        if (!m_rsChannels->EOF()) result = core::CLng(m_rsChannels->Fields("datatype").Value());
    });
    return result;
}

bool CMessageChannels::IsChannelCol(std::string_view ColCaption) const {
    if (!m_initialized) return false;
    return m_colChannelIDs.count(ColCaption) > 0;
}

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

}  // namespace pnalarm
