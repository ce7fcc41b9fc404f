/*
 * Feeds small hand-made image files to Picture and checks the size, format and type read from
 * their headers, with attention to the limits where the arithmetic could overflow. Later tests
 * send pictures through a PropertyBag, a resource registration and the clipboard, and check that
 * what comes back is the same image. Failures are checked by error number: 481 for bytes that are
 * no picture, 53 for a missing file, 326 for a missing resource. The helpers below patch single
 * fields of a valid image, so each case differs from a good file in just the fields it names.
 */
#include <climits>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "ImageBytes.h"
#include "core/Error.h"
#include "forms/Clipboard.h"
#include "forms/Picture.h"
#include "forms/PropertyBag.h"
#include "forms/Resources.h"

namespace {

using forms::Picture;

TEST(Picture, SizeComesFromEachFormatsHeader) {
    // Expected sizes are in pixels. The metafile is one inch by half an inch, so at 96 pixels per
    // inch it gives 96 x 48. The enhanced metafile's bounds 0..99 and 0..49 include both ends,
    // hence 100 x 50. An icon of 256 is stored as 0 in its one-byte field and must read back as
    // 256.
    struct Case {
        const char* name;
        core::Bytes bytes;
        const char* format;
        long w, h;
        int type;
    } cases[] = {
        {"bmp", images::Bmp(32, 16), "bmp", 32, 16, 1},   {"ico", images::Icon(16, 16), "ico", 16, 16, 3},
        {"cur", images::Icon(32, 32, true), "cur", 32, 32, 3}, {"ico256", images::Icon(256, 256), "ico", 256, 256, 3},
        {"gif", images::Gif(300, 2), "gif", 300, 2, 1},   {"png", images::Png(640, 480), "png", 640, 480, 1},
        {"jpg", images::Jpeg(1024, 768), "jpg", 1024, 768, 1}, {"wmf", images::Wmf(), "wmf", 96, 48, 2},
        {"emf", images::Emf(), "emf", 100, 50, 4},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = Picture::FromBytes(c.bytes);
        EXPECT_EQ(p->FormatName(), c.format);
        EXPECT_EQ(p->PixelWidth(), c.w);
        EXPECT_EQ(p->PixelHeight(), c.h);
        EXPECT_EQ(p->Type(), c.type);
        EXPECT_NE(p->Handle(), 0);
        EXPECT_EQ(p->Data(), c.bytes);  // the file's bytes are kept as they were
    }
    // 96 pixels are one inch, which is 2540 HIMETRIC units.
    EXPECT_EQ(Picture::FromBytes(images::Bmp(96, 96))->Width(), 2540);  // HIMETRIC
}

TEST(Picture, BadBytesAreInvalidPictureAndEmptyHasHandleZero) {
    core::Bytes cut = images::Bmp(1, 1);
    // Keeps 20 of the 62 bytes, so the file still starts like a bitmap but ends inside the width
    // field, which begins at byte 18.
    cut.resize(20);
    // The last case is a JPEG with a start and an end marker but no frame header, so there is no
    // size to read.
    for (const core::Bytes& b : {core::Bytes{'x', 'y', 'z'}, cut, core::Bytes{}, core::Bytes{0xFF, 0xD8, 0xFF, 0xD9}}) {
        try {
            Picture::FromBytes(b);
            ADD_FAILURE() << "accepted";
        } catch (const core::Error& e) {
            EXPECT_EQ(e.Number, 481);
        }
    }
    // Called without a path, LoadPicture gives an empty picture, whereas FromBytes refuses an
    // empty byte array.
    auto empty = forms::LoadPicture();
    EXPECT_EQ(empty->Handle(), 0);
    EXPECT_EQ(Picture().Handle(), empty->Handle());
    auto a = Picture::FromBytes(images::Gif(1, 1));
    auto b = Picture::FromBytes(images::Gif(1, 1));
    // Handles belong to the single picture object, so two pictures made from equal bytes differ in
    // handle; SameImage compares the content.
    EXPECT_NE(a->Handle(), b->Handle());
    EXPECT_TRUE(a->SameImage(*b));
}

namespace {
// Overwrites the four bounds of a valid enhanced metafile. The casts to unsigned keep the bit
// pattern of negative values, so that they can be written byte by byte.
core::Bytes EmfBounds(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    core::Bytes e = images::Emf();
    images::Le32(e, 8, static_cast<std::uint32_t>(l));
    images::Le32(e, 12, static_cast<std::uint32_t>(t));
    images::Le32(e, 16, static_cast<std::uint32_t>(r));
    images::Le32(e, 20, static_cast<std::uint32_t>(b));
    return e;
}
// Same idea for the placeable metafile: box corners as 16-bit values, then the units per inch that
// turn the box into a size.
core::Bytes WmfBox(std::int16_t l, std::int16_t t, std::int16_t r, std::int16_t b, unsigned inch) {
    core::Bytes w = images::Wmf();
    images::Le16(w, 6, static_cast<std::uint16_t>(l));
    images::Le16(w, 8, static_cast<std::uint16_t>(t));
    images::Le16(w, 10, static_cast<std::uint16_t>(r));
    images::Le16(w, 12, static_cast<std::uint16_t>(b));
    images::Le16(w, 14, inch);
    return w;
}
// Writes all four bytes of each side, highest byte first as PNG stores them. images::Png fills
// only the low two, which ends at 65535.
core::Bytes PngSize(std::uint32_t w, std::uint32_t h) {
    core::Bytes p = images::Png(1, 1);
    for (int i = 0; i < 4; ++i) {
        p[16 + i] = static_cast<std::uint8_t>(w >> (24 - 8 * i));
        p[20 + i] = static_cast<std::uint8_t>(h >> (24 - 8 * i));
    }
    return p;
}
}  // namespace

// Sizes come from headers that other programs write: the arithmetic on them is checked, and a
// picture whose size in HIMETRIC does not fit the 32 bits of Width and Height (more than 81,164,736
// pixels) is no picture (481), as a metafile header shorter than its record is.
TEST(Picture, HeaderSizesAreCheckedAndAbsurdSizesRefused) {
    // Worked sizes: bounds -10..9 give 9 + 10 + 1 = 20 pixels. The full metafile range is 65535
    // units, so 65535 / 1440 * 96 = 4369, and at one unit per inch 65535 * 96 = 6291360. At the
    // limit, 81164736 / 96 * 2540 = 2147483640, which just fits below 2147483647.
    struct Good {
        const char* name;
        core::Bytes bytes;
        long w, h;
    } good[] = {
        {"emf bounds inclusive", EmfBounds(-10, -20, 9, 19), 20, 40},
        {"emf bounds reversed", EmfBounds(99, 49, 0, 0), 100, 50},
        {"emf at the largest size", EmfBounds(0, 0, 81164735, 0), 81164736, 1},
        {"wmf full range", WmfBox(-32768, -32768, 32767, 32767, 1440), 4369, 4369},
        {"wmf one unit per inch", WmfBox(-32768, 0, 32767, 1, 1), 6291360, 96},
        {"wmf without units", WmfBox(0, 0, 100, 100, 0), 0, 0},
        {"bmp at the largest size", images::Bmp(81164736, 1), 81164736, 1},
        {"png at the largest size", PngSize(1, 81164736), 1, 81164736},
    };
    for (auto& c : good) {
        SCOPED_TRACE(c.name);
        auto p = Picture::FromBytes(c.bytes);
        EXPECT_EQ(p->PixelWidth(), c.w);
        EXPECT_EQ(p->PixelHeight(), c.h);
        EXPECT_GE(p->Width(), 0);
        // long can be wider than 32 bits, so the limit is tested as a number and not left to the
        // type.
        EXPECT_LE(p->Width(), 2147483647L);
        EXPECT_LE(p->Height(), 2147483647L);
    }
    core::Bytes shortEmf = images::Emf();
    // The size field still says 88 while 60 bytes are left; the next case is the reverse, with the
    // bytes complete and the field too small.
    shortEmf.resize(60);
    core::Bytes emfSizeTooSmall = images::Emf();
    images::Le32(emfSizeTooSmall, 4, 44);
    // Bounds from kMin to kMax span 2^32 pixels, which wraps to 0 in 32 bits; the height case does
    // the same with the bounds reversed. A height of kMin cannot be negated in 32 signed bits
    // either.
    const std::int32_t kMin = INT32_MIN, kMax = INT32_MAX;
    struct Bad {
        const char* name;
        core::Bytes bytes;
    } bad[] = {
        {"emf bounds across the whole range", EmfBounds(kMin, 0, kMax, 0)},
        {"emf bounds across the whole height", EmfBounds(0, kMax, 0, kMin)},
        {"emf of two billion pixels", EmfBounds(0, 0, 2000000000, 10)},
        {"emf one past the largest size", EmfBounds(0, 0, 81164736, 0)},
        {"emf header cut short", shortEmf},
        {"emf header record shorter than a header", emfSizeTooSmall},
        {"bmp one past the largest size", images::Bmp(81164737, 1)},
        {"bmp of the largest width", images::Bmp(kMax, 1)},
        {"bmp of the smallest height", images::Bmp(1, kMin)},
        {"bmp of negative width", images::Bmp(-5, 1)},
        {"png of two billion pixels", PngSize(2000000000, 1)},
        {"png beyond 31 bits", PngSize(0x80000000u, 1)},
    };
    for (auto& c : bad) {
        SCOPED_TRACE(c.name);
        try {
            auto p = Picture::FromBytes(c.bytes);
            // Reached only when FromBytes did not throw; the size in the message shows what the
            // header was taken for.
            ADD_FAILURE() << "accepted with " << p->PixelWidth() << " x " << p->PixelHeight();
        } catch (const core::Error& e) {
            EXPECT_EQ(e.Number, 481);
            EXPECT_NE(e.Description.find("Invalid picture"), std::string::npos) << e.Description;
        }
    }
}

TEST(Picture, LoadPictureReadsAFileAndReportsAMissingOne) {
    std::string path = ::testing::TempDir() + "/pic_test.ico";
    {
        core::Bytes b = images::Icon(32, 32);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before LoadPicture opens it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<long>(b.size()));
    }
    EXPECT_EQ(forms::LoadPicture(path)->PixelWidth(), 32);
    std::remove(path.c_str());
    try {
        forms::LoadPicture(path);
        FAIL();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, 53);
    }
}

