// The one source of the targets that build the tests' shared precompiled headers
// (tests/CMakeLists.txt): a precompiled header needs a target to belong to.
