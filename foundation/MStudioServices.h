#pragma once
#include <string>

#include "com/ComPtr.h"
#include "core/Variant.h"
#include "studio/services/StudioServices.h"

namespace pnalarm {

// The studio's service object, created by its CLSID on first use and kept for the thread.
studio::StudioServices& StudioServicesObject();
// Lets the service object go (the component unloads, or a test wants a fresh one).
void ReleaseStudioServices();

// The registry values the editor reads, all under HKEY_LOCAL_MACHINE.
inline constexpr const char* kRegStudioKey = "SOFTWARE\\Orvane\\Pelnova\\4.0";
inline constexpr const char* kRegLanguageValue = "LCID";
inline constexpr const char* kRegCommonKey = "SOFTWARE\\Orvane";
inline constexpr const char* kRegCommonValue = "Common";
inline constexpr const char* kRegProjectsKey = "SOFTWARE\\Orvane\\Pelnova\\4.0\\Projects\\";
inline constexpr const char* kRegProjectPathValue = "Path";

// StudioRegistry.ReadValue under HKEY_LOCAL_MACHINE through a fresh registry reader.
core::Variant ReadStudioRegistry(const std::string& keyPath, const std::string& valueName,
                                 const core::Variant& defaultValue);

// The studio language (an LCID) as the studio stores it; 1031 when it stores none.
long ReadStudioLanguage();

// Joins a folder read from the registry and a name with the file system's separator.
std::string JoinFolder(const std::string& folder, const std::string& name);

}  // namespace pnalarm
