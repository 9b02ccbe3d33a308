// The resource tests' package content, built into this program too, so that panels can be made
// from real packages through the scene-object pool.
#include "resources/loader/ContentFixture.cpp"  // NOLINT(bugprone-suspicious-include)
