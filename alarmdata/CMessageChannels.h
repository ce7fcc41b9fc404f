#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Text.h"
#include "core/Variant.h"

namespace data {
class Connection;
class Recordset;
}  // namespace data
namespace forms {
class ComboBox;
}
namespace grid {
class DataGrid;
}

namespace pnalarm {

class CDBLanguages;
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
    // caller. A definition whose name differs from an earlier one only in letter case is skipped
    // (here and in AddToCInit) and noted for TakeSkippedNamesMessage.
    void AddToGrid(const AddColumn& addColumn);
    // The same on the message grid: each column is added at the end of split 1 (hidden until the
    // layout is applied), captioned, without a data field, and with the chooser button "PicChoose"
    // for File and Picture.
    void AddToGrid(grid::DataGrid& tdb);
    // The data type of the free parameter captioned ColCaption (letter case ignored), kNoType
    // when there is none; positions rsChannels on its row. Errors are ignored.
    long ColDataType(std::string_view ColCaption);
    // The message (text 1561, one line per pair) naming the definitions skipped for a name that
    // differs from another only in letter case, each pair once; empty when there is nothing new.
    std::string TakeSkippedNamesMessage();
    // True when ColCaption (letter case ignored) is a free-parameter column of the last AddToGrid.
    bool IsChannelCol(std::string_view ColCaption) const;
    // Closes and lets go of the value table; the next value access opens it again.
    void CloseOutputRecordset();

    // --- values of one message, per free parameter and language (TalaMessageOutput)
    // LCID is the name of the language column ("L1031"). Value is what the person entered (see
    // ConvertFromViewToDBField); it is converted first, so a failed conversion (error 6 for a
    // number out of range, a failing file read, ...) changes and adds nothing and reaches the
    // caller. A row that is left without any language value is deleted. Nothing for a caption that
    // is no free-parameter column. Optimistic: when the stored value is no longer the one ReadValue
    // last gave for this cell (another editor changed, added or removed it), nothing is written and
    // kConflict is raised; the next write of the cell then starts from the value stored now.
    void WriteValue(std::string_view ColCaption, std::int32_t MsgID, std::string_view LCID, const core::Variant& Value);
    // The shown form of the value (ConvertFromDBFieldToView); Null when the caption is no
    // free-parameter column or the message has no value row for it. The stored value is remembered
    // as the cell's value as read (a bounded number of cells; one forgotten is written without the
    // check).
    core::Variant ReadValue(std::string_view ColCaption, std::int32_t MsgID, std::string_view LCID);
    // Removes every value of the message (all free parameters and languages).
    void DeleteMessage(std::int32_t MsgID);
    // Copies every value row of MsgIDSource to MsgIDTarget with the language columns languageColumns
    // (the DBColName of each project language, in order). A language without a column in the
    // value table fails the whole statement: nothing is copied. No languages copy nothing.
    void CopyMessage(const std::vector<std::string>& languageColumns, std::int32_t MsgIDSource,
                     std::int32_t MsgIDTarget);
    void CopyMessage(const CDBLanguages& dblangs, std::int32_t MsgIDSource, std::int32_t MsgIDTarget);

    // Stored form -> shown form for the type of ColCaption: Long and Double the number (Null for
    // none, and for a value too short for its type), Text the text ("" for none), File and Picture
    // the texts 1540 (none), 1541 and 1542; Null for no free parameter, Empty for an unknown type.
    core::Variant ConvertFromDBFieldToView(const core::Variant& Value, std::string_view ColCaption);
    // Entered value -> stored form for the type of ColCaption; orgValue is the stored value now.
    // Long: the leading number of the text (a comma ends it), rounded half to even, 5 bytes; Double:
    // commas read as points, 9 bytes; Text: UTF-16LE. A blank text gives Null. A number beyond the
    // type's range raises error 6: the caller keeps orgValue. File and Picture: "" gives Null, any
    // other text opens the studio's file dialog or the picture dialog; cancelling gives orgValue.
    core::Variant ConvertFromViewToDBField(const core::Variant& NewValue, std::string_view ColCaption,
                                           const core::Variant& orgValue);

