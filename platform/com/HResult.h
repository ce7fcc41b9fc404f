#pragma once
#include <cstdint>

namespace com {

// Status codes of the module exports, with the platform's values.
using HRESULT = std::int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);
constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201u);

inline bool Succeeded(HRESULT hr) { return hr >= 0; }
inline bool Failed(HRESULT hr) { return hr < 0; }

// core::Error numbers raised by this layer, as the platform's runtime numbers them.
namespace err {
constexpr long ObjectVariableNotSet = 91;
constexpr long CannotCreateObject = 429;   // unknown ProgID or CLSID, library that cannot be loaded
constexpr long InterfaceNotSupported = 430;
constexpr long WrongNumberOfArguments = 450;
constexpr long EntryPointNotFound = 453;   // library lacks a module export
}  // namespace err

}  // namespace com
