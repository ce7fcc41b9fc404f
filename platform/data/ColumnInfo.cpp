/*
 * Carries column types and values between SQLite and Variants. A declared type is reduced to an
 * ADO type code and size; reading and storing then follow such a code, ReadColumnValue shaping
 * what SQLite returns and CoerceValue converting a value to what the field accepts or raising an
 * error that names the field. AppendUnchanged builds SQL conditions that hold only while a column
 * still has a known earlier value. The functions share no state; results go back through return
 * values or reference parameters.
 */
#include "data/ColumnInfo.h"

#include <cctype>
#include <cstdlib>
#include <limits>

#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "data/Types.h"

namespace data {

// Compares ASCII names byte by byte and leaves the rest to the slower Unicode folding. Different
// lengths settle the matter only when both names are ASCII, since folding can change the byte
// count: ẞ takes three bytes, its folded form ß two.
bool NameEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        bool ascii = true;
        for (char c : a) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        for (char c : b) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii) return false;
        return core::TextEqual(a, b);
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 0x80 || y >= 0x80) return core::TextEqual(a, b);
        if (x != y && std::tolower(x) != std::tolower(y)) return false;
    }
    return true;
}

// Adds one condition to check and, unless the original is Null or Empty, one value to binds. The
// placeholders and binds stay in the same order, so the values must be bound in the order they
// were pushed.
void AppendUnchanged(const ColumnInfo& c, const core::Variant& original, std::string& check,
                     std::vector<core::Variant>& binds) {
    std::string name = "\"";
    // A quote inside the name is doubled so that it does not end the quoted identifier: a"b
    // becomes "a""b".
    for (char ch : c.BaseColumn) name += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    name += "\"";
    if (original.IsNull() || original.IsEmpty()) {
        check += " AND " + name + " IS NULL";
    } else if (c.Type == adBoolean) {
        // Compares truth rather than the number, so a stored 1 and a stored -1 both match True.
        check += " AND (" + name + " <> 0) = (? <> 0)";
        binds.push_back(original);
    } else {
        // The explicit BINARY collation overrides the column's own; under NOCASE, a change from
        // "abc" to "ABC" would otherwise pass as unchanged.
        check += " AND " + name + " IS ? COLLATE BINARY";
        binds.push_back(original);
    }
}

// Matches the whole word before the parenthesis, ignoring case and outer blanks. "varchar(50)"
// gives base VARCHAR and size 50; the size is used only for the short text types, which get 255
// without one. A name not listed here falls through to adVariant.
void DescribeDeclType(std::string_view decl, long& type, long& definedSize) {
    std::string d = core::UCase(core::Trim(decl));
    std::string base = d.substr(0, d.find('('));
    base = core::Trim(base);
    long size = 0;
    auto open = d.find('(');
    if (open != std::string::npos) size = std::strtol(d.c_str() + open + 1, nullptr, 10);
    if (base == "LONG" || base == "INTEGER" || base == "INT" || base == "COUNTER" || base == "AUTOINCREMENT") {
        type = adInteger;
        definedSize = 4;
    } else if (base == "SHORT" || base == "SMALLINT") {
        type = adSmallInt;
        definedSize = 2;
    } else if (base == "DOUBLE" || base == "FLOAT" || base == "REAL" || base == "NUMBER") {
        type = adDouble;
        definedSize = 8;
    } else if (base == "SINGLE") {
        type = adSingle;
        definedSize = 4;
    } else if (base == "BIT" || base == "BOOLEAN" || base == "YESNO") {
        type = adBoolean;
        definedSize = 2;
    } else if (base == "LONGTEXT" || base == "MEMOTEXT") {
        type = adLongVarWChar;
        definedSize = 536870910;
    } else if (base == "TEXT" || base == "VARCHAR" || base == "CHARTEXT") {
        type = adVarWChar;
        definedSize = size > 0 ? size : 255;
    } else if (base == "LONGBINARY" || base == "BLOB") {
        type = adLongVarBinary;
        definedSize = 1073741823;
    } else {
        type = adVariant;  // expressions and untyped columns
        definedSize = 16;
    }
}

core::Variant ReadColumnValue(sqlite3_stmt* stmt, int i, long type) {
    // SQLite types each value, not the column, so the storage class of this row decides the branch
    // and the declared type only adjusts the result.
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: {
        sqlite3_int64 v = sqlite3_column_int64(stmt, i);
        if (type == adBoolean) return core::Variant(v != 0);
        if (type == adDouble || type == adSingle) return core::Variant(static_cast<double>(v));
        // A Long holds 32 bits, so larger integers become Double instead of raising overflow:
        // 3000000000 is returned as 3000000000.0.
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            return core::Variant(static_cast<int>(v));
        return core::Variant(static_cast<double>(v));
    }
    case SQLITE_FLOAT: {
        double v = sqlite3_column_double(stmt, i);
        if (type == adBoolean) return core::Variant(v != 0);
        return core::Variant(v);
    }
    case SQLITE_TEXT: {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        // The byte count is asked for after the text pointer, so it describes the UTF-8 form just
        // fetched, and it keeps zero bytes inside the text.
        return core::Variant(std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, i))));
    }
    case SQLITE_BLOB: {
        // SQLite gives a null pointer for a zero-length blob; with n at 0 the range is empty and
        // the result is an empty byte array, not Null.
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, i));
        int n = sqlite3_column_bytes(stmt, i);
        return core::Variant(core::Bytes(p, p + n));
    }
    default:
        return core::Variant::Null();
    }
}

// Null and Empty both become Null whatever the column type. Conversion errors keep their number,
// so callers can still test for it, but get a new description with the value and the field name.
core::Variant CoerceValue(const core::Variant& value, const ColumnInfo& c) {
    if (value.IsNull() || value.IsEmpty()) return core::Variant::Null();
    try {
        switch (c.Type) {
        case adInteger:
            return core::Variant(static_cast<int>(core::CLng(value)));
        case adSmallInt:
            return core::Variant(core::CInt(value));
        case adDouble:
            return core::Variant(core::CDbl(value));
        case adSingle:
            return core::Variant(core::CSng(value));
        case adBoolean:
            return core::Variant(core::CBool(value));
        case adVarWChar:
        case adLongVarWChar: {
            if (value.IsArray() || value.IsObject() || value.Type() == core::VarType::Bytes)
                throw core::Error(core::err::TypeMismatch, "Type mismatch");
            std::string s = core::CStr(value);
            // The limit counts characters, not bytes: five é fit a field of size 5 although they
            // take ten bytes. Long text is not checked.
            if (c.Type == adVarWChar && core::Len(s) > c.DefinedSize)
                throw core::Error(dataerr::DataTooLong,
                                  "The value for the field '" + c.Name + "' is " + std::to_string(core::Len(s)) +
                                      " characters long; the field holds at most " +
                                      std::to_string(c.DefinedSize) + ".",
                                  "data");
            return core::Variant(std::move(s));
        }
        case adLongVarBinary:
            if (value.Type() != core::VarType::Bytes) throw core::Error(core::err::TypeMismatch, "Type mismatch");
            return value;
        default:
            if (value.IsArray() || value.IsObject()) throw core::Error(core::err::TypeMismatch, "Type mismatch");
            return value;
        }
    } catch (const core::Error& e) {
        // This error already names the field and the limit, so it passes through unwrapped.
        if (e.Number == dataerr::DataTooLong) throw;
        throw core::Error(e.Number,
                          "The value " + value.Debug() + " cannot be stored in the field '" + c.Name + "' (" +
                              e.Description + ").",
                          "data");
    }
}

}  // namespace data