// The picture-field form: "lt\0\0", length, then the bag's bytes from offset 46.
core::Bytes SaveToBlob(const forms::PicturePtr& pic) {
    // A bag with the single property "p" puts 46 bytes of its own before the image, so the image's
    // length is the bag's size less 46.
    forms::PropertyBag bag;
    bag.WriteProperty("p", core::Variant(pic));
    core::Bytes c = bag.Contents();
    std::size_t n = c.size() - 46;
    core::Bytes blob{0x6C, 0x74, 0, 0, 0, 0, 0, 0};
    // The length goes into bytes 4 to 7, lowest byte first.
    for (int i = 0; i < 4; ++i) blob[4 + i] = (n >> (8 * i)) & 0xFF;
    blob.insert(blob.end(), c.begin() + 46, c.end());
    return blob;
}

forms::PicturePtr LoadFromBlob(const core::Bytes& d) {
    // Does the reverse of SaveToBlob: a bag holding an empty picture supplies the 46 leading
    // bytes, and the blob's image bytes are put behind them. The blob must have at least its 8
    // header bytes.
    forms::PropertyBag templ;
    templ.WriteProperty("p", core::Variant(std::make_shared<Picture>()));
    core::Bytes t = templ.Contents();
    // u is the blob's last index. For n image bytes the blob has n + 8 bytes, so u = n + 7 and the
    // buffer gets u + 39 = n + 46.
    std::size_t u = d.size() - 1;
    core::Bytes buf(u + 39);
    std::copy(t.begin(), t.begin() + 46, buf.begin());
    for (std::size_t k = 0; k + 8 <= u; ++k) buf[46 + k] = d[8 + k];
    // Both length fields still describe the empty picture and must be set anew: the whole size, n
    // + 46, at byte 4, and the image's size, u - 7 = n, at byte 42. With the old values the
    // contents would not match their size field.
    for (int i = 0; i < 4; ++i) buf[4 + i] = ((u + 39) >> (8 * i)) & 0xFF;
    for (int i = 0; i < 4; ++i) buf[42 + i] = ((u - 7) >> (8 * i)) & 0xFF;
    forms::PropertyBag bag;
    bag.SetContents(buf);
    return bag.ReadProperty("p").As<Picture>();
}

