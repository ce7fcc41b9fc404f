#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "alarmdata/CMessageChannels.h"
#include "core/Variant.h"
#include "data/Connection.h"
#include "forms/Form.h"
#include "forms/ScriptedModal.h"
#include "grid/DataGrid.h"

namespace pnalarm::testing {

// Bytes in hex: "01 00 FF".
std::string Hex(const core::Bytes& bytes);

// The message grid's form: two splits, the grid's own bound columns first.
class FGrid : public forms::Form {
public:
    FGrid();
    grid::DataGrid& tdbM;
    // "Caption/DataField" per column of split 1.
    std::string Columns() const;
};

// The sample project (languages 1031 and 1033; free parameters Pressure Long, Factor Double, Note
// Text, Manual File, Symbol Picture) opened with its free parameters known to ch, the text table
// in German, the studio's services registered, and a scripted modal driver that fails the test on
// anything unexpected.
class ValuesFixture : public ::testing::Test {
protected:
    ValuesFixture();
    ~ValuesFixture() override;

    // A new project in place of the sample (languages 1031, 1033), with these definitions.
    void OpenOwn(const std::vector<std::pair<std::string, core::Variant>>& channels);
    void KnowColumns();  // AddToGrid without a grid
    std::int32_t Msg(const std::string& name);
    std::int32_t Channel(const std::string& description);
    std::string File(const std::string& name) const { return m_folder + "/" + name; }
    void WriteFile(const std::string& name, const core::Bytes& bytes) const;

    // The stored value of (message, free parameter) in one language: "none" without a row, "Null",
    // or its bytes in hex.
    std::string Stored(const std::string& msg, const std::string& channel, const std::string& column);
    // Every value row as "Message/Channel=L1031|L1033", ordered, one per line.
    std::string Rows();
    // The next modal form is the studio's open-file dialog: path is typed and opened, "" cancels.
    // title and filter receive its caption and first filter entry.
    void ExpectFileDialog(const std::string& path, std::string* title = nullptr, std::string* filter = nullptr);

    forms::ScriptedModal modal;
    data::Connection cnn;
    CMessageChannels ch;

private:
    std::string m_folder;
};

}  // namespace pnalarm::testing
