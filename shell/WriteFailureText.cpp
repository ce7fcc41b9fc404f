#include "shell/WriteFailureText.h"

#include "core/Error.h"
#include "data/Types.h"
#include "alarmdata/MSurfingTree.h"
#include "foundation/MWindow.h"
#include "grid/Constants.h"

namespace pnalarm {

namespace {

constexpr const char* kRefused = "the database refused the change";
constexpr const char* kChanged = "another program changed or deleted it meanwhile";
constexpr const char* kBadValue = "a value does not fit its field";

std::string Sentence(const std::string& subject, std::string reason, const std::string& done = "stored") {
    while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ')) reason.pop_back();
    return subject + " could not be " + done + ": " + reason + ".";
}

}  // namespace

std::string WriteFailureText(const std::string& subject, const core::Error& e, const std::string& done) {
    switch (e.Number) {
        case data::dataerr::DatabaseLocked:
            return Sentence(subject, "another program is using the project database; please try again later", done);
        case data::dataerr::NotSupported:
            return Sentence(subject, "the project database cannot be written", done);
        case data::dataerr::RowNotFound:
        case data::dataerr::RowDeletedOrChanged:
            return Sentence(subject, kChanged, done);
        case data::dataerr::DataTooLong:
        case core::err::TypeMismatch:
        case core::err::Overflow:
            return Sentence(subject, kBadValue, done);
        case data::dataerr::DataStoreError:
            return Sentence(subject, kRefused, done);
        default:
            // The editor's own errors are sentences already.
            return Sentence(subject, e.Description, done);
    }
}

std::string WriteFailureText(const std::string& subject, int dataError) {
    switch (dataError) {
        case grid::dataErrorBadValue: return Sentence(subject, kBadValue);
        case grid::dataErrorWriteConflict: return Sentence(subject, kChanged);
        case grid::dataErrorBusy:
            return Sentence(subject, "another editor is writing to the project database just now; your entry is kept, "
                                     "leave the row again to store it");
        default: return Sentence(subject, kRefused);
    }
}

void ReportCommandFailure(const char* title, const std::string& subject, const core::Error& e,
                          const std::string& done) {
    ResetMousePointer();
    core::Try([&] { EditorMsgBox(WriteFailureText(subject, e, done), 0, title); });
}

std::string CommandDone(int index) {
    static const char* const done[] = {"created", "stored", "copied", "pasted", "deleted"};
    return index >= 0 && index < 5 ? done[index] : "stored";
}

std::string MessageSubject(const std::string& name) { return "The message \"" + name + "\""; }
std::string ClassSubject(const std::string& name) { return "The message class \"" + name + "\""; }

}  // namespace pnalarm
