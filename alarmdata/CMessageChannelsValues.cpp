/*
 * Turns free-parameter values into stored bytes and back, and writes them only if no other editor
 * has changed them meanwhile. Reading a grid cell leaves a fingerprint of its stored value in
 * m_valuesAsRead; a write compares that with the table, converts the entry, and StoreOutput
 * compares once more before touching the row. The dialog path handles raw stored values, brings
 * its own copy of them as read, and writes its changes in one transaction. Both paths share the
 * m_rsOutput cursor, so OpenOutputRecordset must precede a seek and fields must be read before the
 * next seek.
 */
#include "alarmdata/CMessageChannels.h"

#include <utf8proc.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "alarmdata/CMessageChannelsTransaction.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "data/Connection.h"
#include "data/ConnectionCore.h"
#include "data/Recordset.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/FChannelPicture.h"
#include "forms/App.h"
#include "forms/PropertyBag.h"
#include "forms/Runtime.h"
#include "foundation/CDBLanguages.h"
#include "foundation/MResources.h"
#include "foundation/MWindow.h"

// The value side of CMessageChannels: stored and shown forms, the value rows of a message, the
// message dialog's array and the optimistic write of values.
namespace pnalarm {

using channels::InTransaction;
using channels::kItemNotFound;
using channels::kSource;

namespace {

constexpr long kFileNotFound = 53;
constexpr long kPathFileAccess = 75;

// --- stored forms
core::Bytes LittleEndian(std::uint64_t u, int n) {
    core::Bytes b(static_cast<std::size_t>(n) + 1, 0);  // the trailing zero byte is written, never read
    // Shifting gives the same byte order on any host: 0x0102 with n = 4 becomes 02 01 00 00,
    // followed by the extra zero.
    for (int i = 0; i < n; ++i) b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(u >> (8 * i));
    return b;
}

// Needs at least n bytes in b and does not check it; ConvertFromDBFieldToView tests the size
// before calling.
std::uint64_t ReadLittleEndian(const core::Bytes& b, int n) {
    std::uint64_t u = 0;
    for (int i = 0; i < n; ++i) u |= static_cast<std::uint64_t>(b[static_cast<std::size_t>(i)]) << (8 * i);
    return u;
}

// The cast to unsigned keeps the two's complement bits, so -2 is stored as FE FF FF FF and reads
// back as -2.
core::Bytes LongBytes(std::int32_t v) { return LittleEndian(static_cast<std::uint32_t>(v), 4); }

// Copies the bit pattern rather than the number: 1.0 is 3FF0000000000000 in hex, so its eight
// bytes are 00 00 00 00 00 00 F0 3F.
core::Bytes DoubleBytes(double v) {
    std::uint64_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    return LittleEndian(u, 8);
}

// Stores text as UTF-16 code units, low byte first, with no terminator; BytesText reads this form
// back. Empty text gives an empty array, which StoreOutput treats as no value.
core::Bytes TextBytes(const std::string& utf8) {
    core::Bytes b;
    auto unit = [&b](std::uint32_t u) {
        b.push_back(static_cast<std::uint8_t>(u & 0xFF));
        b.push_back(static_cast<std::uint8_t>(u >> 8));
    };
    const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(utf8.size());
    while (left > 0) {
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
        if (n <= 0) {  // a broken sequence: one replacement character per byte
            cp = 0xFFFD;
            n = 1;
        }
        if (cp >= 0x10000) {
            // Code points beyond 16 bits need a surrogate pair. U+1F600 leaves c = 0xF600, whose
            // upper bits give D83D and whose lower ten bits give DE00.
            std::uint32_t c = static_cast<std::uint32_t>(cp) - 0x10000;
            unit(0xD800 + (c >> 10));
            unit(0xDC00 + (c & 0x3FF));
        } else {
            unit(static_cast<std::uint32_t>(cp));
        }
        p += n;
        left -= n;
    }
    return b;
}

std::string BytesText(const core::Bytes& b) {
    std::string out;
    auto put = [&out](std::int32_t cp) {
        utf8proc_uint8_t buf[4];
        utf8proc_ssize_t n = utf8proc_encode_char(cp, buf);
        out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
    };
    std::size_t units = b.size() / 2;  // an odd last byte is no code unit
    for (std::size_t i = 0; i < units; ++i) {
        std::uint32_t u = b[2 * i] | (static_cast<std::uint32_t>(b[2 * i + 1]) << 8);
        // A high surrogate is only paired when another whole unit follows; without the i + 1 test
        // the next line would read beyond the array.
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units) {
            std::uint32_t low = b[2 * i + 2] | (static_cast<std::uint32_t>(b[2 * i + 3]) << 8);
            if (low >= 0xDC00 && low < 0xE000) {
                put(static_cast<std::int32_t>(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00)));
                // The low half is consumed here as well, otherwise the next round would see it
                // alone and add a replacement character.
                ++i;
                continue;
            }
        }
        // A surrogate without its partner has no valid UTF-8 form, so U+FFFD stands in for it and
        // the result stays valid UTF-8.
        put(u >= 0xD800 && u < 0xE000 ? 0xFFFD : static_cast<std::int32_t>(u));
    }
    return out;
}

