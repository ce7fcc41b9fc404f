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

// "The message \"name\"", "The message class \"name\"".
std::string MessageSubject(const std::string& name);
std::string ClassSubject(const std::string& name);

}  // namespace pnalarm
