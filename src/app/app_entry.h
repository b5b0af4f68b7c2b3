#pragma once

namespace zevrin {

// Entry point of the application library: the host program hands over its arguments and gets the
// process exit code back.
int runApplication(int argc, char *argv[]);

} // namespace zevrin
