#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/Text.h"

namespace data {
class Connection;
class Recordset;
}  // namespace data
namespace grid {
class DataGrid;
}

namespace pnalarm {

class CInit;

// The free parameters of the messages: their definitions (TalaMessageChannels) and their values
// per message and language (TalaMessageOutput). The main window owns one. Until Init succeeded
// every operation does nothing and gives its neutral result.
class CMessageChannels {
public:
    // Data type codes of a definition; any other code, and a caption that names no free
    // parameter, count as kNoType.
    static constexpr long kNoType = -1;
    static constexpr long kTypeLong = 0;
    static constexpr long kTypeDouble = 1;
    static constexpr long kTypeText = 2;
    static constexpr long kTypeFile = 3;
    static constexpr long kTypePicture = 4;

    // One free-parameter column as AddToGrid appends it to split 1 of the message grid: caption =
    // the definition's Description, unbound (its cells come from the grid's fetch of unbound
    // cells), a chooser button when the type is File or Picture.
    using AddColumn = std::function<void(const std::string& caption, long dataType)>;

    CMessageChannels();
    ~CMessageChannels();
    CMessageChannels(const CMessageChannels&) = delete;
    CMessageChannels& operator=(const CMessageChannels&) = delete;

    // Opens the definitions (by index "ID") and the value table on cnn, which must outlive this
    // object's use of it. False on any failure; the object then stays inert.
    bool Init(data::Connection& cnn);
    // Writes the defaults of each definition's three column keys (Width 3000, AllowSizing True,
    // Visible True), in table order. Call before the settings file is read, so stored values win.
    void AddToCInit(CInit& CIni);
    // Forgets the known captions, then appends one column per definition in table order through
    // addColumn and knows its caption from then on. A failing call ends the walk and reaches the
    // caller. Two definitions whose names differ only in letter case are refused (error 457).
    void AddToGrid(const AddColumn& addColumn);
    // The same on the message grid: each column is added at the end of split 1 (hidden until the
    // layout is applied), captioned, without a data field, and with the chooser button "PicChoose"
    // for File and Picture.
    void AddToGrid(grid::DataGrid& tdb);
    // The data type of the free parameter captioned ColCaption (letter case ignored), kNoType
    // when there is none; positions rsChannels on its row. Errors are ignored.
    long ColDataType(std::string_view ColCaption);
    // True when ColCaption (letter case ignored) is a free-parameter column of the last AddToGrid.
    bool IsChannelCol(std::string_view ColCaption) const;
    // Closes and lets go of the value table; the next value access opens it again.
    void CloseOutputRecordset();

    // The definitions, opened directly on the table; its current row moves with every look-up.
    // Null before Init.
    data::Recordset* rsChannels() const { return m_rsChannels.get(); }
    // The value table while it is open (Null when let go).
    data::Recordset* rsOutput() const { return m_rsOutput.get(); }
    bool Initialized() const { return m_initialized; }

    // The three settings keys of a free-parameter column: `tdbM.Splits(1).Columns("<name>")` with
    // ".Width", ".AllowSizing" or ".Visible"; quotes in the name are doubled, so any name keys only
    // its own column.
    static std::string ColumnKey(std::string_view description, std::string_view ending);

private:
    void OpenOutputRecordset();

    data::Connection* m_cnn = nullptr;
    std::shared_ptr<data::Recordset> m_rsChannels;
    std::shared_ptr<data::Recordset> m_rsOutput;
    std::unordered_map<std::string, std::int32_t, core::TextHash, core::TextEq> m_colChannelIDs;
    bool m_initialized = false;
};

}  // namespace pnalarm
