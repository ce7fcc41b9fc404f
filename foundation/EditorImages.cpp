/*
 * Ties bitmap data linked into the program to resource names, and reads the pictures back by those
 * names. The g_images table pairs each name with its bytes and size, and EditorPicture asks the
 * forms library for a bitmap by name. The two key lists tell callers which pictures belong to the
 * nodes and which to the toolbar; PicChoose is in neither and is reached by its own name.
 */
#include "foundation/EditorImages.h"

#include <cstddef>

#include "forms/Resources.h"

// Declared outside the namespace so that the names match global symbols. Each array needs its
// companion size, because sizeof cannot be applied to an array of unknown length.
extern const unsigned char pn_res_bmp_icoAlaEditor[];
extern const std::size_t pn_res_bmp_icoAlaEditor_size;
extern const unsigned char pn_res_bmp_icoGrp[];
extern const std::size_t pn_res_bmp_icoGrp_size;
extern const unsigned char pn_res_bmp_icoCls[];
extern const std::size_t pn_res_bmp_icoCls_size;
extern const unsigned char pn_res_bmp_icoClss[];
extern const std::size_t pn_res_bmp_icoClss_size;
extern const unsigned char pn_res_bmp_icoGrps[];
extern const std::size_t pn_res_bmp_icoGrps_size;
extern const unsigned char pn_res_bmp_PicChoose[];
extern const std::size_t pn_res_bmp_PicChoose_size;
extern const unsigned char pn_res_bmp_tbrCopy[];
extern const std::size_t pn_res_bmp_tbrCopy_size;
extern const unsigned char pn_res_bmp_tbrDelete[];
extern const std::size_t pn_res_bmp_tbrDelete_size;
extern const unsigned char pn_res_bmp_tbrPaste[];
extern const std::size_t pn_res_bmp_tbrPaste_size;
extern const unsigned char pn_res_bmp_tbrFlat[];
extern const std::size_t pn_res_bmp_tbrFlat_size;

namespace pnalarm {

namespace {

// Registered while the component is loaded.
const forms::ResourceRegistration g_images[] = {
    {"BITMAP", "icoAlaEditor", pn_res_bmp_icoAlaEditor, pn_res_bmp_icoAlaEditor_size},
    {"BITMAP", "icoGrp", pn_res_bmp_icoGrp, pn_res_bmp_icoGrp_size},
    {"BITMAP", "icoCls", pn_res_bmp_icoCls, pn_res_bmp_icoCls_size},
    {"BITMAP", "icoClss", pn_res_bmp_icoClss, pn_res_bmp_icoClss_size},
    {"BITMAP", "icoGrps", pn_res_bmp_icoGrps, pn_res_bmp_icoGrps_size},
    {"BITMAP", "PicChoose", pn_res_bmp_PicChoose, pn_res_bmp_PicChoose_size},
    {"BITMAP", "tbrCopy", pn_res_bmp_tbrCopy, pn_res_bmp_tbrCopy_size},
    {"BITMAP", "tbrDelete", pn_res_bmp_tbrDelete, pn_res_bmp_tbrDelete_size},
    {"BITMAP", "tbrPaste", pn_res_bmp_tbrPaste, pn_res_bmp_tbrPaste_size},
    {"BITMAP", "tbrFlat", pn_res_bmp_tbrFlat, pn_res_bmp_tbrFlat_size},
};

}  // namespace

// The strings here are full resource names and must match rows of g_images. The list is built on
// the first call, and the returned reference stays valid afterwards.
const std::vector<std::string>& NodeImageKeys() {
    static const std::vector<std::string> keys{"icoAlaEditor", "icoGrp", "icoCls", "icoClss", "icoGrps"};
    return keys;
}

// These keys lack the "tbr" prefix of the table, so "Copy" belongs to the row "tbrCopy".
const std::vector<std::string>& ToolbarImageKeys() {
    static const std::vector<std::string> keys{"Copy", "Delete", "Paste", "Flat"};
    return keys;
}

forms::PicturePtr EditorPicture(const std::string& name) {
    (void)g_images;
    // The name is passed on unchanged; a toolbar key must already carry its prefix.
    return forms::LoadResPicture(name, forms::vbResBitmap);
}

}  // namespace pnalarm
