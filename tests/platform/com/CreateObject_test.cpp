/*
 * Tests the whole path from registering a component library to creating, using and releasing its
 * objects and unloading it. Registration runs in a separate program, so the registry store named
 * by PN_REGISTRY is what links it to the lookups made here. The library is then loaded into this
 * process on demand, and it may go once no object and no lock holds it. The helpers look at the
 * loaded library directly, so the tests can compare its own answer with what the runtime does.
 */
#include <dlfcn.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "ComFixture.h"
#include "com/ClassFactory.h"
#include "com/CreateObject.h"
#include "com/ErrorInfo.h"
#include "com/HResult.h"
#include "com/Invoke.h"
#include "core/Error.h"
#include "testlib/ICounter.h"
#include "win32/Registry.h"

namespace {

// If the path cannot be resolved it is returned unchanged, so a missing library shows up later as
// a failed expectation and not during static initialisation.
std::string RealPath(const char* p) {
    char buf[PATH_MAX];
    return ::realpath(p, buf) ? std::string(buf) : std::string(p);
}

// The resolved path is needed because the tests compare it with the path in InprocServer32 and
// with the list of loaded libraries.
const std::string kLib = RealPath(PN_TEST_COMLIB);

// Asks the loaded test library itself, as the runtime would before unloading it.
com::HRESULT CanUnloadNow() {
    // RTLD_NOLOAD yields a handle only if the library is already in the process, so asking does
    // not load it. A handle obtained this way counts as one more reference, which the dlclose
    // below gives back.
    void* h = ::dlopen(kLib.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!h) return -1;  // not loaded
    auto f = reinterpret_cast<com::HRESULT (*)()>(::dlsym(h, "DllCanUnloadNow"));
    // The values -1 and -2 differ from S_OK and S_FALSE, so a library that is absent or lacks the
    // export cannot pass for one that answered.
    com::HRESULT hr = f ? f() : -2;
    ::dlclose(h);
    return hr;
}

// The handle is closed again at once, otherwise this check itself would keep the library in the
// process.
bool Loaded() {
    void* h = ::dlopen(kLib.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (h) ::dlclose(h);
    return h != nullptr;
}

ProcessResult Regsvr(std::vector<std::string> args) { return RunProgram(PN_REGSVR, args); }

// Runs f and hands back the error it threw, so a test can check number and text in plain
// expectations. If nothing is thrown the number is 0, which fails a comparison with an expected
// number such as 429. Exceptions of other types pass through.
template <class F>
core::Error Raised(F f) {
    try {
        f();
    } catch (const core::Error& e) {
        return e;
    }
    return core::Error(0, "no error");
}

class CreateObject : public ComFixture {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
    // and fails again at its first creation.
    void Register() {
        auto r = Regsvr({PN_TEST_COMLIB});
        ASSERT_EQ(r.ExitCode, 0) << r.Output;
    }
    // Unused libraries are dropped before the store is deleted, so the next test in the same
    // process can start with none loaded. An object still held at this point would keep its
    // library.
    void TearDown() override {
        com::FreeUnusedLibraries();
        ComFixture::TearDown();
    }
    // The registration entries of the test library, one per line, as the registry store holds them.
    std::string Entries() {
        win32::Registry reg;
        std::string out;
        // A value that does not exist is printed as "-", so one listing can prove both that
        // registration wrote the entries and that unregistration removed them. A named value
        // appears as key:name, the default value as the key alone.
        auto get = [&](const std::string& key, const std::string& name) {
            auto v = reg.GetValue("HKCR\\" + key, name);
            out += key + (name.empty() ? "" : ":" + name) + "=" + (v ? v->Debug() : "-") + "\n";
        };
        std::string clsid = std::string("CLSID\\") + kCounterClsid;
        get("TestComponents.Counter", "");
        get("TestComponents.Counter\\CLSID", "");
        get(clsid, "");
        get(clsid + "\\ProgID", "");
        get(clsid + "\\TypeLib", "");
        get(std::string("TypeLib\\") + kTestLibId + "\\1.0", "");
        get(std::string("TypeLib\\") + kTestLibId + "\\1.0", "Name");
        return out;
    }
};

}  // namespace

// Follows one class through its whole life. The steps build on each other: the second creation
// needs the library to have been freed first, and the last one must fail because the entries are
// gone.
TEST_F(CreateObject, RegisterCreateCallReleaseUnregister) {
    auto r = Regsvr({PN_TEST_COMLIB});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(r.Output.find("registered"), std::string::npos) << r.Output;
    EXPECT_EQ(Entries(), "TestComponents.Counter=String:Test counter\n"
                         "TestComponents.Counter\\CLSID=String:{3F1C0A10-7B2E-4C55-9A01-0D7E5B2C4A21}\n"
                         "CLSID\\{3F1C0A10-7B2E-4C55-9A01-0D7E5B2C4A21}=String:Test counter\n"
                         "CLSID\\{3F1C0A10-7B2E-4C55-9A01-0D7E5B2C4A21}\\ProgID=String:TestComponents.Counter\n"
                         "CLSID\\{3F1C0A10-7B2E-4C55-9A01-0D7E5B2C4A21}\\TypeLib=String:"
                         "{3F1C0A10-7B2E-4C55-9A01-0D7E5B2C4A31}\n"
                         "TypeLib\\{3F1C0A10-7B2E-4C55-9A01-0D7E5B2C4A31}\\1.0=String:Test components\n"
                         "TypeLib\\{3F1C0A10-7B2E-4C55-9A01-0D7E5B2C4A31}\\1.0:Name=String:TestComponents\n");
    EXPECT_EQ(win32::Registry().GetString(std::string("HKCR\\CLSID\\") + kCounterClsid + "\\InprocServer32", ""),
              kLib);
    // Registering loaded the library in the other program only, so this process has not touched it
    // yet.
    EXPECT_TRUE(com::LoadedLibraries().empty());

    {
        // The block sets the lifetime of v: it holds the object after counter is reset and lets go
        // at the closing brace.
        auto counter = com::CreateObjectAs<ICounter>("TestComponents.Counter");
        EXPECT_TRUE(Loaded());
        EXPECT_EQ(com::LoadedLibraries(), std::vector<std::string>{kLib});
        counter->Add(2);
        // The same object, late-bound through a Variant.
        core::Variant v = counter.ToVariant();
        // The counter stands at 2 from the direct call, so adding 40 gives 42. Reading 42 through
        // the interface pointer as well shows that both routes reach the same object.
        EXPECT_EQ(com::Invoke(v.ObjectRef(), "Add", {core::Variant(40)}), core::Variant(42));
        EXPECT_EQ(counter->Value(), 42);
        com::Invoke(v.ObjectRef(), "Value", {core::Variant(7)}, com::CallType::Let);
        // The argument must be a named vector, because TakeValue writes the 7 set just before into
        // its element and the test reads it back from there.
        std::vector<core::Variant> byRef{core::Variant()};
        com::Invoke(v.ObjectRef(), "TakeValue", byRef);
        EXPECT_EQ(byRef[0], core::Variant(7));

        counter.Reset();
        EXPECT_EQ(CanUnloadNow(), com::S_FALSE);  // the Variant still holds it
        // The result is the number of libraries freed: 0 while the Variant holds the object, 1
        // after the block.
        EXPECT_EQ(com::FreeUnusedLibraries(), 0);
        EXPECT_EQ(com::LoadedLibraries().size(), 1u);
    }
    EXPECT_EQ(CanUnloadNow(), com::S_OK);
    EXPECT_EQ(com::FreeUnusedLibraries(), 1);
    EXPECT_TRUE(com::LoadedLibraries().empty());

    // By CLSID, loading the library again.
    auto byClsid = com::CreateObjectAs<ICounter>(kCounterClsid);
    // The earlier counter ended at 7; a new object starts again at 0.
    EXPECT_EQ(byClsid->Value(), 0);
    byClsid.Reset();

    r = Regsvr({"-u", PN_TEST_COMLIB});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(r.Output.find("unregistered"), std::string::npos) << r.Output;
    EXPECT_EQ(Entries(), "TestComponents.Counter=-\nTestComponents.Counter\\CLSID=-\n"
                         "CLSID\\{3F1C0A10-7B2E-4C55-9A01-0D7E5B2C4A21}=-\n"
                         "CLSID\\{3F1C0A10-7B2E-4C55-9A01-0D7E5B2C4A21}\\ProgID=-\n"
                         "CLSID\\{3F1C0A10-7B2E-4C55-9A01-0D7E5B2C4A21}\\TypeLib=-\n"
                         "TypeLib\\{3F1C0A10-7B2E-4C55-9A01-0D7E5B2C4A31}\\1.0=-\n"
                         "TypeLib\\{3F1C0A10-7B2E-4C55-9A01-0D7E5B2C4A31}\\1.0:Name=-\n");
    // With the ProgID entries removed the lookup fails before any library comes into play.
    EXPECT_EQ(Raised([] { com::CreateObject("TestComponents.Counter"); }).Number, 429);
}

// A lock taken on the class factory must keep the library loaded even when no object is left. The
// test calls the library's export directly to get hold of the factory.
TEST_F(CreateObject, LibraryStaysLoadedWhileLocked) {
    Register();
    auto obj = com::CreateObject("TestComponents.Counter");
    // This handle stays open to the end of the test, so the factory's code remains mapped while
    // the pointer to it is in use.
    void* h = ::dlopen(kLib.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(h, nullptr);
    auto get = reinterpret_cast<com::HRESULT (*)(const com::Guid*, const com::Guid*, void**)>(
        ::dlsym(h, "DllGetClassObject"));
    com::Guid clsid = com::Guid::Parse(kCounterClsid);
    void* p = nullptr;
    ASSERT_EQ(get(&clsid, &com::ClassFactory::IID, &p), com::S_OK);
    auto* factory = static_cast<com::ClassFactory*>(p);
    factory->LockServer(true);
    // From here on the lock is the only thing that holds the library, so the S_FALSE below can
    // come from nothing else.
    obj.Reset();
    EXPECT_EQ(CanUnloadNow(), com::S_FALSE);
    EXPECT_EQ(com::FreeUnusedLibraries(), 0);
    factory->LockServer(false);
    EXPECT_EQ(CanUnloadNow(), com::S_OK);
    // The factory refuses an interface other than its own.
    EXPECT_EQ(get(&clsid, &ICounter::IID, &p), com::E_NOINTERFACE);
    ::dlclose(h);
}

// Creating a Pair makes a further object inside the same library. That inner object must be
// counted on its own and outlive the one that created it.
TEST_F(CreateObject, ObjectCreatingObjectsWhileCreated) {
    Register();
    auto pair = com::CreateObject("TestComponents.Pair");
    core::Variant inner = com::Invoke(pair.Object(), "Inner", {}, com::CallType::Get);
    EXPECT_EQ(com::Invoke(inner.ObjectRef(), "Add", {core::Variant(3)}), core::Variant(3));
    pair.Reset();
    EXPECT_EQ(CanUnloadNow(), com::S_FALSE);  // the inner counter is still held here
    // Assigning an empty Variant releases the last reference to the inner counter.
    inner = core::Variant();
    EXPECT_EQ(CanUnloadNow(), com::S_OK);
}

// Each registry entry written here stops creation at a different stage: finding the library,
// loading it, finding its export, or finding the class in it.
TEST_F(CreateObject, Errors) {
    Register();
    win32::Registry reg;
    const std::string missing = m_dir + "/missing.so";
    reg.SetString("HKCR\\Missing.Library\\CLSID", "", "{11111111-2222-3333-4444-555555555555}");
    reg.SetString("HKCR\\CLSID\\{11111111-2222-3333-4444-555555555555}\\InprocServer32", "", missing);
    reg.SetString("HKCR\\No.Exports\\CLSID", "", "{11111111-2222-3333-4444-666666666666}");
    reg.SetString("HKCR\\CLSID\\{11111111-2222-3333-4444-666666666666}\\InprocServer32", "",
                  RealPath(PN_TEST_NOEXPORTS));
    // This class gets no InprocServer32 key on purpose, so the ProgID resolves but leads to no
    // library.
    reg.SetString("HKCR\\No.Library\\CLSID", "", "{11111111-2222-3333-4444-777777777777}");
    reg.SetString("HKCR\\Bad.Clsid\\CLSID", "", "not a guid");
    // Registered with the test library's path, but the library lacks this class.
    reg.SetString("HKCR\\Not.InLibrary\\CLSID", "", "{11111111-2222-3333-4444-888888888888}");
    reg.SetString("HKCR\\CLSID\\{11111111-2222-3333-4444-888888888888}\\InprocServer32", "", kLib);

    // The number depends on where creation stops. A malformed identifier passed by the caller
    // gives 5, while a malformed one found in the registry gives 429, as the ProgID is then the
    // thing that cannot be used. A library without the entry point gives 453, and an error raised
    // by the class itself comes through with its own number.
    struct Case {
        const char* name;
        long number;
        std::string inDescription;
    } cases[] = {
        {"Unknown.ProgId", 429, "'Unknown.ProgId': the ProgID is not registered"},
        {"{99999999-2222-3333-4444-555555555555}", 429, "class {99999999-2222-3333-4444-555555555555} has no library"},
        {"{9999", 5, "Invalid class identifier '{9999'"},
        {"", 429, "no ProgID or CLSID given"},
        {"Missing.Library", 429, "its library '" + missing + "' cannot be loaded"},
        {"No.Exports", 453, "has no entry point DllGetClassObject"},
        {"No.Library", 429, "has no library registered"},
        {"Bad.Clsid", 429, "CLSID is malformed"},
        {"Not.InLibrary", 429, "is not in type library TestComponents"},
        {"TestComponents.Failing", 5, "Failing cannot be created"},
    };
    for (auto& c : cases) {
        core::Error e = Raised([&] { com::CreateObject(c.name); });
        EXPECT_EQ(e.Number, c.number) << c.name << ": " << e.Description;
        EXPECT_NE(e.Description.find(c.inDescription), std::string::npos) << c.name << ": " << e.Description;
    }
    // A failed creation leaves no object counted: the library may go.
    EXPECT_EQ(CanUnloadNow(), com::S_OK);

    // Created, but asked for an interface the class lacks.
    core::Error e = Raised([] { com::CreateObjectAs<INotImplemented>("TestComponents.Counter"); });
    // The class was found and the object made, so this is 430 for the missing interface and not
    // 429 for a failed creation.
    EXPECT_EQ(e.Number, 430);
    EXPECT_NE(e.Description.find("Counter lacks " + INotImplemented::IID.ToString()), std::string::npos)
        << e.Description;
    EXPECT_EQ(CanUnloadNow(), com::S_OK);  // the object was released again
}

TEST_F(CreateObject, UnregisterLeavesAProgIdTakenOverByAnotherClass) {
    Register();
    win32::Registry reg;
    // Makes the ProgID point to a different class, as if another library had claimed the name
    // after this one was registered.
    reg.SetString("HKCR\\TestComponents.Counter\\CLSID", "", "{11111111-2222-3333-4444-555555555555}");
    auto r = Regsvr({"-u", PN_TEST_COMLIB});
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_EQ(reg.GetString("HKCR\\TestComponents.Counter\\CLSID", ""), "{11111111-2222-3333-4444-555555555555}");
    // The library's own class key and its other ProgID must still go; only the name that now
    // belongs to another class is spared.
    EXPECT_FALSE(reg.KeyExists(std::string("HKCR\\CLSID\\") + kCounterClsid));
    EXPECT_FALSE(reg.KeyExists("HKCR\\TestComponents.Failing"));
}

// Exit code 2 stands for a wrong command line, answered with the usage text, and 1 for a library
// that could not be found, loaded or called.
TEST_F(CreateObject, RegsvrReportsFailures) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int exitCode;
        std::string inOutput;
    } cases[] = {
        {"no library", {}, 2, "usage: pnregsvr [-u] library.so"},
        {"unknown option", {"-x", PN_TEST_COMLIB}, 2, "usage"},
        {"missing file", {m_dir + "/none.so"}, 1, "cannot find library '" + m_dir + "/none.so'"},
        {"not a library", {m_registry + ".txt"}, 1, "cannot load library"},
        {"no exports", {PN_TEST_NOEXPORTS}, 1, "has no entry point DllRegisterServer"},
        {"no unregister export", {"-u", PN_TEST_NOEXPORTS}, 1, "has no entry point DllUnregisterServer"},
    };
    // The "not a library" case names this file, so it has to exist before the loop runs; otherwise
    // that case would test a missing file.
    std::ofstream(m_registry + ".txt") << "plain text\n";
    for (auto& c : cases) {
        auto r = Regsvr(c.args);
        EXPECT_EQ(r.ExitCode, c.exitCode) << c.what << ": " << r.Output;
        EXPECT_NE(r.Output.find(c.inOutput), std::string::npos) << c.what << ": " << r.Output;
    }
    // None of the failed runs may have left an entry behind.
    EXPECT_FALSE(win32::Registry().KeyExists("HKCR\\TestComponents.Counter"));
}

TEST_F(CreateObject, RegistrationIntoAnUnwritableStoreFails) {
    // The store's folder is a plain file, so nothing can be written there.
    std::ofstream(m_dir + "/file") << "x";
    ::setenv("PN_REGISTRY", (m_dir + "/file/registry.reg").c_str(), 1);
    // The child inherits the changed PN_REGISTRY, so the failure happens inside DllRegisterServer
    // and has to travel back as exit code and message. TearDown clears the variable as usual.
    auto r = Regsvr({PN_TEST_COMLIB});
    EXPECT_EQ(r.ExitCode, 1) << r.Output;
    EXPECT_NE(r.Output.find("DllRegisterServer in '" + kLib + "' failed (0x80040201): Registry file"),
              std::string::npos)
        << r.Output;
}
