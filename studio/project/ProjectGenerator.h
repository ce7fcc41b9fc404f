#pragma once
#include <string>

namespace studio {

struct ProjectSize {
    long Groups = 100;
    long Messages = 1000;
    long Languages = 2;       // 1031, 1033, then further LCIDs
    long FreeParameters = 5;  // cycling through the five data types
};

// A large project for benchmarks: Groups groups in a tree (ten children per group), Messages
// messages spread evenly over them, a text per message in every language, and free parameters
// with a value for every tenth message.
void GenerateProject(const std::string& path, const ProjectSize& size);

}  // namespace studio
