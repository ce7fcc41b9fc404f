#pragma once
#include <functional>
#include <string_view>

namespace forms {
class Font;
class Form;
class ListBox;
class StatusBar;
}  // namespace forms
namespace grid {
class ColumnList;
class DataGrid;
}  // namespace grid

namespace pnalarm {

class CDBLanguages;
class CInit;
class FConfigEditor;

// What the options dialog reads from and changes in the main window.
struct ConfigEditorWindow {
    // Owner of the dialog; its font is the editor font.
    forms::Form& Window;
    grid::DataGrid& tdbM;
    grid::DataGrid& tdbK;
    forms::StatusBar& sb;
    // The window's settings store; its Motherobject is Window, so that "tdbM", "tdbK" and "sb" name
    // the controls above.
    CInit& inits;
    // The project languages (the edited one's text column is the only one offered); may be null.
    const CDBLanguages* dblangs = nullptr;
    // Lays the window out again after the status bar was shown or hidden; may be empty.
    std::function<void()> Form_Resize;
};

// Fills a new options dialog from frm and shows it modally over frm.Window; on OK applies it to
// the window and its settings store. A failed fill or write-back is reported in the editor's box.
void ShowConfigEditor(const ConfigEditorWindow& frm);
// True when f was filled; False on any error.
bool FillConfigEditor(const ConfigEditorWindow& frm, FConfigEditor& f);
// True when everything was applied; False on any error (what was applied before it stays).
bool WriteBackConfigEditor(const ConfigEditorWindow& frm, FConfigEditor& f);

// Name, Size, Charset, Italic, Strikethrough, Underline and Weight (which carries Bold).
void CopyFontProperties(const forms::Font& src, forms::Font& dst);

// Lists the offered columns of cols (split 1 of a grid): those whose AllowSizing key
// prefix + "name").AllowSizing the store holds, name being the data field or, without one, the
// caption. Hidden ones go to lstExist in collection order (the other languages' text columns
// never), visible ones to lstChoosed in display order with their Order as item data.
void FillColumnLists(grid::ColumnList& cols, forms::ListBox& lstChoosed, forms::ListBox& lstExist,
                     const CInit& store, std::string_view prefix, const CDBLanguages* langs);
// Shows exactly the columns whose captions lstChoosed lists, in the list's order from position 0,
// and hides every other column of cols; the other languages' text columns stay hidden.
void ApplyColumnLists(grid::ColumnList& cols, const forms::ListBox& lstChoosed, const CDBLanguages* langs);

}  // namespace pnalarm
