// Pictures from bytes other programs wrote: read with a size within bounds, or refused with 481.
#include "FuzzTarget.h"
#include "core/Error.h"
#include "forms/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    core::Bytes bytes(data, data + size);
    forms::PicturePtr p;
    try {
        // Only core::Error counts as a refusal; another exception leaves the function and ends the
        // process, which makes it a finding too.
        p = forms::Picture::FromBytes(bytes);
    } catch (const core::Error& e) {
        fuzz::Check(e.Number == 481, "a picture refused with another error than 481");
        return 0;
    }
    fuzz::Check(p->Handle() != 0 && !p->FormatName().empty(), "a picture without handle or format");
    fuzz::Check(p->PixelWidth() >= 0 && p->PixelHeight() >= 0, "a negative size");
    fuzz::Check(p->Width() >= 0 && p->Width() <= 2147483647L && p->Height() >= 0 && p->Height() <= 2147483647L,
                "a size in HIMETRIC beyond 32 bits");
    fuzz::Check(p->Data() == bytes, "the picture's bytes changed");
    // The second decoding stands outside the try block: bytes that were taken once must be taken
    // again, and give an equal image.
    fuzz::Check(p->SameImage(*forms::Picture::FromBytes(bytes)), "the same bytes gave another image");
    return 0;
}
