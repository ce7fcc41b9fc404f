#pragma once

namespace studio {

// Registers (or removes) the studio's service components in the registry store, as the studio's
// setup does: StudioServices, ProjectFileReader, VariableBrowser, ConfigurationDialog and the
// report add-in. Raises the core::Error behind a failure.
void RegisterStudioServices();
void UnregisterStudioServices();

}  // namespace studio
