#pragma once
// A registry store of its own with the studio's services registered, as an installed studio has it,
// for benchmarks that drive the editor through the studio host.
#include <string>

namespace bench {

class StudioEnvironment {
public:
    // name: the folder below the temporary folder that holds the store.
    explicit StudioEnvironment(const std::string& name);
    const std::string& Folder() const { return m_dir; }

private:
    std::string m_dir;
};

}  // namespace bench
