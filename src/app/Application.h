#pragma once

namespace lq {

// Starts the program's window system and its first screen; returns the exit code.
int RunApplication(int argc, char** argv);

} // namespace lq
