#include "shell/frmtabGrid.h"

namespace pnalarm {

frmtabGrid::frmtabGrid() : forms::Form("frmtabGrid") {}

}  // namespace pnalarm