// The entered value as text; Null and Empty count as "".
std::string EnteredText(const core::Variant& v) { return v.IsNull() || v.IsEmpty() ? std::string() : core::CStr(v); }

// Numbers are converted directly and text is parsed; blank text means no value and yields Null. As
// text, "2.5" is stored as 2, "3.5" as 4 and "1,9" as 1.
core::Variant StoredLong(const core::Variant& entered) {
    if (entered.IsNumber()) return LongBytes(core::CLng(entered));
    std::string text = EnteredText(entered);
    if (core::Trim(text).empty()) return core::Variant::Null();
    double d = std::nearbyint(core::Val(text));  // a comma ends the number; halves go to the even neighbour
    // The range is tested after rounding and before the cast, because casting an out-of-range
    // double to an integer is undefined. "2147483647.4" rounds down and passes; "2147483647.5"
    // rounds to 2147483648 and is refused.
    if (d < -2147483648.0 || d > 2147483647.0)
        throw core::Error(core::err::Overflow,
                          "Overflow: \"" + text + "\" is outside the range of a Long (-2147483648 to 2147483647); "
                          "the value is unchanged",
                          kSource);
    return LongBytes(static_cast<std::int32_t>(d));
}

core::Variant StoredDouble(const core::Variant& entered) {
    if (entered.IsNumber()) return DoubleBytes(core::CDbl(entered));
    std::string text = EnteredText(entered);
    if (core::Trim(text).empty()) return core::Variant::Null();
    // Unlike in StoredLong, a comma counts as the decimal point here: "1,5" is stored as 1.5.
    return DoubleBytes(core::Val(core::Replace(text, ",", ".")));  // Val raises 6 beyond a Double
}

core::Bytes ReadWholeFile(const std::string& path) {
    // With an error code the test returns false instead of throwing, so a missing path, a folder
    // and an unreadable path all end in the same file-not-found error.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw core::Error(kFileNotFound, "File not found: " + path, kSource);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw core::Error(kPathFileAccess, "Path/File access error: " + path, kSource);
    core::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw core::Error(kPathFileAccess, "Path/File access error: " + path, kSource);
    return bytes;
}

core::Variant ChooseFile(const core::Variant& orgValue) {
    std::string path;
    {
        // The pause covers only the dialog; the block ends it before the file is read, so a read
        // error is raised outside it.
        ActivationPause pause;
        path = ShowStudioOpenDialog(GetResourceText(1531), forms::App::Path() + "/", GetResourceText(1530), 0, 0);
    }
    // Cancelling hands back the old value. StoreOutput then finds the stored value equal to the
    // new one and writes nothing.
    if (path.empty()) return orgValue;
    core::Bytes bytes = ReadWholeFile(path);
    if (bytes.empty()) return core::Variant::Null();  // an empty file holds no value
    return bytes;
}

