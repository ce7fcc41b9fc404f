#pragma once
#include <string>

#include "forms/Form.h"

namespace pnalarm {

class Connect;

// The editor's main window. Connect creates it on the first start, sets the three public members
// before loading it, embeds it into the studio's editor area and releases it at shut-down.
class frmtabGrid : public forms::Form {
public:
    frmtabGrid();

    // Back reference to the add-in object; cleared when the window goes.
    Connect* mConnect = nullptr;
    // Full path of the project database (".pns").
    std::string m_dbFullPath;
    // The project argument exactly as the studio passed it.
    std::string m_ProjectName;
};

}  // namespace pnalarm