TEST(PropertyBag, APictureSavedThroughTheFieldLayoutReadsBackTheSame) {
    for (const core::Bytes& img : {images::Bmp(16, 16), images::Icon(32, 32), images::Jpeg(8, 8), images::Wmf()}) {
        auto pic = Picture::FromBytes(img);
        core::Bytes blob = SaveToBlob(pic);
        ASSERT_EQ(blob.size(), img.size() + 8);
        auto back = LoadFromBlob(blob);
        ASSERT_TRUE(back);
        EXPECT_TRUE(back->SameImage(*pic));
        EXPECT_EQ(back->PixelWidth(), pic->PixelWidth());
    }
    // A blob of just the header reads back as an empty picture.
    EXPECT_EQ(LoadFromBlob(core::Bytes{0x6C, 0x74, 0, 0, 0, 0, 0, 0})->Handle(), 0);
}

TEST(PropertyBag, ValuesRoundTripAndBadContentsAreRefusedKeepingTheBag) {
    forms::PropertyBag bag;
    bag.WriteProperty("Prop", core::Variant(std::make_shared<Picture>()));
    bag.WriteProperty("Name", core::Variant("Größe"));
    bag.WriteProperty("Count", core::Variant(42));
    bag.WriteProperty("Ratio", core::Variant(0.25));
    bag.WriteProperty("On", core::Variant(true));
    // Written as a 16-bit value, so the copy shows Integer:7 and neither the old 42 nor the type
    // Long.
    bag.WriteProperty("count", core::Variant(std::int16_t(7)));  // same name, ignoring case: replaced
    forms::PropertyBag copy;
    copy.SetContents(bag.Contents());
    EXPECT_EQ(copy.ReadProperty("name").Debug(), "String:Größe");
    EXPECT_EQ(copy.ReadProperty("Count").Debug(), "Integer:7");
    EXPECT_EQ(copy.ReadProperty("Ratio").Debug(), "Double:0.25");
    EXPECT_EQ(copy.ReadProperty("On").Debug(), "Boolean:True");
    EXPECT_EQ(copy.ReadProperty("Prop").As<Picture>()->Handle(), 0);
    // An absent property gives the default passed in, here a Long.
    EXPECT_EQ(copy.ReadProperty("Missing", core::Variant(5)).Debug(), "Long:5");

    core::Bytes bad = bag.Contents();
    bad.pop_back();
    EXPECT_THROW(copy.SetContents(bad), core::Error);  // size field no longer matches
    EXPECT_THROW(copy.SetContents(core::Bytes{1, 2, 3}), core::Error);
    // The two refused calls left the copy's earlier contents in place.
    EXPECT_EQ(copy.ReadProperty("Name").Debug(), "String:Größe");
    EXPECT_THROW(bag.WriteProperty("x", core::Variant(core::Array(0, 1))), core::Error);
}

