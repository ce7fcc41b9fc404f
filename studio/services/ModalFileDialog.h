#pragma once
#include "com/Unknown.h"
#include "studio/services/StudioFileDialog.h"

namespace studio {

// StudioFileDialog as the studio's open-file window (FileOpenForm), run modally through the forms
// runtime's ModalDriver: scripted in tests, a real window in the app.
class ModalFileDialog : public com::Implements<StudioFileDialog> {
public:
    std::string ShowOpenDialog(long mode, const std::string& title, const std::string& initial,
                               const std::string& filter, long flags, long ownerWindow) override;
    std::string TypeName() const override { return "StudioFileDialog"; }
};

}  // namespace studio