core::Variant ChoosePicture(const core::Variant& orgValue) {
    auto dlg = forms::New<FChannelPicture>();
    if (!orgValue.IsNull()) {
        forms::PropertyBag bag;
        bag.SetContents(orgValue.BytesRef());  // no bag contents: the failure reaches the caller
        // A bag without a usable picture under "Prop" is tolerated: the dialog still opens, and
        // the person can choose a new picture.
        core::Try([&] {
            forms::PicturePtr pic = bag.ReadProperty("Prop").As<forms::Picture>();
            dlg->img.SetPicture(pic ? pic : forms::LoadPicture());
        });
    }
    {
        ActivationPause pause;
        dlg->Show(1);
    }
    // The cancel flag and the picture are both taken before Unload, so nothing is read from the
    // form once it is unloaded.
    bool cancelled = dlg->Cancel;
    forms::PicturePtr chosen = dlg->img.Picture();
    dlg->Unload();
    if (cancelled) return orgValue;
    forms::PropertyBag bag;
    // The name must stay "Prop": the preview above looks for stored pictures under that same name.
    bag.WriteProperty("Prop", core::Variant(chosen));
    return bag.Contents();
}

// The message comes first and the channel second; SeekOutput depends on this order matching the
// index it searches.
core::Variant Key(std::int32_t msgID, std::int32_t channelID) {
    return core::Variant(core::Array::FromList({core::Variant(msgID), core::Variant(channelID)}));
}

core::Error Conflict(std::string_view name) {
    return core::Error(CMessageChannels::kConflict,
                       "Another editor has changed the value of the free parameter \"" + std::string(name) +
                           "\" of this message since it was read. Your entry was not stored; the value now stored "
                           "is shown.",
                       kSource);
}

// Cells remembered as read before the memory is let go of (far more than any screen shows).
constexpr std::size_t kMaxValuesAsRead = 100000;

}  // namespace

// --- values

std::size_t CMessageChannels::CellKeyHash::operator()(const CellKey& k) const {
    // Message and channel are packed into one 64-bit number, message 2 and channel 3 giving
    // 0x0000000200000003. The channel is cast to unsigned first, since the sign extension of a
    // negative one would overwrite the message half.
    return std::hash<std::string>()(k.column) ^ (std::hash<std::int64_t>()((static_cast<std::int64_t>(k.msg) << 32) ^
                                                                          static_cast<std::uint32_t>(k.channel)) *
                                                 31);
}

// Reduces a stored value to a hash, so that remembering a cell does not keep a whole file or
// picture in memory. Null, Empty and an empty byte array all give nullopt, so they compare as
// equal: no value.
CMessageChannels::Fingerprint CMessageChannels::FingerprintOf(const core::Variant& stored) {
    if (stored.IsNull() || stored.IsEmpty()) return std::nullopt;
    if (stored.Type() == core::VarType::Bytes) {
        const core::Bytes& b = stored.BytesRef();
        if (b.empty()) return std::nullopt;  // the database keeps no empty byte array
        return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
    }
    // A value another program stored in another form.
    return std::hash<std::string>()("\x01" + core::CStr(stored));
}

void CMessageChannels::RememberRead(const CellKey& key, const core::Variant& stored) {
    // Only a new key can trigger the clearing; overwriting a known one does not grow the map.
    // After a clearing, WriteValue treats a cell as read at the moment of writing until ReadValue
    // records it again.
    if (m_valuesAsRead.size() >= kMaxValuesAsRead && !m_valuesAsRead.count(key)) m_valuesAsRead.clear();
    m_valuesAsRead[key] = FingerprintOf(stored);
}

