/*
 * Gives each test its own sample project and connects the add-in to the host by hand, with no
 * registration of it here.
 */
#include "EntryFixture.h"

#include "com/ComPtr.h"
#include "core/Error.h"
#include "studio/project/SampleProject.h"

std::string Failures(studio::StudioHost& host) {
    std::string out;
    for (const auto& f : host.TakeFailures()) out += f.Event + ": " + f.Error.Description + "\n";
    return out;
}

void EntryFixture::SetUp() {
    db = env.File("Plant.pns");
    studio::CreateSampleProject(db);
    env.RegisterProject("Plant", env.Dir());
}

void EntryFixture::TearDown() {
    core::Try([&] { Disconnect(); });
    connect.reset();
}

void EntryFixture::Connect(const std::string& project) {
    // The fixture keeps a share of the object, so tests can still ask it for Started() and
    // MainWindow().
    connect = std::make_shared<pnalarm::Connect>();
    host->Connect("PNAlarmEditor.Connect", com::ComPtr<studio::CPN4Extensibility>(connect), project);
}

void EntryFixture::Disconnect() {
    for (const auto& name : host->AddInNames()) host->Disconnect(name);
}
