/*
 * Stores editor pictures in the icon columns of a project database and reads them back, comparing
 * the raw bytes as well as the resulting picture. A stored value is an eight-byte header followed
 * by the image data. The fixture holds its own connection and a recordset on one class row, which
 * OpenClass opens again after a write so that a check reads the stored value instead of the one
 * just set. The later tests store damaged or foreign values to show which of them read as an empty
 * picture and which raise an error.
 */
#include "alarmdata/MDBPictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "DesignerFixture.h"
#include "core/Error.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "foundation/EditorImages.h"
#include "studio/project/ProjectDatabase.h"

namespace pnalarm {
namespace {

// The sample project's classes through a recordset of their own, as the class dialog's driver has it.
class PictureFields : public DesignerFixture {
protected:
    void SetUp() override {
        DesignerFixture::SetUp();
        studio::OpenProjectDatabase(m_cnn, m_db);
        OpenClass(1);
    }
    void TearDown() override {
        if (m_rs.State() != data::adStateClosed) m_rs.Close();
        m_cnn.Close();
        DesignerFixture::TearDown();
    }
    void OpenClass(long id) {
        if (m_rs.State() != data::adStateClosed) m_rs.Close();
        m_rs.Open("SELECT * FROM TalaMessageClasses WHERE ID = " + std::to_string(id), m_cnn, data::adOpenKeyset,
                  data::adLockOptimistic);
        // A fatal assertion ends only this function, not the test that called it.
        ASSERT_FALSE(m_rs.EOF());
    }
    // Stores a value into Icon1 of class 1 as another program would.
    void StoreRaw(const core::Bytes& bytes) {
        m_rs.Fields("Icon1").SetValue(core::Variant(bytes));
        m_rs.Update();
        OpenClass(1);
    }
    data::Connection m_cnn;
    data::Recordset m_rs;
};

// Gives upper-case digits without separators, the form that hex() returns in the queries, so the
// two strings compare directly.
std::string HexOf(const core::Bytes& b) {
    std::string out;
    char two[3];
    for (auto c : b) {
        std::snprintf(two, sizeof two, "%02X", static_cast<unsigned>(c));
        out += two;
    }
    return out;
}

// Builds the stored form by hand, apart from the code under test: 6C 74 00 00, the data length
// with its lowest byte first, then the data. A length of 0x0102 gives 02 01 00 00.
core::Bytes Blob(const forms::Picture& pic) {
    core::Bytes b{0x6C, 0x74, 0, 0};
    auto n = static_cast<std::uint32_t>(pic.Data().size());
    for (int i = 0; i < 4; ++i) b.push_back((n >> (8 * i)) & 0xFF);
    b.insert(b.end(), pic.Data().begin(), pic.Data().end());
    return b;
}

TEST_F(PictureFields, PictureIsStoredAsBlobAndReadsBackTheSame) {
    forms::PicturePtr icon = EditorPicture("icoCls");
    auto field = m_rs.Fields("Icon1");
    SavePictureToField(field, icon);
    m_rs.Update();

    std::size_t n = icon->Data().size();
    EXPECT_EQ(Query("SELECT length(Icon1) FROM TalaMessageClasses WHERE ID = 1"), std::to_string(n + 8));
    char header[32];
    std::snprintf(header, sizeof header, "6C740000%02X%02X%02X%02X", static_cast<unsigned>(n & 0xFF),
                  static_cast<unsigned>((n >> 8) & 0xFF), static_cast<unsigned>((n >> 16) & 0xFF),
                  static_cast<unsigned>((n >> 24) & 0xFF));
    EXPECT_EQ(Query("SELECT hex(substr(Icon1, 1, 8)) FROM TalaMessageClasses WHERE ID = 1"), header);
    // substr counts from 1, so byte 9 is the first one after the header.
    EXPECT_EQ(Query("SELECT hex(substr(Icon1, 9)) FROM TalaMessageClasses WHERE ID = 1"), HexOf(icon->Data()));

    OpenClass(1);
    forms::PicturePtr back = LoadPictureFromField(m_rs.Fields("Icon1"));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->SameImage(*icon));
    EXPECT_NE(back->Handle(), 0);
    EXPECT_EQ(back->FormatName(), "bmp");
    EXPECT_EQ(back->PixelWidth(), 16);
}

TEST_F(PictureFields, EmptyPictureStoresNullAndNullReadsAsEmptyPicture) {
    auto field = m_rs.Fields("Icon2");
    // The column gets a picture first, so the NULL found below comes from storing the empty
    // picture and not from the initial state.
    SavePictureToField(field, EditorPicture("icoCls"));
    m_rs.Update();
    field = m_rs.Fields("Icon2");
    SavePictureToField(field, forms::LoadPicture());
    m_rs.Update();
    EXPECT_EQ(Query("SELECT Icon2 IS NULL FROM TalaMessageClasses WHERE ID = 1"), "1");

    OpenClass(1);
    forms::PicturePtr back = LoadPictureFromField(m_rs.Fields("Icon2"));
    // NULL gives a picture object with handle 0, not a null pointer, so the caller still has an
    // object to ask.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Handle(), 0);
}

TEST_F(PictureFields, GroupIconGoesTheSameWay) {
    data::Recordset groups;
    groups.Open("SELECT * FROM TalaGroups WHERE ID = 2", m_cnn, data::adOpenKeyset, data::adLockOptimistic);
    auto field = groups.Fields("Icon");
    SavePictureToField(field, EditorPicture("icoGrp"));
    groups.Update();
    groups.Close();
    groups.Open("SELECT * FROM TalaGroups WHERE ID = 2", m_cnn, data::adOpenKeyset, data::adLockOptimistic);
    EXPECT_TRUE(LoadPictureFromField(groups.Fields("Icon"))->SameImage(*EditorPicture("icoGrp")));
    groups.Close();
}

TEST_F(PictureFields, LengthComesFromTheSizeOfTheValueNotTheLengthField) {
    forms::PicturePtr icon = EditorPicture("icoCls");
    core::Bytes blob = Blob(*icon);
    // The header now claims 3 bytes while the full bitmap follows. Reading must still return the
    // whole image, so the length has to come from the size of the value less the header.
    blob[4] = 3;  // disagrees with the bytes that follow
    blob[5] = blob[6] = blob[7] = 0;
    StoreRaw(blob);
    EXPECT_TRUE(LoadPictureFromField(m_rs.Fields("Icon1"))->SameImage(*icon));
}

// Values that hold no readable picture: none of them is an error, each reads as an empty picture.
TEST_F(PictureFields, UnreadableValuesReadAsEmptyPicture) {
    core::Bytes bmp = EditorPicture("icoCls")->Data();
    // Seven bytes fall one short of a header, and eight leave no image data. The last two cases
    // have a complete header whose length fits, but the data behind it cannot be decoded.
    const struct {
        const char* what;
        core::Bytes value;
    } cases[] = {
        {"empty array", {}},
        {"one byte", {0x6C}},
        {"two bytes", {0x6C, 0x74}},
        {"seven bytes", {0x6C, 0x74, 0, 0, 0, 0, 0}},
        {"header only", {0x6C, 0x74, 0, 0, 0, 0, 0, 0}},
        {"header only, length field set", {0x6C, 0x74, 0, 0, 9, 0, 0, 0}},
        {"a bare bitmap without the header", bmp},
        {"header and bytes that are no image", {0x6C, 0x74, 0, 0, 4, 0, 0, 0, 1, 2, 3, 4}},
        {"header and a bitmap cut short", {0x6C, 0x74, 0, 0, 4, 0, 0, 0, 'B', 'M', 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StoreRaw(c.value);
        forms::PicturePtr back;
        ASSERT_NO_THROW(back = LoadPictureFromField(m_rs.Fields("Icon1")));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Handle(), 0);
    }
}

// Another program may put any kind of value into the column.
TEST_F(PictureFields, ValuesOtherProgramsStoredInTheColumn) {
    // Text is a foreign value that still reads as an empty picture, while the number further down
    // is refused with a type mismatch.
    Exec("UPDATE TalaMessageClasses SET Icon1 = 'no picture' WHERE ID = 1");
    OpenClass(1);
    EXPECT_EQ(LoadPictureFromField(m_rs.Fields("Icon1"))->Handle(), 0);

    Exec("UPDATE TalaMessageClasses SET Icon1 = 42 WHERE ID = 1");
    OpenClass(1);
    try {
        LoadPictureFromField(m_rs.Fields("Icon1"));
        FAIL() << "no error";
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, core::err::TypeMismatch);
        EXPECT_NE(e.Description.find("picture"), std::string::npos);
    }
}

}  // namespace
}  // namespace pnalarm
