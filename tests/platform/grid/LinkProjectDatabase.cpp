// The platform's test programs link only pnplatform; the grid tests bind to the sample project,
// so its sources are compiled in here.
#include "studio/project/ProjectDatabase.cpp"
