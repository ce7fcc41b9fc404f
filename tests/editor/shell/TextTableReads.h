#pragma once
// A statement trace (sqlite3_trace_v2, SQLITE_TRACE_STMT) with an int as its context: counts into
// it the statements that read the text table without a condition (the whole table).
int CountWholeTextReads(unsigned, void* ctx, void*, void* x);
