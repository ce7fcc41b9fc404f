#pragma once
#include <string>

namespace core {
class Error;
}

namespace pnalarm {

// What a failure sentence is about, in both languages of the editor: "Die Meldung \"Pump1\"" and
// "The message \"Pump1\"". plural makes the German verb agree ("konnten").
struct FailureSubject {
    std::string german;
    std::string english;
    bool plural = false;
};

// The things the editor's commands write.
enum class Thing {
    Message,
    Messages,
    SelectedMessages,
    Group,
    Groups,
    Class,
    FreeParameter,
    Statistics,
    Editor,
    Options,
    ProjectConfiguration,
    Report,
};

// What could not be done to the subject.
enum class FailedTo { Create, Store, Copy, Paste, Delete, Move, Count, Refresh, Show };

FailureSubject SubjectOf(Thing thing);
// "The message \"name\"", "The message class \"name\"", "The archive sign of the message class \"name\"".
FailureSubject MessageSubject(const std::string& name);
FailureSubject ClassSubject(const std::string& name);
FailureSubject ClassSignSubject(const std::string& name);
// "The icon of the message class \"name\"", "The value of the free parameter \"name\"".
FailureSubject ClassIconSubject(const std::string& name);
FailureSubject FreeParameterValueSubject(const std::string& name);

// What the person reads when the database refused to store something, in the language of the
// editor's texts: subject, that done could not be done, and the reason in plain words ("The message
// group could not be created: the database refused the change."). The statement and the database
// path that the data layer's description carries are left out.
std::string WriteFailureText(const FailureSubject& subject, const core::Error& e, FailedTo done = FailedTo::Store);
// The same for a failure a grid reports by its data error (8 bad value, 16 refused, 32 changed or
// deleted meanwhile, 64 busy: the entry is kept for another try).
std::string WriteFailureText(const FailureSubject& subject, int dataError);

// Tells the person, in the editor's box titled title, that a command failed: subject and done as
// for WriteFailureText. Never fails.
void ReportCommandFailure(const char* title, const FailureSubject& subject, const core::Error& e, FailedTo done);
// What a menu command does to its subject, by the item's index (0 new, 1 edit, 2 copy, 3 paste,
// 4 delete); anything else stores.
FailedTo CommandDone(int index);

}  // namespace pnalarm
