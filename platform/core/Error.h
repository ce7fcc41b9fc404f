#pragma once
#include <exception>
#include <string>

namespace core {

// The one error type that crosses a layer. Number follows the platform's numbering where callers
// depend on it (6 overflow, 13 type mismatch, 438 member not supported, 3021 no current record, ...).
class Error : public std::exception {
public:
    Error(long number, std::string description, std::string source = {});

    long Number;
    std::string Description;
    std::string Source;

    const char* what() const noexcept override { return Description.c_str(); }
};

// Numbers the callers test for.
namespace err {
constexpr long InvalidProcedureCall = 5;
constexpr long Overflow = 6;
constexpr long SubscriptOutOfRange = 9;
constexpr long TypeMismatch = 13;
constexpr long ObjectRequired = 424;
constexpr long MemberNotSupported = 438;
constexpr long InvalidUseOfNull = 94;
}  // namespace err

// "Errors inside are ignored": runs f and swallows a core::Error. Returns false when one was raised.
template <class F>
bool Try(F&& f) {
    try {
        f();
        return true;
    } catch (const Error&) {
        return false;
    }
}

}  // namespace core
