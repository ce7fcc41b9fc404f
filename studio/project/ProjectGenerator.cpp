/*
 * Fills a new database with made-up rows in the amounts asked for. The empty project is created
 * first, then reopened and filled in one transaction, which spares a commit per row. Names, texts
 * and values follow from the loop counters, so equal sizes give equal projects.
 */
#include "studio/project/ProjectGenerator.h"

#include <vector>

#include "core/Error.h"
#include "data/Connection.h"
#include "data/Types.h"
#include "studio/project/ProjectBuilder.h"
#include "studio/project/ProjectDatabase.h"

namespace studio {

void GenerateProject(const std::string& path, const ProjectSize& size) {
    if (size.Groups < 1 || size.Messages < 0 || size.Languages < 1 || size.FreeParameters < 0)
        throw core::Error(data::dataerr::ArgumentsWrong, "A project needs at least one group and one language.", "studio");
    static const long known[] = {1031, 1033, 1036, 1040, 1034, 1043, 1045, 1049, 1029, 1038};
    std::vector<long> languages;
    // From the eleventh language on the LCIDs are invented, 2010, 2011 and so on, which cannot
    // clash with the ten known ones.
    for (long i = 0; i < size.Languages; ++i) languages.push_back(i < 10 ? known[i] : 2000 + i);
    CreateProjectDatabase(path, languages);
    data::Connection cnn;
    cnn.OpenFile(path);
    cnn.BeginTrans();
    ProjectBuilder b(cnn, languages);
    std::vector<long> groups;
    for (long g = 0; g < size.Groups; ++g) {
        // Groups 0 to 9 are at the top, 10 to 19 lie below groups[0], 20 to 29 below groups[1].
        // The parent's index is smaller than g, so its ID is known by then.
        long parent = g < 10 ? 0 : groups[static_cast<std::size_t>(g / 10 - 1)];
        std::string name = "Group" + std::to_string(g + 1);
        groups.push_back(b.AddGroup(parent, name, std::vector<std::string>(languages.size(), name)));
    }
    std::vector<long> channels;
    for (long f = 0; f < size.FreeParameters; ++f) channels.push_back(b.AddChannel("Param" + std::to_string(f + 1), f % 5));
    std::vector<std::string> texts(languages.size());
    for (long m = 0; m < size.Messages; ++m) {
        long group = groups[static_cast<std::size_t>(m % size.Groups)];
        std::string name = "Msg" + std::to_string(m + 1);
        for (std::size_t l = 0; l < languages.size(); ++l) texts[l] = "Text " + std::to_string(m + 1) + " L" + std::to_string(languages[l]);
        long id = b.AddMessage(group, name, 1 + m % 2, texts);
        // With the default sizes 100 messages get values for 5 channels, 500 output rows.
        if (m % 10 == 0)
            for (long ch : channels)
                b.SetOutput(id, ch, std::vector<core::Variant>(languages.size(), ProjectBuilder::LongValue(static_cast<std::int32_t>(m))));
    }
    cnn.CommitTrans();
    cnn.Close();
}

}  // namespace studio
