#pragma once
#include "com/Guid.h"

// The interfaces of the test component library, shared by the library and the tests.
class ICounter {
public:
    static constexpr com::Guid IID = com::Guid::Parse("{3F1C0A10-7B2E-4C55-9A01-0D7E5B2C4A11}");
    virtual void Add(long n) = 0;
    virtual long Value() const = 0;

protected:
    ~ICounter() = default;
};

// Declared, but implemented by no class of the library.
class INotImplemented {
public:
    static constexpr com::Guid IID = com::Guid::Parse("{3F1C0A10-7B2E-4C55-9A01-0D7E5B2C4A12}");
    virtual void Nothing() = 0;

protected:
    ~INotImplemented() = default;
};

constexpr const char* kCounterClsid = "{3F1C0A10-7B2E-4C55-9A01-0D7E5B2C4A21}";
constexpr const char* kFailingClsid = "{3F1C0A10-7B2E-4C55-9A01-0D7E5B2C4A22}";
constexpr const char* kPairClsid = "{3F1C0A10-7B2E-4C55-9A01-0D7E5B2C4A23}";
constexpr const char* kTestLibId = "{3F1C0A10-7B2E-4C55-9A01-0D7E5B2C4A31}";