// Moves the shared cursor to the row, or to EOF if there is none. Callers read m_rsOutput fields
// only after a true result.
bool CMessageChannels::SeekOutput(std::int32_t MsgID, std::int32_t ChannelID) {
    m_rsOutput->Seek(Key(MsgID, ChannelID), data::adSeekFirstEQ);
    return !m_rsOutput->EOF();
}

void CMessageChannels::RequireOutputColumn(const std::string& column) {
    if (m_rsOutput->FieldIndex(column) < 0)
        throw core::Error(kItemNotFound, "The value table TalaMessageOutput has no column " + column + " for this language",
                          kSource);
}

// The outer optional of expected says whether to check at all; the inner one may be empty, meaning
// that there was no value before. A plain Fingerprint passed in therefore turns the check on even
// for a cell that was blank. Needs an open m_rsOutput and a column that exists.
void CMessageChannels::StoreOutput(std::int32_t MsgID, std::int32_t ChannelID, const std::string& column,
                                   const core::Variant& value, const std::optional<Fingerprint>& expected,
                                   std::string_view name) {
    data::Recordset& rs = *m_rsOutput;
    // The database keeps no empty byte array: it counts as no value.
    bool none = value.IsNull() || value.IsEmpty() || (value.Type() == core::VarType::Bytes && value.BytesRef().empty());
    const bool found = SeekOutput(MsgID, ChannelID);
    if (expected) {
        const Fingerprint now = FingerprintOf(found ? rs.Fields(column).Value() : core::Variant::Null());
        // This comes before the conflict test on purpose: if a cell was read as 5 and now holds 7,
        // entering 7 returns quietly, while entering 9 is a conflict.
        if (now == FingerprintOf(value)) return;  // stored already, by whoever
        if (now != *expected) {
            m_conflictName = std::string(name);
            throw Conflict(name);
        }
    }
    if (!found) {
        if (none) return;  // a row without values is never kept
        rs.AddNew(core::Variant(core::Array::FromList({"ParentID", "ChannelID", column})),
                  core::Variant(core::Array::FromList({MsgID, ChannelID, value})));
        return;
    }
    rs.Fields(column).SetValue(none ? core::Variant::Null() : value);
    try {
        rs.Update();
    } catch (...) {
        // The failed edit is dropped so that the recordset can be used again; a failure of
        // CancelUpdate itself is swallowed so that the caller gets the original error.
        core::Try([&] { rs.CancelUpdate(); });
        throw;
    }
    // Clearing one language must not lose the others: with L1031 now Null and L1033 still filled,
    // the row stays. It is deleted below only when no column starting with L holds a value, so
    // language columns must keep that initial.
    for (long i = 0; i < rs.FieldCount(); ++i) {
        data::Field f = rs.Fields(i);
        if (!f.Name().empty() && f.Name()[0] == 'L' && !f.Value().IsNull()) return;
    }
    rs.Delete();
}

