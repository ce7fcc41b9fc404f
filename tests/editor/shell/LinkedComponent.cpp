// The editor is linked into these tests instead of being loaded from its library: the component
// takes its name and folder from the library file, as loading the library does.
#include <gtest/gtest.h>

#include "forms/App.h"

namespace {

class LinkedComponent : public ::testing::Environment {
public:
    void SetUp() override { forms::App::SetFromModuleFile(PN_ALARM_EDITOR); }
};

[[maybe_unused]] const auto* g_linked = ::testing::AddGlobalTestEnvironment(new LinkedComponent);

}  // namespace
