#pragma once
#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/Variant.h"

namespace data {

// One column of a recordset: the name it shows, where it comes from and the type the schema declares.
struct ColumnInfo {
    std::string Name;        // as Fields shows it; qualified "Table.Column" where it clashes
    std::string Table;       // base table, "" for an expression
    std::string BaseColumn;  // column in the base table
    std::string DeclType;    // declared type text ("TEXT(255)", "LONG", ...)
    long Type = 0;           // DataTypeEnum
    long DefinedSize = 0;
    int TableIndex = -1;     // position of its base table in the row set, -1 for none
};

// The optimistic check that a column still holds what was read: " AND ..." with its values (if any)
// appended to binds. Booleans written as 1 by other programs still count as True.
void AppendUnchanged(const ColumnInfo& column, const core::Variant& original, std::string& check,
                     std::vector<core::Variant>& binds);

// Names compare ignoring case; most names are ASCII, which needs no folding.
bool NameEqual(std::string_view a, std::string_view b);

// Type and size from a declared type: LONG, TEXT(n), LONGTEXT, DOUBLE, BIT, LONGBINARY, ...
void DescribeDeclType(std::string_view decl, long& type, long& definedSize);
// The value of result column i, read as the column's type (BIT as True/False, LONG as Long).
core::Variant ReadColumnValue(sqlite3_stmt* stmt, int i, long type);
// The value converted to what the column holds; raises with the field's name when it cannot be,
// or when a text is longer than the column's size.
core::Variant CoerceValue(const core::Variant& value, const ColumnInfo& column);

}  // namespace data