// LCID is the full column name here, used as it stands; the dialog methods take a number and put
// the "L" in front themselves.
void CMessageChannels::WriteValue(std::string_view ColCaption, std::int32_t MsgID, std::string_view LCID,
                                  const core::Variant& Value) {
    if (!m_initialized || !IsChannelCol(ColCaption)) return;
    OpenOutputRecordset();
    std::string column(LCID);
    RequireOutputColumn(column);
    // The result of find is used unchecked, so IsChannelCol must be true only for captions in this
    // map.
    std::int32_t channelID = m_colChannelIDs.find(ColCaption)->second;
    core::Variant orgValue = SeekOutput(MsgID, channelID) ? m_rsOutput->Fields(column).Value() : core::Variant::Null();
    const CellKey key{MsgID, channelID, column};
    // The value the person saw; a cell never read counts as read now.
    auto read = m_valuesAsRead.find(key);
    const Fingerprint asRead = read != m_valuesAsRead.end() ? read->second : FingerprintOf(orgValue);
    // Checked before the conversion, so that nobody is sent through a file or picture chooser for
    // an entry that would be refused anyway.
    if (FingerprintOf(orgValue) != asRead) {
        RememberRead(key, orgValue);  // the grid shows it again; an entry made on it then lands
        m_conflictName = std::string(ColCaption);
        throw Conflict(ColCaption);
    }
    // Converted first: a failed conversion or a cancelled chooser leaves the table as it was.
    core::Variant stored = ConvertFromViewToDBField(Value, ColCaption, orgValue);
    OpenOutputRecordset();  // a chooser may have let go of the table meanwhile
    try {
        // asRead is checked again here, since another editor may have written while a chooser was
        // open.
        StoreOutput(MsgID, channelID, column, stored, asRead, ColCaption);
    } catch (const core::Error& e) {
        // The value now stored is not known at this point, so the entry is forgotten; unless the
        // cell is read first, the next write takes the value it finds as the one read.
        if (e.Number == kConflict) m_valuesAsRead.erase(key);
        throw;
    }
    // Without this, the next entry in the same cell would conflict with the value just written.
    RememberRead(key, stored);
}

core::Variant CMessageChannels::ReadValue(std::string_view ColCaption, std::int32_t MsgID, std::string_view LCID) {
    if (!m_initialized || !IsChannelCol(ColCaption)) return core::Variant::Null();
    OpenOutputRecordset();
    const std::int32_t channelID = m_colChannelIDs.find(ColCaption)->second;
    const CellKey key{MsgID, channelID, std::string(LCID)};
    if (!SeekOutput(MsgID, channelID)) {
        // Absence is remembered too, so a value that another editor adds later is noticed when
        // this cell is written.
        RememberRead(key, core::Variant::Null());
        // A missing row shows Null for every type, whereas a row with Null in this column goes
        // through the conversion, which gives "" for text and a resource text for files and
        // pictures.
        return core::Variant::Null();
    }
    const core::Variant stored = m_rsOutput->Fields(LCID).Value();
    RememberRead(key, stored);
    return ConvertFromDBFieldToView(stored, ColCaption);
}

void CMessageChannels::DeleteMessage(std::int32_t MsgID) {
    if (!m_initialized) return;
    // The statement changes the table behind the recordset, so the recordset is let go first; the
    // next value access opens it again.
    CloseOutputRecordset();
    m_cnn->Execute("DELETE FROM TalaMessageOutput WHERE ParentID = ?", {core::Variant(MsgID)});
}

void CMessageChannels::CopyMessage(const std::vector<std::string>& languageColumns, std::int32_t MsgIDSource,
                                   std::int32_t MsgIDTarget) {
    if (!m_initialized) return;
    CloseOutputRecordset();
    if (languageColumns.empty()) return;  // no language to copy: rows without values are never kept
    // Each name is followed by a comma, which is why ChannelID comes after the list in both halves
    // of the statement. The first parameter is the target message, the second the source.
    std::string list;
    for (const std::string& column : languageColumns) list += data::QuoteIdentifier(column) + ", ";
    // An explicit column list: the rows are matched by name, not by position.
    m_cnn->Execute("INSERT INTO TalaMessageOutput (ParentID, " + list + "ChannelID) SELECT ?, " + list +
                       "ChannelID FROM TalaMessageOutput WHERE ParentID = ?",
                   {core::Variant(MsgIDTarget), core::Variant(MsgIDSource)});
}

void CMessageChannels::CopyMessage(const CDBLanguages& dblangs, std::int32_t MsgIDSource, std::int32_t MsgIDTarget) {
    std::vector<std::string> columns;
    for (const auto& lang : dblangs) columns.push_back(lang->DBColName);
    CopyMessage(columns, MsgIDSource, MsgIDTarget);
}