    // --- the message dialog's array: rows 0..n-1 in definition order, columns (name, stored value in
    // language actualLCID or Null, data type, ID). Null before Init, Empty without definitions.
    core::Variant GetMsgDialogData(std::int32_t MsgID, std::int32_t actualLCID);
    core::Variant GetMsgDialogData(std::int32_t MsgID, const CDBLanguages& dblangs);
    // Writes back the rows of MsgData whose value differs from the same row of MsgDataAsRead (the
    // array as GetMsgDialogData gave it), stored forms unchanged, in one transaction: all of them
    // land or none. A row whose stored value is no longer the one read (another editor changed it)
    // raises kConflict and nothing is written. Rows left without any language value go. Nothing for
    // an Empty MsgData.
    void SetMsgDialogData(const core::Variant& MsgData, const core::Variant& MsgDataAsRead, std::int32_t MsgID,
                          std::int32_t actualLCID);
    void SetMsgDialogData(const core::Variant& MsgData, const core::Variant& MsgDataAsRead, std::int32_t MsgID,
                          const CDBLanguages& dblangs);
    // The error number of a value that another editor changed since it was read.
    static constexpr long kConflict = -2147217864;
    // The name of the free parameter that the last kConflict was about.
    const std::string& ConflictName() const { return m_conflictName; }

    // --- editing a definition from the message grid
    // What the person typed into FChannel: the name and the data type code.
    struct Entry {
        std::string name;
        std::int32_t type = 0;
    };
    // Opens FChannel for the free parameter of the column captioned ColCaption (its type fixed when
    // it has values). On OK: the row takes the name and type, the column's three settings keys in
    // inits are moved to the new name with their defaults, the split-1 column is renamed. Cancel
    // changes nothing. The dialog is owned by tdbM's form.
    // With typed: the dialog shows *typed (when set) in place of the stored name and type; when the
    // database refuses the row's write, *typed holds what the person typed before OK and the error
    // reaches the caller with nothing changed; otherwise *typed is empty afterwards.
    void EditCol(grid::DataGrid& tdbM, CInit& inits, std::string_view ColCaption,
                 std::optional<Entry>* typed = nullptr);
    // Asks (text 1520, Yes/No, No the default); on Yes removes the definition and all its values
    // (together or not at all), its three settings keys and its grid column.
    void DeleteCol(grid::DataGrid& tdbM, CInit& inits, std::string_view ColCaption);
    // Appends the five data types (texts 1510-1514, item data the code) and selects DataType, or
    // the first of them for an unknown code.
    static void FillDataTypeCombo(forms::ComboBox& cmb, long DataType);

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
    // The key this editor uses: ColumnKey, unless the name is also a field of the message view
    // (ID, Parameter1, comment, L1031, ...); then `tdbM.Splits(1).UnboundColumns("<name>")` with the
    // ending, so that the free parameter's keys never meet the bound column's.
    std::string SettingsKey(std::string_view description, std::string_view ending) const;

private:
    void OpenOutputRecordset();
    // The number of value rows of the definition; 0 when the count fails.
    long ChannelValueCount(std::int32_t ChannelID);
    // Positions rsOutput on the row of (MsgID, ChannelID); false when there is none.
    bool SeekOutput(std::int32_t MsgID, std::int32_t ChannelID);
    // A stored value reduced to what tells two values apart: nullopt for no value.
    using Fingerprint = std::optional<std::size_t>;
    static Fingerprint FingerprintOf(const core::Variant& stored);
    // Puts value into column of the (MsgID, ChannelID) row, adding the row for a value and deleting
    // it when no language holds a value any more. With expected: raises kConflict (naming the free
    // parameter name) when the stored value is neither the expected one nor value itself.
    void StoreOutput(std::int32_t MsgID, std::int32_t ChannelID, const std::string& column, const core::Variant& value,
                     const std::optional<Fingerprint>& expected = std::nullopt, std::string_view name = {});
    struct CellKey {
        std::int32_t msg;
        std::int32_t channel;
        std::string column;
        bool operator==(const CellKey&) const = default;
    };
    struct CellKeyHash {
        std::size_t operator()(const CellKey& k) const;
    };
    void RememberRead(const CellKey& key, const core::Variant& stored);
    // Walks the definitions in table order, f(rsChannels, Description), skipping and noting a name
    // that an earlier one already has (letter case ignored).
    template <class F>
    void ForEachDefinition(F&& f);
    void RequireOutputColumn(const std::string& column);

    data::Connection* m_cnn = nullptr;
    std::shared_ptr<data::Recordset> m_rsChannels;
    std::shared_ptr<data::Recordset> m_rsOutput;
    std::unordered_map<std::string, std::int32_t, core::TextHash, core::TextEq> m_colChannelIDs;
    // The stored value of each cell as the grid last read it, for the optimistic write.
    std::unordered_map<CellKey, Fingerprint, CellKeyHash> m_valuesAsRead;
    std::string m_conflictName;
    std::vector<std::pair<std::string, std::string>> m_sameNames;  // (kept, skipped)
    // The field names of the message view's tables (letter case ignored), read by Init.
    std::unordered_map<std::string, bool, core::TextHash, core::TextEq> m_boundNames;
    std::size_t m_sameNamesTold = 0;
    bool m_initialized = false;
};

}  // namespace pnalarm
