// A library that loads but is no component library: it lacks the module exports.
extern "C" __attribute__((visibility("default"))) int NoExportsMarker() { return 1; }