// Gives the form a grid shows. Too few bytes count as no value, while surplus ones, such as the
// trailing zero from LittleEndian, are ignored.
core::Variant CMessageChannels::ConvertFromDBFieldToView(const core::Variant& Value, std::string_view ColCaption) {
    long dt = ColDataType(ColCaption);
    switch (dt) {
    case kNoType: return core::Variant::Null();
    case kTypeLong:
        // A value too short for its type is no value: nothing beyond the stored bytes is read.
        if (Value.IsNull() || Value.BytesRef().size() < 4) return core::Variant::Null();
        return core::Variant(static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadLittleEndian(Value.BytesRef(), 4))));
    case kTypeDouble: {
        if (Value.IsNull() || Value.BytesRef().size() < 8) return core::Variant::Null();
        std::uint64_t u = ReadLittleEndian(Value.BytesRef(), 8);
        double d = 0;
        std::memcpy(&d, &u, sizeof d);
        return core::Variant(d);
    }
    case kTypeText: return Value.IsNull() ? core::Variant("") : core::Variant(BytesText(Value.BytesRef()));
    // The content itself is not shown, only a text telling whether there is any.
    case kTypeFile: return GetResourceText(Value.IsNull() ? 1540 : 1541);
    case kTypePicture: return GetResourceText(Value.IsNull() ? 1540 : 1542);
    default: return core::Variant();
    }
}

// May open a modal chooser for files and pictures, and it can throw on an overflow or an
// unreadable file. orgValue matters only to the choosers, as preview and as the result of
// cancelling.
core::Variant CMessageChannels::ConvertFromViewToDBField(const core::Variant& NewValue, std::string_view ColCaption,
                                                         const core::Variant& orgValue) {
    long dt = ColDataType(ColCaption);
    switch (dt) {
    case kNoType: return core::Variant::Null();
    case kTypeLong: return StoredLong(NewValue);
    case kTypeDouble: return StoredDouble(NewValue);
    case kTypeText: {
        std::string text = EnteredText(NewValue);
        // Blank text clears a text parameter, while " a " keeps its blanks. For files and pictures
        // a single blank opens the chooser instead.
        if (core::Trim(text).empty()) return core::Variant::Null();
        return TextBytes(text);  // untrimmed
    }
    case kTypeFile:
    case kTypePicture:
        // Exactly "" clears the value; any other text (the grids pass one blank) opens the chooser.
        if (EnteredText(NewValue).empty()) return core::Variant::Null();
        return dt == kTypeFile ? ChooseFile(orgValue) : ChoosePicture(orgValue);
    default: return core::Variant();
    }
}

// Builds one row per channel: description, stored value, data type and channel ID. The value stays
// in its stored form, because SetMsgDialogData writes it back without converting. Without channels
// the result is Empty, which SetMsgDialogData accepts as nothing to do.
core::Variant CMessageChannels::GetMsgDialogData(std::int32_t MsgID, std::int32_t actualLCID) {
    if (!m_initialized) return core::Variant::Null();
    data::Recordset& rs = *m_rsChannels;
    long n = rs.RecordCount();
    if (n == 0) return core::Variant();
    core::Array data(0, n - 1, 0, 3);
    OpenOutputRecordset();
    std::string column = "L" + std::to_string(actualLCID);
    RequireOutputColumn(column);
    long i = 0;
    // The test on i keeps the loop inside the array, which was sized from the count taken earlier.
    // SeekOutput moves a different recordset, so this walk keeps its place.
    for (rs.MoveFirst(); !rs.EOF() && i < n; rs.MoveNext(), ++i) {
        std::int32_t id = core::CLng(rs.Fields("ID").Value());
        data.At(i, 0) = rs.Fields("Description").Value();
        data.At(i, 1) = SeekOutput(MsgID, id) ? m_rsOutput->Fields(column).Value() : core::Variant::Null();
        data.At(i, 2) = rs.Fields("datatype").Value();
        data.At(i, 3) = core::Variant(id);
    }
    return core::Variant(std::move(data));
}

