/*
 * Counts a traced statement by its text: it starts with SELECT, names TidxTexts and has no WHERE.
 */
#include "TextTableReads.h"

#include <string_view>

int CountWholeTextReads(unsigned, void* ctx, void*, void* x) {
    const std::string_view sql(static_cast<const char*>(x));
    if (sql.find("TidxTexts") != std::string_view::npos && sql.find("WHERE") == std::string_view::npos &&
        sql.substr(0, 6) == "SELECT")
        ++*static_cast<int*>(ctx);
    return 0;
}
