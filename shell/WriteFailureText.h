#pragma once
#include <string>

namespace core {
class Error;
}

namespace pnalarm {

// What the person reads when the database refused to store something: subject (for example
// "The message \"Pump1\"") followed by "could not be " done ("stored", "moved") and the reason in
// plain words. The statement and the database path that the data layer's description carries are
// left out.
std::string WriteFailureText(const std::string& subject, const core::Error& e, const std::string& done = "stored");
// The same for a failure a grid reports by its data error (8 bad value, 16 refused, 32 changed or
// deleted meanwhile, 64 busy: the entry is kept for another try).
std::string WriteFailureText(const std::string& subject, int dataError);

// Tells the person, in the editor's box titled title, that a command failed: subject and done as
// for WriteFailureText. Never fails.
void ReportCommandFailure(const char* title, const std::string& subject, const core::Error& e,
                          const std::string& done);
// What a menu command does to its subject, by the item's index (0 new, 1 edit, 2 copy, 3 paste,
// 4 delete): "created", "stored", "copied", "pasted", "deleted".
std::string CommandDone(int index);

// "The message \"name\"", "The message class \"name\"".
std::string MessageSubject(const std::string& name);
std::string ClassSubject(const std::string& name);

}  // namespace pnalarm