core::Variant CMessageChannels::GetMsgDialogData(std::int32_t MsgID, const CDBLanguages& dblangs) {
    return GetMsgDialogData(MsgID, dblangs.actualLCID());
}

// MsgDataAsRead must be the array as it was before editing, with the same row bounds and the same
// channel IDs in column 3. The comparison of the two decides what is written and what each write
// expects to find.
void CMessageChannels::SetMsgDialogData(const core::Variant& MsgData, const core::Variant& MsgDataAsRead,
                                        std::int32_t MsgID, std::int32_t actualLCID) {
    if (!m_initialized) return;
    std::string column = "L" + std::to_string(actualLCID);
    OpenOutputRecordset();
    if (MsgData.IsEmpty()) return;
    auto twoDimensional = [](const core::Variant& v) { return v.IsArray() && v.ArrayRef().Dimensions() == 2; };
    if (!twoDimensional(MsgData))
        throw core::Error(core::err::TypeMismatch, "The free-parameter data of a message is a two-dimensional array",
                          kSource);
    const core::Array& rows = MsgData.ArrayRef();
    if (!twoDimensional(MsgDataAsRead) || MsgDataAsRead.ArrayRef().UBound(1) != rows.UBound(1) ||
        MsgDataAsRead.ArrayRef().LBound(1) != rows.LBound(1))
        throw core::Error(core::err::TypeMismatch,
                          "The free-parameter data of a message needs the values as they were read, row for row",
                          kSource);
    const core::Array& asRead = MsgDataAsRead.ArrayRef();
    // Every row is checked before anything is written; only the values the person changed go back.
    struct Change {
        std::int32_t channelID;
        std::string name;
        // Points into MsgData, which the caller keeps alive for the whole call, so large values
        // are not copied.
        const core::Variant* value;
        Fingerprint before;
    };
    std::vector<Change> changes;
    for (long i = rows.LBound(1); i <= rows.UBound(1); ++i) {
        const std::int32_t id = core::CLng(rows.At(i, 3));
        // Matching bounds alone do not prove matching rows; a reordered array would compare one
        // parameter with the old value of another.
        if (core::CLng(asRead.At(i, 3)) != id)
            throw core::Error(core::err::TypeMismatch,
                              "The free-parameter data of a message does not match the values as they were read",
                              kSource);
        const Fingerprint before = FingerprintOf(asRead.At(i, 1));
        if (FingerprintOf(rows.At(i, 1)) != before)
            changes.push_back({id, core::CStr(rows.At(i, 0)), &rows.At(i, 1), before});
    }
    // With nothing changed, no transaction is started and a missing language column raises no
    // error.
    if (changes.empty()) return;
    RequireOutputColumn(column);
    // All changes land or none: a conflict on the third parameter also rolls back the first two.
    // The new values are remembered only after this returns, so a rollback leaves no fingerprint
    // of a value that was never stored.
    InTransaction(*m_cnn, m_rsOutput.get(), [&] {
        for (const Change& c : changes) {
            // A row that another editor deleted meanwhile is a conflict about this parameter too.
            m_conflictName = c.name;
            StoreOutput(MsgID, c.channelID, column, *c.value, c.before, c.name);
        }
    });
    // This editor's own values: a grid cell still showing the old one is a conflict, never overwritten.
    for (const Change& c : changes) RememberRead(CellKey{MsgID, c.channelID, column}, *c.value);
}

void CMessageChannels::SetMsgDialogData(const core::Variant& MsgData, const core::Variant& MsgDataAsRead,
                                        std::int32_t MsgID, const CDBLanguages& dblangs) {
    SetMsgDialogData(MsgData, MsgDataAsRead, MsgID, dblangs.actualLCID());
}

}  // namespace pnalarm
