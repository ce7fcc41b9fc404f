#pragma once
#include <string>

// A fresh folder and registry store (PN_REGISTRY) for one test, with the studio's services registered
// and the studio's registry values set as an installed studio has them.
class EditorEnvironment {
public:
    EditorEnvironment();
    ~EditorEnvironment();
    EditorEnvironment(const EditorEnvironment&) = delete;
    EditorEnvironment& operator=(const EditorEnvironment&) = delete;

    const std::string& Dir() const { return m_dir; }
    std::string File(const std::string& name) const { return m_dir + "/" + name; }
    const std::string& RegistryPath() const { return m_registry; }

    void SetStudioLanguage(long lcid) const;
    // The folder the studio registered for a project name.
    void RegisterProject(const std::string& name, const std::string& folder) const;
    // Runs DllRegisterServer of a component library.
    static void RegisterLibrary(const std::string& path);

private:
    std::string m_dir;
    std::string m_registry;
    std::string m_oldRegistry;
    bool m_hadOld = false;
};

// Runs one SQL statement on a database file (outside the editor's own connection).
void ExecSql(const std::string& dbPath, const std::string& sql);
// The first column of the first row of a query, as text ("" for none, "NULL" for Null).
std::string QuerySql(const std::string& dbPath, const std::string& sql);