TEST(Resources, RegisteredResourcesReadByTypeAndName) {
    core::Bytes bmp = images::Bmp(16, 15);
    {
        // Registration takes the type first and then the name, while LoadResData takes the name
        // first. The length 5 leaves out the literal's closing zero.
        forms::ResourceRegistration text("INITS", "FPNALARMDBSERVER", reinterpret_cast<const unsigned char*>("a=1\r\n"), 5);
        forms::ResourceRegistration pic("BITMAP", "PicChoose", bmp.data(), bmp.size());
        EXPECT_EQ(forms::LoadResData("fpnalarmdbserver", "inits").size(), 5u);
        EXPECT_EQ(forms::LoadResPicture("PICCHOOSE")->PixelHeight(), 15);
    }
    try {
        // The registrations ended with the block above, so the same request that worked there now
        // fails.
        forms::LoadResData("FPNALARMDBSERVER", "INITS");
        FAIL();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, 326);
    }
}

TEST(Clipboard, HoldsOnePictureAndTextInTheProcess) {
    // The clipboard is shared by the whole process, so the test starts by removing what earlier
    // code may have left there.
    forms::Clipboard::Clear();
    EXPECT_EQ(forms::Clipboard::GetData()->Handle(), 0);
    auto pic = Picture::FromBytes(images::Icon(16, 16));
    forms::Clipboard::SetData(pic);
    // The same picture object comes back, not an equal copy.
    EXPECT_EQ(forms::Clipboard::GetData(), pic);
    // An icon, too, is reported under the bitmap format.
    EXPECT_TRUE(forms::Clipboard::GetFormat(forms::vbCFBitmap));
    EXPECT_FALSE(forms::Clipboard::GetFormat(forms::vbCFText));
    forms::Clipboard::Clear();
    EXPECT_FALSE(forms::Clipboard::GetFormat(forms::vbCFBitmap));
}

}  // namespace
